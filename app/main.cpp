#include <chrono>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <CLI/CLI.hpp>

#include "app/FrameStats.h"
#include "app/HeadlessLoop.h"
#include "app/StopSignals.h"
#include "app/bot/AutoPlayer.h"
#include "app/bot/BalanceReport.h"
#include "app/replay/RecordReplay.h"
#include "app/window/GameWindow.h"
#include "app/window/MixerAudio.h"
#include "app/window/Screenshot.h"
#include "app/window/WindowedGame.h"
#include "framework/core/FlowTrace.h"
#include "framework/cref/CrefSaveBatch.h"
#include "game/settings/GameSettings.h"
#include "game/setup/GameTypes.h"
#include "platform/audio/Audio.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/Resources.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/runtime/CommandLine.h"
#include "platform/runtime/DataDirectory.h"
#include "platform/runtime/DataFolderLock.h"
#include "platform/runtime/DataProblems.h"
#include "platform/runtime/DebugKeys.h"
#include "platform/runtime/Installation.h"
#include "platform/runtime/RandomSource.h"
#include "platform/runtime/Runtime.h"
#include "platform/services/Haptics.h"
#include "platform/services/StartupHooks.h"

namespace {
// The exit code of a game refused because another holds its data folder.
constexpr int dataFolderInUse = 2;

// A display named by the environment, or a video driver the user chose for
// SDL (its off-screen one renders screenshots with no display at all).
bool HasDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"})
        if (const char* value = std::getenv(name); value && *value) return true;
    return false;
}

// The window, or none (with a one-line notice saying why) when there is no
// display to open it on.
std::unique_ptr<Brezzo::GameWindow> OpenWindow(glm::ivec2 size) {
    if (!HasDisplay()) {
        std::cerr << "brezzo: no display (DISPLAY and WAYLAND_DISPLAY are unset), running headless\n";
        return nullptr;
    }
    try {
        return std::make_unique<Brezzo::GameWindow>("Brezzo", size);
    } catch (const Brezzo::WindowUnavailable& error) {
        std::cerr << "brezzo: " << error.what() << ", running headless\n";
        return nullptr;
    }
}
// The build position of the scene named `name`, none when the build order
// does not hold it.
std::optional<int> BuildIndexOf(const Platform::ContentLibrary& content, std::string_view name) {
    const std::vector<std::string>& order = content.BuildOrder();
    for (std::size_t i = 0; i < order.size(); ++i)
        if (order[i] == name) return static_cast<int>(i);
    return std::nullopt;
}

// The sound of a run: a window's game is heard, a headless one or a
// screenshot's is not. The device closes with this, before the window takes
// SDL down.
class SoundOutput {
public:
    explicit SoundOutput(bool heard) {
        Platform::Services::Audio& audio = Platform::Services::Audio::Instance();
        if (!heard) {
            audio.UseSilence();
            return;
        }
        std::string whyNot;
        if (auto mixer = Brezzo::MixerAudio::Open(whyNot)) {
            audio.UseDevice(std::move(mixer));
        } else {
            std::cerr << "brezzo: no audio device (" << whyNot << "), playing without sound\n";
            audio.UseSilence();
        }
    }
    SoundOutput(const SoundOutput&) = delete;
    SoundOutput& operator=(const SoundOutput&) = delete;
    ~SoundOutput() { Platform::Services::Audio::Instance().Reset(); }
};

std::string SceneList(const Platform::ContentLibrary& content) {
    std::string list;
    for (const std::string& name : content.BuildOrder()) list += (list.empty() ? "" : ", ") + name;
    return list;
}
}  // namespace

int main(int argc, char** argv) {
    namespace CommandLine = Platform::CommandLine;
    Brezzo::InstallStopSignals();
    CLI::App cli{"Brezzo: steer a tornado, suck up the town, build the bridge to the next area."};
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
    CLI::Option* headlessFlag = cli.add_flag("--headless", headless, "Run without a window");
    CLI::Option* framesOption =
        cli.add_option("--frames", frames, "Run this many frames, then exit (headless without it: until interrupted)")
            ->check(CommandLine::WholeNumber<std::int64_t>(0));
    CLI::Option* screenshotOption =
        cli.add_option("--screenshot", screenshot, "Write the last frame to this PNG file (with --frames)")
            ->needs(framesOption)
            ->excludes(headlessFlag);
    cli.add_option("--screenshot-at", screenshotsAt,
                   "Write the frames numbered N1,N2,... as PNG files (frame-000060.png and so on) into the folder DIR, "
                   "made if missing, in one run "
                   "(it ends after the last of them unless --frames says otherwise)")
        ->type_name("N1,N2,... DIR")
        ->expected(2)
        ->excludes(headlessFlag)
        ->excludes(screenshotOption);
    cli.add_option("--window-width", windowWidth, "Width of the window, from 64 to 8192 (default: fits the display; 540 for pictures)")
        ->check(CommandLine::WholeNumber(64, 8192));
    cli.add_option("--window-height", windowHeight, "Height of the window, from 64 to 8192 (default: fits the display; 960 for pictures)")
        ->check(CommandLine::WholeNumber(64, 8192));
    cli.add_option("--frame-time", frameTime, "Seconds of game time per frame (headless, and for screenshots)")
        ->check(CommandLine::Number(0.0001, 1.0));
    cli.add_option("--data-dir", dataDir,
                   "Folder for save files (default: $BREZZO_DATA_DIR, else the XDG data folder)")
        ->check(CommandLine::NonEmpty());
    cli.add_option("--content", contentDir, "Folder of the level data (default: share/brezzo/content beside the game)")
        ->check(CLI::ExistingDirectory);
    CLI::Option* autoplayFlag = cli.add_flag("--autoplay", autoplay, "Let the built-in bot play, printing its progress");
    cli.add_option("--areas", areas, "With --autoplay: areas to win before exiting (headless), from 1 to 1000")
        ->check(CommandLine::WholeNumber(1, 1000))
        ->needs(autoplayFlag);
    cli.add_option("--report", reportDir, "With --autoplay: write the balancing report (CSV and a plot) into this folder")
        ->needs(autoplayFlag);
    cli.add_option("--seed", seed, "Make every random draw of the run repeatable (any whole number from 0)")
        ->check(CommandLine::WholeNumber<std::uint64_t>(0));
    cli.add_flag("--stats", stats, "Print frame-time percentiles and frames per second at exit");
    cli.add_option("--scene", sceneName, "Start with this scene of the build order, by name (default: the first)");
    // Recorded play and replays.
    Brezzo::Replay::RecordReplayOptions replayOptions;
    Brezzo::Replay::AddRecordReplayOptions(cli, replayOptions, autoplayFlag);
    cli.add_flag("--debug-keys", debugKeys,
                 "Developer shortcuts: A shows the win panel, S adds money and diamonds (on in the Debug scene)");
    cli.add_flag("--verbose", verbose, "Print each scene loaded, level cloned and sub-level put in play");
    cli.set_version_flag("--version", std::string("brezzo ") + Platform::Installation::Version());
    if (const std::optional<int> exitCode = CommandLine::Parse(cli, argc, argv, std::cout, std::cerr)) return *exitCode;
    if (screenshot && frames && *frames < 1) {
        std::cerr << "brezzo: --screenshot needs at least one frame (--frames 1 or more)\n";
        return CommandLine::WrongCommandLine;
    }
    Brezzo::ScreenshotPlan shots;
    if (screenshot) shots.emplace(*frames, *screenshot);
    if (!screenshotsAt.empty()) {
        try {
            shots = Brezzo::PlanScreenshots(screenshotsAt[0], screenshotsAt[1]);
        } catch (const std::invalid_argument& wrong) {
            std::cerr << "brezzo: --screenshot-at: " << wrong.what() << '\n';
            return CommandLine::WrongCommandLine;
        }
        if (!frames) frames = shots.rbegin()->first;
        if (shots.rbegin()->first > *frames) {
            std::cerr << "brezzo: --screenshot-at: frame " << shots.rbegin()->first << " comes after the last of --frames "
                      << *frames << '\n';
            return CommandLine::WrongCommandLine;
        }
    }

    try {
        if (contentDir.empty()) contentDir = Platform::Installation::Content().string();
        Brezzo::Replay::RecordReplay recordReplay(replayOptions, contentDir);
        if (replayOptions.check) headless = true;
        if (const Brezzo::Replay::Recording* replayed = recordReplay.Replayed()) {
            windowWidth = replayed->header.screen.x;
            windowHeight = replayed->header.screen.y;
        }
        if (const std::optional<std::int64_t> recorded = recordReplay.Frames(std::nullopt);
            recorded && !shots.empty() && shots.rbegin()->first > *recorded) {
            std::cerr << "brezzo: a screenshot at frame " << shots.rbegin()->first << " was asked for, but the recording "
                      << replayOptions.replay->string() << " ends after " << *recorded << " frames\n";
            return CommandLine::WrongCommandLine;
        }
        frames = recordReplay.Frames(frames);
        const std::filesystem::path dataDirectory = Platform::DataDirectory::Resolve(
            recordReplay.DataFolder(dataDir ? std::optional<std::filesystem::path>(*dataDir) : std::nullopt));
        // Held to the end: a second game on the folder would write the same
        // files and each would overwrite the other's values.
        std::optional<Platform::DataFolderLock> folderLock = recordReplay.TakeFolderLock();
        if (!folderLock) folderLock = Platform::DataFolderLock::Take(dataDirectory);
        RegisterGameTypes();
        const std::vector<Platform::ContentProblem> problems = Platform::CheckPlayableContent(contentDir);
        if (!problems.empty()) {
            std::cerr << "brezzo: the level data in " << contentDir << " is broken:\n";
            for (const Platform::ContentProblem& problem : problems) std::cerr << "  " << problem.ToString() << '\n';
            return EXIT_FAILURE;
        }
        // Mounted for the whole run: the publisher SDK finds its settings
        // among these built-in resources before any scene exists.
        auto content = std::make_shared<const Platform::ContentLibrary>(contentDir);
        Platform::Resources::Mount(content);
        int firstScene = 0;
        if (sceneName) {
            const std::optional<int> index = BuildIndexOf(*content, *sceneName);
            if (!index) {
                std::cerr << "brezzo: --scene: no scene named \"" << *sceneName << "\" in the build order; the scenes are: "
                          << SceneList(*content) << '\n';
                return CommandLine::WrongCommandLine;
            }
            firstScene = *index;
        }
        // Made before the runtime and destroyed after it: the renderer's GL
        // objects need the window's context.
        std::unique_ptr<Brezzo::GameWindow> window;
        // A player's window fits the display and opens where the last closed;
        // pictures, replays and a size asked for keep the size they name.
        const bool playersWindow = !cli.get_option("--window-width")->count() &&
                                   !cli.get_option("--window-height")->count() && shots.empty() &&
                                   !recordReplay.Replaying();
        if (!headless) window = OpenWindow(playersWindow ? glm::ivec2(0) : glm::ivec2(windowWidth, windowHeight));
        if (!shots.empty() && !window) {
            std::cerr << "brezzo: " << (screenshot ? "--screenshot" : "--screenshot-at")
                      << " needs a window, and none could be opened\n";
            return EXIT_FAILURE;
        }
        if (!screenshotsAt.empty()) std::filesystem::create_directories(screenshotsAt[1]);
        std::unique_ptr<Brezzo::Replay::GameTimeClock> gameClock;  // outlives the runtime that reads it
        Platform::Runtime runtime(dataDirectory);
        // Before the sound opens, which takes its volumes.
        std::optional<GameSettings> settings;
        if (GameSettings::InLevelData()) settings.emplace();
        const SoundOutput sound(window && shots.empty());
        if (seed) Platform::RandomSource::Of(runtime).Seed(*seed);
        // Towns full of loose props, none stacked high: the quick solver and
        // the early sleep of that kind of scene.
        Platform::PhysicsWorld::Of(runtime).SetSettings(Platform::PhysicsSettings::LooseProps());
        recordReplay.Prepare(runtime, seed);
        // Headless, the game runs many times faster than the wall clock: the
        // interstitials' minimum interval reads the game's own time, so a
        // fast run paces ads as a player in real time would meet them.
        if (!window && !recordReplay.UsesGameTime()) {
            gameClock = std::make_unique<Brezzo::Replay::GameTimeClock>(runtime);
            runtime.SetRealTimeClock(gameClock.get());
        }
        // A and S steer in a player's run; a developer's session keeps them.
        Platform::DebugKeys::Of(runtime).SetEnabled(debugKeys || (sceneName && *sceneName == "Debug"));
        if (verbose)
            runtime.GetService<Nolvo::Core::FlowTrace>().SetSink(
                [](std::string_view line) { std::cout << line << std::endl; });
        Brezzo::FrameStats frameStats;
        std::optional<Brezzo::WindowedGame> game;
        if (window) {
            Brezzo::WindowedOptions options;
            options.frames = frames;
            if (settings) options.settings = &*settings;
            if (stats) options.stats = &frameStats;
            if (recordReplay.Replaying()) {
                options.frameTimes = recordReplay.FrameTimes();
                options.adLayer = recordReplay.Replayed()->header.window;
            }
            if (!shots.empty()) {
                options.screenshots = shots;
                // "The last of N frames" shows the same moment on any machine.
                options.fixedFrameTime = frameTime;
            }
            options.rememberPlacement = playersWindow;
            game.emplace(runtime, *window, options);
        }
        std::optional<Brezzo::Bot::AutoPlayer> bot;
        if (autoplay) {
            bot.emplace(runtime, Brezzo::Bot::AutoPlayerOptions{
                                     areas, 60.0, [](const std::string& line) { std::cout << line << std::endl; }});
            runtime.AddInputSource(*bot);
        }
        const auto wallStart = std::chrono::steady_clock::now();
        const std::clock_t cpuStart = std::clock();
        recordReplay.Begin(runtime, game.has_value());
        content->AddScenesToBuild(runtime);
        using Platform::Services::StartupHooks;
        using Platform::Services::StartupPhase;
        StartupHooks::Run(StartupPhase::BeforeFirstSceneLoad);
        runtime.LoadScene(firstScene);
        StartupHooks::Run(StartupPhase::AfterFirstSceneLoad);
        if (game) {
            game->Run();
        } else {
            HeadlessOptions options;
            options.frames = frames;
            options.frameTime = frameTime;
            options.frameTimes = recordReplay.FrameTimes();
            // The bot plays as fast as the machine allows.
            options.pace = !frames.has_value() && !bot && !recordReplay.Replaying();
            if (bot) options.finished = [&bot] { return bot->Finished(); };
            if (stats) options.stats = &frameStats;
            RunHeadless(runtime, options);
        }
        if (stats) {
            frameStats.Print(std::cout);
            if (game)
                std::cout << "stats: the world drawn at " << static_cast<int>(game->RenderScale() * 100.0f + 0.5f)
                          << " % of the window at the end" << std::endl;
            std::cout << "stats: " << runtime.GetService<Nolvo::Cref::CrefSaveBatch>().Syncs()
                      << " syncs of save files and their folders\n";
        }
        if (game && game->ScreenshotsWritten() < shots.size()) {
            std::cerr << "brezzo: the window closed after " << runtime.GetTime().FrameCount() << " frames, before "
                      << shots.size() - game->ScreenshotsWritten() << " of the pictures asked for were written\n";
            return EXIT_FAILURE;
        }
        if (const int replayExit = recordReplay.End(runtime, std::cout, std::cerr); replayExit != EXIT_SUCCESS)
            return replayExit;
        // The controller closes while SDL still runs.
        Platform::Services::Haptics::Instance().Reset();
        // What could not be kept is said once more at the end, where a
        // person looks, and such a run does not claim success.
        const Platform::DataProblems& dataProblems = Platform::DataProblems::Of(runtime);
        if (const std::string summary = dataProblems.Summary(); !summary.empty())
            std::cerr << "brezzo: " << summary << '\n';
        if (bot) {
            runtime.RemoveInputSource(*bot);
            std::cout << Brezzo::Bot::Summary(*bot, runtime.GetTime().TimeSinceStart()) << std::endl;
            if (reportDir) {
                const Brezzo::Bot::RunCost cost{
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count(),
                    static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC, runtime.GetTime().TimeSinceStart()};
                for (const std::string& line : Brezzo::Bot::WriteBalanceReport(*reportDir, bot->Areas(), cost))
                    std::cout << line << std::endl;
            }
            if (bot->Failure()) return EXIT_FAILURE;
            // A screenshot run is over when its pictures are written,
            // whatever the bot had reached by then.
            const bool picturesWritten = !shots.empty() && game && game->ScreenshotsWritten() == shots.size();
            if (!bot->Finished() && !picturesWritten) {
                std::cerr << "brezzo: the bot had not won " << areas << " area(s) when the run ended\n";
                return EXIT_FAILURE;
            }
        }
        if (dataProblems.DataLost()) return EXIT_FAILURE;
    } catch (const Platform::DataFolderInUse& inUse) {
        std::cerr << "brezzo: " << inUse.what()
                  << "; one game at a time plays from a data folder: close the other one, or give this one another "
                     "folder with --data-dir\n";
        return dataFolderInUse;
    } catch (const std::exception& error) {
        std::cerr << "brezzo: " << error.what() << '\n';
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
