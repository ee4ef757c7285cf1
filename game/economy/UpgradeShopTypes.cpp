/*
 * Makes the upgrade panel, the upgrade zone and the theme shop known to the type registry, under
 * the names level data uses. Each type gets a builder callback that lists its fields and callable
 * methods and, where needed, attaches a validator. The validators report missing references
 * through the ReadContext, which matters because the manager dereferences its saved variables and
 * panel group without testing them. The registrations these types build on run first, and a check
 * across shop cards and themes comes last.
 */
#include "game/economy/UpgradeShopTypes.h"

#include <string>

#include "framework/cref/CrefINT.h"
#include "framework/cref/CrefTypes.h"
#include "framework/cref/CrefULONG.h"
#include "game/collection/CollectionTypes.h"
#include "game/economy/ShopCards.h"
#include "game/economy/ShopContentCheck.h"
#include "game/economy/UI_ShopManager.h"
#include "game/economy/UpgradeCard.h"
#include "game/economy/UpgradeManager.h"
#include "game/economy/UpgradeZone.h"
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

using Platform::RequireSet;

// Looks at one entry of the manager's cardList. Only the variable is demanded; index, sprite and
// name pass whatever they hold, so an index outside 0 to 2 is accepted as a card without a kind.
void ValidateCardInfos(const UpgradeManager::CardInfos& card, Platform::ReadContext& context) {
    if (!card.crefInt)
        context.FieldError("crefInt", "must be set: the card's upgrade level variable, which the upgrade raises");
}

// Covers the references the manager needs, plus the length of the base price list. cardList and
// newPrices are left unchecked: an empty cardList simply yields no cards, and an empty newPrices
// is filled from upgradeCardCosts in Awake.
void ValidateUpgradeManager(const UpgradeManager& manager, Platform::ReadContext& context) {
    if (manager.upgradeCardCosts.size() < UpgradeManager::pricedUpgrades)
        context.FieldError("upgradeCardCosts", "holds " + std::to_string(manager.upgradeCardCosts.size()) +
                                                   " prices, at least 5 are needed: the props' worth is read "
                                                   "from the first five size prices");
    // With either of these two unset, Awake skips the cloning silently and the panel stays without
    // cards.
    RequireSet(manager.cardToSpawn, "cardToSpawn", context);
    RequireSet(manager.upgradeUIContainer, "upgradeUIContainer", context);
    RequireSet(manager._canvasGroup, "_canvasGroup", context);
    // ResetSizeUpgradeCurrentLevel writes to all three counters, so one unset reference would
    // break the whole reset.
    RequireSet(manager.sizeUpgradeForCurrentLevel, "sizeUpgradeForCurrentLevel", context);
    RequireSet(manager.speedUpgradeCurrentLevel, "speedUpgradeCurrentLevel", context);
    RequireSet(manager.capacityUpgradeCurrentLevel, "capacityUpgradeCurrentLevel", context);
    // FixNewPrices loads the three last prices and reads the money each time it runs, with no test
    // for an empty handle.
    RequireSet(manager.lastSpeedPrice, "lastSpeedPrice", context);
    RequireSet(manager.lastSizePrice, "lastSizePrice", context);
    RequireSet(manager.lastCapacityPrice, "lastCapacityPrice", context);
    RequireSet(manager.playerTotalMoney, "playerTotalMoney", context);
}

// Checks what has to be set on the card template itself. cardCrefInt is not asked for, since the
// manager hands that variable over through BuildCard and ValidateCardInfos demands it in the
// cardList entry.
void ValidateUpgradeCard(const UpgradeCard& card, Platform::ReadContext& context) {
    RequireSet(card.costText, "costText", context);
    RequireSet(card.levelText, "levelText", context);
    RequireSet(card.nameText, "nameText", context);
    RequireSet(card.buttonImage, "buttonImage", context);
    // BuildCard receives no per-level counters, so these three have to come with the template.
    RequireSet(card.sizeUpgradeCurrentLevel, "sizeUpgradeCurrentLevel", context);
    RequireSet(card.speedUpgradeCurrentLevel, "speedUpgradeCurrentLevel", context);
    RequireSet(card.capacityUpgradeCurrentLevel, "capacityUpgradeCurrentLevel", context);
    RequireSet(card.myRewardAdsButton, "myRewardAdsButton", context);
}

void ValidateUpgradeZone(const UpgradeZone& zone, Platform::ReadContext& context) {
    // The collider's own fields are read in file order: list it before the zone.
    const auto* volume = zone.GetSceneObject().GetComponent<Platform::Collider>();
    // A missing collider and a solid one end in the same error, as neither would report the
    // tornado passing through: the zone acts only in its trigger callbacks.
    if (!volume || !volume->IsTrigger())
        context.Error("an UpgradeZone needs a trigger volume on its own object (a collider with isTrigger, listed "
                      "before the zone): the panel opens while the tornado stands in it");
}

void ValidateShop(const UI_ShopManager& shop, Platform::ReadContext& context) {
    RequireSet(shop.shopButton, "shopButton", context);
    RequireSet(shop.shopBackground, "shopBackground", context);
    RequireSet(shop.ReturnButton, "ReturnButton", context);
    RequireSet(shop.shop, "shop", context);
    RequireSet(shop.shopRoot, "shopRoot", context);
    RequireSet(shop.selectButtonRoot, "selectButtonRoot", context);
    RequireSet(shop.container, "container", context);
    RequireSet(shop.selectButton, "selectButton", context);
    RequireSet(shop.selectButtonText, "selectButtonText", context);
    RequireSet(shop.bigImageChild, "bigImageChild", context);
    RequireSet(shop.applyRoot, "applyRoot", context);
    RequireSet(shop.applyPanel, "applyPanel", context);
    // An empty list has no entry for RequireEntries to object to, so emptiness is tested on its
    // own. Whether the cards match the themes is left to the content validator added at the end of
    // the registration.
    if (shop.cardsList.empty()) context.FieldError("cardsList", "the shop needs one card per theme, in theme order");
    Platform::RequireEntries(shop.cardsList, "cardsList", context, "a theme card must be set");
}

}  // namespace

// The types that the fields below refer to, such as images, labels and saved variables, are
// registered before this function's own.
void RegisterUpgradeShopTypes() {
    Platform::RegisterPhysicsTypes();
    Platform::RegisterUiTypes();
    Nolvo::Cref::RegisterCrefTypes();
    RegisterCollectionTypes();
    RegisterRewardsTypes();
    Platform::TypeRegistry& registry = Platform::TypeRegistry::Instance();

    // The quoted names are what level data refers to, so changing one breaks existing content,
    // whereas the C++ member behind it can be renamed freely. cardCost, canPressAgain and
    // ifAdRevealed are left out because they are run-time state.
    registry.RegisterComponent<UpgradeCard>("UpgradeCard", [](Platform::TypeBuilder<UpgradeCard>& type) {
        using C = UpgradeCard;
        type.Field("cardIndex", &C::cardIndex)
            .Field("cardSprite", &C::cardSprite)
            .Field("cardCrefInt", &C::cardCrefInt)
            .Field("cardName", &C::cardName)
            .Field("costText", &C::costText)
            .Field("levelText", &C::levelText)
            .Field("nameText", &C::nameText)
            .Field("buttonImage", &C::buttonImage)
            .Field("sizeUpgradeCurrentLevel", &C::sizeUpgradeCurrentLevel)
            .Field("speedUpgradeCurrentLevel", &C::speedUpgradeCurrentLevel)
            .Field("capacityUpgradeCurrentLevel", &C::capacityUpgradeCurrentLevel)
            .Field("myRewardAdsButton", &C::myRewardAdsButton)
            .Method("BuildUI", &C::BuildUI)
            .Method("RebuildUI", &C::RebuildUI)
            .Method("OnPressed", &C::OnPressed)
            .Method("PressAnim", &C::PressAnim)
            .Method("CantPressAnim", &C::CantPressAnim)
            .Validate(&ValidateUpgradeCard);
    });
    // CardInfos is a plain struct without an object of its own, hence a record rather than a
    // component. It is registered ahead of UpgradeManager, whose cardList is made of these
    // entries.
    registry.RegisterRecord<UpgradeManager::CardInfos>(
        "UpgradeManager.CardInfos", [](Platform::TypeBuilder<UpgradeManager::CardInfos>& type) {
            using I = UpgradeManager::CardInfos;
            type.Field("index", &I::index)
                .Field("sprite", &I::sprite)
                .Field("crefInt", &I::crefInt)
                .Field("name", &I::name)
                .Validate(&ValidateCardInfos);
        });
    // The calculated price lists and the card clones are not exposed, as the manager fills them in
    // Awake. The SetLastValue methods stay out too: the cards call them from code with the price
    // to store.
    registry.RegisterComponent<UpgradeManager>("UpgradeManager", [](Platform::TypeBuilder<UpgradeManager>& type) {
        using M = UpgradeManager;
        type.Field("upgradeCardCosts", &M::upgradeCardCosts)
            .Field("cardToSpawn", &M::cardToSpawn)
            .Field("upgradeUIContainer", &M::upgradeUIContainer)
            .Field("_canvasGroup", &M::_canvasGroup)
            .Field("cardList", &M::cardList)
            .Field("sizeUpgradeForCurrentLevel", &M::sizeUpgradeForCurrentLevel)
            .Field("speedUpgradeCurrentLevel", &M::speedUpgradeCurrentLevel)
            .Field("capacityUpgradeCurrentLevel", &M::capacityUpgradeCurrentLevel)
            .Field("newPrices", &M::newPrices)
            .Field("lastSpeedPrice", &M::lastSpeedPrice)
            .Field("lastSizePrice", &M::lastSizePrice)
            .Field("lastCapacityPrice", &M::lastCapacityPrice)
            .Field("playerTotalMoney", &M::playerTotalMoney)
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
    // The zone has neither fields nor bound methods, because it reaches the panel through
    // UpgradeManager::instance; only its check is attached.
    registry.RegisterComponent<UpgradeZone>("UpgradeZone", [](Platform::TypeBuilder<UpgradeZone>& type) {
        type.Validate(&ValidateUpgradeZone);
    });

    registry.RegisterComponent<ShopCards>("ShopCards", [](Platform::TypeBuilder<ShopCards>& type) {
        type.Field("themeID", &ShopCards::themeID)
            .Method("Init", &ShopCards::Init)
            .Method("GoBackToStartPos", &ShopCards::GoBackToStartPos)
            .Method("ImPressedOnUI", &ShopCards::ImPressedOnUI);
    });
    registry.RegisterComponent<UI_ShopManager>("UI_ShopManager", [](Platform::TypeBuilder<UI_ShopManager>& type) {
        using S = UI_ShopManager;
        type.Field("shopButton", &S::shopButton)
            .Field("shopBackground", &S::shopBackground)
            .Field("ReturnButton", &S::ReturnButton)
            .Field("shop", &S::shop)
            .Field("shopRoot", &S::shopRoot)
            .Field("selectButtonRoot", &S::selectButtonRoot)
            .Field("container", &S::container)
            .Field("selectButton", &S::selectButton)
            .Field("selectButtonText", &S::selectButtonText)
            .Field("bigImageChild", &S::bigImageChild)
            .Field("applyRoot", &S::applyRoot)
            .Field("applyPanel", &S::applyPanel)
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
    // Added to the registry rather than to one type, since it concerns the shop's cards and the
    // themes together, which belong to different components.
    registry.AddContentValidator("shop cards follow the themes", &ValidateShopCardsAgainstThemes);
}
