/*
 * Describes the upgrade panel, its cards, the upgrade zone and the theme shop to the content
 * system, together with the rules their level data must meet. RegisterUpgradeShopTypes first calls
 * the registration of the modules these types build on, then binds keys and method names to
 * members. The validators here each see a single object or record and report through its read
 * context. The one rule that spans files, shop cards against level themes, is handed to the
 * registry as a content validator.
 */
#include "game/economy/detail/UpgradeShopTypes.h"

#include <string>

#include "framework/cref/CrefINT.h"
#include "framework/cref/CrefTypes.h"
#include "framework/cref/CrefULONG.h"
#include "game/collection/CollectionTypes.h"
#include "game/economy/ShopCards.h"
#include "game/economy/UI_ShopManager.h"
#include "game/economy/UpgradeCard.h"
#include "game/economy/UpgradeManager.h"
#include "game/economy/UpgradeZone.h"
#include "game/economy/detail/ShopContentCheck.h"
#include "game/rewards/RewardAdsButton.h"
#include "game/rewards/RewardsTypes.h"
#include "platform/content/FieldChecks.h"
#include "platform/content/ReadContext.h"
#include "platform/content/TypeBuilder.h"
#include "platform/content/TypeRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/PanelGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiTypes.h"

namespace {

// Does the work of a Required mark for crefInt, which is registered without one, and adds what the
// variable is for. The index is not limited here, so an entry outside 0 to 2 passes.
void ValidateCardInfos(const UpgradeManager::CardInfos& card, Platform::ReadContext& context) {
    if (!card.crefInt)
        context.FieldError("crefInt", "must be set: the card's upgrade level variable, which the upgrade raises");
}

// Measures the base list, which UpgradeManager::Awake copies into newPrices when that is empty,
// giving the size prices the same length. Four entries are reported and five pass; a sixth gets a
// price of its own but does not count towards the props' worth.
void ValidateUpgradeManager(const UpgradeManager& manager, Platform::ReadContext& context) {
    // The test uses pricedUpgrades, but the message spells out 5 and "first five" as text. Change
    // them together.
    if (manager.upgradeCardCosts.size() < UpgradeManager::pricedUpgrades)
        context.FieldError("upgradeCardCosts", "holds " + std::to_string(manager.upgradeCardCosts.size()) +
                                                   " prices, at least 5 are needed: the props' worth is read "
                                                   "from the first five size prices");
}

// The zone has no fields of its own, so the problem is reported on the component as a whole and
// not under a field name.
void ValidateUpgradeZone(const UpgradeZone& zone, Platform::ReadContext& context) {
    // The collider's own fields are read in file order: list it before the zone.
    const auto* volume = zone.GetSceneObject().GetComponent<Platform::Collider>();
    // Because of that reading order, a collider correctly marked as a trigger is still reported
    // when it stands after the zone in the component list.
    if (!volume || !volume->IsTrigger())
        context.Error(
            "an UpgradeZone needs a trigger volume on its own object (a collider with isTrigger, listed "
            "before the zone): the panel opens while the tornado stands in it");
}

// Looks at one shop by itself. Whether the number and order of its cards fit the themes depends on
// other files and is left to ValidateShopCardsAgainstThemes.
void ValidateShop(const UI_ShopManager& shop, Platform::ReadContext& context) {
    // Tested separately because an empty list has no entries for the next check to object to.
    if (shop.cardsList.empty()) context.FieldError("cardsList", "the shop needs one card per theme, in theme order");
    Platform::RequireEntries(shop.cardsList, "cardsList", context, "a theme card must be set");
}

}  // namespace

void RegisterUpgradeShopTypes() {
    // The types below hold handles to labels, images, saved counters and the reward ad button, so
    // the modules those belong to are registered along with them.
    Platform::RegisterPhysicsTypes();
    Platform::RegisterUiTypes();
    Nolvo::Cref::RegisterCrefTypes();
    RegisterCollectionTypes();
    RegisterRewardsTypes();
    Platform::TypeRegistry& registry = Platform::TypeRegistry::Instance();

    registry.RegisterComponent<UpgradeCard>("UpgradeCard", [](Platform::TypeBuilder<UpgradeCard>& type) {
        using C = UpgradeCard;
        // The first four fields may be left out on the card template, because
        // UpgradeManager::BuildCards passes each clone its index, sprite, counter and name. The
        // labels, the button image, the per-level counters and the ad button are not part of that
        // call, so the template itself must supply them.
        type.Field("cardIndex", &C::cardIndex)
            .Field("cardSprite", &C::cardSprite)
            .Field("cardCrefInt", &C::cardCrefInt)
            .Field("cardName", &C::cardName)
            .Field("costText", &C::costText, Platform::FieldAttribute::Required())
            .Field("levelText", &C::levelText, Platform::FieldAttribute::Required())
            .Field("nameText", &C::nameText, Platform::FieldAttribute::Required())
            .Field("buttonImage", &C::buttonImage, Platform::FieldAttribute::Required())
            .Field("sizeUpgradeCurrentLevel", &C::sizeUpgradeCurrentLevel, Platform::FieldAttribute::Required())
            .Field("speedUpgradeCurrentLevel", &C::speedUpgradeCurrentLevel, Platform::FieldAttribute::Required())
            .Field("capacityUpgradeCurrentLevel", &C::capacityUpgradeCurrentLevel, Platform::FieldAttribute::Required())
            .Field("myRewardAdsButton", &C::myRewardAdsButton, Platform::FieldAttribute::Required())
            .Method("BuildUI", &C::BuildUI)
            .Method("RebuildUI", &C::RebuildUI)
            .Method("OnPressed", &C::OnPressed)
            .Method("PressAnim", &C::PressAnim)
            .Method("CantPressAnim", &C::CantPressAnim);
    });
    // A record is a plain value inside another type's field, here an entry of the manager's
    // cardList, and not a component of its own.
    registry.RegisterRecord<UpgradeManager::CardInfos>("UpgradeManager.CardInfos",
                                                       [](Platform::TypeBuilder<UpgradeManager::CardInfos>& type) {
                                                           using I = UpgradeManager::CardInfos;
                                                           // The place in cardList and the index must agree.
                                                           // BuildCards picks the price list by place (0 speed,
                                                           // 1 size, 2 capacity) but passes the index on to the
                                                           // card. An entry at place 1 with index 2 would be a
                                                           // capacity card showing size prices.
                                                           type.Field("index", &I::index)
                                                               .Field("sprite", &I::sprite)
                                                               .Field("crefInt", &I::crefInt)
                                                               .Field("name", &I::name)
                                                               .Validate(&ValidateCardInfos);
                                                       });
    // The calculated price lists and the card clones are not registered: they are run-time state,
    // filled in Awake and refreshed by FixNewPrices and BuildCards.
    registry.RegisterComponent<UpgradeManager>("UpgradeManager", [](Platform::TypeBuilder<UpgradeManager>& type) {
        using M = UpgradeManager;
        // The balance and the three last prices are Required because FixNewPrices dereferences
        // them untested. With a base price of 100, a balance of 900 and a last price of 50, the
        // result is 100 + 300 + 50 = 450. Of the listed methods, FixNewPrices must run before
        // SetTotalGainAmountFromCollectables, which sums the size prices it wrote; Init and
        // SetNewPrices keep that order.
        type.Field("upgradeCardCosts", &M::upgradeCardCosts)
            .Field("cardToSpawn", &M::cardToSpawn, Platform::FieldAttribute::Required())
            .Field("upgradeUIContainer", &M::upgradeUIContainer, Platform::FieldAttribute::Required())
            .Field("_canvasGroup", &M::_canvasGroup, Platform::FieldAttribute::Required())
            .Field("cardList", &M::cardList)
            .Field("sizeUpgradeForCurrentLevel", &M::sizeUpgradeForCurrentLevel, Platform::FieldAttribute::Required())
            .Field("speedUpgradeCurrentLevel", &M::speedUpgradeCurrentLevel, Platform::FieldAttribute::Required())
            .Field("capacityUpgradeCurrentLevel", &M::capacityUpgradeCurrentLevel, Platform::FieldAttribute::Required())
            .Field("newPrices", &M::newPrices)
            .Field("lastSpeedPrice", &M::lastSpeedPrice, Platform::FieldAttribute::Required())
            .Field("lastSizePrice", &M::lastSizePrice, Platform::FieldAttribute::Required())
            .Field("lastCapacityPrice", &M::lastCapacityPrice, Platform::FieldAttribute::Required())
            .Field("playerTotalMoney", &M::playerTotalMoney, Platform::FieldAttribute::Required())
            .Method("Init", &M::Init)
            .Method("SetNewPrices", &M::SetNewPrices)
            .Method("FixNewPrices", &M::FixNewPrices)
            .Method("BuildCards", &M::BuildCards)
            .Method("SetTotalGainAmountFromCollectables", &M::SetTotalGainAmountFromCollectables)
            .Method("SaveLastPrices", &M::SaveLastPrices)
            .Method("ResetSizeUpgradeCurrentLevel", &M::ResetSizeUpgradeCurrentLevel)
            .Method("OpenUI", &M::OpenUI)
            .Method("CloseUI", &M::CloseUI)
            .Validate(&ValidateUpgradeManager);
    });
    // Registered without fields: all a level has to supply is the trigger volume that the
    // validator looks for.
    registry.RegisterComponent<UpgradeZone>(
        "UpgradeZone", [](Platform::TypeBuilder<UpgradeZone>& type) { type.Validate(&ValidateUpgradeZone); });

    // ShopContentCheck searches the JSON for the texts "ShopCards" and "themeID". Renaming either
    // only here would make that check overlook cards or their themes without any error.
    registry.RegisterComponent<ShopCards>("ShopCards", [](Platform::TypeBuilder<ShopCards>& type) {
        // May be left out. ThemeOf then counts the card as theme 0, so a different starting value
        // for the member would have to be repeated there.
        type.Field("themeID", &ShopCards::themeID)
            .Method("Init", &ShopCards::Init)
            .Method("GoBackToStartPos", &ShopCards::GoBackToStartPos)
            .Method("ImPressedOnUI", &ShopCards::ImPressedOnUI);
    });
    // "UI_ShopManager" and "cardsList" are likewise matched as text by ShopContentCheck, which
    // would skip the shop if the names drifted apart.
    registry.RegisterComponent<UI_ShopManager>("UI_ShopManager", [](Platform::TypeBuilder<UI_ShopManager>& type) {
        using S = UI_ShopManager;
        // cardsList carries no Required mark because ValidateShop reports an empty list itself.
        // That leaves selectButtonCurrency as the one field a shop can really do without.
        type.Field("shopButton", &S::shopButton, Platform::FieldAttribute::Required())
            .Field("shopBackground", &S::shopBackground, Platform::FieldAttribute::Required())
            .Field("ReturnButton", &S::ReturnButton, Platform::FieldAttribute::Required())
            .Field("shop", &S::shop, Platform::FieldAttribute::Required())
            .Field("shopRoot", &S::shopRoot, Platform::FieldAttribute::Required())
            .Field("selectButtonRoot", &S::selectButtonRoot, Platform::FieldAttribute::Required())
            .Field("container", &S::container, Platform::FieldAttribute::Required())
            .Field("selectButton", &S::selectButton, Platform::FieldAttribute::Required())
            .Field("selectButtonText", &S::selectButtonText, Platform::FieldAttribute::Required())
            .Field("selectButtonCurrency", &S::selectButtonCurrency)
            .Field("bigImageChild", &S::bigImageChild, Platform::FieldAttribute::Required())
            .Field("applyRoot", &S::applyRoot, Platform::FieldAttribute::Required())
            .Field("applyPanel", &S::applyPanel, Platform::FieldAttribute::Required())
            .Field("cardsList", &S::cardsList)
            .Method("OpenUIShop", &S::OpenUIShop)
            .Method("CloseUIShop", &S::CloseUIShop)
            .Method("SelectTheme", &S::SelectTheme)
            .Method("AgreeSelection", &S::AgreeSelection)
            .Method("DisagreeSelection", &S::DisagreeSelection)
            .Method("CloseSelectButton", &S::CloseSelectButton)
            .Method("OpenAfterChange", &S::OpenAfterChange)
            .Method("OpenApplyPanel", &S::OpenApplyPanel)
            .Method("PressAnim", &S::PressAnim)
            .Method("ShakeButtonErrorFeedBack", &S::ShakeButtonErrorFeedBack)
            .Method("CloseShopForLevelChanging", &S::CloseShopForLevelChanging)
            .Method("SelectCardDirectlyToSlide", &S::SelectCardDirectlyToSlide)
            .Validate(&ValidateShop);
    });
    // Runs over the whole library, since the themes and the shop may be in separate files; a
    // validator on the type would see only the shop.
    registry.AddContentValidator("shop cards follow the themes", &ValidateShopCardsAgainstThemes);
}
