/*
 * Declares the assets, components and record that the content tests load from JSON. Their
 * described fields span numbers, text, enums, vectors, lists, curves, events and references, while
 * plain counters and logs beside them show a test what was called. A static Describe in each one
 * supplies its content names.
 */
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/content/TypeBuilder.h"

// Small kinds that exercise every field kind of the content layer.
namespace ContentTest {

enum class Mood { Calm = 0, Angry = 1, Sleepy = 2 };
// Values are single bits, so kinds can be combined: Banner and Rewarded make 5, and All is the
// three bits together.
enum class AdKinds { None = 0, Banner = 1, Interstitial = 2, Rewarded = 4, All = 7 };

struct Reward {
    Mood mood = Mood::Calm;
    int count = 0;
    float factor = 1.0f;
    Platform::Handle<Platform::SceneObject> where;

    static void Describe(Platform::TypeBuilder<Reward>& type);
};

class Counter : public Platform::Asset {
public:
    std::string Id;
    std::int32_t Value = 0;
    std::uint64_t Big = 0;
    // Counts calls of Raise. It is kept apart from Value, so a test can tell a Raise from an Add.
    int raised = 0;

    void Raise() { ++raised; }
    void Add(int amount) { Value += amount; }

    static void Describe(Platform::TypeBuilder<Counter>& type);
};

class Settings : public Platform::Asset {
public:
    bool verbose = false;
    AdKinds ads = AdKinds::None;
    std::vector<Platform::Handle<Counter>> counters;
    // Writing "class Spinner" here also declares the name, which is needed because Spinner is
    // defined further down.
    Platform::TemplateRef<class Spinner> spinnerTemplate;
    Platform::Handle<Platform::SceneObject> anchor;  // never valid in an asset file

    static void Describe(Platform::TypeBuilder<Settings>& type);
};

class Mover : public Platform::Behaviour {
public:
    float range = 1.0f;
    int moves = 0;
    void Move() { ++moves; }

    static void Describe(Platform::TypeBuilder<Mover>& type);
};

class FastMover : public Mover {
public:
    float boost = 2.0f;

    static void Describe(Platform::TypeBuilder<FastMover>& type);
};

class Spinner : public Platform::Behaviour {
public:
    float speed = 0.0f;
    // The constructor takes w first, so this is the identity rotation.
    glm::quat tilt{1, 0, 0, 0};
    Platform::Color tint;
    Platform::Curve curve;
    std::array<float, 3> weights{};
    Platform::Handle<Counter> counter;
    Platform::Handle<Platform::Transform> pivot;
    Platform::Handle<Spinner> partner;
    Platform::Handle<Platform::SceneObject> target;
    Platform::InspectorEvent onDone;

    int spins = 0;
    bool awakeSawPartner = false;
    int awakeCount = 0;

    // Notes whether the partner reference was already filled in at this moment; looking later
    // could not tell. The count shows whether Awake ran more than once.
    void Awake() override {
        ++awakeCount;
        awakeSawPartner = static_cast<bool>(partner);
    }
    void Spin() { ++spins; }
    void SetSpeed(float value) { speed = value; }

    static void Describe(Platform::TypeBuilder<Spinner>& type);
};

// Writes a line for each call in the order they come, so a test can compare both the sequence and
// the arguments.
class Recorder : public Platform::Behaviour {
public:
    std::vector<std::string> log;

    void Note(const std::string& text) { log.push_back(text); }
    void Count(int value) { log.push_back("count " + std::to_string(value)); }
    void Flag(bool value) { log.push_back(value ? "flag on" : "flag off"); }
    // Accepts null, which is logged as "take none".
    void Take(Platform::SceneObject* object) {
        log.push_back("take " + (object ? object->Name() : std::string("none")));
    }
    void Ping() { log.push_back("ping"); }

    static void Describe(Platform::TypeBuilder<Recorder>& type);
};

// Not a behaviour: only fields.
class Plain : public Platform::Component {
public:
    std::int64_t wide = 0;
    std::uint64_t money = 0;
    double precise = 0.0;
    std::string label;
    glm::vec2 size{0.0f};
    glm::vec4 rect{0.0f};
    Mood mood = Mood::Calm;
    Reward reward;
    std::vector<Reward> rewards;
    std::vector<std::string> tags;

    static void Describe(Platform::TypeBuilder<Plain>& type);
};

// Registers every kind above; may run any number of times.
void RegisterContentTestTypes();

// The folder of a fixture content set below tests/content/fixtures.
std::string FixturePath(const std::string& name);

}  // namespace ContentTest
