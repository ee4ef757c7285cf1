/*
 * Runs the theme shop: one card sits in the preview slot, the others share the strip, and
 * themeIndexer tells which is which. Choosing a card swaps it with the previewed one; ownership,
 * prices and purchases go through ThemeShelf. The slides outlast the methods that start them, so
 * isSlideActive and isShopSlideActive turn requests away until a completion callback clears them.
 * Awake must run before anything moves, as it records the positions to return to.
 */
#include "game/economy/UI_ShopManager.h"

#include <algorithm>
#include <vector>

#include <string>
#include <utility>

#include "game/economy/ShopCards.h"
#include "game/economy/ThemeShelf.h"
#include "game/rewards/BrezzoAdsHandler.h"
#include "platform/audio/Audio.h"
#include "platform/runtime/Logger.h"
#include "platform/runtime/Reach.h"
#include "platform/runtime/SceneObject.h"
#include "platform/tween/Timeline.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiTweens.h"

namespace {

constexpr glm::vec3 origin{0.0f};
constexpr float applyPanelDuration = 0.3f;
constexpr float cardScaleDuration = 0.15f;
constexpr float cardMoveDuration = 0.2f;
constexpr float shakeAngle = 20.0f;

void SetShown(const Platform::Handle<Platform::Transform>& transform, bool shown) {
    if (transform) transform->GetSceneObject().SetActive(shown);
}

}  // namespace

void UI_ShopManager::Awake() {
    instance = this;
    startPosApplyPanel = applyPanel->LocalPosition();
    startPosShopRoot = shopRoot->LocalPosition();
    c = shopBackground->GetColor();
    c.a = 0.0f;
    shopBackground->SetColor(c);
    shopRoot->SetLocalScale(glm::vec3(0.0f));
}

// Null, with an error in the log, for an index outside the list and for an empty handle alike, so
// callers must test the result.
ShopCards* UI_ShopManager::CardAt(std::int32_t themeIndex) const {
    if (themeIndex >= 0 && static_cast<std::size_t>(themeIndex) < cardsList.size())
        if (ShopCards* card = cardsList[static_cast<std::size_t>(themeIndex)].Get()) return card;
    Platform::Log::Error("UI_ShopManager: no card for theme " + std::to_string(themeIndex) + " (there are " +
                         std::to_string(cardsList.size()) + ")");
    return nullptr;
}

// The order matters: the cards record their places first, because CloseUpStrip keeps their y, and
// themeIndexer is set before it, since it decides which card is left out. Everything is placed at
// once, without tweens.
void UI_ShopManager::Init(std::int32_t index) {
    for (const auto& card : cardsList)
        if (card) card->Init();
    themeIndexer = index;
    if (ShopCards* card = CardAt(index)) {
        Platform::Transform& preview = card->GetTransform();
        preview.SetParent(bigImageChild.Get(), true);
        preview.SetLocalScale(glm::vec3(1.0f));
        preview.SetLocalPosition(origin);
    }
    CloseUpStrip();
    // Only children of the container are placed, so the previewed card stays at the slot's origin.
    for (const auto& card : cardsList)
        if (card && card->GetTransform().Parent() == &container->GetSceneObject().GetTransform())
            card->GetTransform().SetLocalPosition(card->startPos);
    UpdateSelectButton();
    SetShown(shop, false);
}

void UI_ShopManager::CloseUpStrip() {
    // The strip's width holds every card side by side; the ones out of the
    // preview share it evenly about its middle, in theme order, so no gap
    // shows where the previewed card stood.
    const float slot = container->SizeDelta().x / static_cast<float>(std::max<std::size_t>(cardsList.size(), 1));
    std::vector<ShopCards*> inStrip;
    for (std::size_t i = 0; i < cardsList.size(); ++i)
        if (ShopCards* card = cardsList[i].Get(); card && static_cast<std::int32_t>(i) != themeIndexer)
            inStrip.push_back(card);
    // With a width of 400 and four cards, slot is 100 and the three cards left get x = -100, 0 and
    // 100. Only startPos changes here; the caller moves the cards. With no card left the loop
    // never runs, so size() - 1 is not evaluated at zero.
    for (std::size_t j = 0; j < inStrip.size(); ++j)
        inStrip[j]->startPos = glm::vec3((static_cast<float>(j) - static_cast<float>(inStrip.size() - 1) * 0.5f) * slot,
                                         inStrip[j]->startPos.y, 0.0f);
}

void UI_ShopManager::UpdateSelectButton() {
    // Shown first, because an earlier call may have hidden it for the theme in use.
    selectButton->GetSceneObject().SetActive(true);
    const ThemeShelf* level = Platform::Reach<ThemeShelf>::Get();
    if (!level) return;
    const bool owned = level->IsThemeActive(themeIndexer);
    if (owned) {
        if (level->IsThemeActiveIsSameWithUI(themeIndexer))
            selectButton->GetSceneObject().SetActive(false);
        else
            selectButtonText->SetTextKey("shopSelect");
    } else {
        selectButtonText->SetText(std::to_string(level->GetThemePrice(themeIndexer)));
    }
    if (selectButtonCurrency) selectButtonCurrency->GetSceneObject().SetActive(!owned);
}

void UI_ShopManager::SelectCardDirectlyToSlide(std::int32_t themeID) {
    if (isSlideActive || themeID == themeIndexer) return;
    ShopCards* chosen = CardAt(themeID);
    if (!chosen) return;
    // Set only once the chosen card is known to exist: returning after this point would leave the
    // flag up with no tween to clear it.
    isSlideActive = true;

    ShopCards* previewed = CardAt(themeIndexer);
    if (previewed) {
        Platform::Transform& back = previewed->GetTransform();
        back.SetParent(&container->GetSceneObject().GetTransform(), true);
        Platform::ScaleTo(back, 1.0f, cardScaleDuration);
    }

    // Changed before CloseUpStrip, which leaves this index out: going from theme 0 to 2 gives card
    // 0 a place in the strip again and frees card 2's.
    themeIndexer = themeID;
    // The cards left in the strip close up round the chosen one's place.
    CloseUpStrip();
    for (const auto& card : cardsList)
        if (card && card.Get() != chosen) card->GoBackToStartPos();
    Platform::Transform& in = chosen->GetTransform();
    in.SetParent(bigImageChild.Get(), true);
    Platform::ScaleTo(in, 1.0f, cardScaleDuration);
    // The callback tests a handle rather than using this, since the shop may be gone when the move
    // ends.
    Platform::Handle<UI_ShopManager> self(this);
    Platform::LocalMoveTo(in, origin, cardMoveDuration).OnComplete([self] {
        if (self) self->isSlideActive = false;
    });
    UpdateSelectButton();
}

void UI_ShopManager::SelectTheme() {
    if (ThemeShelf* level = Platform::Reach<ThemeShelf>::Get()) level->ChangeThemeBasedOnInput(themeIndexer);
}

void UI_ShopManager::OpenApplyPanel() {
    SetShown(applyRoot, true);
    Platform::LocalMoveTo(*applyPanel, origin, applyPanelDuration);
}

// The choice is passed on at once, but the shop starts to close only when the panel has slid away,
// 0.3 s later.
void UI_ShopManager::AgreeSelection() {
    if (ThemeShelf* level = Platform::Reach<ThemeShelf>::Get()) level->SelectTheme(themeIndexer);
    // The previewed theme may be the one in use now: its caption follows.
    UpdateSelectButton();
    Platform::Handle<UI_ShopManager> self(this);
    CloseApplyPanel(startPosApplyPanel, [self] {
        if (self) self->CloseUIShop();
    });
}

void UI_ShopManager::DisagreeSelection() { CloseApplyPanel(startPosApplyPanel, nullptr); }

// Hides the root before endAction runs. With a null endAction, as in DisagreeSelection, the shop
// simply stays open.
void UI_ShopManager::CloseApplyPanel(const glm::vec3& input, std::function<void()> endAction) {
    Platform::Handle<UI_ShopManager> self(this);
    MoveAppylPanel(input, [self, endAction = std::move(endAction)] {
        if (!self) return;
        SetShown(self->applyRoot, false);
        if (endAction) endAction();
    });
}

void UI_ShopManager::MoveAppylPanel(const glm::vec3& v3Input, std::function<void()> endAction) {
    Platform::Tween move = Platform::LocalMoveTo(*applyPanel, v3Input, applyPanelDuration);
    if (endAction) move.OnComplete(std::move(endAction));
}

void UI_ShopManager::OpenUIShop() {
    if (isShopSlideActive) return;
    isShopSlideActive = true;
    SetShown(shop, true);
    Platform::Fade(*shopBackground, 1.0f, 0.2f);
    Platform::ScaleTo(*shopRoot, 1.0f, 0.5f);
    Platform::ScaleTo(*selectButtonRoot, 1.0f, 0.3f);
    Platform::Handle<UI_ShopManager> self(this);
    // The longest of the opening tweens (0.6 s against 0.5, 0.3 and 0.2), so the lock is released
    // when all have ended.
    Platform::LocalMoveTo(*shopRoot, origin, 0.6f).SetEase(Platform::Ease::OutQuad).OnComplete([self] {
        if (!self) return;
        self->ReturnButton->GetSceneObject().SetActive(true);
        self->isShopSlideActive = false;
    });
    BrezzoAdsHandler::HideBanner();
}

void UI_ShopManager::CloseUIShop() {
    if (isShopSlideActive) return;
    isShopSlideActive = true;
    ReturnButton->GetSceneObject().SetActive(false);
    Platform::ScaleTo(*selectButtonRoot, 0.0f, 0.1f);
    Platform::LocalMoveTo(*shopRoot, startPosShopRoot, 0.3f).SetEase(Platform::Ease::InQuad);
    Platform::Handle<UI_ShopManager> self(this);
    // The backdrop fades only after the body has shrunk, 0.4 s plus 0.2 s, and the shop is
    // deactivated last so that the fade can be seen.
    Platform::ScaleTo(*shopRoot, 0.0f, 0.4f).OnComplete([self] {
        if (!self) return;
        Platform::Fade(*self->shopBackground, 0.0f, 0.2f).OnComplete([self] {
            if (!self) return;
            self->isShopSlideActive = false;
            SetShown(self->shop, false);
        });
    });
    BrezzoAdsHandler::ShowBanner();
}

void UI_ShopManager::CloseShopForLevelChanging() {
    SetShown(shopButton, false);
    // Running tweens are stopped so that they do not pull against the closing ones. The flag is
    // then cleared because CloseUIShop returns at once while it is set.
    Platform::KillTweens(*selectButtonRoot);
    Platform::KillTweens(*shopRoot);
    Platform::KillTweens(*shopBackground);
    isShopSlideActive = false;
    CloseUIShop();
}

void UI_ShopManager::OpenAfterChange() { SetShown(shopButton, true); }

// The sound plays on every press, the shake only when no button animation holds the flag. The
// button turns to 20 degrees by 0.1 s, to -20 by 0.3 s and back to 0 by 0.4 s. As the flag is
// freed at 0.3 s, a new shake may cut into that last return, hence the kill before it starts.
void UI_ShopManager::ShakeButtonErrorFeedBack() {
    Platform::Services::Audio::Instance().PlayEffect(refusedSound);
    if (canPressAgain) return;
    canPressAgain = true;
    Platform::Transform& button = *selectButtonRoot;
    Platform::KillTweens(button);
    Platform::Handle<UI_ShopManager> self(this);
    Platform::StartTimeline(button)
        .Insert(0.0f, Platform::ScaleTo(button, 1.1f, 0.05f))
        .Insert(0.0f, Platform::LocalRotateTo(button, {0, 0, shakeAngle}, 0.1f).SetEase(Platform::Ease::InOutCubic))
        .Insert(0.1f, Platform::LocalRotateTo(button, {0, 0, -shakeAngle}, 0.2f).SetEase(Platform::Ease::InOutCubic))
        .Insert(0.3f, Platform::LocalRotateTo(button, {0, 0, 0}, 0.1f).SetEase(Platform::Ease::InOutCubic))
        .Insert(0.3f, Platform::ScaleTo(button, 1.0f, 0.05f))
        .InsertCallback(0.3f, [self] {
            if (self) self->canPressAgain = false;
        });
}

// Shares its flag with the shake, so neither starts while the other holds it. Presses count again
// from 0.2 s, while the button is still growing back.
void UI_ShopManager::PressAnim() {
    if (canPressAgain) return;
    canPressAgain = true;
    Platform::Transform& button = *selectButtonRoot;
    Platform::Handle<UI_ShopManager> self(this);
    Platform::StartTimeline(button)
        .Insert(0.0f, Platform::ScaleTo(button, 0.7f, 0.2f))
        .Insert(0.2f, Platform::ScaleTo(button, 1.0f, 0.1f))
        .InsertCallback(0.2f, [self] {
            if (self) self->canPressAgain = false;
        });
}

// Plays the press animation and hides nothing; UpdateSelectButton decides whether the button is
// shown.
void UI_ShopManager::CloseSelectButton() { PressAnim(); }
