#include <algorithm>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "tests/physics/PhysicsFixture.h"
#include "tests/physics/TriggerLog.h"

using namespace Platform;

namespace {
// Moves its object by a fixed velocity every physics step.
class Mover : public Behaviour {
public:
    explicit Mover(glm::vec3 velocity) : _velocity(velocity) {}
    void FixedUpdate() override {
        GetTransform().Translate(_velocity * GetSceneObject().GetRuntime().GetTime().DeltaTime(), Space::World);
    }

private:
    glm::vec3 _velocity;
};

// Does away with whatever enters its trigger: destroys it now or at the end
// of the frame, or (as the suction does with a letter) disables its volume.
enum class Riddance { DestroyNow, DestroyAtEndOfFrame, DisableVolume };
class Shredder : public Behaviour, public TriggerReceiver {
public:
    explicit Shredder(Riddance how) : _how(how) {}
    void OnTriggerEnter(Collider& other) override {
        Runtime& runtime = GetSceneObject().GetRuntime();
        switch (_how) {
            case Riddance::DestroyNow: runtime.DestroyImmediate(other.GetSceneObject()); break;
            case Riddance::DestroyAtEndOfFrame: runtime.Destroy(other.GetSceneObject()); break;
            case Riddance::DisableVolume: other.SetEnabled(false); break;
        }
    }

private:
    Riddance _how;
};

class Triggers : public PhysicsTest {
protected:
    void SetUp() override { physics.SetGroundPlane(false); }

    // A zone: a static trigger box with a journal.
    SceneObject& Zone(std::string name, const glm::vec3& position, const glm::vec3& size = glm::vec3(1.0f)) {
        SceneObject& zone = Object(std::move(name), position);
        Box(zone, size, true);
        zone.AddComponent<TriggerLog>(journal);
        return zone;
    }

    // The tornado: a kinematic body carrying a trigger sphere, with a journal.
    SceneObject& Tornado(const glm::vec3& position, float radius = 0.5f) {
        SceneObject& tornado = Object("tornado", position);
        Body(tornado, true);
        Sphere(tornado, radius, true);
        tornado.AddComponent<TriggerLog>(tornadoJournal);
        return tornado;
    }

    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
    std::shared_ptr<Journal> tornadoJournal = std::make_shared<Journal>();
};

Journal Sequence(const std::string& other, int enterStep, int exitStep) {
    Journal expected{std::to_string(enterStep) + ":Enter:" + other};
    for (int k = enterStep + 1; k < exitStep; ++k) expected.push_back(std::to_string(k) + ":Stay:" + other);
    expected.push_back(std::to_string(exitStep) + ":Exit:" + other);
    return expected;
}
}  // namespace

// The tornado's sphere (radius 0.5) moves 0.1 along x per step from x = 0.05
// over two unit boxes at x = 2 and x = 4: it overlaps a box at x = b while
// |x − b| < 1, so box 2 from step 10 (x = 1.05) to step 29 and box 4 from
// step 30 to step 49. Both sides hear every callback; at step 30 the exit
// from box 2 comes before the enter into box 4.
TEST_F(Triggers, EnterStayAndExitFollowATriggerPassingOverObjects) {
    SceneObject& tornado = Tornado({0.05f, 0.5f, 0});
    tornado.AddComponent<Mover>(glm::vec3(5, 0, 0));
    for (float x : {2.0f, 4.0f}) {
        SceneObject& box = Object("box" + std::to_string(static_cast<int>(x)), {x, 0.5f, 0});
        Box(box);
        box.AddComponent<TriggerLog>(journal);
    }
    StepPhysics(60);

    Journal expected = Sequence("box2", 10, 30);
    Journal box4 = Sequence("box4", 30, 50);
    expected.insert(expected.end(), box4.begin(), box4.end());
    EXPECT_EQ(*tornadoJournal, expected);
    Journal boxes = Sequence("tornado", 10, 30);
    Journal second = Sequence("tornado", 30, 50);
    boxes.insert(boxes.end(), second.begin(), second.end());
    EXPECT_EQ(*journal, boxes);
}

// Pairs report only with a trigger on one side and a rigid body on at least
// one side; the volumes of one body never pair with each other.
TEST_F(Triggers, OnlyPairsWithATriggerAndARigidBodyReport) {
    enum Kind { StaticSolid, StaticTrigger, KinematicSolid, KinematicTrigger, DynamicSolid, DynamicTrigger };
    auto make = [&](Kind kind, const glm::vec3& position, const char* name) -> SceneObject& {
        SceneObject& object = Object(name, position);
        const bool trigger = kind == StaticTrigger || kind == KinematicTrigger || kind == DynamicTrigger;
        Box(object, glm::vec3(1.0f), trigger);
        if (kind == KinematicSolid || kind == KinematicTrigger) Body(object, true);
        if (kind == DynamicSolid || kind == DynamicTrigger) Body(object).SetUseGravity(false);
        object.AddComponent<TriggerLog>(journal);
        return object;
    };
    struct Case {
        Kind a, b;
        bool reports;
    };
    const Case cases[] = {
        {StaticTrigger, StaticSolid, false},      {StaticTrigger, StaticTrigger, false},
        {StaticTrigger, KinematicSolid, true},    {StaticTrigger, KinematicTrigger, true},
        {StaticTrigger, DynamicSolid, true},      {KinematicTrigger, StaticSolid, true},
        {KinematicTrigger, KinematicSolid, true}, {DynamicTrigger, DynamicTrigger, true},
        {DynamicSolid, DynamicSolid, false},      {KinematicSolid, DynamicSolid, false},
    };
    float x = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.a) + " with " + std::to_string(c.b));
        journal = std::make_shared<Journal>();
        make(c.a, {x, 5, 0}, "a");
        make(c.b, {x + 0.5f, 5, 0}, "b");
        x += 10.0f;
        StepPhysics();
        const Journal expected = c.reports ? Journal{"0:Enter:b", "0:Enter:a"} : Journal{};
        Journal heard = *journal;
        for (std::string& line : heard) line = std::string("0").append(line, line.find(':'));
        std::sort(heard.begin(), heard.end());
        Journal sorted = expected;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(heard, sorted);
    }

    // One body: a solid volume and a trigger on the same object, and a
    // trigger on a child.
    journal = std::make_shared<Journal>();
    SceneObject& body = make(KinematicSolid, {x, 5, 0}, "body");
    Box(body, glm::vec3(2.0f), true);
    Sphere(runtime.CreateObject("child", &body.GetTransform()), 1.0f, true);
    StepPhysics(2);
    EXPECT_TRUE(journal->empty());
}

// A volume on a child object reports to the child's behaviours and to those
// of the object holding its rigid body.
TEST_F(Triggers, AVolumeOnAChildReportsToItsBodyObjectToo) {
    auto bodyJournal = std::make_shared<Journal>();
    SceneObject& player = Object("player", {0, 0, 0});
    Body(player, true);
    player.AddComponent<TriggerLog>(bodyJournal);
    SceneObject& vacuum = Object("vacuum", {0, 0, 0}, &player.GetTransform());
    Sphere(vacuum, 0.5f, true);
    vacuum.AddComponent<TriggerLog>(tornadoJournal);
    Zone("zone", {0.5f, 0, 0});
    StepPhysics(2);
    EXPECT_EQ(*bodyJournal, (Journal{"1:Enter:zone", "2:Stay:zone"}));
    EXPECT_EQ(*tornadoJournal, (Journal{"1:Enter:zone", "2:Stay:zone"}));
    EXPECT_EQ(*journal, (Journal{"1:Enter:vacuum", "2:Stay:vacuum"}));
}

TEST_F(Triggers, DisabledReceiversHearNothing) {
    Tornado({0, 0, 0});
    SceneObject& zone = Zone("zone", {0.5f, 0, 0});
    zone.GetComponent<TriggerLog>()->SetEnabled(false);
    StepPhysics(2);
    EXPECT_TRUE(journal->empty());
    EXPECT_EQ(*tornadoJournal, (Journal{"1:Enter:zone", "2:Stay:zone"}));
}

TEST_F(Triggers, ASleepingBodyInsideAZoneStaysInside) {
    physics.SetGroundPlane(true);
    Zone("zone", {0, 1, 0}, glm::vec3(4.0f));
    SceneObject& crate = Object("crate", {0, 0.5f, 0});
    Box(crate);
    RigidBody& body = Body(crate);
    StepPhysics(200);
    ASSERT_TRUE(body.IsSleeping());
    journal->clear();
    StepPhysics(3);
    EXPECT_EQ(*journal, (Journal{"201:Stay:crate", "202:Stay:crate", "203:Stay:crate"}));
}

// Every way a volume can leave the world during an overlap ends the pair
// with one exit, heard by the side that is still there, and by the leaving
// side only if its behaviours are still live. A volume that comes back
// enters again.
TEST_F(Triggers, AVolumeLeavingDuringAnOverlapEndsItWithOneExit) {
    struct Case {
        const char* name;
        std::function<void(Runtime&, SceneObject&)> leave;
        std::function<void(SceneObject&)> comeBack;  // null when it cannot
        bool tornadoHearsExit;
        int exitDelay = 1;  // physics steps after leaving
    };
    const Case cases[] = {
        {"volume disabled", [](Runtime&, SceneObject& t) { t.GetComponent<SphereCollider>()->SetEnabled(false); },
         [](SceneObject& t) { t.GetComponent<SphereCollider>()->SetEnabled(true); }, true},
        {"object deactivated", [](Runtime&, SceneObject& t) { t.SetActive(false); },
         [](SceneObject& t) { t.SetActive(true); }, false},
        {"volume destroyed", [](Runtime& r, SceneObject& t) { r.Destroy(*t.GetComponent<SphereCollider>()); }, nullptr,
         true},
        {"volume destroyed now",
         [](Runtime& r, SceneObject& t) { r.DestroyImmediate(*t.GetComponent<SphereCollider>()); }, nullptr, true},
        {"object destroyed", [](Runtime& r, SceneObject& t) { r.Destroy(t); }, nullptr, false},
        {"object destroyed now", [](Runtime& r, SceneObject& t) { r.DestroyImmediate(t); }, nullptr, false},
        // Not a departure: the volume stays, static, and the pair no longer
        // has a rigid body.
        {"rigid body destroyed", [](Runtime& r, SceneObject& t) { r.Destroy(*t.GetComponent<RigidBody>()); },
         [](SceneObject& t) { t.AddComponent<RigidBody>().SetIsKinematic(true); }, true, 2},
    };
    float x = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh journals: the objects of earlier cases go on hearing theirs.
        journal = std::make_shared<Journal>();
        tornadoJournal = std::make_shared<Journal>();
        SceneObject& tornado = Tornado({x, 0, 0});
        Zone("zone", {x + 0.5f, 0, 0});
        x += 10.0f;
        StepPhysics(2);
        const long before = TriggerLog::StepNumber();
        c.leave(runtime, tornado);
        StepPhysics(2);
        // One exit, with the next physics step or at the end of the frame
        // that destroyed the volume, and nothing after it (a stay may come
        // first while the volume waits for the end of the frame). A body
        // destroyed at the end of the frame ends its pairs a step later.
        auto exitsAfterLeaving = [&](const Journal& heard, const std::string& other) {
            int exits = 0;
            for (auto line = heard.begin() + 2; line != heard.end(); ++line)
                if (line->ends_with(":Exit:" + other)) {
                    ++exits;
                    EXPECT_EQ(line + 1, heard.end()) << "something after the exit";
                    EXPECT_EQ(std::stol(*line), before + c.exitDelay);
                }
            return exits;
        };
        EXPECT_EQ(exitsAfterLeaving(*journal, "tornado"), 1);
        EXPECT_EQ(exitsAfterLeaving(*tornadoJournal, "zone"), c.tornadoHearsExit ? 1 : 0);
        if (c.comeBack) {
            c.comeBack(tornado);
            StepPhysics();
            EXPECT_EQ(journal->back(), std::to_string(TriggerLog::StepNumber()) + ":Enter:tornado");
        }
    }
}

// Leaving from inside a frame (here: the per-frame hook, after the frame's
// physics steps) is heard at the end of that same frame.
TEST_F(Triggers, AnExitCausedBetweenStepsIsHeardAtTheEndOfTheFrame) {
    class Vanisher : public Behaviour {
    public:
        void Update() override {
            if (GetSceneObject().GetRuntime().GetTime().FrameCount() == 2) GetSceneObject().SetActive(false);
        }
    };
    SceneObject& tornado = Tornado({0, 0, 0});
    Zone("zone", {0.5f, 0, 0});
    runtime.AddSystem(FramePhase::FrameEnd, [&](float) {
        if (runtime.GetTime().FrameCount() == 2) {
            EXPECT_EQ(journal->back(), "3:Exit:tornado");
        }
    });
    tornado.AddComponent<Vanisher>();
    StepPhysics(4);
    EXPECT_EQ(*journal, (Journal{"1:Enter:tornado", "2:Stay:tornado", "3:Stay:tornado", "3:Exit:tornado"}));
}

// A callback that does away with the object it touches: the pair ends with
// an exit to the zone, within the same delivery or at the end of the frame;
// the rest of the step's callbacks go on.
TEST_F(Triggers, ACallbackDoingAwayWithTheOtherObjectEndsThePairSafely) {
    for (Riddance how : {Riddance::DestroyNow, Riddance::DestroyAtEndOfFrame, Riddance::DisableVolume}) {
        SCOPED_TRACE(static_cast<int>(how));
        journal = std::make_shared<Journal>();
        tornadoJournal = std::make_shared<Journal>();
        SceneObject& zone = Zone("zone", {0, 50, 0}, glm::vec3(4.0f));
        zone.AddComponent<Shredder>(how);
        std::vector<Handle<SceneObject>> victims;
        for (const char* name : {"a", "b"}) {
            SceneObject& victim = Object(name, {0, 50, 0});
            Box(victim);
            Body(victim, true);
            victim.AddComponent<TriggerLog>(tornadoJournal);
            victims.emplace_back(victim);
        }
        StepPhysics(3);
        Journal heard = *journal;
        std::sort(heard.begin(), heard.end());
        const std::string s = heard.empty() ? "" : heard.front().substr(0, heard.front().find(':'));
        EXPECT_EQ(heard, (Journal{s + ":Enter:a", s + ":Enter:b", s + ":Exit:a", s + ":Exit:b"}));
        // A victim hears the enter only if its side came first; still live
        // (its volume merely disabled), it then hears the exit too.
        const auto count = [&](const std::string& kind) {
            return std::count_if(tornadoJournal->begin(), tornadoJournal->end(),
                                 [&](const std::string& line) { return line.find(kind) != std::string::npos; });
        };
        EXPECT_EQ(count(":Stay:"), 0);
        if (how == Riddance::DisableVolume) {
            EXPECT_EQ(count(":Enter:"), count(":Exit:"));
        }
        EXPECT_EQ(physics.TriggerPairCount(), 0u);
        runtime.DestroyImmediate(zone);
        for (const Handle<SceneObject>& victim : victims)
            if (victim) runtime.DestroyImmediate(*victim);
    }
}

// Unloading a scene: its objects hear nothing as they go; an object kept
// across the load hears that the unloaded zone has gone.
TEST_F(Triggers, AnUnloadedSceneHearsNothingAndKeptObjectsHearItGo) {
    runtime.AddSceneToBuild("next", [](Runtime&, Scene&) {});
    SceneObject& tornado = Tornado({0, 0, 0});
    runtime.KeepAcrossSceneLoads(tornado);
    Zone("zone", {0.5f, 0, 0});
    SceneObject& crate = Object("crate", {0.5f, 0, 0});
    Box(crate);
    Body(crate, true);
    crate.AddComponent<TriggerLog>(journal);
    StepPhysics(1);
    journal->clear();
    tornadoJournal->clear();
    runtime.LoadScene(0);
    StepPhysics(1);
    EXPECT_TRUE(journal->empty());
    std::sort(tornadoJournal->begin(), tornadoJournal->end());
    EXPECT_EQ(*tornadoJournal, (Journal{"2:Exit:crate", "2:Exit:zone"}));
}

// The game's own arrangement: a dynamic tornado driven by setting its
// velocity every step, its trigger on a child, sweeping over props that have
// fallen asleep on the ground. Each prop is entered once and left once.
TEST_F(Triggers, ADrivenDynamicBodySweepsOverSleepingProps) {
    class Drive : public Behaviour {
    public:
        void FixedUpdate() override { GetComponent<RigidBody>()->SetVelocity({5, 0, 0}); }
    };
    physics.SetGroundPlane(true);
    std::vector<RigidBody*> props;
    for (int i = 0; i < 3; ++i) {
        SceneObject& prop = Object("prop" + std::to_string(i), {4.0f + 3.0f * static_cast<float>(i), 0.25f, 0});
        Box(prop, glm::vec3(0.5f));
        props.push_back(&Body(prop));
    }
    StepPhysics(150);
    for (RigidBody* prop : props) ASSERT_TRUE(prop->IsSleeping());

    SceneObject& player = Object("player", {-2, 2, 0});
    Sphere(player, 0.5f);
    RigidBody& body = Body(player);
    body.SetUseGravity(false);
    player.AddComponent<Drive>();
    // The body flies above the props; its trigger hangs down among them.
    SceneObject& vacuum = Object("vacuum", {-2, 2, 0}, &player.GetTransform());
    Box(vacuum, {1, 1, 1}, true).SetCenter({0, -1.5f, 0});
    vacuum.AddComponent<TriggerLog>(tornadoJournal);
    StepPhysics(150);  // three seconds: 15 units

    for (int i = 0; i < 3; ++i) {
        const std::string name = "prop" + std::to_string(i);
        EXPECT_EQ(Heard(*tornadoJournal, "Enter", name), 1) << name;
        EXPECT_EQ(Heard(*tornadoJournal, "Exit", name), 1) << name;
        EXPECT_GT(Heard(*tornadoJournal, "Stay", name), 0) << name;
    }
    EXPECT_NEAR(player.GetTransform().Position().x, 13.0f, 0.05f);
}

// Who hears a zone is found again whenever its components change, also in
// the middle of an overlap.
TEST_F(Triggers, ReceiversAddedOrTakenDuringAnOverlapHearFromTheNextCallback) {
    Tornado({0, 0, 0});
    SceneObject& zone = Zone("zone", {0.5f, 0, 0});
    StepPhysics(2);
    auto lateJournal = std::make_shared<Journal>();
    zone.AddComponent<TriggerLog>(lateJournal);
    StepPhysics();
    runtime.DestroyImmediate(*zone.GetComponent<TriggerLog>());
    StepPhysics();
    EXPECT_EQ(*journal, (Journal{"1:Enter:tornado", "2:Stay:tornado", "3:Stay:tornado"}));
    EXPECT_EQ(*lateJournal, (Journal{"3:Stay:tornado", "4:Stay:tornado"}));
}
