#include "game/economy/UpgradeCard.h"

#include <string>

#include "framework/core/WrappingAdd.h"
#include "framework/cref/CrefINT.h"
#include "framework/genericsystems/Extends.h"
#include "framework/genericsystems/Heptic.h"
#include "game/economy/UpgradeManager.h"
#include "game/player/PlayerController.h"
#include "game/rewards/LevelInPlay.h"
#include "game/rewards/RewardAdsButton.h"
#include "platform/audio/Audio.h"
#include "platform/runtime/Reach.h"
#include "platform/runtime/SceneObject.h"
#include "platform/tween/Timeline.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"

namespace {

using Nolvo::Genericsystems::Heptic;
using Platform::Services::HapticPreset;

constexpr float pressScale = 1.1f;
constexpr float pressHalfDuration = 0.1f;
constexpr float shakeAngle = 20.0f;

// The very first level never offers the rewarded ad. Without a level in
// play (a card on its own) the card behaves as on the first level.
bool OnFirstLevel() {
    const LevelInPlay* level = Platform::Reach<LevelInPlay>::Get();
    return !level || level->levelIndex().Value() == 0;
}

std::uint64_t PlayerMoney() {
    const PlayerController* player = PlayerController::instance.Get();
    return player ? player->PlayerMoney() : 0;
}

}  // namespace

void UpgradeCard::BuildCard(std::int32_t index, std::shared_ptr<const std::vector<std::uint64_t>> cost,
                            std::string sprite, Platform::Handle<Nolvo::Cref::CrefINT> crefInt, std::string name) {
    // The index is set before the redraw below, since it selects the counter the price is computed
    // from.
    cardIndex = index;
    cardCost = std::move(cost);
    cardSprite = std::move(sprite);
    cardCrefInt = crefInt;
    cardName = std::move(name);
    // The ad button is told which upgrade its reward belongs to; a card without such a button
    // skips this.
    if (RewardAdsButton* button = myRewardAdsButton.Get()) {
        button->myReward.upgradeIndex = index;
        button->myReward.myReward = RewardType::RewardAdTypes::Custom;
    }
    // The saved count is loaded before RebuildUI reads it for the level text.
    cardCrefInt->LoadValue();
    // The button starts hidden, and RebuildUI shows it again if the price is out of reach.
    ShowRewardButton(false);
    RebuildUI();
    nameText->SetText(cardName);
    buttonImage->SetSprite(cardSprite);
}

void UpgradeCard::BuildUI() {
    RebuildUI();
    nameText->SetText(cardName);
    buttonImage->SetSprite(cardSprite);
}

void UpgradeCard::RebuildUI() {
    // The level data may refresh a card (on a money change) before the
    // manager has built it: there is nothing to show yet.
    if (!cardCrefInt) return;
    // The count starts at 0 and the text at 1. It is widened before the addition, so the largest
    // count does not overflow.
    levelText->SetText(std::to_string(static_cast<long long>(cardCrefInt->Value()) + 1));
    if (OnFirstLevel()) {
        ShowCost();
        ShowRewardButton(false);
    } else if (PlayerMoney() >= CalculateCost()) {
        ShowCost();
        ShowRewardButton(false);
        ifAdRevealed = false;
    } else {
        // The price text stays as it was; the ad offers the upgrade instead.
        ifAdRevealed = true;
        ShowRewardButton(true);
    }
}

Nolvo::Cref::CrefINT* UpgradeCard::CurrentLevelCounter() const {
    switch (cardIndex) {
        case UpgradeManager::speedCard: return speedUpgradeCurrentLevel.Get();
        case UpgradeManager::sizeCard: return sizeUpgradeCurrentLevel.Get();
        case UpgradeManager::capacityCard: return capacityUpgradeCurrentLevel.Get();
        default: return nullptr;
    }
}

std::uint64_t UpgradeCard::CalculateCost() const {
    const Nolvo::Cref::CrefINT* counter = CurrentLevelCounter();
    if (!counter || !cardCost || cardCost->empty()) return 0;
    // What was bought prices the next one: a size boost's lent level is no
    // purchase. A negative count (a damaged save) prices the first upgrade
    // rather than reading before the list.
    const std::int32_t bought = counter->OwnValue();
    const std::size_t k = bought < 0 ? 0 : static_cast<std::size_t>(bought);
    return k >= cardCost->size() ? cardCost->back() : (*cardCost)[k];
}

void UpgradeCard::OnPressed() {
    if (!canPressAgain) return;
    const std::uint64_t cost = CalculateCost();
    // With the ad on offer the upgrade is granted and the balance is left alone. The offer is
    // cleared first, because IncreaseCardStats ends in RebuildUI, which may raise it again for the
    // next price.
    if (ifAdRevealed) {
        ifAdRevealed = false;
        ShowRewardButton(false);
        IncreaseCardStats(false);
        return;
    }
    PlayerController* player = PlayerController::instance.Get();
    // The balance is checked before anything is taken, so it never wraps.
    if (!player || player->PlayerMoney() < cost) {
        CantPressAnim();
        return;
    }
    // Paid before the upgrade, so the redraw that follows compares the next price with the money
    // that is left.
    player->DecreaseMoney(cost);
    IncreaseCardStats(true);
}

void UpgradeCard::IncreaseCardStats(bool isThisAdvertisementEnabled) {
    Platform::Services::Audio::Instance().PlayEffect(boughtSound);
    cardCrefInt->SetValue(Nolvo::Core::WrappingAdd(cardCrefInt->Value(), 1));
    cardCrefInt->SaveValue();
    PressAnim();
    if (isThisAdvertisementEnabled) Heptic::PlayHeptic(HapticPreset::Success);
    UpgradeManager* manager = UpgradeManager::instance.Get();
    Nolvo::Cref::CrefINT* counter = CurrentLevelCounter();
    if (counter) {
        counter->SetValue(Nolvo::Core::WrappingAdd(counter->Value(), 1));
        counter->SaveValue();
        // The last price is the price of the next upgrade, now.
        const std::uint64_t next = CalculateCost();
        switch (cardIndex) {
            case UpgradeManager::speedCard:
                if (manager) manager->SetLastValueSpeed(next);
                break;
            case UpgradeManager::sizeCard:
                if (manager) manager->SetLastValueSize(next);
                break;
            case UpgradeManager::capacityCard:
                // Room again: a full tornado collects once more.
                if (PlayerController* player = PlayerController::instance.Get()) player->EnableTornado();
                if (manager) manager->SetLastValueCapacity(next);
                break;
            default: break;
        }
    }
    RebuildUI();
}

void UpgradeCard::PressAnim() {
    Heptic::PlayHeptic(HapticPreset::SoftImpact);
    Platform::Transform& card = GetTransform();
    Platform::Handle<Platform::Transform> target(card);
    // Grows for 0.1 s and shrinks back for another 0.1 s. Presses are not blocked meanwhile,
    // unlike during the refusal shake.
    Platform::ScaleTo(card, pressScale, pressHalfDuration).OnComplete([target] {
        if (target) Platform::ScaleTo(*target, 1.0f, pressHalfDuration);
    });
}

void UpgradeCard::CantPressAnim() {
    Heptic::PlayHeptic(HapticPreset::Warning);
    Platform::Services::Audio::Instance().PlayEffect(refusedSound);
    canPressAgain = false;
    Platform::Transform& card = GetTransform();
    Platform::KillTweens(card);
    Platform::Handle<UpgradeCard> self(this);
    Platform::StartTimeline(card)
        .Insert(0.0f, Platform::ScaleTo(card, pressScale, 0.05f))
        .Insert(0.0f, Platform::LocalRotateTo(card, {0, 0, shakeAngle}, 0.1f).SetEase(Platform::Ease::InOutCubic))
        .Insert(0.1f, Platform::LocalRotateTo(card, {0, 0, -shakeAngle}, 0.2f).SetEase(Platform::Ease::InOutCubic))
        .Insert(0.3f, Platform::LocalRotateTo(card, {0, 0, 0}, 0.1f).SetEase(Platform::Ease::InOutCubic))
        .Insert(0.3f, Platform::ScaleTo(card, 1.0f, 0.05f))
        // Presses are taken again during the last swing.
        .InsertCallback(0.3f, [self] {
            if (self) self->canPressAgain = true;
        });
}

void UpgradeCard::ShowRewardButton(bool show) {
    if (RewardAdsButton* button = myRewardAdsButton.Get()) button->GetSceneObject().SetActive(show);
}

void UpgradeCard::ShowCost() {
    // The price is computed afresh, so the text matches the counter at the time of the call.
    costText->SetText(Nolvo::Genericsystems::Extends::ToMoneyString(CalculateCost()) + "$");
}
