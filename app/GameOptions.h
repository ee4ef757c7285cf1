#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/replay/RecordReplay.h"
#include "app/window/Screenshot.h"

namespace Brezzo {

// Everything the game's command line says, checked.
struct GameOptions {
    bool headless = false;
    std::optional<std::int64_t> frames;
    float frameTime = 1.0f / 60.0f;
    std::optional<std::string> dataDir;
    std::string contentDir;
    bool verbose = false;
    bool debugKeys = false;
    bool stats = false;
    std::optional<std::uint64_t> seed;
    bool autoplay = false;
    int areas = 1;
    std::optional<std::string> reportDir;
    std::optional<std::string> screenshot;
    std::vector<std::string> screenshotsAt;
    std::optional<std::string> sceneName;
    int windowWidth = 540;
    int windowHeight = 960;
    // --window-width or --window-height was given.
    bool windowSizeGiven = false;
    Replay::RecordReplayOptions replay;
    // The pictures to write, by frame: --screenshot's or --screenshot-at's.
    ScreenshotPlan shots;
};

// Reads the command line. An exit code when the run ends here: --help and
// --version (0, printed to standard output), or a wrong command line (2,
// with what is wrong on standard error).
std::optional<int> ParseGameOptions(int argc, char** argv, GameOptions& options);

}  // namespace Brezzo
