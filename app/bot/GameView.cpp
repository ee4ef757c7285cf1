/*
 * Takes a snapshot of the running game, in terms of what a player could see or press, and returns
 * it as a GameView. Observe fills in the clock, ad counts and interface first, then the player,
 * and stops there when the player cannot be read, leaving the ground data at their defaults. The
 * order matters: ObserveCollectables judges props by the size level that ObservePlayer stored, and
 * ObserveJoystick scales its points by the screen size set at the start. Game singletons and
 * handles are checked for null before use, and a missing one leaves its fields as they were. The
 * view is built anew on each call, so nothing carries over from the last one.
 */
#include "app/bot/GameView.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <optional>

#include "framework/cref/CrefINT.h"
#include "framework/cref/CrefULONG.h"
#include "framework/effects/ObstacleMover.h"
#include "framework/leaderboard/LeaderboardController.h"
#include "game/collection/Collectable.h"
#include "game/collection/CollectableManager.h"
#include "game/collection/CollectableRotator.h"
#include "game/collection/Letter.h"
#include "game/collection/Money.h"
#include "game/collection/PlayerTrigger.h"
#include "game/collection/StorageController.h"
#include "game/economy/DropZone.h"
#include "game/economy/ShopCards.h"
#include "game/economy/UpgradeCard.h"
#include "game/economy/UpgradeManager.h"
#include "game/economy/UpgradeZone.h"
#include "game/level/BrezzoLevelManager.h"
#include "game/level/BrezzoSubLevelManager.h"
#include "game/player/JoystickHandler.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerSizeManager.h"
#include "game/rewards/AdPickupWorld.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/services/AdMediation.h"
#include "platform/services/TestAdOverlay.h"
#include "platform/ui/Button.h"
#include "platform/ui/FloatingJoystick.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiSystem.h"

namespace Brezzo::Bot {

namespace {

// Whether a thing belongs to the area being played: under the running
// sub-level, and not part of the next area's preview placed beyond it.
bool InPlayedArea(const Platform::Component& component) {
    const BrezzoSubLevelManager* area = BrezzoSubLevelManager::instance.Get();
    if (!area) return false;
    const Platform::Transform& transform = component.GetTransform();
    if (!transform.IsChildOf(area->GetTransform())) return false;
    // The preview hangs below the running sub-level too, so the first test alone would let the
    // next area's things through. Without a preview there is nothing to leave out.
    const Platform::Transform* preview = area->nextLevelToSpawn.Get();
    return !preview || !transform.IsChildOf(*preview);
}

// The things of a kind in the area being played, in hierarchy order.
template <class T>
std::vector<T*> InArea(Platform::Runtime& runtime) {
    std::vector<T*> found;
    // Without a running sub-level InPlayedArea would refuse everything, so the search through the
    // scene is skipped.
    if (!BrezzoSubLevelManager::instance) return found;
    for (T* thing : runtime.FindObjectsOfType<T>())
        if (InPlayedArea(*thing)) found.push_back(thing);
    return found;
}

// Drops the height: a world position of (3, 1, -7) becomes (3, -7). The y of a ground point is
// therefore the world's z, and the positions stored in the view's spots follow the same rule.
glm::vec2 Ground(const Platform::Transform& transform) {
    const glm::vec3 position = transform.Position();
    return {position.x, position.z};
}

// The thing and its collider must both be active and enabled; one without a collider counts as not
// takeable.
bool CanBeTaken(const Collectable& collectable) {
    if (!collectable.IsActiveAndEnabled()) return false;
    const Platform::Collider* collider = collectable.collider.Get();
    return collider && collider->IsActiveAndEnabled();
}

// Sets inPlay as its last step, so the early returns leave it unset and Observe ends after this
// call. The parts read in between are optional, and a missing one does not stop the rest.
void ObservePlayer(GameView& view) {
    PlayerController* player = PlayerController::instance.Get();
    if (!player || !player->GetSceneObject().ActiveInHierarchy()) return;
    JoystickHandler* joystick = player->_joystickHandler.Get();
    Platform::RigidBody* body = joystick ? joystick->rb.Get() : nullptr;
    if (!body) return;
    // The position is that of the rigid body reached through the joystick handler, not of the
    // PlayerController's own object.
    view.tornado = Ground(body->GetTransform());
    view.money = player->PlayerMoney();
    if (const Nolvo::Cref::CrefULONG* diamonds = player->playerDiamond.Get()) view.diamonds = diamonds->Value();
    if (PlayerSizeManager* size = player->_playerSizeManager.Get()) view.sizeLevel = size->CurrentSize();
    if (const CollectableRotator* suction = player->_collectableRotator.Get()) {
        view.suctionOn = !suction->suctionLock;
        for (const PlayerTrigger* trigger : suction->GetSceneObject().GetComponentsInChildren<PlayerTrigger>())
            if (const auto* volume = trigger->GetComponent<Platform::SphereCollider>()) {
                // The sphere's local radius is scaled by the larger horizontal factor, height
                // being ignored: radius 2 under a scale of (1.5, 1, 1.2) reaches 3. With several
                // triggers the last one read counts.
                const glm::vec3 scale = volume->GetTransform().LossyScale();
                view.suctionReach = volume->Radius() * std::max(scale.x, scale.z);
            }
    }
    if (StorageController* storage = player->_storageController.Get()) {
        view.storageUsed = storage->GetCurrentCapacity();
        view.storageMaximum = storage->GetCurrentMaximumCapacity();
    }
    view.inPlay = true;
}

void ObserveCollectables(Platform::Runtime& runtime, GameView& view) {
    CollectableManager* registry = CollectableManager::instance.Get();
    if (!registry) return;
    view.goal = registry->EndLevelConditionAmount();
    if (const Nolvo::Cref::CrefINT* dropped = registry->progressBarStep.Get()) view.dropped = dropped->Value();
    for (const Platform::Handle<Collectable>& handle : registry->Collectables()) {
        const Collectable* prop = handle.Get();
        if (!prop) continue;
        // Counted before the test for being takeable, so propsLeft includes props whose object or
        // collider is switched off at the moment.
        ++view.propsLeft;
        if (!CanBeTaken(*prop)) continue;
        // Needs view.sizeLevel from ObservePlayer. Props that one more level would open are
        // counted in tooBig as well: ten too big, four of them within the next level's grasp, give
        // 10 and 4.
        if (!PlayerSizeManager::CanTake(view.sizeLevel, prop->SizeValue())) {
            ++view.tooBig;
            if (PlayerSizeManager::CanTake(view.sizeLevel + 1, prop->SizeValue())) ++view.takeableOneSizeUp;
            continue;
        }
        view.takeable.push_back({Ground(prop->GetTransform()), 0.5f});
    }
    // Money and letters are looked up in the scene instead of the registry, and no size test
    // applies to them. Like the props, they get a fixed radius of 0.5.
    for (const Money* pile : InArea<Money>(runtime))
        if (CanBeTaken(*pile)) view.moneyPiles.push_back({Ground(pile->GetTransform()), 0.5f});
    for (const Letter* letter : InArea<Letter>(runtime))
        if (CanBeTaken(*letter)) view.letters.push_back({Ground(letter->GetTransform()), 0.5f});
}

// What moves about the area and blocks the tornado, as round as its box.
void ObserveObstacles(Platform::Runtime& runtime, GameView& view) {
    for (const ObstacleMover* mover : InArea<ObstacleMover>(runtime)) {
        // The mover and the thing it moves are separate: the mover decides whether it belongs to
        // the area, while the position and the boxes come from the moved object.
        const Platform::Transform* obstacle = mover->MovingObstacle.Get();
        if (!obstacle) continue;
        float radius = 0.5f;
        for (const Platform::BoxCollider* box :
             obstacle->GetSceneObject().GetComponentsInChildren<Platform::BoxCollider>()) {
            // Triggers do not block movement, so they must not widen the circle.
            if (box->IsTrigger()) continue;
            const glm::vec3 size = box->Size() * box->GetTransform().LossyScale();
            // Half the diagonal covers the box's corners whichever way it is turned: a 3 by 4 box
            // gives 2.5. The starting 0.5 remains the least radius, also for an obstacle without a
            // solid box.
            radius = std::max(radius, 0.5f * std::hypot(size.x, size.z));
        }
        view.obstacles.push_back({Ground(*obstacle), radius});
    }
}

// The pickups standing in the area, by the boost on their badges.
void ObserveAdPickups(Platform::Runtime& runtime, GameView& view) {
    for (const AdPickupWorld* pickup : InArea<AdPickupWorld>(runtime)) {
        if (!pickup->IsActiveAndEnabled()) continue;
        // Rewards without a case below are still reported, as Other, so no active pickup goes
        // missing from the view.
        GameView::Offer offer = GameView::Offer::Other;
        switch (pickup->_myreward().myReward) {
            case RewardAdTypes::Star: offer = GameView::Offer::Diamonds; break;
            case RewardAdTypes::Speed: offer = GameView::Offer::Speed; break;
            case RewardAdTypes::Size: offer = GameView::Offer::Size; break;
            case RewardAdTypes::Capacity: offer = GameView::Offer::Capacity; break;
            default: break;
        }
        float radius = 1.0f;
        if (const auto* box = pickup->GetComponent<Platform::BoxCollider>()) {
            const glm::vec3 size = box->Size() * box->GetTransform().LossyScale();
            // Half the shorter side keeps the circle within the box, where obstacles use the half
            // diagonal to enclose it: a 3 by 2 box gives 1 here.
            radius = 0.5f * std::min(size.x, size.z);
        }
        view.adPickups.push_back({{Ground(pickup->GetTransform()), radius}, offer});
    }
}

// A point of the joystick's area that a press reaches: the lower middle of
// the screen unless something of the interface covers it.
void ObserveJoystick(Platform::Runtime& runtime, GameView& view) {
    const Platform::UiSystem& ui = runtime.GetService<Platform::UiSystem>();
    for (Platform::FloatingJoystick* joystick : runtime.FindObjectsOfType<Platform::FloatingJoystick>()) {
        if (!joystick->IsActiveAndEnabled()) continue;
        const auto* area = joystick->GetSceneObject().GetComponent<Platform::RectTransform>();
        if (!area) continue;
        // Shares of the screen's width and height, tried in order of preference. On a 1080 by 1920
        // screen the first is the point (540, 480).
        static constexpr std::array<glm::vec2, 5> candidates{
            {{0.5f, 0.25f}, {0.5f, 0.15f}, {0.3f, 0.25f}, {0.7f, 0.25f}, {0.5f, 0.4f}}};
        for (const glm::vec2 candidate : candidates) {
            const glm::vec2 point = candidate * view.screenSize;
            if (!area->ContainsScreenPoint(point)) continue;
            // Lying inside the joystick's rectangle is not enough: the raycast must return the
            // joystick's own object, or something else would take the press.
            if (ui.Raycast(point) != &joystick->GetSceneObject()) continue;
            view.hasJoystick = true;
            view.joystickAnchor = point;
            // A fifth of the shorter side, 216 on a 1080 by 1920 screen, so the reach does not
            // depend on the orientation.
            view.joystickReach = 0.2f * std::min(view.screenSize.x, view.screenSize.y);
            return;
        }
    }
}

// Where a tap would press the button: its centre, if it is interactable and
// nothing above it takes the press there.
std::optional<glm::vec2> TapPoint(const Platform::UiSystem& ui, Platform::Button& button) {
    if (!button.IsInteractable()) return std::nullopt;
    Platform::RectTransform& rect = button.GetRectTransform();
    // The centre is in the rectangle's own coordinates and is carried through its transform; the
    // resulting x and y are then used directly as a screen point.
    const glm::vec3 centre = rect.GetTransform().TransformPoint(glm::vec3(rect.GetRect().Center(), 0.0f));
    const glm::vec2 screen(centre.x, centre.y);
    // Compares the handler that would receive the press with this very button, which rules out
    // buttons covered by other handlers.
    if (ui.HandlerAt(screen) != &button) return std::nullopt;
    return screen;
}

// The page of a full-screen ad the window shows: its countdown and its
// close control, which a player reads and presses like any button.
void ObserveAdPage(Platform::Runtime& runtime, GameView& view) {
    const Platform::UiSystem& ui = runtime.GetService<Platform::UiSystem>();
    for (const Platform::Services::TestAdOverlay* overlay :
         runtime.FindObjectsOfType<Platform::Services::TestAdOverlay>()) {
        if (!overlay->IsActiveAndEnabled()) continue;
        GameView::AdPage page;
        // The countdown and the control are judged apart: closable says that the time is up, while
        // close is set only if a tap reaches a button. With several reachable buttons the last one
        // is kept.
        page.closable = overlay->Remaining() <= 0.0;
        for (Platform::Button* button : overlay->GetSceneObject().GetComponentsInChildren<Platform::Button>())
            if (const std::optional<glm::vec2> screen = TapPoint(ui, *button)) page.close = screen;
        // Of two pages (one shown while another still covers the game) the
        // one on top is the one whose close control a tap reaches.
        if (!view.adPage || page.close) view.adPage = page;
    }
}

// What a player could press: buttons that a tap at their centre would reach,
// read by the words on them as a person reads them.
void ObserveButtons(Platform::Runtime& runtime, GameView& view) {
    const Platform::UiSystem& ui = runtime.GetService<Platform::UiSystem>();
    for (Platform::Button* button : runtime.FindObjectsOfType<Platform::Button>()) {
        const std::optional<glm::vec2> reached = TapPoint(ui, *button);
        // Covered or non-interactable buttons are left out altogether, so buttons and upgradeCards
        // hold nothing that a tap would miss.
        if (!reached) continue;
        const glm::vec2 screen = *reached;
        std::string label;
        for (const Platform::TextLabel* text :
             button->GetSceneObject().GetComponentsInChildren<Platform::TextLabel>()) {
            if (!text->IsActiveAndEnabled() || text->Text().empty()) continue;
            if (!label.empty()) label += ' ';
            // The words of several labels are joined by spaces in lower case, "Claim" and "X2"
            // giving "claim x2". The cast to unsigned char is needed because tolower is undefined
            // for negative values other than EOF, which bytes beyond ASCII can be.
            for (const char c : text->Text()) label += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        // The values are positional and must follow the order of Tap's fields. The trailing ones
        // stand for a button that belongs to neither a theme card nor an upgrade card.
        GameView::Tap tap{screen, std::move(label), button->GetSceneObject().Name(), {}, 0, -1, false};
        if (const ShopCards* card = button->GetComponent<ShopCards>()) tap.theme = card->themeID;
        if (const UpgradeCard* card = button->GetSceneObject().GetComponentInParent<UpgradeCard>()) {
            tap.upgrade = card->cardName;
            tap.price = card->CalculateCost();
            // The card's ad button covers it while the upgrade is offered
            // for an ad.
            tap.forAnAd = !button->GetComponent<UpgradeCard>();
            // An upgrade's button goes into both lists; this copy has to be made before the tap is
            // moved into buttons below.
            view.upgradeCards.push_back(tap);
        }
        view.buttons.push_back(std::move(tap));
    }
    // Looks at the cards themselves, whether or not their buttons can be reached now. Zero means
    // that no price has been taken yet, so costs of 300, 120 and 200 give 120.
    const UpgradeManager* upgrades = UpgradeManager::instance.Get();
    if (!upgrades) return;
    for (const Platform::Handle<UpgradeCard>& handle : upgrades->InstantiatedCards)
        if (const UpgradeCard* card = handle.Get();
            card && card->cardCost && (view.cheapestUpgrade == 0 || card->CalculateCost() < view.cheapestUpgrade))
            view.cheapestUpgrade = card->CalculateCost();
}

// The shop's offer as a player reads it: which theme is in use, and the
// first one not owned whose price the diamonds cover.
void ObserveThemes(GameView& view) {
    const BrezzoLevelManager* level = BrezzoLevelManager::instance.Get();
    if (!level) return;
    if (level->ActiveThemeIndex) view.activeTheme = level->ActiveThemeIndex->Value();
    const PlayerController* player = PlayerController::instance.Get();
    // Read from the player directly because this runs before ObservePlayer has filled
    // view.diamonds. Without a player the sum is 0.
    const std::uint64_t diamonds = player && player->playerDiamond ? player->playerDiamond->Value() : 0;
    // Takes the first match in list order, not the cheapest: with 50 diamonds and unowned themes
    // at 80, 40 and 10, the one at 40 is chosen.
    for (int theme = 0; theme < static_cast<int>(level->THEMES.size()); ++theme)
        if (!level->IsThemeActive(theme) && level->GetThemePrice(theme) <= diamonds) {
            view.themeOnSale = theme;
            view.themePrice = level->GetThemePrice(theme);
            return;
        }
}

// A zone's place on the ground and how far from its middle still counts as
// inside: the smaller half-width of its trigger box.
template <class Zone>
bool ObserveZone(Platform::Runtime& runtime, GameView::Spot& spot) {
    // The first active zone in the area wins. If there is none, the result is false and spot is
    // left untouched.
    for (const Zone* zone : InArea<Zone>(runtime)) {
        if (!zone->IsActiveAndEnabled()) continue;
        float radius = 1.0f;
        glm::vec3 middle(0.0f);
        // The template keyword is required because zone's type depends on Zone; without it the
        // angle bracket would be parsed as a comparison.
        if (const auto* box = zone->template GetComponent<Platform::BoxCollider>()) {
            const glm::vec3 size = box->Size() * box->GetTransform().LossyScale();
            radius = 0.5f * std::min(size.x, size.z);
            middle = box->Center();
        }
        // The box may sit off the zone's origin, so its local centre goes through the transform,
        // which also applies rotation and scale. Without a box the zone's own origin and a radius
        // of 1 are used.
        const glm::vec3 centre = zone->GetTransform().TransformPoint(middle);
        spot = {{centre.x, centre.z}, radius};
        return true;
    }
    return false;
}

}  // namespace

GameView Observe(Platform::Runtime& runtime) {
    GameView view;
    view.time = runtime.GetTime().TimeSinceStart();
    view.screenSize = {runtime.GetInput().ScreenWidth(), runtime.GetInput().ScreenHeight()};
    const Platform::Services::AdMediation::ShownAds& shown = Platform::Services::AdMediation::Instance().Shown();
    view.interstitialsShown = shown.interstitials;
    view.rewardedAdsShown = shown.rewarded;
    if (BrezzoSubLevelManager* area = BrezzoSubLevelManager::instance.Get()) {
        view.areaName = area->GetSceneObject().Name();
        if (const Nolvo::Cref::CrefINT* won = area->coreLevelIndex.Get()) view.levelIndex = won->Value();
    }
    // The interface is read before the player, so that ad pages and buttons are in the view even
    // when the player is not in play.
    ObserveAdPage(runtime, view);
    ObserveButtons(runtime, view);
    ObserveThemes(view);
    using Nolvo::UI::Leaderboard::LeaderboardController;
    // Shown only once revealed; rank 0 is the top place, where a player
    // whose total beats the whole board stays from one win to the next.
    for (const LeaderboardController* board : runtime.FindObjectsOfType<LeaderboardController>())
        if (board->IsActiveAndEnabled()) {
            view.leaderboardShown = true;
            // Ranks count from 0 and places from 1: a move from rank 4 to rank 2 is reported as
            // place 5 to place 3.
            view.placeBefore = board->OldUserRank + 1;
            view.placeAfter = board->NewUserRank + 1;
        }
    ObservePlayer(view);
    // What follows describes the ground and the joystick, and the props cannot be judged without
    // the player's size level.
    if (!view.inPlay) return view;
    ObserveCollectables(runtime, view);
    ObserveObstacles(runtime, view);
    ObserveAdPickups(runtime, view);
    view.hasDropZone = ObserveZone<DropZone>(runtime, view.dropZone);
    view.hasUpgradeZone = ObserveZone<UpgradeZone>(runtime, view.upgradeZone);
    ObserveJoystick(runtime, view);
    return view;
}

}  // namespace Brezzo::Bot
