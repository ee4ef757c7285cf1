#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/content/Color.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/Transform.h"

namespace Platform {
class Image;
class RectTransform;
class TextLabel;
}  // namespace Platform

class ShopCards;

// The theme shop: a panel that slides in over the game with one card per
// theme in a strip, a preview slot holding the card being looked at, a
// select button (the price, "Select", or hidden for the theme in use) and a
// confirmation panel. Buying and switching are the level manager's; this is
// the interface around them.
//
// Closed (shop inactive, body at scale 0) -> opening (0.6 s) -> open (the
// return button shown) -> closing (0.6 s) -> closed. Open and close
// requests are ignored while either slide runs.
class UI_ShopManager : public Platform::Behaviour {
public:
    // A theme the diamonds do not reach.
    static constexpr std::string_view refusedSound = "Refused";

    static inline Platform::Handle<UI_ShopManager> instance;

    // ---- level data, in order --------------------------------------------
    // Opens the shop; part of the game interface.
    Platform::Handle<Platform::Transform> shopButton;
    Platform::Handle<Platform::Image> shopBackground;
    // The close button; shown only while the shop is fully open.
    Platform::Handle<Platform::Image> ReturnButton;
    // Active only while the shop is shown.
    Platform::Handle<Platform::Transform> shop;
    // The body that moves and scales in and out.
    Platform::Handle<Platform::Transform> shopRoot;
    Platform::Handle<Platform::Transform> selectButtonRoot;
    // The strip of the cards not in the preview.
    Platform::Handle<Platform::RectTransform> container;
    Platform::Handle<Platform::Image> selectButton;
    Platform::Handle<Platform::TextLabel> selectButtonText;
    // The diamond beside the caption while it is a price, hidden while it is
    // a word; none in level data that draws no currency.
    Platform::Handle<Platform::Transform> selectButtonCurrency;
    // The preview slot.
    Platform::Handle<Platform::Transform> bigImageChild;
    Platform::Handle<Platform::Transform> applyRoot;
    Platform::Handle<Platform::Transform> applyPanel;
    // One card per theme, in theme order.
    std::vector<Platform::Handle<ShopCards>> cardsList;

    // ---- state -----------------------------------------------------------
    // A card is moving into the preview: other choices are ignored.
    bool isSlideActive = false;
    // The shop is opening or closing: open and close requests are ignored.
    bool isShopSlideActive = false;
    // The theme in the preview.
    std::int32_t themeIndexer = 0;
    // True while a select-button animation runs; a new one starts only
    // when it is false.
    bool canPressAgain = false;
    glm::vec3 startPosShopRoot{0.0f};
    glm::vec3 startPosApplyPanel{0.0f};
    // The backdrop's colour at opacity 0.
    Platform::Color c;

    // At every level start, with the theme in use.
    void Init(std::int32_t index);
    void SelectCardDirectlyToSlide(std::int32_t themeID);

    void OpenUIShop();
    void CloseUIShop();
    // The select button: the level manager decides (refuse, confirm, nothing).
    void SelectTheme();
    void OpenApplyPanel();
    void AgreeSelection();
    void DisagreeSelection();
    void CloseApplyPanel(const glm::vec3& input, std::function<void()> endAction);
    void MoveAppylPanel(const glm::vec3& v3Input, std::function<void()> endAction);
    // Closes the shop even while it is still opening, and hides its button.
    void CloseShopForLevelChanging();
    void OpenAfterChange();

    void ShakeButtonErrorFeedBack();
    void PressAnim();
    void CloseSelectButton();

    void Awake() override;

private:
    void UpdateSelectButton();
    // Gives each card out of the preview its place in the strip: the strip
    // shared evenly among them, with no gap where the previewed card stood.
    void CloseUpStrip();
    ShopCards* CardAt(std::int32_t themeIndex) const;
};
