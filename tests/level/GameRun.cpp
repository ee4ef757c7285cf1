#include "tests/level/GameRun.h"

#include <gtest/gtest.h>

#include "framework/cref/CrefBOOL.h"
#include "framework/cref/CrefINT.h"
#include "framework/cref/CrefSaveFile.h"
#include "game/setup/GameTypes.h"
#include "platform/content/Resources.h"
#include "platform/content/TypeRegistry.h"
#include "tests/level/SaveProbeLevel.h"

namespace LevelTests {

std::filesystem::path Fixture(std::string_view name) {
    return std::filesystem::path(BREZZO_SOURCE_DIR) / "tests/level/fixtures" / name;
}

std::filesystem::path GameContent() { return std::filesystem::path(BREZZO_SOURCE_DIR) / "content"; }

void RegisterTestTypes() {
    RegisterGameTypes();
    Platform::TypeRegistry::Instance().RegisterComponent<SaveProbeLevel>(
        "SaveProbeLevel", [](Platform::TypeBuilder<SaveProbeLevel>& type) { type.Base<Nolvo::Core::LevelManager>(); });
}

GameRun::GameRun(const std::filesystem::path& content, const std::filesystem::path& dataDirectory) {
    RegisterTestTypes();
    _library = std::make_shared<Platform::ContentLibrary>(content);
    if (!Platform::Resources::IsMounted()) {
        Platform::Resources::Mount(_library);
        _mounted = true;
    }
    for (const Platform::ContentProblem& problem : _library->Problems()) ADD_FAILURE() << problem.ToString();
    _runtime = std::make_unique<Platform::Runtime>(dataDirectory);
    _library->AddScenesToBuild(*_runtime);
}

GameRun::~GameRun() {
    _runtime.reset();
    if (_mounted && Platform::Resources::IsMounted() && &Platform::Resources::Library() == _library.get())
        Platform::Resources::Unmount();
    _library.reset();
}

void GameRun::LoadScene(std::string_view name) {
    const auto& order = _library->BuildOrder();
    for (std::size_t i = 0; i < order.size(); ++i)
        if (order[i] == name) {
            _runtime->LoadScene(static_cast<int>(i));
            return;
        }
    throw std::invalid_argument("no scene " + std::string(name) + " in the build order");
}

void GameRun::Step(int frames, float frameTime) {
    for (int i = 0; i < frames; ++i) _runtime->Step(frameTime);
}

namespace {
template <class Kind>
auto Saved(const std::string& id) -> std::optional<std::decay_t<decltype(std::declval<Kind>().Value())>> {
    Kind probe;
    probe.Id = id;
    // A save of this frame waits for its end: read what the game would.
    Nolvo::Cref::CrefSaveFile::WriteWaiting(probe.SaveFilePath());
    if (!std::filesystem::exists(probe.SaveFilePath())) return std::nullopt;
    probe.LoadValue();
    return probe.Value();
}
}  // namespace

std::optional<int> SavedInt(const std::string& id) { return Saved<Nolvo::Cref::CrefINT>(id); }
std::optional<bool> SavedBool(const std::string& id) { return Saved<Nolvo::Cref::CrefBOOL>(id); }

}  // namespace LevelTests
