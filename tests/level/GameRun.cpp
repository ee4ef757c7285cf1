/*
 * Gives the level tests their fixture paths, their type registration and a reader for saved
 * variables, which loads the file into a fresh object so that a test sees what is on disk, not the
 * running game's value.
 */
#include "tests/level/GameRun.h"

#include "framework/cref/CrefBOOL.h"
#include "framework/cref/CrefINT.h"
#include "framework/cref/CrefSaveFile.h"
#include "game/setup/GameTypes.h"
#include "platform/content/TypeRegistry.h"
#include "tests/level/SaveProbeLevel.h"

namespace LevelTests {

std::filesystem::path Fixture(std::string_view name) {
    return std::filesystem::path(BREZZO_SOURCE_DIR) / "tests/level/fixtures" / name;
}

std::filesystem::path GameContent() { return TestSupport::GameContent(); }

void RegisterTestTypes() {
    RegisterGameTypes();
    Platform::TypeRegistry::Instance().RegisterComponent<SaveProbeLevel>(
        "SaveProbeLevel", [](Platform::TypeBuilder<SaveProbeLevel>& type) { type.Base<Nolvo::Core::LevelManager>(); });
}

namespace {
// The result type follows the kind's own Value(); decay_t strips const and reference, since an
// optional cannot hold a reference.
template <class Kind>
auto Saved(const std::string& id) -> std::optional<std::decay_t<decltype(std::declval<Kind>().Value())>> {
    Kind probe;
    probe.Id = id;
    // A save of this frame waits for its end: read what the game would.
    Nolvo::Cref::CrefSaveFile::WriteWaiting(probe.SaveFilePath());
    // Keeps a variable that was never saved (nullopt) apart from one saved as 0 or false.
    if (!std::filesystem::exists(probe.SaveFilePath())) return std::nullopt;
    probe.LoadValue();
    return probe.Value();
}
}  // namespace

std::optional<int> SavedInt(const std::string& id) { return Saved<Nolvo::Cref::CrefINT>(id); }
std::optional<bool> SavedBool(const std::string& id) { return Saved<Nolvo::Cref::CrefBOOL>(id); }

}  // namespace LevelTests
