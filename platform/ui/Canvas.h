#pragma once

#include <cstdint>

#include <glm/vec2.hpp>

#include "platform/runtime/Behaviour.h"

namespace Platform {

struct UiTypeRegistration;

class RectTransform;

enum class CanvasRenderMode : std::uint8_t {
    ScreenOverlay,  // drawn over the cameras' images, in screen pixels
    World,          // a rectangle in the world, drawn by the cameras
};

// A screen layer of interface elements: the canvas and everything below it.
// It is shown while its scene object is active and the canvas enabled.
//
// An overlay canvas without a canvas above it is a layer of its own: the
// interface system keeps its rectangle the size of the screen (lower-left
// corner at pixel 0, 0, so world x and y below it are screen pixels) and
// stacks layers by sort order, higher on top. A canvas below another canvas
// is part of that one's drawing order. Elements of one layer draw in
// hierarchy order, parents before children and later siblings on top.
//
// Strips of the screen may be kept for what is not the game's interface (a
// banner ad): layers then fit the part of the screen between them, the
// safe area, unless they cover the whole screen themselves (the ads' own).
//
// With a reference resolution the layer is scaled so that layouts authored
// for it fit the actual screen: by width (match 0), by height (match 1) or
// a blend in between, as common engines' canvas scalers do.
class Canvas final : public Behaviour {
public:
    CanvasRenderMode RenderMode() const { return _renderMode; }
    void SetRenderMode(CanvasRenderMode mode) { _renderMode = mode; }
    int SortOrder() const { return _sortOrder; }
    void SetSortOrder(int order) { _sortOrder = order; }
    // Zero (the default) means no scaling: one canvas unit is one pixel.
    glm::vec2 ReferenceResolution() const { return _referenceResolution; }
    void SetReferenceResolution(glm::vec2 resolution) { _referenceResolution = resolution; }
    float MatchWidthOrHeight() const { return _matchWidthOrHeight; }
    void SetMatchWidthOrHeight(float match) { _matchWidthOrHeight = match; }

    // Laid over the whole screen, also the strips the safe area leaves out.
    bool WholeScreen() const { return _wholeScreen; }
    void SetWholeScreen(bool wholeScreen) { _wholeScreen = wholeScreen; }

    // Pixels per canvas unit for a screen of this size.
    float ScaleFactorFor(glm::vec2 screenSize) const;
    bool IsShown() const { return IsActiveAndEnabled(); }
    // True for an overlay canvas that no enabled canvas encloses.
    bool IsRootOverlay() const;
    // Fits the layer's rectangle to the screen, less `bottom` and `top`
    // pixels kept at its edges unless the layer covers the whole screen
    // (the interface system does this every frame; a no-op for world and
    // nested canvases).
    void FitToScreen(glm::vec2 screenSize, float bottom = 0.0f, float top = 0.0f);
    RectTransform& GetRectTransform();

    void OnEnable() override;
    void OnDisable() override;

private:
    friend struct UiTypeRegistration;
    CanvasRenderMode _renderMode = CanvasRenderMode::ScreenOverlay;
    int _sortOrder = 0;
    glm::vec2 _referenceResolution{0.0f};
    float _matchWidthOrHeight = 0.0f;
    bool _wholeScreen = false;
};

}  // namespace Platform
