// One frame of a drop zone in full swing, headless: the shipped zone
// (content/templates/area/DropZone.json) with 200 piles in its grid, 50
// props on their way in and about 50 piles flying to their slots. Target:
// under 0.5 ms a frame on one core.
//
// Steady by construction: two props are handed over each 0.02 s frame (a
// drop takes 0.55 s, a pile's way to its slot 0.5 s), each prop is taken
// back and handed over again once its pile is out, and while the grid holds
// more than 200 piles, piles are taken from random slots, as the tornado
// would, so new piles also go through the refilling of gaps.
#include <algorithm>
#include <deque>
#include <filesystem>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "game/collection/Collectable.h"
#include "game/collection/Money.h"
#include "game/economy/DropZone.h"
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
constexpr int pilesInGrid = 200;
constexpr int dropsPerFrame = 2;
// A prop is handed over again after its pile is out (0.55 s).
constexpr int redropAfterFrames = 29;

std::filesystem::path ContentDirectory() { return std::filesystem::path(BREZZO_SOURCE_DIR) / "content"; }

class BusyDropZone {
public:
    BusyDropZone()
        : _library(ContentDirectory()), _runtime(std::filesystem::temp_directory_path() / "brezzo-bench-economy") {
        Platform::Runtime::ConstructionScope scope(_runtime);
        _runtime.SetPhysicsStep(frameTime);
        Platform::PhysicsWorld::Of(_runtime);
        _zone = &Platform::Instantiate(Platform::TemplateRef<DropZone>(_library.FindTemplate("area/DropZone")));
        // Room for the piles, as a level designer would size a busy zone.
        _zone->row = 10;
        _zone->column = 10;
        Platform::SceneObject& props = _runtime.CreateObject("Props");
        for (int i = 0; i < dropsPerFrame * (redropAfterFrames + 1); ++i)
            _idle.push_back(
                &Platform::Instantiate(Platform::TemplateRef<Collectable>(_library.FindTemplate("props/Crate")),
                                       glm::vec3(0, 4, 0), glm::quat(1, 0, 0, 0), props.GetTransform()));
        // As the storage holds them: kinematic, their volumes closed.
        for (Collectable* prop : _idle) {
            prop->rb->SetIsKinematic(true);
            prop->CloseCollider();
        }
    }

    void SetUp() {
        // Fill the grid first, then run until the flights are steady.
        while (LandedPiles() < pilesInGrid) Frame();
        for (int i = 0; i < 100; ++i) Frame();
    }

    void Frame() {
        for (int i = 0; i < dropsPerFrame; ++i) Drop();
        _runtime.Step(frameTime);
        ++_frame;
        TakePiles();
    }

    int LandedPiles() const {
        int landed = 0;
        for (const auto& pile : _zone->_moneyList) landed += pile && pile->collider->Enabled();
        return landed;
    }
    std::size_t Objects() const { return _runtime.ObjectCount(); }
    int PilesFlying() const { return static_cast<int>(_runtime.FindObjectsOfType<Money>().size()) - LandedPiles(); }
    // Props handed over whose pile is not out yet (0.55 s).
    int PropsDropping() const {
        return static_cast<int>(std::count_if(_dropping.begin(), _dropping.end(),
                                              [this](const Dropped& dropped) { return _frame - dropped.frame < 28; }));
    }

private:
    struct Dropped {
        Collectable* prop;
        long frame;
    };

    // The storage's release step: a kinematic prop handed to the zone.
    void Drop() {
        while (!_dropping.empty() && _frame - _dropping.front().frame >= redropAfterFrames) {
            _idle.push_back(_dropping.front().prop);
            _dropping.pop_front();
        }
        if (_idle.empty()) return;
        Collectable* prop = _idle.back();
        _idle.pop_back();
        Platform::Transform& transform = prop->GetTransform();
        Platform::KillTweens(transform);
        transform.SetParent(nullptr, true);
        transform.SetPosition(glm::vec3(0, 4, 0));
        transform.SetLocalScale(glm::vec3(0.8f));
        _zone->DropThisCollectable(*prop);
        _dropping.push_back({prop, _frame});
    }

    // The tornado takes landed piles from anywhere in the grid.
    void TakePiles() {
        std::vector<std::size_t> landed;
        for (std::size_t k = 0; k < _zone->_moneyList.size(); ++k)
            if (_zone->_moneyList[k] && _zone->_moneyList[k]->collider->Enabled()) landed.push_back(k);
        std::shuffle(landed.begin(), landed.end(), _random);
        for (std::size_t i = pilesInGrid; i < landed.size(); ++i)
            _runtime.DestroyImmediate(_zone->_moneyList[landed[i]]->GetSceneObject());
    }

    Platform::ContentLibrary _library;
    Platform::Runtime _runtime;
    DropZone* _zone = nullptr;
    std::vector<Collectable*> _idle;
    std::deque<Dropped> _dropping;
    long _frame = 0;
    std::mt19937 _random{3};
};

struct Registration {
    Registration() { RegisterGameTypes(); }
};

void BM_BusyDropZoneFrame(benchmark::State& state) {
    static Registration registration;
    BusyDropZone zone;
    zone.SetUp();
    for (auto _ : state) zone.Frame();
    state.counters["piles_landed"] = zone.LandedPiles();
    state.counters["piles_flying"] = zone.PilesFlying();
    state.counters["props_dropping"] = zone.PropsDropping();
    state.counters["live_objects"] = static_cast<double>(zone.Objects());
}
BENCHMARK(BM_BusyDropZoneFrame)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

}  // namespace
