/*
 * Runs the game scene for the economy tests and gives them taps, placement of the tornado,
 * balances and saved values. Start writes the wanted values through a short-lived run and then
 * calls Restart, which builds the run that the other methods work on. Both runs use the same data
 * folder, which is how saved values pass from one to the next. The scripted pointer outlives each
 * run, so it is detached before a run ends and attached to the new one. Accessors go through the
 * run or the managers' static instances, so Start or Restart has to come first.
 */
#include "tests/economy/EconomyGame.h"

#include <filesystem>
#include <stdexcept>

#include "framework/cref/CrefINT.h"
#include "framework/cref/CrefSaveFile.h"
#include "framework/cref/CrefULONG.h"
#include "game/economy/UI_ShopManager.h"
#include "game/economy/UpgradeCard.h"
#include "game/economy/UpgradeManager.h"
#include "game/player/PlayerController.h"
#include "platform/physics/RigidBody.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace EconomyTests {

using Nolvo::Cref::CrefINT;
using Nolvo::Cref::CrefULONG;

EconomyGame::EconomyGame() : data("economy") {}

// The order has to be spelled out: run is declared before pointer, so left to the members' own
// destruction the pointer would go first, while the runtime still had it as an input source.
EconomyGame::~EconomyGame() {
    if (run) run->Runtime().RemoveInputSource(pointer);
    run.reset();
}

void EconomyGame::Start(const SavedStart& start) {
    // Started again in the same test, the earlier session ends first.
    if (run) run->Runtime().RemoveInputSource(pointer);
    run.reset();
    {
        // Lives only in this block, so it has ended before Restart opens the next run on the same
        // folder.
        LevelTests::GameRun earlier(LevelTests::GameContent(), data.Path());
        const auto save = [&earlier](const char* path, std::uint64_t value) {
            earlier.Asset<CrefULONG>(path).SetValue(value);
            earlier.Asset<CrefULONG>(path).SaveValue();
        };
        save("Cref/playerMoneyCount", start.money);
        save("Cref/playerDiamondCount", start.diamonds);
        save("Cref/Upgrades/lastSpeedPrice", start.lastSpeedPrice);
        save("Cref/Upgrades/lastSizePrice", start.lastSizePrice);
        save("Cref/Upgrades/lastCapacityPrice", start.lastCapacityPrice);
        // The level index is a CrefINT, so it cannot go through the helper above, which handles
        // CrefULONG assets.
        earlier.Asset<CrefINT>("Cref/BrezzoLevelIndex").SetValue(start.levelsWon);
        earlier.Asset<CrefINT>("Cref/BrezzoLevelIndex").SaveValue();
    }
    Restart();
}

// Leaves the data folder as it is, so the new run starts from whatever was saved. A failed
// assertion at the end returns from this method only; the calling test carries on unless it checks
// for the failure.
void EconomyGame::Restart() {
    if (run) run->Runtime().RemoveInputSource(pointer);
    run.reset();
    run = std::make_unique<LevelTests::GameRun>(LevelTests::GameContent(), data.Path());
    // The new runtime's haptics have recorded nothing yet.
    _hapticsSeen = 0;
    run->Runtime().AddInputSource(pointer);
    run->LoadScene("Game");
    run->Step(1, frameTime);
    ASSERT_TRUE(UpgradeManager::instance);
    ASSERT_TRUE(UI_ShopManager::instance);
    ASSERT_TRUE(PlayerController::instance);
}

// Rounds to the nearest frame. The float 1/60 is slightly too large, so 0.5 s gives about
// 29.999998 frames; a plain cast would run 29, while adding 0.5 first gives 30.
void EconomyGame::Seconds(double seconds) { Frames(static_cast<int>(seconds / frameTime + 0.5)); }

void EconomyGame::Frames(int frames) { run->Step(frames, frameTime); }

namespace {
glm::vec2 CentreOnScreen(const Platform::SceneObject& element) {
    const auto* rect = element.GetComponent<Platform::RectTransform>();
    if (!rect) throw std::invalid_argument(element.Name() + " is no interface element");
    // Takes the middle of the rectangle, not the transform's own position, because the two differ
    // when the pivot is off centre.
    const glm::vec3 centre = rect->GetTransform().TransformPoint(glm::vec3(rect->GetRect().Center(), 0.0f));
    return {centre.x, centre.y};
}
bool OnScreen(Platform::Runtime& runtime, glm::vec2 point) {
    const Platform::Input& input = runtime.GetInput();
    // The borders count as on the screen, so a point at exactly x = 0 or x = width is accepted.
    return point.x >= 0.0f && point.y >= 0.0f && point.x <= static_cast<float>(input.ScreenWidth()) &&
           point.y <= static_cast<float>(input.ScreenHeight());
}
}  // namespace

// An element off the screen adds a failure but does not stop the call: the tap is scheduled all
// the same.
void ScheduleTap(Platform::Runtime& runtime, Platform::ScriptedInput& pointer, const Platform::SceneObject& element) {
    const glm::vec2 point = CentreOnScreen(element);
    if (!OnScreen(runtime, point))
        ADD_FAILURE() << element.Name() << " lies off the screen, at " << point.x << ", " << point.y;
    // Events of the frame count now are read by the next frame's input poll.
    const std::int64_t next = runtime.GetTime().FrameCount();
    // With a frame count of 100, the press is stamped 100 and the release 101, so two frames must
    // run before the click is complete, as Tap does.
    pointer.PointerDown(next, point);
    pointer.PointerUp(next + 1, point);
}

void EconomyGame::Tap(const Platform::SceneObject& element) {
    ScheduleTap(run->Runtime(), pointer, element);
    Frames(2);
}

void EconomyGame::Tap(const Platform::Transform& element) { Tap(element.GetSceneObject()); }

// Answers false if the element has no button of its own, is inactive, lies off the screen or is
// covered by another handler.
bool EconomyGame::Reachable(const Platform::SceneObject& element) {
    const auto* button = element.GetComponent<Platform::Button>();
    if (!button || !element.ActiveInHierarchy()) return false;
    // The layout is brought up to date before the centre is read, so that changes made since the
    // last layout count in the point tested.
    run->Runtime().GetService<Platform::UiSystem>().UpdateLayout();
    const glm::vec2 point = CentreOnScreen(element);
    // On the screen, where a finger can reach it, and nothing over it.
    if (!OnScreen(run->Runtime(), point)) return false;
    return run->Runtime().GetService<Platform::UiSystem>().HandlerAt(point) == button;
}

void PlaceTornado(float x, float z) {
    auto* body = PlayerController::instance->GetComponentInChildren<Platform::RigidBody>();
    if (!body) throw std::logic_error("the player has no tornado body");
    // The height is kept, and the velocity is cleared afterwards so that the body does not drift
    // away from its new place with its old speed.
    body->GetTransform().SetPosition({x, body->GetTransform().Position().y, z});
    body->SetVelocity(glm::vec3(0.0f));
}

void EconomyGame::PutTornadoAt(float x, float z) {
    PlaceTornado(x, z);
    // Several frames: at least one physics step whatever the frame time.
    Frames(3);
}

UpgradeManager& EconomyGame::Upgrades() { return *UpgradeManager::instance; }

UpgradeCard& EconomyGame::Card(int position) {
    // Two failures are told apart: a position outside the list makes at() throw, and that includes
    // negative ones, which the cast turns into huge indices; a position whose card is gone throws
    // the logic_error below.
    UpgradeCard* card = Upgrades().InstantiatedCards.at(static_cast<std::size_t>(position)).Get();
    if (!card) throw std::logic_error("no card at position " + std::to_string(position));
    return *card;
}

UI_ShopManager& EconomyGame::Shop() { return *UI_ShopManager::instance; }

std::uint64_t EconomyGame::Money() { return run->Asset<CrefULONG>("Cref/playerMoneyCount").Value(); }

void EconomyGame::SetMoney(std::uint64_t money) { run->Asset<CrefULONG>("Cref/playerMoneyCount").SetValue(money); }

std::uint64_t EconomyGame::Diamonds() { return run->Asset<CrefULONG>("Cref/playerDiamondCount").Value(); }

void EconomyGame::SetDiamonds(std::uint64_t diamonds) {
    run->Asset<CrefULONG>("Cref/playerDiamondCount").SetValue(diamonds);
}

std::int32_t EconomyGame::Int(const char* path) { return run->Asset<CrefINT>(path).Value(); }

// Reads on from the index reached last time: with 3 records seen and 5 present, it looks at
// records 3 and 4 and then remembers 5. Records of other kinds are passed over but still count as
// seen.
std::vector<Platform::Services::HapticPreset> EconomyGame::TakeHaptics() {
    const auto& records = Platform::Services::Haptics::Instance().Records();
    std::vector<Platform::Services::HapticPreset> presets;
    for (std::size_t i = _hapticsSeen; i < records.size(); ++i)
        if (records[i].kind == Platform::Services::HapticKind::Preset) presets.push_back(records[i].preset);
    _hapticsSeen = records.size();
    return presets;
}

namespace {
// Loads the file into a fresh probe instead of asking the running game's asset, so the result is
// what is on disk and not what is in memory. An empty result means that no file exists, which
// keeps "never saved" apart from a saved zero.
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

std::optional<std::uint64_t> EconomyGame::SavedULong(const std::string& id) { return Saved<CrefULONG>(id); }

std::optional<std::int32_t> EconomyGame::SavedInt(const std::string& id) { return Saved<CrefINT>(id); }

}  // namespace EconomyTests
