#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "framework/cref/CrefBOOL.h"
#include "game/economy/ShopCards.h"
#include "game/economy/UI_ShopManager.h"
#include "game/level/BrezzoLevelManager.h"
#include "game/level/BrezzoSubLevelManager.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "tests/economy/EconomyGame.h"

using namespace EconomyTests;

namespace {

constexpr int city = 0, desert = 1;
constexpr std::uint64_t desertPrice = 150;

// The shop of the shipped game: City owned and in use, Desert for 150
// diamonds.
class ThemeShop : public EconomyGame {
protected:
    // The shop button tapped and the 0.6 s slide run to its end.
    void OpenShop() {
        ASSERT_TRUE(Reachable(Shop().shopButton->GetSceneObject()));
        Tap(*Shop().shopButton);
        Seconds(0.65);
        ASSERT_TRUE(Shop().ReturnButton->GetSceneObject().ActiveSelf());
    }
    ShopCards& ThemeCard(int theme) { return *Shop().cardsList.at(static_cast<std::size_t>(theme)); }
    // A card tapped and its 0.2 s slide into the preview run.
    void Preview(int theme) {
        Tap(ThemeCard(theme).GetSceneObject());
        Seconds(0.25);
        ASSERT_EQ(Shop().themeIndexer, theme);
    }
    bool SelectShown() { return Shop().selectButton->GetSceneObject().ActiveInHierarchy(); }
    std::string Caption() { return Shop().selectButtonText->Text(); }
    bool CurrencyShown() { return Shop().selectButtonCurrency->GetSceneObject().ActiveInHierarchy(); }
    Platform::Transform& ApplyButton(const char* name) {
        Platform::Transform* button = Shop().applyPanel->Find(name);
        if (!button) throw std::logic_error(std::string("no ") + name + " on the confirmation panel");
        return *button;
    }
    bool ApplyShown() { return Shop().applyRoot->GetSceneObject().ActiveSelf(); }
    bool DesertOwned() { return run->Asset<Nolvo::Cref::CrefBOOL>("Cref/Themes/DesertIsThemeActive").Value(); }
    std::string InPlay() { return BrezzoSubLevelManager::instance->Name(); }
    float SelectTilt() {
        const float z = Shop().selectButtonRoot->LocalEulerAngles().z;
        return z > 180.0f ? z - 360.0f : z;
    }
};

}  // namespace

TEST_F(ThemeShop, TheSelectButtonHidesForTheThemeInUseReadsSelectForAnOwnedOneAndThePriceOtherwise) {
    Start();
    EXPECT_FALSE(Shop().shop->GetSceneObject().ActiveSelf()) << "closed at the start";
    EXPECT_EQ(Shop().themeIndexer, city);
    EXPECT_EQ(ThemeCard(city).GetTransform().Parent(), Shop().bigImageChild.Get()) << "the theme in use is previewed";
    OpenShop();
    EXPECT_FALSE(SelectShown());

    Preview(desert);
    EXPECT_TRUE(SelectShown());
    EXPECT_EQ(Caption(), "150");
    EXPECT_TRUE(CurrencyShown()) << "a price in diamonds shows the diamond";
    EXPECT_EQ(ThemeCard(desert).GetTransform().Parent(), Shop().bigImageChild.Get());
    EXPECT_EQ(ThemeCard(desert).GetTransform().LocalPosition(), glm::vec3(0.0f));
    // The city card went back to its place in the strip.
    EXPECT_EQ(ThemeCard(city).GetTransform().Parent(), &Shop().container->GetTransform());
    EXPECT_EQ(ThemeCard(city).GetTransform().LocalPosition(), ThemeCard(city).startPos);

    run->Asset<Nolvo::Cref::CrefBOOL>("Cref/Themes/DesertIsThemeActive").SetValue(true);
    Preview(city);
    EXPECT_FALSE(SelectShown());
    Preview(desert);
    EXPECT_TRUE(SelectShown());
    EXPECT_EQ(Caption(), "Select");
    EXPECT_FALSE(CurrencyShown()) << "a word needs no currency";
}

// The cards out of the preview share the strip evenly, in theme order: no
// gap where the previewed card stood, whichever it is.
TEST_F(ThemeShop, TheStripClosesUpRoundThePreviewedCard) {
    Start();
    OpenShop();
    const float width = Shop().container->SizeDelta().x;
    const std::size_t cards = Shop().cardsList.size();
    ASSERT_GE(cards, 3u);
    const float slot = width / static_cast<float>(cards);
    for (const int previewed : {city, desert, static_cast<int>(cards) - 1, city}) {
        SCOPED_TRACE(previewed);
        if (Shop().themeIndexer != previewed) Preview(previewed);
        std::vector<float> xs;
        for (std::size_t i = 0; i < cards; ++i) {
            if (static_cast<int>(i) == previewed) continue;
            Platform::Transform& card = ThemeCard(static_cast<int>(i)).GetTransform();
            ASSERT_EQ(card.Parent(), &Shop().container->GetTransform());
            xs.push_back(card.LocalPosition().x);
        }
        for (std::size_t j = 0; j < xs.size(); ++j)
            EXPECT_NEAR(xs[j], (static_cast<float>(j) - static_cast<float>(xs.size() - 1) * 0.5f) * slot, 0.01f)
                << "card " << j << " of the strip";
    }
}

TEST_F(ThemeShop, ACardTappedWhileAnotherSlidesInIsIgnored) {
    Start();
    OpenShop();
    Tap(ThemeCard(desert).GetSceneObject());
    Tap(ThemeCard(city).GetSceneObject());
    Seconds(0.3);
    EXPECT_EQ(Shop().themeIndexer, desert);
    EXPECT_EQ(ThemeCard(desert).GetTransform().Parent(), Shop().bigImageChild.Get());
    EXPECT_EQ(Caption(), "150");
}

TEST_F(ThemeShop, AThemeTooDearShakesTheButtonOnceAndOpensNothing) {
    Start({.diamonds = desertPrice - 1});
    OpenShop();
    Preview(desert);
    Tap(Shop().selectButton->GetSceneObject());
    Frames(4);
    EXPECT_GT(SelectTilt(), 1.0f) << "the shake has begun";
    EXPECT_FALSE(ApplyShown());

    // A second press during the shake: ignored, so the first shake ends on time.
    Seconds(0.1);
    Tap(Shop().selectButton->GetSceneObject());
    Seconds(0.3);
    EXPECT_NEAR(SelectTilt(), 0.0f, 1e-3f);
    EXPECT_NEAR(Shop().selectButtonRoot->LocalScale().x, 1.0f, 1e-4f);
    EXPECT_FALSE(ApplyShown());
    EXPECT_EQ(Diamonds(), desertPrice - 1);
    EXPECT_FALSE(DesertOwned());
}

TEST_F(ThemeShop, AgreeingToATooDearThemeChangesAndSavesNothing) {
    // The confirmation is bound straight to the purchase in the level data;
    // it must not pay with diamonds the player does not have.
    Start({.diamonds = desertPrice - 1});
    OpenShop();
    Preview(desert);
    Shop().AgreeSelection();
    Seconds(1.5);
    EXPECT_EQ(Diamonds(), desertPrice - 1);
    EXPECT_FALSE(DesertOwned());
    EXPECT_EQ(SavedULong("playerDiamondCount"), desertPrice - 1);
    EXPECT_EQ(LevelTests::SavedBool("DesertIsThemeActive"), std::nullopt);
    EXPECT_EQ(Int("Cref/ActiveThemeIndex"), city);
    EXPECT_EQ(InPlay(), "City1");
}

TEST_F(ThemeShop, BuyingATheThemeConfirmedPaysOnceSwitchesTheAreaAndClosesTheShop) {
    Start({.diamonds = desertPrice});
    OpenShop();
    Preview(desert);
    Tap(Shop().selectButton->GetSceneObject());
    EXPECT_TRUE(ApplyShown());
    Seconds(0.35);
    EXPECT_EQ(Shop().applyPanel->LocalPosition(), glm::vec3(0.0f));

    Tap(ApplyButton("Agree"));
    EXPECT_EQ(Diamonds(), 0u);
    EXPECT_TRUE(DesertOwned());
    EXPECT_EQ(Int("Cref/ActiveThemeIndex"), desert);
    EXPECT_EQ(InPlay(), "Desert1");
    EXPECT_EQ(SavedULong("playerDiamondCount"), 0u);
    EXPECT_EQ(LevelTests::SavedBool("DesertIsThemeActive"), true);
    // The panel slides away (0.3 s), then the shop closes (0.4 s and 0.2 s).
    Seconds(0.35);
    EXPECT_FALSE(ApplyShown());
    Seconds(0.7);
    EXPECT_FALSE(Shop().shop->GetSceneObject().ActiveSelf());

    // The desert in use now: its preview shows no select button, and
    // choosing the city again is free.
    OpenShop();
    EXPECT_FALSE(SelectShown());
    Preview(city);
    EXPECT_EQ(Caption(), "Select");
    Tap(Shop().selectButton->GetSceneObject());
    Seconds(0.35);
    Tap(ApplyButton("Agree"));
    EXPECT_EQ(InPlay(), "City1");
    EXPECT_EQ(Diamonds(), 0u);
    EXPECT_TRUE(DesertOwned());
}

TEST_F(ThemeShop, DeclinedTheConfirmationSlidesAwayAndTheShopStaysOpen) {
    Start({.diamonds = desertPrice});
    OpenShop();
    Preview(desert);
    Tap(Shop().selectButton->GetSceneObject());
    Seconds(0.35);
    Tap(ApplyButton("Disagree"));
    Seconds(0.35);
    EXPECT_FALSE(ApplyShown());
    EXPECT_EQ(Shop().applyPanel->LocalPosition(), Shop().startPosApplyPanel);
    EXPECT_TRUE(Shop().shop->GetSceneObject().ActiveSelf());
    EXPECT_EQ(Diamonds(), desertPrice);
    EXPECT_FALSE(DesertOwned());
}

TEST_F(ThemeShop, TappingTheShopButtonTwiceQuicklyOpensItOnce) {
    Start();
    Tap(*Shop().shopButton);
    EXPECT_TRUE(Shop().shop->GetSceneObject().ActiveSelf());
    // A second press while it slides in (the backdrop takes a tap there now,
    // so the press comes as the button's own call).
    Seconds(0.2);
    Shop().OpenUIShop();
    // The first slide's 0.6 s end it: a second one would still be moving.
    Seconds(0.4);
    EXPECT_TRUE(Shop().ReturnButton->GetSceneObject().ActiveSelf());
    EXPECT_EQ(Shop().shopRoot->LocalPosition(), glm::vec3(0.0f));
    EXPECT_EQ(Shop().shopBackground->GetColor().a, 1.0f);
}

TEST_F(ThemeShop, TheLevelEndClosesTheShopEvenWhileItOpensAndTheNextAreaBringsItsButtonBack) {
    Start();
    Tap(*Shop().shopButton);
    Seconds(0.3);
    Shop().CloseShopForLevelChanging();
    EXPECT_FALSE(Shop().shopButton->GetSceneObject().ActiveSelf());
    EXPECT_FALSE(Shop().ReturnButton->GetSceneObject().ActiveSelf());
    Seconds(0.65);
    EXPECT_FALSE(Shop().shop->GetSceneObject().ActiveSelf());
    EXPECT_EQ(Shop().shopRoot->LocalScale(), glm::vec3(0.0f));
    EXPECT_EQ(Shop().shopBackground->GetColor().a, 0.0f);

    BrezzoLevelManager::instance->WinEvent();
    EXPECT_TRUE(Shop().shopButton->GetSceneObject().ActiveSelf());
    OpenShop();
}
