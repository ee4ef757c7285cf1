// One frame of a busy area: N props at rest and 50 in flight around the
// real tornado (content/templates/player/Tornado.json), headless, on one
// core. Targets: with 10,000 props at rest under 1 ms a frame; the fixed
// cost (0 props at rest: the 50 flights and the tornado) under 60 µs; the
// cost of a resting prop the same at 1,000 as at 10,000.
//
//   bench_collection                     (0, 250, 1,000, 4,000 and 10,000 props at rest)
//   bench_collection --props 10000       (one count, or several: --props 250,4000)
//
// The 50 are kept flying: whatever the storage has taken is put back on the
// ground inside the suction volume, which offers it again, as props keep
// coming in while a player collects. So the run is steady, and the second
// benchmark checks that 10,000 such frames leave the number of live scene
// objects flat: flight target points, bonus diamonds and the rest are
// destroyed as they should be.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <random>
#include <sstream>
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
constexpr int maxProps = 100000;
constexpr int flyingProps = 50;

std::filesystem::path ContentDirectory() { return std::filesystem::path(BREZZO_SOURCE_DIR) / "content"; }

class BusyArea {
public:
    explicit BusyArea(int restingProps)
        : _library(ContentDirectory()), _runtime(std::filesystem::temp_directory_path() / "brezzo-bench-collection") {
        Platform::Runtime::ConstructionScope scope(_runtime);
        // As the game runs its towns (app/main.cpp).
        Platform::PhysicsWorld::Of(_runtime).SetSettings(Platform::PhysicsSettings::LooseProps());
        Platform::SceneObject& areaObject = _runtime.CreateObject("Area");
        _area = &areaObject.AddComponent<CollectableManager>();
        _area->diamondTemplate = Platform::TemplateRef<Diamond>(_library.FindTemplate("collection/Diamond"));
        _area->progressBarStep = _library.Load<Nolvo::Cref::CrefINT>("Cref/progressBarStep");
        // The resting props on a grid well away from the tornado, all three classes.
        const char* kinds[] = {"props/Crate", "props/Barrel", "props/Container"};
        const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(restingProps))));
        for (int i = 0; i < restingProps; ++i) {
            const glm::vec3 at(20.0f + 3.0f * static_cast<float>(i % side), 1.2f, 3.0f * static_cast<float>(i / side));
            Platform::Instantiate(*_library.FindTemplate(kinds[i % 3]), at, glm::quat(1, 0, 0, 0),
                                  areaObject.GetTransform());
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
    std::size_t AwakeBodies() { return Platform::PhysicsWorld::Of(_runtime).AwakeBodyCount(); }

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
    const int props = static_cast<int>(state.range(0));
    BusyArea area(props);
    area.SetUp();
    std::size_t flights = 0;
    for (auto _ : state) {
        area.Frame();
        flights += area.InFlight();
    }
    const auto frames = static_cast<double>(state.iterations());
    state.counters["props_at_rest"] = props;
    state.counters["props_in_flight"] = static_cast<double>(flights) / frames;
    // After the run: counting is a pass over every body, which the frame
    // itself does not make.
    state.counters["awake_bodies"] = static_cast<double>(area.AwakeBodies());
    state.counters["live_objects"] = static_cast<double>(area.Objects());
}

void BM_SteadyCollectingKeepsObjectsFlat(benchmark::State& state) {
    static Registration registration;
    for (auto _ : state) {
        BusyArea area(1000);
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

// "250,1000" into its counts; empty when any is not a count of props.
std::vector<int> PropCounts(const std::string& text) {
    std::vector<int> counts;
    std::istringstream list(text);
    for (std::string item; std::getline(list, item, ',');) {
        if (item.empty() || item.size() > 6 || item.find_first_not_of("0123456789") != std::string::npos) return {};
        const int count = std::stoi(item);
        if (count > maxProps) return {};
        counts.push_back(count);
    }
    return counts;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<int> counts{0, 250, 1000, 4000, 10000};
    // --props is this benchmark's own; the rest go to Google Benchmark.
    std::vector<char*> rest{argv[0]};
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        std::string value;
        if (argument == "--props") {
            if (i + 1 == argc) {
                std::cerr << "--props: needs the counts of props at rest, e.g. --props 250,10000\n";
                return 2;
            }
            value = argv[++i];
        } else if (argument.rfind("--props=", 0) == 0) {
            value = argument.substr(8);
        } else {
            rest.push_back(argv[i]);
            continue;
        }
        counts = PropCounts(value);
        if (counts.empty()) {
            std::cerr << "--props: '" << value << "' is not a list of counts from 0 to " << maxProps << "\n";
            return 2;
        }
    }
    benchmark::internal::Benchmark* frame = benchmark::RegisterBenchmark("BM_BusyAreaFrame", BM_BusyAreaFrame);
    for (const int count : counts) frame->Arg(count);
    frame->Unit(benchmark::kMicrosecond)->MinTime(2.0);
    benchmark::RegisterBenchmark("BM_SteadyCollectingKeepsObjectsFlat", BM_SteadyCollectingKeepsObjectsFlat)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
    int count = static_cast<int>(rest.size());
    benchmark::Initialize(&count, rest.data());
    if (benchmark::ReportUnrecognizedArguments(count, rest.data())) return 2;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
