#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "app/bot/GameView.h"
#include "platform/runtime/Input.h"

namespace Platform {
class Runtime;
}

namespace Brezzo::Bot {

struct AutoPlayerOptions {
    int areas = 1;  // wins to play for
    // Game seconds without any progress before the bot gives up.
    double patience = 60.0;
    // Where the progress lines go.
    std::function<void(const std::string&)> print;
};

// One upgrade the bot paid for.
struct Purchase {
    double time = 0.0;  // game seconds since the area started
    std::string what;   // the card it pressed, when it knows
    std::uint64_t price = 0;
};

// What the bot did in one area, for the summary and the balancing report.
struct AreaRecord {
    std::string name;
    bool won = false;
    double seconds = 0.0;  // to win it, or played so far
    std::uint64_t moneyEarned = 0;
    std::uint64_t moneySpent = 0;
    std::uint64_t balance = 0;  // money at the end
    std::uint64_t diamondsEarned = 0;
    std::vector<Purchase> purchases;
    // What the game holds as the area starts: these stay flat over a long
    // run unless something leaks from one area to the next.
    std::size_t liveObjects = 0;
    std::size_t memoryBytes = 0;  // resident, 0 where the system does not tell
    // Full-screen ads shown while the area was played (or after its win,
    // before the next one started).
    int interstitials = 0;
    int rewardedAds = 0;
};

// A player made of code: it looks at the game (GameView) and plays it
// through the same input a person's finger gives, pressing the floating
// joystick towards what it wants and tapping buttons. It never calls the
// game. Its own random draws (detours round obstacles) come from the run's
// random source, so a seeded run plays the same way every time.
class AutoPlayer final : public Platform::InputSource {
public:
    AutoPlayer(Platform::Runtime& runtime, AutoPlayerOptions options);

    void Poll(Platform::Input& input, std::int64_t frame) override;

    bool Finished() const { return _finished; }
    // Empty when the bot won every area it was asked to.
    const std::optional<std::string>& Failure() const { return _failure; }
    const std::vector<AreaRecord>& Areas() const { return _areas; }

private:
    enum class Goal { None, Prop, Pile, Letter, DropZone, UpgradeZone, AdPickup, Wander };

    void Notice(const GameView& view);
    void NoticeNewArea(const GameView& view);
    void NoticeAds(const GameView& view);
    // The line of an unload whose piles are collected, or of one still
    // pending when the area ends.
    void SayUnloaded(const GameView& view);
    // The pickup whose boost would help now, if one stands in the area.
    const GameView::AdPickup* PickupWanted(const GameView& view) const;
    // Whether the props it may take cannot make up the goal without the ones
    // too big for it.
    bool NeedsBigger(const GameView& view) const;
    bool Abandoned(glm::vec2 position) const;
    void Decide(const GameView& view);
    void Act(const GameView& view, Platform::Input& input);
    // A full-screen ad's page covers the game.
    void WatchAd(const GameView::AdPage& page, const GameView& view, Platform::Input& input);
    // A press now, lifted at the next look.
    void Tap(const GameView& view, glm::vec2 screen, Platform::Input& input);
    // The button a player would press now to get on with the game, if any.
    const GameView::Tap* ButtonToPress(const GameView& view) const;
    // Where to drive for the money piles: into them while the suction runs,
    // else to a spot just out of its reach.
    glm::vec2 PileTarget(const GameView& view);
    // Whether now is the moment to buy the theme on sale, and the next
    // press on the way through the shop.
    bool WantsTheme(const GameView& view) const;
    const GameView::Tap* ShopStep(const GameView& view);
    // The affordable card of the open upgrade panel it would buy, if any.
    const GameView::Tap* UpgradeToBuy(const GameView& view) const;
    void Steer(const GameView& view, glm::vec2 target, Platform::Input& input);
    void ReleaseJoystick(Platform::Input& input);
    void Progressed(double time) { _lastProgress = time; }
    void Say(const GameView& view, const std::string& line);
    void Fail(const GameView& view, const std::string& reason);

    Platform::Runtime& _runtime;
    AutoPlayerOptions _options;
    std::mt19937 _random;

    bool _finished = false;
    std::optional<std::string> _failure;
    std::vector<AreaRecord> _areas;
    int _wins = 0;

    // What was seen last frame, to notice changes.
    std::optional<GameView> _last;
    double _areaStart = 0.0;
    double _lastProgress = 0.0;
    bool _announcedFull = false;
    bool _announcedLetters = false;
    std::uint64_t _moneyAtUnload = 0;
    bool _unloading = false;
    double _droppedAt = 0.0;
    std::int32_t _unloadDropped = 0, _unloadGoal = 0;  // the count as the unload went on
    int _interstitialsSeen = 0, _rewardedSeen = 0;

    Goal _goal = Goal::None;
    glm::vec2 _target{0.0f};
    double _targetSince = 0.0;
    std::vector<glm::vec2> _givenUp;  // targets it could not reach
    double _wanderSince = 0.0;
    // Collecting piles: driving into them, and when one was last taken.
    bool _chargingPiles = false;
    double _chargeStart = 0.0;
    double _pilesSince = 0.0;       // chasing piles since
    std::size_t _pilesIgnored = 0;  // piles left alone while this many remain
    double _pileTakenAt = 0.0;

    // The finger on the joystick, how far it pushes (1 full), and how fast a
    // full push drives the tornado, as seen.
    bool _pressing = false;
    glm::vec2 _anchor{0.0f};
    float _deflection = 0.0f;
    float _fullSpeed = 5.0f;
    // Getting unstuck: where it stood, and a sideways detour while it lasts.
    glm::vec2 _stuckCheckPosition{0.0f};
    double _stuckCheckTime = 0.0;
    double _detourUntil = 0.0;
    float _detourTurn = 0.0f;
    // A tap in progress: pressed this frame, released the next.
    std::optional<glm::vec2> _tapRelease;
    std::string _lastCard;              // the upgrade card pressed last
    std::optional<double> _lastLook;    // game time of the last look
    std::int32_t _previewedTheme = -1;  // the shop card pressed last
    bool _shopping = false;             // on its way through the shop to a theme
    // Standing in a world ad pickup since, and when to look at pickups again
    // after a visit that brought no ad.
    std::optional<double> _onPickupSince;
    double _pickupsAgainAt = 0.0;
    // Standing in the upgrade zone since, and when to try it again after a
    // visit that bought nothing.
    std::optional<double> _inZoneSince;
    double _upgradesAgainAt = 0.0;
    double _nextTapAllowed = 0.0;
};

// The closing lines of a bot's run: areas won, game time, money and upgrades.
std::string Summary(const AutoPlayer& bot, double gameSeconds);

}  // namespace Brezzo::Bot
