#include "app/GameRun.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/FrameStats.h"
#include "app/HeadlessLoop.h"
#include "app/OwnDataFolder.h"
#include "app/bot/AutoPlayer.h"
#include "app/bot/BalanceReport.h"
#include "app/replay/RecordReplay.h"
#include "app/window/GameWindow.h"
#include "app/window/MixerAudio.h"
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
#include "platform/services/StartupHooks.h"
#include "platform/ui/Strings.h"

namespace Brezzo {

namespace {

namespace CommandLine = Platform::CommandLine;

// A display named by the environment, or a video driver the user chose for
// SDL (its off-screen one renders screenshots with no display at all).
bool HasDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"})
        if (const char* value = std::getenv(name); value && *value) return true;
    return false;
}

// The window, or none (with a one-line notice saying why) when there is no
// display to open it on.
std::unique_ptr<GameWindow> OpenWindow(glm::ivec2 size) {
    if (!HasDisplay()) {
        std::cerr << "brezzo: no display (DISPLAY and WAYLAND_DISPLAY are unset), running headless\n";
        return nullptr;
    }
    try {
        return std::make_unique<GameWindow>("Brezzo", size);
    } catch (const WindowUnavailable& error) {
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

std::string SceneList(const Platform::ContentLibrary& content) {
    std::string list;
    for (const std::string& name : content.BuildOrder()) {
        if (!list.empty()) list += ", ";
        list += name;
    }
    return list;
}

// The sound of a run: a window's game is heard, a headless one or a
// screenshot's is not. The device belongs to the runtime's sound and
// closes with it, before the window takes SDL down.
void OpenSound(Platform::Runtime& runtime, bool heard) {
    auto& audio = runtime.GetService<Platform::Services::Audio>();
    if (!heard) {
        audio.UseSilence();
        return;
    }
    std::string whyNot;
    if (auto mixer = MixerAudio::Open(whyNot)) {
        audio.UseDevice(std::move(mixer));
    } else {
        std::cerr << "brezzo: no audio device (" << whyNot << "), playing without sound\n";
        audio.UseSilence();
    }
}

// The folders the pictures go into: --screenshot-at's made, --screenshot's
// there. Said before the run, not once its frames have been played. False
// when they cannot be had.
bool PictureFolders(const GameOptions& options) {
    if (!options.screenshotsAt.empty()) {
        const std::filesystem::path folder = options.screenshotsAt[1];
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        if (error || !std::filesystem::is_directory(folder)) {
            std::cerr << "brezzo: --screenshot-at: cannot make the folder " << folder
                      << " for the pictures: " << (error ? error.message() : "a file stands in its place") << '\n';
            return false;
        }
    }
    if (options.screenshot) {
        const std::filesystem::path folder = std::filesystem::path(*options.screenshot).parent_path();
        if (!folder.empty() && !std::filesystem::is_directory(folder)) {
            std::cerr << "brezzo: --screenshot: there is no folder " << folder << " to write "
                      << std::filesystem::path(*options.screenshot).filename() << " into\n";
            return false;
        }
    }
    return true;
}

// What a run is made of, in the order it is made; it goes in the reverse
// order, so the runtime goes before the window whose GL context its
// renderer needs (and with it its services: a controller's rumble and the
// sound device close while SDL still runs).
struct Session {
    std::optional<Replay::RecordReplay> recordReplay;
    std::optional<OwnDataFolder> picturesFolder;  // removed once its lock below is let go
    // Held to the end: a second game on the folder would write the same
    // files and each would overwrite the other's values.
    std::optional<Platform::DataFolderLock> folderLock;
    // Mounted for the whole run: the publisher SDK finds its settings
    // among these built-in resources before any scene exists.
    std::shared_ptr<const Platform::ContentLibrary> content;
    int firstScene = 0;
    // A player's window fits the display and opens where the last closed;
    // pictures, replays and a size asked for keep the size they name.
    bool playersWindow = false;
    std::unique_ptr<GameWindow> window;
    std::unique_ptr<Replay::GameTimeClock> gameClock;  // outlives the runtime that reads it
    std::optional<Platform::Runtime> runtime;
    std::optional<GameSettings> settings;
    FrameStats frameStats;
    std::optional<WindowedGame> game;
    std::optional<Bot::AutoPlayer> bot;
    std::chrono::steady_clock::time_point wallStart;
    std::clock_t cpuStart = 0;
};

// Everything up to the first frame: the recording, the data folder, the
// level data, the window, the runtime and what plays in it. An exit code
// when the run cannot start.
std::optional<int> Boot(GameOptions& options, Session& session) {
    if (options.contentDir.empty()) options.contentDir = Platform::Installation::Content().string();
    OwnDataFolder::RemoveLeftovers();
    Replay::RecordReplay& recordReplay = session.recordReplay.emplace(options.replay, options.contentDir);
    if (options.replay.check) options.headless = true;
    if (const Replay::Recording* replayed = recordReplay.Replayed()) {
        options.windowWidth = replayed->header.screen.x;
        options.windowHeight = replayed->header.screen.y;
    }
    if (const std::optional<std::int64_t> recorded = recordReplay.Frames(std::nullopt);
        recorded && !options.shots.empty() && options.shots.rbegin()->first > *recorded) {
        std::cerr << "brezzo: a screenshot at frame " << options.shots.rbegin()->first
                  << " was asked for, but the recording " << options.replay.replay->string() << " ends after "
                  << *recorded << " frames\n";
        return CommandLine::WrongCommandLine;
    }
    options.frames = recordReplay.Frames(options.frames);
    if (!PictureFolders(options)) return CommandLine::WrongCommandLine;
    std::optional<std::filesystem::path> dataFolder;
    if (options.dataDir) dataFolder = *options.dataDir;
    // Pictures show a new player's game, and making them leaves the
    // player's own saves as they were (a replay has a folder of its own).
    if (!dataFolder && !options.shots.empty() && !recordReplay.Replaying())
        dataFolder = session.picturesFolder.emplace(OwnDataFolder::Purpose::Pictures).Path();
    const std::filesystem::path dataDirectory = Platform::DataDirectory::Resolve(recordReplay.DataFolder(dataFolder));
    session.folderLock = recordReplay.TakeFolderLock();
    if (!session.folderLock && session.picturesFolder) session.folderLock = session.picturesFolder->TakeLock();
    if (!session.folderLock) session.folderLock = Platform::DataFolderLock::Take(dataDirectory);
    RegisterGameTypes();
    const std::vector<Platform::ContentProblem> problems = Platform::CheckPlayableContent(options.contentDir);
    if (!problems.empty()) {
        std::cerr << "brezzo: the level data in " << options.contentDir << " is broken:\n";
        for (const Platform::ContentProblem& problem : problems) std::cerr << "  " << problem.ToString() << '\n';
        return EXIT_FAILURE;
    }
    session.content = std::make_shared<const Platform::ContentLibrary>(options.contentDir);
    Platform::Resources::Mount(session.content);
    if (options.sceneName) {
        const std::optional<int> index = BuildIndexOf(*session.content, *options.sceneName);
        if (!index) {
            std::cerr << "brezzo: --scene: no scene named \"" << *options.sceneName
                      << "\" in the build order; the scenes are: " << SceneList(*session.content) << '\n';
            return CommandLine::WrongCommandLine;
        }
        session.firstScene = *index;
    }
    session.playersWindow = !options.windowSizeGiven && options.shots.empty() && !recordReplay.Replaying();
    if (!options.headless)
        session.window =
            OpenWindow(session.playersWindow ? glm::ivec2(0) : glm::ivec2(options.windowWidth, options.windowHeight));
    if (!options.shots.empty() && !session.window) {
        std::cerr << "brezzo: " << (options.screenshot ? "--screenshot" : "--screenshot-at")
                  << " needs a window, and none could be opened\n";
        return EXIT_FAILURE;
    }
    Platform::Runtime& runtime = session.runtime.emplace(dataDirectory);
    // Before the sound opens, which takes its volumes.
    if (GameSettings::InLevelData())
        session.settings.emplace();
    else
        Platform::Strings::Instance().Use(Platform::Strings::SystemLanguage());
    OpenSound(runtime, session.window && options.shots.empty());
    if (options.seed) Platform::RandomSource::Of(runtime).Seed(*options.seed);
    // Towns full of loose props, none stacked high: the quick solver and
    // the early sleep of that kind of scene.
    Platform::PhysicsWorld::Of(runtime).SetSettings(Platform::PhysicsSettings::LooseProps());
    recordReplay.Prepare(runtime, options.seed);
    // Headless, the game runs many times faster than the wall clock: the
    // interstitials' minimum interval reads the game's own time, so a
    // fast run paces ads as a player in real time would meet them.
    if (!session.window && !recordReplay.UsesGameTime()) {
        session.gameClock = std::make_unique<Replay::GameTimeClock>(runtime);
        runtime.SetRealTimeClock(session.gameClock.get());
    }
    // A and S steer in a player's run; a developer's session keeps them.
    Platform::DebugKeys::Of(runtime).SetEnabled(options.debugKeys ||
                                                (options.sceneName && *options.sceneName == "Debug"));
    if (options.verbose)
        runtime.GetService<Nolvo::Core::FlowTrace>().SetSink(
            [](std::string_view line) { std::cout << line << std::endl; });
    if (session.window) {
        WindowedOptions windowed;
        windowed.frames = options.frames;
        if (session.settings) windowed.settings = &*session.settings;
        if (options.stats) windowed.stats = &session.frameStats;
        if (recordReplay.Replaying()) {
            windowed.frameTimes = recordReplay.FrameTimes();
            windowed.adLayer = recordReplay.Replayed()->header.window;
        }
        if (!options.shots.empty()) {
            windowed.screenshots = options.shots;
            // "The last of N frames" shows the same moment on any machine.
            windowed.fixedFrameTime = options.frameTime;
        }
        windowed.rememberPlacement = session.playersWindow;
        session.game.emplace(runtime, *session.window, windowed);
    }
    if (options.autoplay) {
        session.bot.emplace(runtime, Bot::AutoPlayerOptions{options.areas, 60.0, [](const std::string& line) {
                                                                std::cout << line << std::endl;
                                                            }});
        runtime.AddInputSource(*session.bot);
    }
    return std::nullopt;
}

// From the first scene to the last frame: in the window, or headless.
void Run(const GameOptions& options, Session& session) {
    Platform::Runtime& runtime = *session.runtime;
    Replay::RecordReplay& recordReplay = *session.recordReplay;
    session.wallStart = std::chrono::steady_clock::now();
    session.cpuStart = std::clock();
    recordReplay.Begin(runtime, session.game.has_value());
    session.content->AddScenesToBuild(runtime);
    using Platform::Services::StartupHooks;
    using Platform::Services::StartupPhase;
    StartupHooks::Run(StartupPhase::BeforeFirstSceneLoad);
    runtime.LoadScene(session.firstScene);
    StartupHooks::Run(StartupPhase::AfterFirstSceneLoad);
    if (session.game) {
        session.game->Run();
        return;
    }
    HeadlessOptions headless;
    headless.frames = options.frames;
    headless.frameTime = options.frameTime;
    headless.frameTimes = recordReplay.FrameTimes();
    // The bot plays as fast as the machine allows.
    headless.pace = !options.frames.has_value() && !session.bot && !recordReplay.Replaying();
    if (session.bot) headless.finished = [&session] { return session.bot->Finished(); };
    if (options.stats) headless.stats = &session.frameStats;
    RunHeadless(runtime, headless);
}

// What the run reached, said, and its exit code.
int Finish(const GameOptions& options, Session& session) {
    Platform::Runtime& runtime = *session.runtime;
    std::optional<WindowedGame>& game = session.game;
    std::optional<Bot::AutoPlayer>& bot = session.bot;
    if (options.stats) {
        session.frameStats.Print(std::cout);
        if (game)
            std::cout << "stats: the world drawn at " << static_cast<int>(game->RenderScale() * 100.0f + 0.5f)
                      << " % of the window at the end, drawn by " << session.window->RendererName() << std::endl;
        const auto& saves = runtime.GetService<Nolvo::Cref::CrefSaveBatch>();
        std::cout << "stats: " << saves.Syncs() << " syncs of save files and their folders, in "
                  << saves.ChangingWrites()
                  << " writes that changed a file (a frame's saves, or one outside a frame)\n";
    }
    if (game && game->ScreenshotsWritten() < options.shots.size()) {
        std::cerr << "brezzo: the window closed after " << runtime.GetTime().FrameCount() << " frames, before "
                  << options.shots.size() - game->ScreenshotsWritten() << " of the pictures asked for were written\n";
        return EXIT_FAILURE;
    }
    if (const int replayExit = session.recordReplay->End(runtime, std::cout, std::cerr); replayExit != EXIT_SUCCESS)
        return replayExit;
    // What could not be kept is said once more at the end, where a
    // person looks, and such a run does not claim success.
    const Platform::DataProblems& dataProblems = Platform::DataProblems::Of(runtime);
    if (const std::string summary = dataProblems.Summary(); !summary.empty())
        std::cerr << "brezzo: " << summary << '\n';
    if (bot) {
        runtime.RemoveInputSource(*bot);
        std::cout << Bot::Summary(*bot, runtime.GetTime().TimeSinceStart()) << std::endl;
        if (options.reportDir) {
            const Bot::RunCost cost{
                std::chrono::duration<double>(std::chrono::steady_clock::now() - session.wallStart).count(),
                static_cast<double>(std::clock() - session.cpuStart) / CLOCKS_PER_SEC,
                runtime.GetTime().TimeSinceStart()};
            for (const std::string& line : Bot::WriteBalanceReport(*options.reportDir, bot->Areas(), cost))
                std::cout << line << std::endl;
        }
        if (bot->Failure()) return EXIT_FAILURE;
        // A screenshot run is over when its pictures are written,
        // whatever the bot had reached by then.
        const bool picturesWritten =
            !options.shots.empty() && game && game->ScreenshotsWritten() == options.shots.size();
        if (!bot->Finished() && !picturesWritten) {
            std::cerr << "brezzo: the bot had not won " << options.areas << " area(s) when the run ended\n";
            return EXIT_FAILURE;
        }
    }
    if (dataProblems.DataLost()) return EXIT_FAILURE;
    return EXIT_SUCCESS;
}

}  // namespace

int PlayGame(GameOptions& options) {
    Session session;
    if (const std::optional<int> refused = Boot(options, session)) return *refused;
    Run(options, session);
    return Finish(options, session);
}

}  // namespace Brezzo
