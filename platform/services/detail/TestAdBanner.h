#pragma once

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Handle.h"
#include "platform/services/AdInfo.h"

namespace Platform {
class Image;
}

namespace Platform::Services {

// The window's stand-in for a banner ad: a strip across the bottom (or the
// top) of the screen, styled as a test network's banner, with the game's
// interface laid out in the rest of the screen while it shows.
class TestAdBanner : public Behaviour {
public:
    static constexpr int SortOrder = 31000;  // above the game, below a full-screen ad
    // The strip's height in the layer's units, a phone banner's 50 points.
    static constexpr float height = 150.0f;
    // The banner's width on the strip where the screen has room for it, and
    // the least room kept at either end where it has not.
    static constexpr float width = 1040.0f;
    static constexpr float margin = 12.0f;

    // Builds the strip in the active runtime, kept across scene loads.
    static TestAdBanner& Open(const AdInfo& ad, BannerPosition position);

    void MoveTo(BannerPosition position);
    bool AtTop() const { return _atTop; }
    // The strip across the screen.
    Image* Strip() const { return _strip.Get(); }

    void OnEnable() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    void KeepStrip(bool shown);

    bool _atTop = false;
    Handle<Image> _strip;
    Handle<Image> _banner;
};

}  // namespace Platform::Services
