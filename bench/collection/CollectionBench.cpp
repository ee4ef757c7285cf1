// One frame of a busy area: 1,000 props at rest and 50 in flight around the
// real tornado (content/templates/player/Tornado.json), headless. Target:
// under 1 ms a frame on one core.
//
// The 50 are kept flying: whatever the storage has taken is put back on the
// ground inside the suction volume, which offers it again, as props keep
// coming in while a player collects. So the run is steady, and the second
// benchmark checks that 10,000 such frames leave the number of live scene
// objects flat: flight target points, bonus diamonds and the rest are
// destroyed as they should be.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "framework/cref/CrefINT.h"
#include "game/collection/Collectable.h"
#include "game/collection/CollectableManager.h"
#include "game/collection/CollectableRotator.h"
#include "game/collection/StorageController.h"
#include "game/player/PlayerController.h"
#include "game/setup/GameTypes.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/Instantiate.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/runtime/Runtime.h"
#include "platform/tween/TweenEngine.h"

namespace {

constexpr float frameTime = 0.02f;
constexpr int restingProps = 1000;
constexpr int flyingProps = 50;

std::filesystem::path ContentDirectory() { return std::filesystem::path(BREZZO_SOURCE_DIR) / "content"; }

class BusyArea {
public:
    BusyArea() : _library(ContentDirectory()), _runtime(std::filesystem::temp_directory_path() / "brezzo-bench-collection") {
        Platform::Runtime::ConstructionScope scope(_runtime);
        Platform::SceneObject& areaObject = _runtime.CreateObject("Area");
        _area = &areaObject.AddComponent<CollectableManager>();
        _area->diamondTemplate = Platform::TemplateRef<Diamond>(_library.FindTemplate("collection/Diamond"));
        _area->progressBarStep = _library.Load<Nolvo::Cref::CrefINT>("Cref/progressBarStep");
        // The resting props on a grid well away from the tornado, all three classes.
        const char* kinds[] = {"props/Crate", "props/Barrel", "props/Container"};
        const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(restingProps))));
        for (int i = 0; i < restingProps; ++i) {
            const glm::vec3 at(20.0f + 3.0f * static_cast<float>(i % side), 1.2f, 3.0f * static_cast<float>(i / side));
            Platform::Instantiate(*_library.FindTemplate(kinds[i % 3]), at, glm::quat(1, 0, 0, 0), areaObject.GetTransform());
        }
        for (int i = 0; i < flyingProps; ++i)
            _feeders.push_back(Platform::Instantiate(*_library.FindTemplate("props/Crate"), FeedPoint(),
                                                      glm::quat(1, 0, 0, 0), areaObject.GetTransform())
                                    .GetComponent<Collectable>());
        Platform::SceneObject& player = Platform::Instantiate(*_library.FindTemplate("player/Tornado"));
        _player = player.GetComponentInChildren<PlayerController>(true);
        _storage = player.GetComponentInChildren<StorageController>(true);
        _rotator = player.GetComponentInChildren<CollectableRotator>(true);
    }

    void SetUp() {
        // Room for everything, so the tornado never switches off.
        _storage->baseMaxStorage = 1 << 30;
        _area->Init();
        _player->GetSceneObject().SetActive(true);
        _player->Init();
        // Let the resting props settle and fall asleep.
        for (int i = 0; i < 150; ++i) Frame();
    }

    void Frame() {
        _runtime.Step(frameTime);
        Recycle();
    }

    std::size_t Objects() const { return _runtime.ObjectCount(); }
    std::size_t InFlight() const { return _rotator->flyingCollectables.size(); }

private:
    glm::vec3 FeedPoint() {
        const float angle = std::uniform_real_distribution<float>(0.0f, 6.2831853f)(_random);
        return {1.8f * std::cos(angle), 0.5f, 1.8f * std::sin(angle)};
    }

    // The storage's props back on the ground, inside the suction volume.
    void Recycle() {
        if (_storage->obtainedCollectables.empty()) return;
        for (const auto& stored : _storage->obtainedCollectables) {
            if (!stored) continue;
            Platform::Transform& transform = stored->GetTransform();
            Platform::KillTweens(transform);
            transform.SetParent(&_area->GetTransform(), true);
            transform.SetLocalScale(glm::vec3(0.8f));
            transform.SetPosition(FeedPoint());
            stored->rb->SetIsKinematic(false);
            stored->OpenCollider();
        }
        _storage->obtainedCollectables.clear();
        _storage->currentCapacityValue = 0;
    }

    Platform::ContentLibrary _library;
    Platform::Runtime _runtime;
    CollectableManager* _area = nullptr;
    PlayerController* _player = nullptr;
    StorageController* _storage = nullptr;
    CollectableRotator* _rotator = nullptr;
    std::vector<Collectable*> _feeders;
    std::mt19937 _random{5};
};

struct Registration {
    Registration() { RegisterGameTypes(); }
};

void BM_BusyAreaFrame(benchmark::State& state) {
    static Registration registration;
    BusyArea area;
    area.SetUp();
    std::size_t flights = 0;
    for (auto _ : state) {
        area.Frame();
        flights += area.InFlight();
    }
    state.counters["props_in_flight"] = static_cast<double>(flights) / static_cast<double>(state.iterations());
    state.counters["live_objects"] = static_cast<double>(area.Objects());
}
BENCHMARK(BM_BusyAreaFrame)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

void BM_SteadyCollectingKeepsObjectsFlat(benchmark::State& state) {
    static Registration registration;
    for (auto _ : state) {
        BusyArea area;
        area.SetUp();
        // Past the first diamonds and the first target points' three seconds.
        for (int i = 0; i < 1000; ++i) area.Frame();
        const std::size_t settled = area.Objects();
        std::size_t highest = settled;
        std::size_t lowest = settled;
        for (int i = 0; i < 10000; ++i) {
            area.Frame();
            highest = std::max(highest, area.Objects());
            lowest = std::min(lowest, area.Objects());
        }
        const std::size_t last = area.Objects();
        state.counters["objects_settled"] = static_cast<double>(settled);
        state.counters["objects_lowest"] = static_cast<double>(lowest);
        state.counters["objects_highest"] = static_cast<double>(highest);
        state.counters["objects_last"] = static_cast<double>(last);
        // Flights come and go, so the count breathes a little; a leak grows
        // with every flight (25 a second here, 5,000 over the run).
        if (highest > settled + settled / 20)
            state.SkipWithError(("live objects grew from " + std::to_string(settled) + " to " +
                                 std::to_string(highest) + " over 10,000 frames")
                                    .c_str());
    }
}
BENCHMARK(BM_SteadyCollectingKeepsObjectsFlat)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
