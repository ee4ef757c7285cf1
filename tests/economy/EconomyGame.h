#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/runtime/Input.h"
#include "platform/services/Haptics.h"
#include "tests/cref/CrefFixture.h"
#include "tests/level/GameRun.h"

namespace Platform {
class Transform;
class SceneObject;
}  // namespace Platform

class UpgradeCard;
class UpgradeManager;
class UI_ShopManager;

namespace Platform {
class Runtime;
}

namespace EconomyTests {

// A finger's tap at the centre of an interface element, scripted: down in
// the next frame, up in the one after (the click). The caller runs them.
void ScheduleTap(Platform::Runtime& runtime, Platform::ScriptedInput& pointer, const Platform::SceneObject& element);
// The tornado put down at a point of the area (world x, z); its volumes
// meet what stands there at the next physics step.
void PlaceTornado(float x, float z);
// Where every area has its upgrade zone.
inline constexpr float upgradeZoneX = 13.0f, upgradeZoneZ = -13.0f;

// What a run starts from: the values saved by an earlier session.
struct SavedStart {
    std::uint64_t money = 0;
    std::uint64_t diamonds = 0;
    std::int32_t levelsWon = 0;
    std::uint64_t lastSpeedPrice = 0;
    std::uint64_t lastSizePrice = 0;
    std::uint64_t lastCapacityPrice = 0;
};

// The shipped game's content in the game scene, on a data folder of its
// own, with the pointer scripted the way a finger would press and the
// haptics recorded. Frames are 1/60 s.
class EconomyGame : public ::testing::Test {
protected:
    static constexpr float frameTime = 1.0f / 60.0f;

    EconomyGame();
    ~EconomyGame() override;

    // Saves `start` as an earlier session would have, then loads the game
    // scene and runs its first frame: the first area is set up.
    void Start(const SavedStart& start = {});
    // Restarts the process on the same data folder.
    void Restart();
    void Seconds(double seconds);
    void Frames(int frames);

    // A finger's tap at the centre of an interface element: down in the
    // next frame, up in the one after (the click); both frames are run.
    void Tap(const Platform::SceneObject& element);
    void Tap(const Platform::Transform& element);
    // Whether a tap at the element's centre would reach its own button.
    bool Reachable(const Platform::SceneObject& element);

    // The tornado put down at a point of the area (world x, z), then one
    // physics step or more run so its volumes meet what stands there.
    void PutTornadoAt(float x, float z);

    UpgradeManager& Upgrades();
    UpgradeCard& Card(int position);
    UI_ShopManager& Shop();
    std::uint64_t Money();
    void SetMoney(std::uint64_t money);
    std::uint64_t Diamonds();
    void SetDiamonds(std::uint64_t diamonds);
    std::int32_t Int(const char* path);

    // The presets played since the last call (or the start).
    std::vector<Platform::Services::HapticPreset> TakeHaptics();

    static std::optional<std::uint64_t> SavedULong(const std::string& id);
    static std::optional<std::int32_t> SavedInt(const std::string& id);

    LogCapture log;
    LevelTests::TempDirectory data;
    std::unique_ptr<LevelTests::GameRun> run;
    Platform::ScriptedInput pointer;

private:
    std::size_t _hapticsSeen = 0;
};

}  // namespace EconomyTests
