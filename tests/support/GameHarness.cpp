/*
 * Builds one run of the game for a test and drives it frame by frame. The constructor reads the
 * level data, mounts it as resources if nothing is mounted yet, and hands its scenes to a new
 * runtime. Scenes are then loaded by name through BuildIndex, and Seconds repeats Step until
 * enough frame time has gone by.
 */
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

#include "game/setup/GameTypes.h"
#include "platform/content/Resources.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/services/StartupHooks.h"

namespace TestSupport {

std::filesystem::path GameContent() { return std::filesystem::path(BREZZO_SOURCE_DIR) / "content"; }

GameHarness::GameHarness(const std::filesystem::path& content, std::optional<std::filesystem::path> dataDirectory) {
    // Held in the first member, so the folder is removed last, after the runtime that writes into
    // it is gone.
    if (!dataDirectory) dataDirectory = _ownData.emplace("game").Path();
    RegisterGameTypes();
    _library = std::make_shared<Platform::ContentLibrary>(content);
    // A content problem fails the test but does not stop the set-up, so all of them are listed at
    // once.
    for (const Platform::ContentProblem& problem : _library->Problems()) ADD_FAILURE() << problem.ToString();
    if (!Platform::Resources::IsMounted()) {
        Platform::Resources::Mount(_library);
        _mounted = true;
    }
    _runtime = std::make_unique<Platform::Runtime>(*dataDirectory);
    // The physics the game plays its towns with, not Bullet's own.
    Platform::PhysicsWorld::Of(*_runtime).SetSettings(Platform::PhysicsSettings::LooseProps());
    _library->AddScenesToBuild(*_runtime);
}

GameHarness::~GameHarness() {
    // The runtime's last saves are written as it goes, into a folder and
    // from resources that are still there.
    _runtime.reset();
    // Unmounts only what this run mounted, and only while it is still the mounted library; a test
    // may have mounted another since.
    if (_mounted && Platform::Resources::IsMounted() && &Platform::Resources::Library() == _library.get())
        Platform::Resources::Unmount();
}

Platform::Template& GameHarness::Template(std::string_view path) const {
    Platform::Template* found = _library->FindTemplate(path);
    if (!found) throw std::invalid_argument("no template " + std::string(path));
    return *found;
}

int GameHarness::BuildIndex(std::string_view scene) const {
    const auto& order = _library->BuildOrder();
    for (std::size_t i = 0; i < order.size(); ++i)
        if (order[i] == scene) return static_cast<int>(i);
    throw std::invalid_argument("no scene " + std::string(scene) + " in the build order");
}

void GameHarness::LoadScene(std::string_view scene) { _runtime->LoadScene(BuildIndex(scene)); }

void GameHarness::Boot(std::string_view scene, const std::function<void()>& beforeLoad) {
    // Looked up before the hooks run, so an unknown scene throws with nothing started.
    const int index = BuildIndex(scene);
    using Platform::Services::StartupHooks;
    using Platform::Services::StartupPhase;
    StartupHooks::Run(StartupPhase::BeforeFirstSceneLoad);
    if (beforeLoad) beforeLoad();
    _runtime->LoadScene(index);
    StartupHooks::Run(StartupPhase::AfterFirstSceneLoad);
}

void GameHarness::UseSteppedRealTime() {
    _steppedRealTime = true;
    _runtime->SetRealTimeClock(&_realTime);
}

void GameHarness::Step(int frames, float frameTime) {
    for (int i = 0; i < frames; ++i) {
        // The clock moves first, so code running within the frame already sees that frame's real
        // time.
        if (_steppedRealTime) _realTime.Advance(frameTime);
        _runtime->Step(frameTime);
    }
}

void GameHarness::Seconds(double seconds, float frameTime) {
    // The small slack absorbs rounding in the summed frame times. Without it, 1 s at 1/60 s could
    // fall a hair short after 60 frames and run a 61st.
    const double end = Now() + seconds - 1e-6;
    while (Now() < end) Step(1, frameTime);
}

}  // namespace TestSupport
