// The game in a web page: the same game as the window's, on the browser's
// main loop. Its options come from the page's address (PageOptions), its
// level data and font from the files packed with it, its saves from the
// folder the page keeps in IndexedDB.

#include <cstdlib>
#include <exception>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <emscripten.h>
#include <emscripten/html5.h>

#include "app/FrameStats.h"
#include "app/bot/AutoPlayer.h"
#include "app/replay/GameTimeClock.h"
#include "app/web/PageOptions.h"
#include "app/web/detail/BrowserPage.h"
#include "app/web/detail/BrowserVibration.h"
#include "app/window/GameWindow.h"
#include "app/window/MixerAudio.h"
#include "app/window/WindowedGame.h"
#include "game/settings/GameSettings.h"
#include "game/setup/GameTypes.h"
#include "platform/audio/Audio.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/Resources.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/runtime/DataProblems.h"
#include "platform/runtime/RandomSource.h"
#include "platform/runtime/Runtime.h"
#include "platform/services/Haptics.h"
#include "platform/services/StartupHooks.h"
#include "platform/ui/Strings.h"

namespace {

// Where the page puts things (web/page.js and the packed files).
constexpr std::string_view contentFolder = "/content";
constexpr std::string_view saveFolder = "/save";
constexpr std::string_view fontFile = "/fonts/DejaVuSans-Bold.ttf";
// With &fast: game frames stepped for each frame drawn.
constexpr int fastStepsPerFrame = 60;

class BrowserGame {
public:
    explicit BrowserGame(const Brezzo::Web::PageOptions& options)
        : _options(options),
          _content(std::make_shared<const Platform::ContentLibrary>(std::string(contentFolder))),
          _window("Brezzo", {540, 960}),
          _runtime(std::string(saveFolder)) {
        Platform::Resources::Mount(_content);
        if (_options.seed) Platform::RandomSource::Of(_runtime).Seed(*_options.seed);
        Platform::PhysicsWorld::Of(_runtime).SetSettings(Platform::PhysicsSettings::LooseProps());
        // Before the sound opens, which takes its volumes.
        if (GameSettings::InLevelData())
            _settings.emplace();
        else
            Platform::Strings::Instance().Use(Platform::Strings::SystemLanguage());
        Brezzo::WindowedOptions windowed;
        windowed.fontFile = std::string(fontFile);
        // The start screen's gear and the pause menu open them, as in the window.
        if (_settings) windowed.settings = &*_settings;
        if (_options.stats) windowed.stats = &_stats;
        // Under the bot the ads close as in a headless run, without the ad
        // layer's pages: the browser tests and the page's benchmark time the
        // game itself. The desktop window's bot plays through the pages.
        windowed.adLayer = !_options.autoplay;
        if (_options.fast) {
            // Many times faster than the wall clock: the interstitials' pacing
            // reads the game's own time, as in a headless run.
            windowed.fixedFrameTime = 1.0f / 60.0f;
            windowed.stepsPerFrame = fastStepsPerFrame;
            _gameClock.emplace(_runtime);
            _runtime.SetRealTimeClock(&*_gameClock);
        }
        std::string whyNot;
        if (auto mixer = Brezzo::MixerAudio::Open(whyNot)) {
            Platform::Services::Audio::Instance().UseDevice(std::move(mixer));
        } else {
            std::cout << "brezzo: no audio device (" << whyNot << "), playing without sound" << std::endl;
            Platform::Services::Audio::Instance().UseSilence();
        }
        _game.emplace(_runtime, _window, windowed);
        if (auto vibration = Brezzo::Web::BrowserVibration::Open())
            Platform::Services::Haptics::Instance().UseRumbleDevice(std::move(vibration));
        if (_options.autoplay) {
            _bot.emplace(_runtime, Brezzo::Bot::AutoPlayerOptions{_options.areas, 60.0, [](const std::string& line) {
                                                                      std::cout << line << std::endl;
                                                                  }});
            _runtime.AddInputSource(*_bot);
        }
        _content->AddScenesToBuild(_runtime);
        using Platform::Services::StartupHooks;
        using Platform::Services::StartupPhase;
        StartupHooks::Run(StartupPhase::BeforeFirstSceneLoad);
        _runtime.LoadScene(0);
        StartupHooks::Run(StartupPhase::AfterFirstSceneLoad);
        if (_options.stats) _stats.BeginRun();
        _last = emscripten_get_now();
    }

    // One frame of the page's animation: false once the run has ended.
    bool Frame() {
        const double now = emscripten_get_now();
        const double elapsed = (now - _last) / 1000.0;
        _last = now;
        if (const std::optional<std::string> problem = Brezzo::Web::BrowserPage::TakeStorageProblem())
            Platform::DataProblems::Of(_runtime).Report(std::string(saveFolder), Platform::DataProblems::Kind::NotSaved,
                                                        *problem);
        const bool goOn = _game->Frame(elapsed);
        // Whatever this frame saved goes to the browser's storage as one batch.
        Brezzo::Web::BrowserPage::FlushSaves();
        if (!_shown) {
            Brezzo::Web::BrowserPage::FirstFrameShown();
            _shown = true;
        }
        if (goOn && !(_bot && _bot->Finished())) return true;
        End();
        return false;
    }

    void PrintStats() const {
        if (_options.stats) _stats.Print(std::cout);
    }

private:
    void End() {
        PrintStats();
        const Platform::DataProblems& problems = Platform::DataProblems::Of(_runtime);
        if (const std::string summary = problems.Summary(); !summary.empty())
            std::cerr << "brezzo: " << summary << '\n';
        if (_bot) {
            std::cout << Brezzo::Bot::Summary(*_bot, _runtime.GetTime().TimeSinceStart()) << std::endl;
            if (_bot->Failure()) std::cerr << "brezzo: the bot failed" << std::endl;
        }
        // The bot's last picture stays in sight; a player's game that has
        // ended leaves a page that says so, not a menu that no longer answers.
        if (_bot)
            Brezzo::Web::BrowserPage::ShowNotice("The bot has finished: reload the page to play");
        else
            Brezzo::Web::BrowserPage::ShowEnd("The game has ended");
    }

    Brezzo::Web::PageOptions _options;
    std::shared_ptr<const Platform::ContentLibrary> _content;
    // Made before the runtime and gone after it: the renderer needs the
    // window's context.
    Brezzo::GameWindow _window;
    Platform::Runtime _runtime;
    std::optional<GameSettings> _settings;
    std::optional<Brezzo::Replay::GameTimeClock> _gameClock;
    Brezzo::FrameStats _stats;
    std::optional<Brezzo::WindowedGame> _game;
    std::optional<Brezzo::Bot::AutoPlayer> _bot;
    double _last = 0.0;
    bool _shown = false;
};

void RunFrame(void* game) {
    try {
        if (static_cast<BrowserGame*>(game)->Frame()) return;
    } catch (const std::exception& error) {
        std::cerr << "brezzo: " << error.what() << '\n';
        Brezzo::Web::BrowserPage::ShowEnd(std::string("The game has stopped: ") + error.what());
    }
    emscripten_cancel_main_loop();
}

// The page went out of sight: what --stats would print at exit.
EM_BOOL PageVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* game) {
    if (event->hidden) static_cast<const BrowserGame*>(game)->PrintStats();
    return EM_FALSE;
}

}  // namespace

int main() {
    const Brezzo::Web::PageOptions options = Brezzo::Web::ParsePageOptions(Brezzo::Web::BrowserPage::Query());
    for (const std::string& line : options.ignored) {
        std::cout << "brezzo: " << line << std::endl;
        Brezzo::Web::BrowserPage::ShowNotice(line);
    }
    try {
        RegisterGameTypes();
        const std::vector<Platform::ContentProblem> problems =
            Platform::CheckPlayableContent(std::string(contentFolder));
        if (!problems.empty()) {
            std::cerr << "brezzo: the level data is broken:\n";
            for (const Platform::ContentProblem& problem : problems) std::cerr << "  " << problem.ToString() << '\n';
            Brezzo::Web::BrowserPage::ShowEnd("The game's level data is broken: details in the console");
            return EXIT_FAILURE;
        }
        // The page's for as long as it is open: the browser's loop calls it
        // after main has returned.
        BrowserGame* game = std::make_unique<BrowserGame>(options).release();
        if (options.stats) emscripten_set_visibilitychange_callback(game, EM_FALSE, PageVisibility);
        emscripten_set_main_loop_arg(RunFrame, game, 0, false);
    } catch (const std::exception& error) {
        std::cerr << "brezzo: " << error.what() << '\n';
        Brezzo::Web::BrowserPage::ShowEnd(std::string("The game cannot start: ") + error.what());
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
