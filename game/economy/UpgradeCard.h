#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Handle.h"

namespace Nolvo::Cref {
class CrefINT;
}

namespace Platform {
class Image;
class TextLabel;
}  // namespace Platform

class RewardAdsButton;

// One upgrade card of the panel: it shows its kind's price for the next
// upgrade and the level the upgrade reaches, takes the money on a press, or
// refuses with a shake when the money is short. From the second level on,
// a card the player cannot afford offers its upgrade through a rewarded ad
// instead (the ad-revealed state).
class UpgradeCard : public Platform::Behaviour {
public:
    // An upgrade bought (or granted by an ad).
    static constexpr std::string_view boughtSound = "UpgradeBought";
    // A press without the money for it.
    static constexpr std::string_view refusedSound = "Refused";

    // ---- level data, in order --------------------------------------------
    std::int32_t cardIndex = 0;
    std::string cardSprite;
    Platform::Handle<Nolvo::Cref::CrefINT> cardCrefInt;
    std::string cardName;
    Platform::Handle<Platform::TextLabel> costText;
    Platform::Handle<Platform::TextLabel> levelText;
    Platform::Handle<Platform::TextLabel> nameText;
    Platform::Handle<Platform::Image> buttonImage;
    // The manager's per-level counters, set on the card template.
    Platform::Handle<Nolvo::Cref::CrefINT> sizeUpgradeCurrentLevel;
    Platform::Handle<Nolvo::Cref::CrefINT> speedUpgradeCurrentLevel;
    Platform::Handle<Nolvo::Cref::CrefINT> capacityUpgradeCurrentLevel;
    // Shown only in the ad-revealed state.
    Platform::Handle<RewardAdsButton> myRewardAdsButton;

    // ---- state -----------------------------------------------------------
    // The manager's price list of this kind (shared, not copied).
    std::shared_ptr<const std::vector<std::uint64_t>> cardCost;
    // False while the first 0.3 s of the refusal animation run.
    bool canPressAgain = true;
    // True while the card offers its upgrade through a rewarded ad.
    bool ifAdRevealed = false;

    void BuildCard(std::int32_t index, std::shared_ptr<const std::vector<std::uint64_t>> cost, std::string sprite,
                   Platform::Handle<Nolvo::Cref::CrefINT> crefInt, std::string name);
    void BuildUI();
    // The level and price texts, and which state the card is in.
    void RebuildUI();
    // The price of the next upgrade of this kind in this level: the entry
    // of the per-level count, or the last entry once the list is used up.
    std::uint64_t CalculateCost() const;
    // Bound to the card's press (and, in the ad-revealed state, to its
    // reward ad button's).
    void OnPressed();
    void PressAnim();
    void CantPressAnim();

private:
    // `isThisAdvertisementEnabled` is true when the upgrade was paid with
    // money, false when it came through the ad-revealed path.
    void IncreaseCardStats(bool isThisAdvertisementEnabled);
    Nolvo::Cref::CrefINT* CurrentLevelCounter() const;
    void ShowRewardButton(bool show);
    void ShowCost();
};
