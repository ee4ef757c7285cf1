/*
 * Checks how picked-up money and diamonds reach the player's balance, and how the coin and text
 * effects behave on the way. A pickup goes through the storage, which removes the object at once
 * and lets an icon fly across the UI; the credit follows when the icon arrives. The tests step the
 * game's time to just before and just after an arrival, so they depend on the flight times of half
 * a second for money and a second for diamonds. Coin bursts and floating texts are also started
 * directly through their spawners.
 */
#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "framework/cref/CrefULONG.h"
#include "framework/effects/CoinFX.h"
#include "framework/effects/CoinSpawner.h"
#include "framework/effects/FloatingText.h"
#include "framework/effects/FloatingTextSpawner.h"
#include "game/collection/CollectableManager.h"
#include "game/collection/CollectableRotator.h"
#include "game/collection/Diamond.h"
#include "game/economy/UIManager.h"
#include "platform/content/Instantiate.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/TextLabel.h"
#include "tests/economy/SellingGame.h"
#include "tests/support/Variables.h"

using namespace EconomyTests;
using Nolvo::Genericsystems::CoinFX;
using Nolvo::Genericsystems::CoinSpawner;
using Nolvo::Genericsystems::FloatingText;
using Nolvo::Genericsystems::FloatingTextSpawner;

namespace {

class CurrencyFlightTest : public SellingTest {
protected:
    // A pile of the shipped template worth `value`, picked up where it lies.
    Money& Pile(std::uint64_t value) {
        // The quaternion is given with w first, so 1, 0, 0, 0 means no rotation.
        Money& pile = Platform::Instantiate(Platform::TemplateRef<Money>(&game->Template("collection/Money")),
                                            glm::vec3(3, 0.5f, 3), glm::quat(1, 0, 0, 0));
        pile.value = value;
        return pile;
    }
    // Enters the pile in the player's list of flying money before handing it to the storage, so a
    // test need not move the player to collect it.
    void PickUp(Money& pile) {
        game->Player()._collectableRotator->flyingMoney.emplace_back(&pile);
        game->Storage().AddCollectable(pile);
    }
    void PickUp(Diamond& diamond) {
        game->Player()._collectableRotator->flyingDiamond.emplace_back(&diamond);
        game->Storage().AddCollectable(diamond);
    }
    // Recognises the icons by name among the direct children of the UI manager, so a renamed or
    // deeper nested icon would count as none.
    std::size_t FlyingIcons() const {
        std::size_t icons = 0;
        for (Platform::Transform* child : UIManager::instance->GetTransform().Children())
            icons +=
                child->GetSceneObject().Name() == "FlyingMoney" || child->GetSceneObject().Name() == "FlyingDiamond";
        return icons;
    }
    // Reads through a separate variable, so the result is the saved balance and the one in play
    // stays untouched.
    std::uint64_t SavedMoney() const {
        auto reread = TestSupport::Variable<Nolvo::Cref::CrefULONG>("playerMoneyCount");
        reread->LoadValue();
        return reread->Value();
    }
};

}  // namespace

TEST_F(CurrencyFlightTest, TwoPilesInOneFrameFlyAsTwoIconsAndAreCreditedSeparatelyHalfASecondLater) {
    const std::uint64_t before = game->Money();
    std::vector<std::uint64_t> credits;
    // Records by how much the balance changed at each event. The sum alone could not tell credits
    // of 40 and 2 from a single one of 42. The difference is unsigned, so this works for rising
    // balances.
    struct Probe {
        std::vector<std::uint64_t>* credits;
        std::uint64_t last;
        Nolvo::Cref::CrefULONG* money;
        void Changed() {
            credits->push_back(money->Value() - last);
            last = money->Value();
        }
    } probe{&credits, before, game->Player().playerMoney.Get()};
    game->Player().playerMoney->AddEvent({probe, &Probe::Changed});

    Money& first = Pile(40);
    Money& second = Pile(2);
    // Handles become empty when their object is destroyed, whereas the references must not be used
    // after the step.
    const Platform::Handle<Money> firstHandle(first), secondHandle(second);
    PickUp(first);
    PickUp(second);
    game->Step();
    EXPECT_FALSE(firstHandle);
    EXPECT_FALSE(secondHandle) << "the storage takes the piles at once";
    EXPECT_EQ(FlyingIcons(), 2u);
    // Stops just short of the half second; the next 0.06 carries the icons past it.
    game->StepSeconds(0.46);
    EXPECT_EQ(game->Money(), before) << "nothing until the coins arrive";
    game->StepSeconds(0.06);
    EXPECT_EQ(game->Money(), before + 42);
    EXPECT_EQ(credits, (std::vector<std::uint64_t>{40, 2}));
    EXPECT_EQ(SavedMoney(), before + 42);
    EXPECT_EQ(FlyingIcons(), 0u);
    // The probe is a local of this test while the variable belongs to the running game, so the
    // event must be removed before the probe goes out of scope.
    game->Player().playerMoney->RemoveEvent({probe, &Probe::Changed});
}

TEST_F(CurrencyFlightTest, APileWorthNothingStillFliesAndAddsNothing) {
    const std::uint64_t before = game->Money();
    // A value of 0 is not filtered out: the icon still flies, and just the balance stays as it
    // was.
    PickUp(Pile(0));
    game->Step();
    EXPECT_EQ(FlyingIcons(), 1u);
    game->StepSeconds(0.55);
    EXPECT_EQ(FlyingIcons(), 0u);
    EXPECT_EQ(game->Money(), before);
}

TEST_F(CurrencyFlightTest, ADiamondIsCreditedASecondAfterPickup) {
    const std::uint64_t before = game->Player().playerDiamond->Value();
    CollectableManager::instance->SpawnDiamond(game->Player().GetTransform());
    std::vector<Diamond*> diamonds = game->Runtime().FindObjectsOfType<Diamond>();
    // Stops the test here if no diamond exists, as the next line takes the first element.
    ASSERT_EQ(diamonds.size(), 1u);
    PickUp(*diamonds[0]);
    game->Step();
    // Just under a second after the pickup; the following 0.06 passes the arrival.
    game->StepSeconds(0.96);
    EXPECT_EQ(game->Player().playerDiamond->Value(), before);
    game->StepSeconds(0.06);
    EXPECT_EQ(game->Player().playerDiamond->Value(), before + 1);
}

TEST_F(CurrencyFlightTest, CreditsStopAtTheLargestBalanceAndPaymentsAtNothing) {
    constexpr std::uint64_t top = std::numeric_limits<std::uint64_t>::max();
    PlayerController& player = game->Player();
    // Plain 64-bit addition of 10 to this balance would wrap round to 4, so the credit must be
    // capped.
    player.playerMoney->SetValue(top - 5);
    PickUp(Pile(10));
    game->StepSeconds(0.6);
    EXPECT_EQ(game->Money(), top) << "a credit never wraps round to a small balance";
    EXPECT_EQ(SavedMoney(), top);
    // Paying 4 out of 3 would wrap to the largest value if subtracted directly; the balance has to
    // stop at 0.
    player.playerMoney->SetValue(3);
    player.DecreaseMoney(4);
    EXPECT_EQ(game->Money(), 0u);
    player.playerDiamond->SetValue(top);
    player.AddDiamond(1);
    EXPECT_EQ(player.playerDiamond->Value(), top);
    player.DecreaseDiamond(top);
    player.DecreaseDiamond(1);
    EXPECT_EQ(player.playerDiamond->Value(), 0u);
}

TEST_F(CurrencyFlightTest, ACoinBurstMakesOneCoinPerUnitUpToItsCountAndTheLastCarriesTheRest) {
    struct Case {
        int count, coins;
        std::vector<int> amounts;
    };
    // Ten units in 3 coins give three coins of 1 and a further one with the remaining 7. Two units
    // in 5 still make five coins, three of them worth 0. With -1 the units alone set the number:
    // three coins for 3, none for 0.
    for (const Case& c :
         {Case{10, 3, {1, 1, 1, 7}}, Case{2, 5, {1, 1, 0, 0, 0}}, Case{0, -1, {}}, Case{3, -1, {1, 1, 1}}}) {
        SCOPED_TRACE(std::to_string(c.count) + " in " + std::to_string(c.coins));
        CoinSpawner::instance->SpawnCoins(glm::vec3(500, 900, 0), c.count, c.coins, false, false);
        std::vector<int> amounts;
        for (const CoinFX* coin : game->Runtime().FindObjectsOfType<CoinFX>()) amounts.push_back(coin->AddAmount);
        EXPECT_EQ(amounts, c.amounts);
        // Lets the coins arrive and vanish, as any left over would be counted in the next case.
        game->StepSeconds(0.6);
        EXPECT_TRUE(game->Runtime().FindObjectsOfType<CoinFX>().empty()) << "gone on arrival";
    }
}

TEST_F(CurrencyFlightTest, ACoinFliesToItsTargetInHalfASecondAndShrinksAsItArrives) {
    const glm::vec3 target = CoinSpawner::instance->CoinUITargetPos->Position();
    CoinSpawner::instance->SpawnCoins(glm::vec3(500, 900, 0), 1, -1, false, false);
    CoinFX& coin = *game->Runtime().FindObjectsOfType<CoinFX>().at(0);
    const Platform::Handle<CoinFX> handle(coin);
    EXPECT_EQ(coin.delay, 0.0f) << "without gravity it flies at once";
    // 0.2 of 0.5 seconds is 0.4 of the way, and the flight runs at an even speed, so the coin is
    // expected at 0.4 of the line to the target. It has not begun to shrink yet.
    game->StepSeconds(0.2);
    EXPECT_LT(glm::distance(coin.GetTransform().Position(),
                            glm::vec3(500, 900, 0) + (target - glm::vec3(500, 900, 0)) * 0.4f),
              0.5f);
    EXPECT_EQ(coin.GetTransform().LocalScale(), glm::vec3(1.0f));
    // Now 0.46 seconds in, which is 0.92 of the flight. The shrinking starts at 0.85 and takes the
    // last 0.15, so the scale is down to about 0.70.
    game->StepSeconds(0.26);
    // animTimer 0.92: 1 - 0.65 x (0.07 / 0.15).
    EXPECT_NEAR(coin.GetTransform().LocalScale().x, 1.0f - 0.65f * (0.07f / 0.15f), 1e-3f);
    game->StepSeconds(0.06);
    EXPECT_FALSE(handle);

    // With the last flag set the coin waits before it flies and gets a starting velocity, both
    // checked as ranges and not as exact values.
    CoinSpawner::instance->SpawnCoins(glm::vec3(500, 900, 0), 1, -1, false, true);
    CoinFX& scattering = *game->Runtime().FindObjectsOfType<CoinFX>().at(0);
    EXPECT_GE(scattering.delay, 0.25f);
    EXPECT_LE(scattering.delay, 0.75f);
    EXPECT_LE(std::abs(scattering.Vel.x), 2.0f);
    EXPECT_LE(std::abs(scattering.Vel.y), 2.0f);
}

TEST_F(CurrencyFlightTest, FloatingTextsGoToTheirTargetThenRunTheirEndAndGo) {
    Platform::Transform& target = UIManager::instance->targetMoneyPos->GetTransform();
    int ended = 0;
    FloatingTextSpawner::SpawnJumpingText(glm::vec3(100, 100, 0), target, "+5", Platform::Color(1, 0.8f, 0, 1), 80.0f,
                                          [&] { ++ended; });
    FloatingText& jumping = *game->Runtime().FindObjectsOfType<FloatingText>().at(0);
    const Platform::Handle<FloatingText> jumpingHandle(jumping);
    EXPECT_EQ(jumping.text->Text(), "+5");
    EXPECT_EQ(jumping.GetTransform().Parent(), &target);
    // Short of the half second the end callback must not have run; 0.04 later it has run exactly
    // once and the text is gone.
    game->StepSeconds(0.48);
    EXPECT_EQ(ended, 0);
    game->StepSeconds(0.04);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(jumpingHandle);

    FloatingTextSpawner::SpawnFloatingText(glm::vec3(100, 100, 0), glm::vec3(300, 500, 0), "Full!");
    // Index 0 is the new text because the jumping one has been destroyed by now.
    FloatingText& floating = *game->Runtime().FindObjectsOfType<FloatingText>().at(0);
    const Platform::Handle<FloatingText> floatingHandle(floating);
    EXPECT_EQ(floating.text->GetColor().a, 1.0f);
    game->StepSeconds(0.5);
    // The halfway check is loose on purpose: it asks for some progress without arrival, and leaves
    // the shape of the movement open.
    const float left = glm::distance(floating.GetTransform().Position(), glm::vec3(300, 500, 0));
    EXPECT_GT(left, 1.0f);
    EXPECT_LT(left, glm::distance(glm::vec3(100, 100, 0), glm::vec3(300, 500, 0))) << "on its way";
    game->StepSeconds(0.52);
    EXPECT_FALSE(floatingHandle) << "gone after its second";

    // Without a spawner nothing is made.
    game->Runtime().DestroyImmediate(*game->Runtime().FindObjectsOfType<FloatingTextSpawner>().at(0));
    // The call is static and looks for a spawner itself, so it must do nothing quietly once that
    // object has been destroyed.
    FloatingTextSpawner::SpawnFloatingText(glm::vec3(0), glm::vec3(1), "x");
    EXPECT_TRUE(game->Runtime().FindObjectsOfType<FloatingText>().empty());
}
