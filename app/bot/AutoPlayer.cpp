#include "app/bot/AutoPlayer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <utility>

#include <unistd.h>
#include <glm/geometric.hpp>

#include "framework/core/MoneyArithmetic.h"
#include "framework/genericsystems/Extends.h"
#include "platform/runtime/RandomSource.h"
#include "platform/runtime/Runtime.h"

namespace Brezzo::Bot {

namespace {

using Platform::InputEvent;

// How long the bot keeps at one prop, pile or letter it cannot reach before
// it looks for another.
constexpr double targetPatience = 8.0;
// Game seconds between two looks at the game.
constexpr double reactionTime = 0.1;
// How far from an obstacle the bot starts to steer away from it.
constexpr float obstacleMargin = 2.5f;

std::string Seconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f s", seconds);
    return text;
}

std::string Money(std::uint64_t amount) { return Nolvo::Genericsystems::Extends::ToMoneyString(amount); }

// The process's resident memory, from Linux's /proc; 0 elsewhere.
std::size_t ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    std::size_t total = 0, resident = 0;
    if (!(statm >> total >> resident)) return 0;
    // statm counts in pages, so the figure is scaled by the page size: 1000 pages of 4096 bytes
    // are 4,096,000 bytes.
    return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

// The usual rotation matrix: a positive angle turns +x towards +y, so (1, 0) turned by a quarter
// becomes (0, 1).
glm::vec2 Rotate(glm::vec2 v, float radians) {
    const float c = std::cos(radians), s = std::sin(radians);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}

}  // namespace

// The seed is drawn from the run's source once, here; later draws come from the bot's own
// generator. An empty print function is replaced by one that does nothing, so Say can call it
// unchecked.
AutoPlayer::AutoPlayer(Platform::Runtime& runtime, AutoPlayerOptions options)
    : _runtime(runtime), _options(std::move(options)), _random(Platform::RandomSource::Of(runtime).NextSeed()) {
    if (!_options.print) _options.print = [](const std::string&) {};
}

void AutoPlayer::Poll(Platform::Input& input, std::int64_t) {
    // A player looks and reacts about ten times a second; between looks the
    // finger stays where it was. Looking less often than every frame is
    // also what keeps a long headless run cheap.
    const double now = _runtime.GetTime().TimeSinceStart();
    if (_lastLook && now - *_lastLook < reactionTime - 1e-6) return;
    _lastLook = now;
    const GameView view = Observe(_runtime);
    // Also the look that lifts a finger sees what the tap did: a press on
    // the win panel's button is the win itself.
    if (!_finished) Notice(view);
    // How fast a full push drives it, from how far the last push went.
    if (_last && _last->inPlay && view.inPlay && _deflection >= 0.5f && view.time > _last->time) {
        const float speed = glm::distance(view.tornado, _last->tornado) / static_cast<float>(view.time - _last->time);
        // A push against a wall reads slow: the figure comes down only slowly.
        _fullSpeed = std::max(speed / _deflection, _fullSpeed * 0.99f);
    }
    if (_tapRelease) {
        input.Queue({InputEvent::Kind::PointerUp, Platform::Key::None, *_tapRelease});
        _tapRelease.reset();
        _last = view;
        return;
    }
    if (_finished) {
        // Done, yet a page an ad put over the game is still closed once it
        // may be: a win brings an interstitial, and a window left on its
        // page shows no game.
        if (view.adPage)
            WatchAd(*view.adPage, view, input);
        else
            ReleaseJoystick(input);
    } else {
        Decide(view);
        Act(view, input);
    }
    _last = view;
}

void AutoPlayer::Say(const GameView& view, const std::string& line) {
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "[bot %7.1f s] ", view.time);
    _options.print(stamp + line);
}

// Only records the outcome; Poll sees _finished and stops playing, while the caller reads the
// reason through Failure.
void AutoPlayer::Fail(const GameView& view, const std::string& reason) {
    _failure = reason;
    _finished = true;
    Say(view, "stuck: " + reason);
}

void AutoPlayer::NoticeNewArea(const GameView& view) {
    if (!_areas.empty() && !_areas.back().won) {
        if (_unloading) SayUnloaded(view);
        const AreaRecord& left = _areas.back();
        Say(view, "area " + std::to_string(_areas.size()) + " \"" + left.name + "\" left unfinished after " +
                      Seconds(left.seconds) + " for \"" + view.areaName + "\"");
    }
    _areas.push_back({});
    _areas.back().name = view.areaName;
    _areas.back().liveObjects = _runtime.ObjectCount();
    _areas.back().memoryBytes = ResidentBytes();
    _areaStart = view.time;
    _announcedFull = _announcedLetters = _unloading = false;
    _givenUp.clear();
    _goal = Goal::None;
    Say(view, "area " + std::to_string(_areas.size()) + " \"" + view.areaName +
                  "\" started: " + std::to_string(view.propsLeft) + " props, goal " + std::to_string(view.goal) +
                  " drops, money " + Money(view.money));
    Progressed(view.time);
}

void AutoPlayer::Notice(const GameView& view) {
    if (!_last) _lastProgress = view.time;
    // The won-areas counter moving on is the win, whatever shows next.
    if (_last && !_areas.empty() && !_areas.back().won && view.levelIndex > _last->levelIndex) {
        AreaRecord& area = _areas.back();
        if (_unloading) SayUnloaded(view);
        area.won = true;
        ++_wins;
        Say(view, "area " + std::to_string(_areas.size()) + " \"" + area.name + "\" won in " + Seconds(area.seconds) +
                      ", money earned " + Money(area.moneyEarned) + ", spent " + Money(area.moneySpent) + ", balance " +
                      Money(area.balance));
        Progressed(view.time);
        if (_wins >= _options.areas) {
            _finished = true;
            return;
        }
    }
    if (_last && view.activeTheme != _last->activeTheme && view.diamonds < _last->diamonds)
        Say(view, "theme " + std::to_string(view.activeTheme + 1) + " bought for " +
                      std::to_string(_last->diamonds - view.diamonds) + " diamonds");
    if (view.leaderboardShown && !(_last && _last->leaderboardShown))
        Say(view, "leaderboard: from place " + std::to_string(view.placeBefore) + " to place " +
                      std::to_string(view.placeAfter));
    NoticeAds(view);
    if (!view.inPlay) {
        if (view.time - _lastProgress > _options.patience)
            Fail(view, "no area in play for " + Seconds(_options.patience) + " of game time");
        return;
    }
    const bool sameArea = _last && _last->inPlay && _last->areaName == view.areaName &&
                          _last->levelIndex == view.levelIndex && !_areas.empty();
    if (!sameArea) NoticeNewArea(view);
    const GameView& last = sameArea ? *_last : view;
    AreaRecord& area = _areas.back();

    if (view.money > last.money)
        area.moneyEarned = Nolvo::Core::SaturatingAdd(area.moneyEarned, view.money - last.money);
    if (view.money < last.money) {
        const std::uint64_t price = last.money - view.money;
        area.moneySpent = Nolvo::Core::SaturatingAdd(area.moneySpent, price);
        area.purchases.push_back({view.time - _areaStart, _lastCard, price});
        Say(view, (_lastCard.empty() ? std::string("upgrade") : _lastCard + " upgrade") + " bought for " +
                      Money(price) + ", money left " + Money(view.money));
    }
    if (view.moneyPiles.size() < last.moneyPiles.size()) _pileTakenAt = view.time;
    if (view.diamonds > last.diamonds)
        area.diamondsEarned = Nolvo::Core::SaturatingAdd(area.diamondsEarned, view.diamonds - last.diamonds);
    area.balance = view.money;
    area.seconds = view.time - _areaStart;
    if (view.money != last.money || view.storageUsed > last.storageUsed || view.dropped > last.dropped ||
        view.propsLeft < last.propsLeft || view.letters.size() < last.letters.size() ||
        view.sizeLevel != last.sizeLevel || view.storageMaximum != last.storageMaximum)
        Progressed(view.time);

    if (view.StorageFull() && !_announcedFull) {
        Say(view,
            "storage full (" + std::to_string(view.storageUsed) + "/" + std::to_string(view.storageMaximum) + ")");
        _announcedFull = true;
    }
    if (!view.StorageFull()) _announcedFull = false;
    if (view.storageUsed < last.storageUsed) {
        if (!_unloading) _moneyAtUnload = view.money;
        _unloading = true;
        _droppedAt = view.time;
    }
    if (_unloading) _unloadDropped = view.dropped, _unloadGoal = view.goal;
    // Done once the last drop's pile has been taken and its money has
    // arrived at the counter.
    if (_unloading && view.storageUsed == 0 && view.moneyPiles.empty() &&
        view.time - std::max(_pileTakenAt, _droppedAt) > 1.5)
        SayUnloaded(view);
    if (!view.letters.empty() && !_announcedLetters) {
        Say(view, "letters out: " + std::to_string(view.letters.size()) + " to collect");
        _announcedLetters = true;
    }
    for (std::size_t left = last.letters.size(); left > view.letters.size();)
        Say(view, "letter collected, " + std::to_string(--left) + " left");

    if (view.time - _lastProgress > _options.patience) {
        std::string reason = "no progress for " + Seconds(_options.patience) + " of game time in \"" + view.areaName +
                             "\" (" + std::to_string(view.dropped) + "/" + std::to_string(view.goal) +
                             " drops, storage " + std::to_string(view.storageUsed) + "/" +
                             std::to_string(view.storageMaximum) + ", " + std::to_string(view.takeable.size()) +
                             " props in reach";
        if (view.tooBig > 0)
            reason += ", " + std::to_string(view.tooBig) + " too big for size level " + std::to_string(view.sizeLevel);
        if (!view.letters.empty()) reason += ", " + std::to_string(view.letters.size()) + " letters out";
        reason += ", money " + Money(view.money);
        if (view.cheapestUpgrade > 0) reason += ", cheapest upgrade " + Money(view.cheapestUpgrade);
        if (view.goal > view.propsLeft + view.dropped) reason += "; the goal exceeds the props of the area";
        Fail(view, reason + ")");
    }
}

void AutoPlayer::SayUnloaded(const GameView& view) {
    const bool collected = view.inPlay && view.moneyPiles.empty();
    Say(view, std::string(collected ? "unloaded and collected the piles" : "unloaded, piles left behind") + ": +" +
                  Money(view.money - std::min(view.money, _moneyAtUnload)) + " money (balance " + Money(view.money) +
                  ", " + std::to_string(_unloadDropped) + "/" + std::to_string(_unloadGoal) + " drops)");
    _unloading = false;
}

// The ad network's count of what it showed: an ad may come while no area
// is in play (after a win), and then belongs to the area just won.
void AutoPlayer::NoticeAds(const GameView& view) {
    const int interstitials = view.interstitialsShown - _interstitialsSeen;
    const int rewarded = view.rewardedAdsShown - _rewardedSeen;
    _interstitialsSeen = view.interstitialsShown;
    _rewardedSeen = view.rewardedAdsShown;
    if (interstitials <= 0 && rewarded <= 0) return;
    if (!_areas.empty()) {
        _areas.back().interstitials += std::max(interstitials, 0);
        _areas.back().rewardedAds += std::max(rewarded, 0);
    }
    for (int i = 0; i < interstitials; ++i) Say(view, "interstitial ad shown");
    for (int i = 0; i < rewarded; ++i) Say(view, "rewarded ad shown");
    if (rewarded > 0) Progressed(view.time);
}

bool AutoPlayer::Abandoned(glm::vec2 position) const {
    return std::any_of(_givenUp.begin(), _givenUp.end(),
                       [&](glm::vec2 p) { return glm::distance(p, position) < 1.0f; });
}

bool AutoPlayer::NeedsBigger(const GameView& view) const {
    if (view.tooBig == 0) return false;
    const auto unreachable = std::count_if(view.takeable.begin(), view.takeable.end(),
                                           [&](const GameView::Spot& prop) { return Abandoned(prop.position); });
    return view.dropped + (view.propsLeft - view.tooBig) - static_cast<std::int32_t>(unreachable) < view.goal;
}

const GameView::AdPickup* AutoPlayer::PickupWanted(const GameView& view) const {
    if (view.time < _pickupsAgainAt || view.StorageFull()) return nullptr;
    const GameView::AdPickup* best = nullptr;
    for (const GameView::AdPickup& pickup : view.adPickups) {
        // A size level more for the props the goal cannot do without.
        const bool helps = pickup.offer == GameView::Offer::Size && NeedsBigger(view) && view.takeableOneSizeUp > 0;
        if (helps && (!best || glm::distance(pickup.spot.position, view.tornado) <
                                   glm::distance(best->spot.position, view.tornado)))
            best = &pickup;
    }
    return best;
}

void AutoPlayer::Decide(const GameView& view) {
    // An ad's page covers the game: nothing to go for until it is closed,
    // and no target given up on for the time it stood.
    if (!view.inPlay || view.adPage) {
        _goal = Goal::None;
        return;
    }
    auto nearest = [&](const std::vector<GameView::Spot>& spots) -> const GameView::Spot* {
        const GameView::Spot* best = nullptr;
        float bestDistance = std::numeric_limits<float>::max();
        for (const GameView::Spot& spot : spots) {
            if (Abandoned(spot.position)) continue;
            const float distance = glm::distance(spot.position, view.tornado);
            if (distance < bestDistance) bestDistance = distance, best = &spot;
        }
        return best;
    };
    Goal goal = Goal::Wander;
    glm::vec2 target = view.tornado;
    const bool somethingStored = view.storageUsed > 0;
    if (const GameView::Spot* letter = nearest(view.letters)) {
        goal = Goal::Letter, target = letter->position;
    } else if (view.hasDropZone && (view.StorageFull() || (somethingStored && view.takeable.empty()) ||
                                    (_goal == Goal::DropZone && somethingStored))) {
        goal = Goal::DropZone, target = view.dropZone.position;
    } else if (!view.moneyPiles.empty() && view.moneyPiles.size() != _pilesIgnored) {
        goal = Goal::Pile, target = PileTarget(view);
    } else if (view.hasUpgradeZone && !view.StorageFull() && view.cheapestUpgrade > 0 &&
               view.money >= view.cheapestUpgrade && view.time >= _upgradesAgainAt) {
        goal = Goal::UpgradeZone, target = view.upgradeZone.position;
    } else if (const GameView::AdPickup* pickup = PickupWanted(view)) {
        goal = Goal::AdPickup, target = pickup->spot.position;
    } else if (const GameView::Spot* prop = nearest(view.takeable)) {
        goal = Goal::Prop, target = prop->position;
    } else if (view.hasUpgradeZone && NeedsBigger(view) && view.levelIndex > 0 && view.time >= _upgradesAgainAt) {
        // Too poor for the size it needs: the cards offer their upgrade for
        // an ad from the second area on.
        goal = Goal::UpgradeZone, target = view.upgradeZone.position;
    }
    // Nothing left but what it gave up on: things move (obstacles, knocked
    // props), so it tries them again after a while.
    if (goal == Goal::Wander && !_givenUp.empty()) {
        if (_goal != Goal::Wander) _wanderSince = view.time;
        if (view.time - _wanderSince > 10.0) _givenUp.clear();
    }
    const bool chasing = goal == Goal::Prop || goal == Goal::Letter;
    if (goal != _goal || glm::distance(target, _target) > 1.5f) _targetSince = view.time;
    if (chasing && view.time - _targetSince > targetPatience) {
        _givenUp.push_back(target);
        _targetSince = view.time;
    }
    _goal = goal;
    _target = target;
}

void AutoPlayer::Act(const GameView& view, Platform::Input& input) {
    if (view.adPage) return WatchAd(*view.adPage, view, input);
    const GameView::Tap* tap = ButtonToPress(view);
    if (view.themeOnSale < 0) _shopping = false;
    if (!tap && (_shopping || WantsTheme(view))) tap = ShopStep(view);
    // A shop left open covers the joystick.
    if (!tap && !_shopping)
        for (const GameView::Tap& button : view.buttons)
            if (button.object == "ReturnButton") tap = &button;
    if (tap && view.time >= _nextTapAllowed) return Tap(view, tap->screen, input);
    switch (_goal) {
        case Goal::None: ReleaseJoystick(input); return;
        case Goal::DropZone:
        case Goal::UpgradeZone: {
            const GameView::Spot& zone = _goal == Goal::DropZone ? view.dropZone : view.upgradeZone;
            // Standing still in the middle of the zone: the zone does its work.
            if (glm::distance(view.tornado, zone.position) >= zone.radius * 0.5f) {
                _inZoneSince.reset();
                return Steer(view, zone.position, input);
            }
            ReleaseJoystick(input);
            // The panel may offer nothing it can take after all (an ad not
            // ready yet): it comes back later rather than waiting here.
            if (_goal == Goal::UpgradeZone) {
                if (!_inZoneSince) _inZoneSince = view.time;
                if (view.time - *_inZoneSince > 6.0) {
                    _upgradesAgainAt = view.time + 20.0;
                    _inZoneSince.reset();
                }
            }
            if (_goal == Goal::UpgradeZone && view.time >= _nextTapAllowed)
                if (const GameView::Tap* card = UpgradeToBuy(view)) {
                    Tap(view, card->screen, input);
                    _lastCard = card->upgrade;
                    _inZoneSince = view.time;
                }
            return;
        }
        case Goal::AdPickup: {
            const GameView::AdPickup* pickup = PickupWanted(view);
            const auto offer = std::find_if(view.buttons.begin(), view.buttons.end(), [](const GameView::Tap& b) {
                return b.upgrade.empty() && b.label.find("watch ad") != std::string::npos;
            });
            // The panel opens as soon as the reach meets the pickup: stop there.
            const bool arrived =
                pickup && (glm::distance(view.tornado, pickup->spot.position) < pickup->spot.radius * 0.6f ||
                           (offer != view.buttons.end() && glm::distance(view.tornado, pickup->spot.position) <
                                                               pickup->spot.radius + view.suctionReach));
            if (!arrived) {
                _onPickupSince.reset();
                return Steer(view, _target, input);
            }
            ReleaseJoystick(input);
            if (!_onPickupSince) _onPickupSince = view.time;
            // No ad ready after a while: other things first, pickups later.
            if (view.time - *_onPickupSince > 6.0) {
                _pickupsAgainAt = view.time + 20.0;
                _onPickupSince.reset();
                return;
            }
            if (offer != view.buttons.end() && view.time >= _nextTapAllowed) {
                Tap(view, offer->screen, input);
                // The boost hides the pickup; until the ad ends, wait.
                _pickupsAgainAt = view.time + 8.0;
                _onPickupSince.reset();
            }
            return;
        }
        case Goal::Wander: return Steer(view, view.hasDropZone ? view.dropZone.position : glm::vec2(0.0f), input);
        default: return Steer(view, _target, input);
    }
}

void AutoPlayer::WatchAd(const GameView::AdPage& page, const GameView& view, Platform::Input& input) {
    ReleaseJoystick(input);
    // Visits to a zone or a pickup count from after the ad.
    _inZoneSince.reset();
    _onPickupSince.reset();
    // Watched to the end, as the countdown says, then closed: closing
    // earlier would forfeit the reward it was watched for.
    if (page.closable && page.close && view.time >= _nextTapAllowed) Tap(view, *page.close, input);
}

void AutoPlayer::Tap(const GameView& view, glm::vec2 screen, Platform::Input& input) {
    ReleaseJoystick(input);
    input.Queue({InputEvent::Kind::PointerDown, Platform::Key::None, screen});
    _tapRelease = screen;
    _nextTapAllowed = view.time + 0.5;
}

const GameView::Tap* AutoPlayer::ButtonToPress(const GameView& view) const {
    for (const GameView::Tap& button : view.buttons)
        for (const char* word : {"next", "continue", "tap to start", "claim"})
            if (button.label.find(word) != std::string::npos) return &button;
    return nullptr;
}

// Needs at least one pile, as it divides by their number; Decide checks that before calling.
glm::vec2 AutoPlayer::PileTarget(const GameView& view) {
    // The suction only takes what comes into its reach while it runs, so the
    // bot waits outside the grid until the tornado is on, then drives in;
    // if nothing is taken for a while, it backs out and comes in again.
    glm::vec2 centre(0.0f);
    for (const GameView::Spot& pile : view.moneyPiles) centre += pile.position;
    centre /= static_cast<float>(view.moneyPiles.size());
    // Entering this goal afresh starts the clock, so time spent on other goals does not count
    // against the piles.
    if (_goal != Goal::Pile) _pilesSince = view.time;
    // Piles that could not be taken for a long while (knocked far off, out
    // of reach) are left until the count changes.
    if (view.time - std::max(_pileTakenAt, _pilesSince) > 20.0) {
        // Decide compares this with the number of piles, so the goal is dropped from the next
        // look. Returning the tornado's own position makes Steer let go of the joystick for this
        // one.
        _pilesIgnored = view.moneyPiles.size();
        _chargingPiles = false;
        return view.tornado;
    }
    // A charge ends when the suction stops or when 3 s pass without a pile taken, counted from the
    // later of the charge's start and the last pile.
    if (_chargingPiles && (!view.suctionOn || view.time - std::max(_pileTakenAt, _chargeStart) > 3.0))
        _chargingPiles = false;
    const glm::vec2 fromCentre = view.tornado - centre;
    // Close to the centre the direction is undefined and normalizing could divide by zero, so a
    // fixed one stands in.
    const glm::vec2 outward = glm::length(fromCentre) > 0.1f ? glm::normalize(fromCentre) : glm::vec2(0.0f, -1.0f);
    // The waiting spot lies on the side the tornado is already on: with a reach of 4 it is 6.5
    // units from the centre. A tornado among the piles is thereby sent straight outwards.
    const glm::vec2 waiting = centre + outward * (view.suctionReach + 2.5f);
    if (!_chargingPiles && view.suctionOn && glm::distance(view.tornado, waiting) < 1.0f) {
        _chargingPiles = true;
        _chargeStart = view.time;
    }
    if (!_chargingPiles) return waiting;
    const GameView::Spot* best = &view.moneyPiles.front();
    for (const GameView::Spot& pile : view.moneyPiles)
        if (glm::distance(pile.position, view.tornado) < glm::distance(best->position, view.tornado)) best = &pile;
    return best->position;
}

// Act asks after Decide, so _goal is this look's choice. Limiting it to props and wandering keeps
// the shop from interrupting a delivery or an upgrade.
bool AutoPlayer::WantsTheme(const GameView& view) const {
    // Between loads, with nothing carried: a new look for the town is what
    // the diamonds are for.
    return view.themeOnSale >= 0 && view.storageUsed == 0 && view.moneyPiles.empty() && view.letters.empty() &&
           (_goal == Goal::Prop || _goal == Goal::Wander);
}

const GameView::Tap* AutoPlayer::ShopStep(const GameView& view) {
    const auto find = [&](auto&& match) -> const GameView::Tap* {
        for (const GameView::Tap& button : view.buttons)
            if (match(button)) return &button;
        return nullptr;
    };
    // Confirm, select the previewed card, preview the card on sale, or open
    // the shop: whichever the screen shows.
    if (const auto* agree = find([](const GameView::Tap& b) { return b.object == "Agree"; })) return agree;
    if (_previewedTheme == view.themeOnSale)
        if (const auto* select = find([](const GameView::Tap& b) { return b.object == "SelectButton"; })) return select;
    if (const auto* card = find([&](const GameView::Tap& b) { return b.theme == view.themeOnSale; })) {
        _previewedTheme = view.themeOnSale;
        return card;
    }
    const GameView::Tap* open = find([](const GameView::Tap& b) { return b.object == "ShopButton"; });
    if (open) _shopping = true;
    return open;
}

const GameView::Tap* AutoPlayer::UpgradeToBuy(const GameView& view) const {
    // Bigger first while props are too big to take (they hold the goal
    // back), then room, then speed; the cheapest within a kind.
    auto rank = [&](const GameView::Tap& card) {
        // The card's name says its kind; an ad button on it reads only "free".
        std::string kind = card.upgrade + ' ' + card.label;
        for (char& c : kind) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (view.tooBig > 0 && kind.find("size") != std::string::npos) return 0;
        if (kind.find("capacity") != std::string::npos) return 1;
        if (kind.find("size") != std::string::npos) return 2;
        return 3;
    };
    const GameView::Tap* best = nullptr;
    for (const GameView::Tap& card : view.upgradeCards) {
        if (card.forAnAd || card.price > view.money) continue;
        if (!best || rank(card) < rank(*best) || (rank(card) == rank(*best) && card.price < best->price)) best = &card;
    }
    if (best) return best;
    // Nothing affordable: an upgrade for an ad is still an upgrade.
    for (const GameView::Tap& card : view.upgradeCards)
        if (card.forAnAd && card.label.find("free") != std::string::npos && (!best || rank(card) < rank(*best)))
            best = &card;
    return best;
}

void AutoPlayer::Steer(const GameView& view, glm::vec2 target, Platform::Input& input) {
    if (!view.hasJoystick) return ReleaseJoystick(input);
    glm::vec2 toTarget = target - view.tornado;
    if (glm::length(toTarget) < 0.3f) return ReleaseJoystick(input);
    glm::vec2 direction = glm::normalize(toTarget);
    for (const GameView::Spot& obstacle : view.obstacles) {
        const glm::vec2 away = view.tornado - obstacle.position;
        const float length = glm::length(away);
        const float gap = length - obstacle.radius;
        if (length < 1e-3f || gap > obstacleMargin || glm::dot(direction, away) > 0.0f) continue;
        direction += away / length * (obstacleMargin - std::max(gap, 0.0f)) / obstacleMargin * 1.5f;
    }
    // Not moving while pushing: something is in the way, so go round it.
    if (view.time - _stuckCheckTime > 0.75) {
        if (_pressing && glm::distance(view.tornado, _stuckCheckPosition) < 0.2f && view.time >= _detourUntil) {
            // Sideways for a few metres, however fast it goes.
            _detourUntil = view.time + std::clamp(5.0 / _fullSpeed, 0.2, 1.0);
            _detourTurn = std::bernoulli_distribution(0.5)(_random) ? 1.5707964f : -1.5707964f;
        }
        _stuckCheckTime = view.time;
        _stuckCheckPosition = view.tornado;
    }
    if (view.time < _detourUntil) direction = Rotate(direction, _detourTurn);
    if (glm::length(direction) < 1e-3f) return ReleaseJoystick(input);
    direction = glm::normalize(direction);
    if (!_pressing) {
        _anchor = view.joystickAnchor;
        input.Queue({InputEvent::Kind::PointerDown, Platform::Key::None, _anchor});
        _pressing = true;
        _deflection = 0.0f;
        return;
    }
    // A fast tornado covers metres between two looks: near the target the
    // finger pushes less, as a player's does, so it stops there instead of
    // overshooting to and fro.
    _deflection =
        std::clamp(glm::length(toTarget) / (_fullSpeed * 2.5f * static_cast<float>(reactionTime)), 0.15f, 1.0f);
    // World +x is the joystick's right and world +z its up.
    input.Queue(
        {InputEvent::Kind::PointerMove, Platform::Key::None, _anchor + direction * view.joystickReach * _deflection});
}

void AutoPlayer::ReleaseJoystick(Platform::Input& input) {
    _deflection = 0.0f;
    if (!_pressing) return;
    input.Queue({InputEvent::Kind::PointerUp, Platform::Key::None, _anchor});
    _pressing = false;
}

std::string Summary(const AutoPlayer& bot, double gameSeconds) {
    std::uint64_t earned = 0, spent = 0, diamonds = 0;
    int won = 0, upgrades = 0, interstitials = 0, rewarded = 0;
    for (const AreaRecord& area : bot.Areas()) {
        // Sums of balances near the top of their range stop there, as the balances do.
        earned = Nolvo::Core::SaturatingAdd(earned, area.moneyEarned);
        spent = Nolvo::Core::SaturatingAdd(spent, area.moneySpent);
        diamonds = Nolvo::Core::SaturatingAdd(diamonds, area.diamondsEarned);
        upgrades += static_cast<int>(area.purchases.size());
        won += area.won;
        interstitials += area.interstitials;
        rewarded += area.rewardedAds;
    }
    // Areas left for another theme are played, not won: the count is the
    // number of "won" lines.
    const int unfinished = static_cast<int>(bot.Areas().size()) - won;
    std::string line = "[bot] summary: " + std::to_string(won) + " area(s) won";
    if (unfinished > 0) line += " (" + std::to_string(unfinished) + " more played, not won)";
    line += " in " + Seconds(gameSeconds) + " of game time; money earned " + Money(earned) + ", spent " + Money(spent) +
            " on " + std::to_string(upgrades) + " upgrade(s); diamonds earned " + std::to_string(diamonds) +
            "; ads shown: " + std::to_string(interstitials) + " interstitial(s), " + std::to_string(rewarded) +
            " rewarded";
    return line;
}

}  // namespace Brezzo::Bot
