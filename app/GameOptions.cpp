/*
 * Turns the command line into a GameOptions in two stages. CLI11 first binds each option to a
 * field and enforces what can be judged from the options themselves: ranges, options that need
 * another, options that exclude each other. Once parsing has succeeded, the code below it settles
 * what depends on several values together, above all which frames become pictures and how long the
 * run lasts. Both --screenshot and --screenshot-at end up in options.shots, so later stages need
 * not ask which one was given.
 */
#include "app/GameOptions.h"

#include <iostream>
#include <stdexcept>
#include <string>

#include <CLI/CLI.hpp>

#include "platform/runtime/CommandLine.h"
#include "platform/runtime/Installation.h"

namespace Brezzo {

// Fields are written in place, so options may already be partly filled when an exit code comes
// back; it is complete only with nullopt.
std::optional<int> ParseGameOptions(int argc, char** argv, GameOptions& options) {
    namespace CommandLine = Platform::CommandLine;
    CLI::App cli{"Brezzo: steer a tornado, suck up the town, build the bridge to the next area."};
    CLI::Option* headlessFlag = cli.add_flag("--headless", options.headless, "Run without a window");
    CLI::Option* framesOption =
        cli.add_option("--frames", options.frames,
                       "Run this many frames, then exit (headless without it: until interrupted)")
            ->check(CommandLine::WholeNumber<std::int64_t>(0));
    // Needing --frames is what lets the code after parsing dereference options.frames to number
    // this picture.
    CLI::Option* screenshotOption =
        cli.add_option("--screenshot", options.screenshot, "Write the last frame to this PNG file (with --frames)")
            ->needs(framesOption)
            ->excludes(headlessFlag);
    // With exactly two values expected, a non-empty screenshotsAt holds the frame list at [0] and
    // the folder at [1].
    cli.add_option("--screenshot-at", options.screenshotsAt,
                   "Write the frames numbered N1,N2,... as PNG files (frame-000060.png and so on) into the folder DIR, "
                   "made if missing, in one run "
                   "(it ends after the last of them unless --frames says otherwise)")
        ->expected(2)
        ->excludes(headlessFlag)
        ->excludes(screenshotOption)
        // Its two values by name, where the help would say "TEXT x 2".
        ->option_text("N1,N2,... DIR");
    cli.add_option("--window-width", options.windowWidth,
                   "Width of the window, from 64 to 8192 (default: fits the display; 540 for pictures)")
        ->check(CommandLine::WholeNumber(64, 8192));
    cli.add_option("--window-height", options.windowHeight,
                   "Height of the window, from 64 to 8192 (default: fits the display; 960 for pictures)")
        ->check(CommandLine::WholeNumber(64, 8192));
    cli.add_option("--frame-time", options.frameTime, "Seconds of game time per frame (headless, and for screenshots)")
        ->check(CommandLine::Number(0.0001, 1.0));
    cli.add_option("--data-dir", options.dataDir,
                   "Folder for save files (default: $BREZZO_DATA_DIR, else the XDG data folder; for a screenshot "
                   "or a replay, a fresh folder of its own, removed afterwards, so the player's saves stay as they "
                   "were)")
        ->check(CommandLine::NonEmpty());
    // Left out, contentDir stays empty, which Boot takes as the cue to use the installed content.
    cli.add_option("--content", options.contentDir,
                   "Folder of the level data (default: share/brezzo/content beside the game)")
        ->check(CLI::ExistingDirectory);
    CLI::Option* autoplayFlag =
        cli.add_flag("--autoplay", options.autoplay, "Let the built-in bot play, printing its progress");
    cli.add_option("--areas", options.areas, "With --autoplay: areas to win before exiting (headless), from 1 to 1000")
        ->check(CommandLine::WholeNumber(1, 1000))
        ->needs(autoplayFlag);
    cli.add_option("--report", options.reportDir,
                   "With --autoplay: write the balancing report (CSV and a plot) into this folder")
        ->needs(autoplayFlag);
    // Zero is a valid seed, so the optional, not the value, tells whether one was given.
    cli.add_option("--seed", options.seed, "Make every random draw of the run repeatable (any whole number from 0)")
        ->check(CommandLine::WholeNumber<std::uint64_t>(0));
    cli.add_flag("--stats", options.stats, "Print frame-time percentiles and frames per second at exit");
    // The name can't be checked yet: Boot looks it up once the level data is loaded.
    cli.add_option("--scene", options.sceneName,
                   "Start with this scene of the build order, by name (default: the first)");
    // Recorded play and replays.
    Replay::AddRecordReplayOptions(cli, options.replay, autoplayFlag);
    cli.add_flag("--debug-keys", options.debugKeys,
                 "Developer shortcuts: A shows the win panel, S adds money and diamonds (on in the Debug scene)");
    cli.add_flag("--verbose", options.verbose, "Print each scene loaded, level cloned and sub-level put in play");
    cli.set_version_flag("--version", std::string("brezzo ") + Platform::Installation::Version());
    if (const std::optional<int> exitCode = CommandLine::Parse(cli, argc, argv, std::cout, std::cerr)) return *exitCode;
    // Counted rather than compared with the defaults, so an explicit --window-width 540 still
    // counts as a size asked for.
    options.windowSizeGiven = cli.get_option("--window-width")->count() || cli.get_option("--window-height")->count();
    // --frames accepts 0, which leaves no last frame to picture.
    if (options.screenshot && options.frames && *options.frames < 1) {
        std::cerr << "brezzo: --screenshot needs at least one frame (--frames 1 or more)\n";
        return CommandLine::WrongCommandLine;
    }
    // The picture is filed under the frame count: --frames 600 plans one at frame 600.
    if (options.screenshot) options.shots.emplace(*options.frames, *options.screenshot);
    if (!options.screenshotsAt.empty()) {
        try {
            options.shots = PlanScreenshots(options.screenshotsAt[0], options.screenshotsAt[1]);
        } catch (const std::invalid_argument& wrong) {
            std::cerr << "brezzo: --screenshot-at: " << wrong.what() << '\n';
            return CommandLine::WrongCommandLine;
        }
        // For frames 60 and 120 without --frames, the run gets 120 frames and passes the next
        // check; with --frames 100 it is refused, as frame 120 would never come.
        if (!options.frames) options.frames = options.shots.rbegin()->first;
        if (options.shots.rbegin()->first > *options.frames) {
            std::cerr << "brezzo: --screenshot-at: frame " << options.shots.rbegin()->first
                      << " comes after the last of --frames " << *options.frames << '\n';
            return CommandLine::WrongCommandLine;
        }
    }
    return std::nullopt;
}

}  // namespace Brezzo
