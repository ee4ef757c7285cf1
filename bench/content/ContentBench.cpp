/*
 * Times three things on a template of 1,000 props: opening the content folder that holds it,
 * instantiating it, and cloning a live tree already built from it. Each benchmark registers the
 * component types, has BenchContent write a fresh folder of JSON into the temporary directory and
 * opens a ContentLibrary on it. The registered type and field names are the keys that JSON uses,
 * so the two must change together. Setup stays outside the timed loops, and clones are destroyed
 * while the timer is paused.
 */
#include <filesystem>
#include <fstream>
#include <random>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "platform/content/ContentLibrary.h"
#include "platform/content/Instantiate.h"
#include "platform/content/TypeBuilder.h"
#include "platform/runtime/Runtime.h"

namespace {

using namespace Platform;

class Gauge : public Asset {
public:
    int value = 0;
};

class Prop : public Behaviour {
public:
    float sellValue = 0.0f;
    int sizeIndex = 1;
    glm::vec3 startPosition{0.0f};
    Handle<Gauge> gauge;
};

class Wobble : public Behaviour {
public:
    float speed = 1.0f;
    // glm takes w first here, so this is the identity rotation.
    glm::quat tilt{1, 0, 0, 0};
    // The JSON gives this the id of the next prop object, so the reference leads from an object's
    // id to its Transform.
    Handle<Transform> pivot;
};

// Derives from Component directly, unlike the two Behaviours above, and adds a list and a colour
// to the kinds of field covered.
class Link : public Component {
public:
    Handle<Prop> neighbour;
    std::vector<float> weights;
    Color tint;
};

void RegisterBenchTypes() {
    auto& registry = TypeRegistry::Instance();
    registry.RegisterAsset<Gauge>("Gauge", [](TypeBuilder<Gauge>& type) { type.Field("value", &Gauge::value); });
    registry.RegisterComponent<Prop>("Prop", [](TypeBuilder<Prop>& type) {
        type.Field("sellValue", &Prop::sellValue)
            .Field("sizeIndex", &Prop::sizeIndex)
            .Field("startPosition", &Prop::startPosition)
            .Field("gauge", &Prop::gauge);
    });
    registry.RegisterComponent<Wobble>("Wobble", [](TypeBuilder<Wobble>& type) {
        type.Field("speed", &Wobble::speed).Field("tilt", &Wobble::tilt).Field("pivot", &Wobble::pivot);
    });
    registry.RegisterComponent<Link>("Link", [](TypeBuilder<Link>& type) {
        type.Field("neighbour", &Link::neighbour).Field("weights", &Link::weights).Field("tint", &Link::tint);
    });
}

// A content folder holding one template: a root with 1,000 children, each
// with three components whose references point at siblings and an asset.
class BenchContent {
public:
    BenchContent() {
        std::random_device random;
        // A random suffix keeps runs from sharing a folder, since each instance deletes its own at
        // the end.
        _path = std::filesystem::temp_directory_path() / ("brezzo-content-bench-" + std::to_string(random()));
        std::filesystem::create_directories(_path / "templates");
        std::filesystem::create_directories(_path / "assets");
        std::filesystem::create_directories(_path / "scenes");
        // The temporary stream closes at the end of the statement, so the file is complete before
        // a library opens the folder.
        std::ofstream(_path / "build.json") << R"({"scenes": []})";
        std::ofstream(_path / "assets" / "Gauge.json") << R"({"kind": "Gauge", "fields": {"value": 3}})";
        nlohmann::json children = nlohmann::json::array();
        for (int i = 0; i < 1000; ++i) {
            const std::string id = "prop" + std::to_string(i);
            // The references form a ring: prop0 points to prop1, and prop999 wraps round to prop0,
            // so no prop lacks a neighbour.
            const std::string next = "prop" + std::to_string((i + 1) % 1000);
            // Props stand in rows of 40: for i = 85 the position is (5, 0, 2), sellValue 127.5 and
            // sizeIndex 2.
            children.push_back(
                {{"name", "Prop " + std::to_string(i)},
                 {"id", id},
                 {"position", {i % 40, 0, i / 40}},
                 {"rotation", {0, i % 360, 0}},
                 {"components",
                  {{{"type", "Prop"},
                    {"fields",
                     {{"sellValue", 1.5 * i},
                      {"sizeIndex", 1 + i % 3},
                      {"startPosition", {i, 0, 0}},
                      {"gauge", "Gauge"}}}},
                   {{"type", "Wobble"}, {"fields", {{"speed", 2}, {"tilt", {0, 0, 10}}, {"pivot", next}}}},
                   {{"type", "Link"},
                    {"fields", {{"neighbour", next}, {"weights", {0.1, 0.2, 0.3}}, {"tint", "#80FF00FF"}}}}}}});
        }
        const nlohmann::json root = {{"name", "Area"}, {"children", children}};
        std::ofstream(_path / "templates" / "Area.json") << root.dump(1);
    }
    ~BenchContent() {
        // With an error code, a failed removal is ignored instead of throwing out of the
        // destructor.
        std::error_code error;
        std::filesystem::remove_all(_path, error);
    }
    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

void BM_OpenLibrary(benchmark::State& state) {
    RegisterBenchTypes();
    BenchContent content;
    for (auto _ : state) {
        // Built inside the loop, so its construction and destruction are both timed.
        ContentLibrary library(content.Path());
        benchmark::DoNotOptimize(library.FindTemplate("Area"));
    }
}
BENCHMARK(BM_OpenLibrary)->Unit(benchmark::kMillisecond);

void BM_LoadTemplateOf1000Objects(benchmark::State& state) {
    RegisterBenchTypes();
    BenchContent content;
    ContentLibrary library(content.Path());
    Runtime runtime;
    // Looked up once, so the timed part is Instantiate alone; the library has to outlive this
    // reference.
    const Template& area = *library.FindTemplate("Area");
    for (auto _ : state) {
        SceneObject& clone = Instantiate(area, glm::vec3(0), glm::quat(1, 0, 0, 0));
        // Destroying the clone and the zero-length step after it stay out of the figure, and
        // clones do not pile up between iterations.
        state.PauseTiming();
        runtime.DestroyImmediate(clone);
        runtime.Step(0.0f);
        state.ResumeTiming();
    }
    // The root plus its 1,000 children.
    state.counters["objects"] = 1001;
}
BENCHMARK(BM_LoadTemplateOf1000Objects)->Unit(benchmark::kMillisecond);

void BM_CloneLiveTreeOf1000Objects(benchmark::State& state) {
    RegisterBenchTypes();
    BenchContent content;
    ContentLibrary library(content.Path());
    Runtime runtime;
    // Stays alive through the whole loop as the source of every clone.
    const SceneObject& original = Instantiate(*library.FindTemplate("Area"));
    for (auto _ : state) {
        SceneObject& clone = Instantiate(original, glm::vec3(50, 0, 0), glm::quat(1, 0, 0, 0));
        state.PauseTiming();
        runtime.DestroyImmediate(clone);
        runtime.Step(0.0f);
        state.ResumeTiming();
    }
    state.counters["objects"] = 1001;
}
BENCHMARK(BM_CloneLiveTreeOf1000Objects)->Unit(benchmark::kMillisecond);

}  // namespace
