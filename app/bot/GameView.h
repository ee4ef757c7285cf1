#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace Platform {
class Runtime;
}

namespace Brezzo::Bot {

// What a player can see of the game at one moment, read from the scene
// without changing it. The bot decides from this alone; it acts only
// through input.
struct GameView {
    // A thing on the ground the tornado can drive to.
    struct Spot {
        glm::vec2 position{0.0f};  // world x and z
        float radius = 0.0f;       // how close counts as there
    };
    // A button a finger can press now: shown, interactable and not covered
    // at its centre, with the text written on it.
    struct Tap {
        glm::vec2 screen{0.0f};
        std::string label;   // its texts, lower case, joined by spaces
        std::string object;  // the button's object name, for the progress lines
        // An upgrade card: the upgrade it sells and the price written on it.
        std::string upgrade;
        std::uint64_t price = 0;
        // A theme's card in the shop: which theme.
        std::int32_t theme = -1;
        // An upgrade offered for watching an ad instead of money.
        bool forAnAd = false;
    };

    // What a world ad pickup's badge offers for watching an ad.
    enum class Offer { Diamonds, Speed, Size, Capacity, Other };
    struct AdPickup {
        Spot spot;
        Offer offer = Offer::Other;
    };

    // A full-screen ad's page over the game, as the window shows it: the
    // network's close control, where a tap reaches it, and whether the
    // countdown has run out (closing earlier forfeits a reward).
    struct AdPage {
        std::optional<glm::vec2> close;
        bool closable = false;
    };

    double time = 0.0;
    bool inPlay = false;          // a sub-level with its player is running
    std::int32_t levelIndex = 0;  // areas won so far
    std::string areaName;

    glm::vec2 tornado{0.0f};
    bool suctionOn = false;     // it takes what comes into its reach
    float suctionReach = 2.5f;  // the suction volume's radius on the ground
    std::int32_t sizeLevel = 0;
    std::int32_t storageUsed = 0;
    std::int32_t storageMaximum = 0;
    std::uint64_t money = 0;
    std::uint64_t diamonds = 0;

    // Props the tornado may take at its size level, and those it may not.
    std::vector<Spot> takeable;
    std::int32_t tooBig = 0;
    std::int32_t takeableOneSizeUp = 0;  // of those, the ones one size level more would let in
    std::int32_t propsLeft = 0;          // not yet dropped
    std::int32_t dropped = 0;            // counted towards the goal
    std::int32_t goal = 0;
    std::vector<Spot> moneyPiles;  // ready to be sucked up
    std::vector<Spot> letters;
    std::vector<Spot> obstacles;
    std::vector<AdPickup> adPickups;  // the ones standing, in the area played

    bool hasDropZone = false;
    Spot dropZone;
    bool hasUpgradeZone = false;
    Spot upgradeZone;

    glm::vec2 screenSize{0.0f};
    bool hasJoystick = false;
    glm::vec2 joystickAnchor{0.0f};  // a point where a press reaches the joystick
    float joystickReach = 0.0f;      // pixels from the anchor to a full deflection
    std::vector<Tap> buttons;        // in the order of the interface's layers, topmost first
    std::vector<Tap> upgradeCards;   // the cards of the open upgrade panel
    // The cheapest upgrade of the area's cards, shown or not (the price
    // tags a player saw when last in the zone).
    std::uint64_t cheapestUpgrade = 0;
    // A theme the player does not own yet and can pay for with diamonds.
    std::int32_t themeOnSale = -1;
    std::uint64_t themePrice = 0;
    std::int32_t activeTheme = 0;
    // The leaderboard once it is revealed, with the player's place before
    // and after this area (1 is the top).
    bool leaderboardShown = false;
    std::int32_t placeBefore = 0;
    std::int32_t placeAfter = 0;

    std::optional<AdPage> adPage;  // none where no page covers the game (headless)
    // Full-screen ads the ad network has shown so far in the run.
    int interstitialsShown = 0;
    int rewardedAdsShown = 0;

    bool StorageFull() const { return storageMaximum > 0 && storageUsed >= storageMaximum; }
};

GameView Observe(Platform::Runtime& runtime);

}  // namespace Brezzo::Bot
