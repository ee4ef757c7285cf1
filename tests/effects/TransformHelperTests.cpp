#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "framework/core/GameManager.h"
#include "framework/effects/EffectsTypes.h"
#include "framework/effects/SideMover.h"
#include "framework/effects/UIImageRotator.h"
#include "framework/effects/UILookFixer.h"
#include "framework/genericsystems/Extends.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Input.h"
#include "platform/runtime/RandomSource.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/Transform.h"

using Nolvo::Genericsystems::Extends;
using Nolvo::Genericsystems::Control::SideMover;

namespace {

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float within = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, within);
    EXPECT_NEAR(actual.y, expected.y, within);
    EXPECT_NEAR(actual.z, expected.z, within);
}

}  // namespace

// ---- Extends -------------------------------------------------------------------

// Each operation touches one coordinate of the world or the local position;
// under a moved and scaled parent the two differ.
TEST(Extends, CoordinateOperationsChangeOneCoordinateOfTheWorldOrLocalPosition) {
    Platform::Runtime runtime;
    Platform::SceneObject& parent = runtime.CreateObject("parent");
    parent.GetTransform().SetPosition({100, 200, 300});
    parent.GetTransform().SetLocalScale(glm::vec3(2.0f));
    Platform::SceneObject& child = runtime.CreateObject("child", &parent.GetTransform());
    Platform::Transform& t = child.GetTransform();
    using Op = void (*)(Platform::Transform&, float);
    struct Case {
        const char* name;
        Op op;
        bool local;
        glm::vec3 expected;  // from (1, 2, 3), amount 5
    };
    const Case cases[] = {
        {"SetX", &Extends::SetX, false, {5, 2, 3}},          {"SetY", &Extends::SetY, false, {1, 5, 3}},
        {"SetZ", &Extends::SetZ, false, {1, 2, 5}},          {"AddX", &Extends::AddX, false, {6, 2, 3}},
        {"AddY", &Extends::AddY, false, {1, 7, 3}},          {"AddZ", &Extends::AddZ, false, {1, 2, 8}},
        {"SetLocalX", &Extends::SetLocalX, true, {5, 2, 3}}, {"SetLocalY", &Extends::SetLocalY, true, {1, 5, 3}},
        {"SetLocalZ", &Extends::SetLocalZ, true, {1, 2, 5}}, {"AddLocalX", &Extends::AddLocalX, true, {6, 2, 3}},
        {"AddLocalY", &Extends::AddLocalY, true, {1, 7, 3}}, {"AddLocalZ", &Extends::AddLocalZ, true, {1, 2, 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.local) {
            t.SetLocalPosition({1, 2, 3});
            c.op(t, 5.0f);
            ExpectNear(t.LocalPosition(), c.expected);
        } else {
            t.SetPosition({1, 2, 3});
            c.op(t, 5.0f);
            ExpectNear(t.Position(), c.expected, 1e-4f);
        }
    }
}

TEST(Extends, VectorOperationsReturnACopyWithOneCoordinateReplacedOrMoved) {
    const glm::vec3 v{1, 2, 3};
    EXPECT_EQ(Extends::SetX(v, 5), glm::vec3(5, 2, 3));
    EXPECT_EQ(Extends::SetY(v, 5), glm::vec3(1, 5, 3));
    EXPECT_EQ(Extends::SetZ(v, 5), glm::vec3(1, 2, 5));
    EXPECT_EQ(Extends::AddX(v, -5), glm::vec3(-4, 2, 3));
    EXPECT_EQ(Extends::AddY(v, -5), glm::vec3(1, -3, 3));
    EXPECT_EQ(Extends::AddZ(v, -5), glm::vec3(1, 2, -2));
    EXPECT_EQ(v, glm::vec3(1, 2, 3));
}

TEST(Extends, ShuffleKeepsEveryElementAndLeavesShortListsAlone) {
    std::vector<int> empty;
    Extends::Shuffle(empty);
    EXPECT_TRUE(empty.empty());
    std::vector<std::string> one{"only"};
    Extends::Shuffle(one);
    EXPECT_EQ(one, std::vector<std::string>{"only"});

    // Duplicates included: the multiset stays the same.
    std::vector<int> list{5, 1, 1, 9, 3, 3, 3, 0, -2, 7};
    std::vector<int> sorted = list;
    std::sort(sorted.begin(), sorted.end());
    bool reordered = false;
    for (int i = 0; i < 20; ++i) {
        const std::vector<int> before = list;
        Extends::Shuffle(list);
        reordered = reordered || list != before;
        std::vector<int> after = list;
        std::sort(after.begin(), after.end());
        ASSERT_EQ(after, sorted);
    }
    EXPECT_TRUE(reordered);
    // Any indexable list, a fixed-size array too.
    std::array<char, 3> letters{'a', 'b', 'c'};
    Extends::Shuffle(letters);
    std::sort(letters.begin(), letters.end());
    EXPECT_EQ(letters, (std::array<char, 3>{'a', 'b', 'c'}));
}

// Two elements swap or stay, each with probability one half; every order of
// three comes up about equally often.
TEST(Extends, ShuffleIsUniform) {
    Platform::Runtime runtime;
    Platform::RandomSource::Of(runtime).Seed(1234);
    int swapped = 0;
    std::map<std::vector<int>, int> orders;
    constexpr int draws = 6000;
    for (int i = 0; i < draws; ++i) {
        std::vector<int> two{1, 2};
        Extends::Shuffle(two);
        if (two[0] == 2) ++swapped;
        std::vector<int> three{1, 2, 3};
        Extends::Shuffle(three);
        ++orders[three];
    }
    EXPECT_NEAR(swapped, draws / 2, draws / 20);
    ASSERT_EQ(orders.size(), 6u);
    for (const auto& [order, count] : orders) EXPECT_NEAR(count, draws / 6, draws / 30);
}

// ---- SideMover -------------------------------------------------------------------

class SideMoverTest : public ::testing::Test {
protected:
    SideMoverTest() {
        Nolvo::Genericsystems::RegisterEffectsTypes();
        runtime.GetInput().SetScreenSize(width, 1920);
        Platform::SceneObject& road = runtime.CreateObject("road");
        road.GetTransform().SetPosition({50, 0, 0});
        Platform::SceneObject& car = runtime.CreateObject("car", &road.GetTransform());
        car.GetTransform().SetLocalPosition({0, 1, 4});
        model = &car.GetTransform();
        mover = &runtime.CreateObject("control").AddComponent<SideMover>();
        mover->model = *model;
        runtime.Step(frame);
    }

    void Pointer(Platform::InputEvent::Kind kind, float x) {
        runtime.GetInput().Queue({kind, Platform::Key::None, {x, 500}});
        runtime.Step(frame);
    }
    void Down(float x) { Pointer(Platform::InputEvent::Kind::PointerDown, x); }
    void Move(float x) { Pointer(Platform::InputEvent::Kind::PointerMove, x); }
    void Up(float x) { Pointer(Platform::InputEvent::Kind::PointerUp, x); }
    float X() const { return model->LocalPosition().x; }

    static constexpr float frame = 1.0f / 60.0f;
    static constexpr float width = 1080.0f;
    Platform::Runtime runtime;
    Platform::Transform* model = nullptr;
    SideMover* mover = nullptr;
};

TEST_F(SideMoverTest, AHalfScreenDragMovesTheRoadHalfWidthAndNeverBeyondTheRoad) {
    EXPECT_EQ(mover->_screenWidth, width);
    Down(300);
    EXPECT_EQ(X(), 0.0f);
    Move(300 + width / 2);  // half the screen to the right: 3 units
    EXPECT_NEAR(X(), 3.0f, 1e-5f);
    Move(300 + width);  // further still: held at the road's edge
    EXPECT_EQ(X(), 3.0f);
    Move(300 - width);  // all the way back and beyond: the other edge
    EXPECT_EQ(X(), -3.0f);
    Move(300 - width / 6);  // one unit left of where the drag began
    EXPECT_NEAR(X(), -1.0f, 1e-5f);
    // Only the local x moves.
    EXPECT_EQ(model->LocalPosition().y, 1.0f);
    EXPECT_EQ(model->LocalPosition().z, 4.0f);
    Up(300 - width / 6);
    // The next drag starts from where the model is now.
    Down(800);
    Move(800 + width / 12);
    EXPECT_NEAR(X(), -0.5f, 1e-5f);
}

TEST_F(SideMoverTest, SpeedScalesTheDragAndTheClampFollowsTheRoadWidth) {
    mover->speed = 2.0f;
    mover->_roadWidth = 1.5f;
    Down(0);
    Move(width / 4);  // 2 x (0.5) x 1.5
    EXPECT_NEAR(X(), 1.5f, 1e-5f);
    Move(width / 8);
    EXPECT_NEAR(X(), 0.75f, 1e-5f);
}

TEST_F(SideMoverTest, DisabledItIgnoresThePointerAndEnabledItContinuesWithoutAJump) {
    Down(100);
    Move(100 + width / 6);
    EXPECT_NEAR(X(), 1.0f, 1e-5f);
    mover->DisableMovement();
    EXPECT_TRUE(mover->disableMovement);
    Move(100 + width / 2);
    Up(100 + width / 2);
    Down(900);
    Move(200);
    EXPECT_NEAR(X(), 1.0f, 1e-5f);
    // Enabled mid-drag: this pointer place and the model's place are the new start.
    mover->EnableMovement();
    EXPECT_FALSE(mover->disableMovement);
    runtime.Step(frame);
    EXPECT_NEAR(X(), 1.0f, 1e-5f);
    Move(200 + width / 6);
    EXPECT_NEAR(X(), 2.0f, 1e-5f);
}

// A broken binding (model gone) or a screen of no width does nothing.
TEST_F(SideMoverTest, WithoutAModelOrAScreenWidthDraggingDoesNothing) {
    mover->_screenWidth = 0.0f;
    Down(0);
    Move(width);
    EXPECT_EQ(X(), 0.0f);
    runtime.DestroyImmediate(model->GetSceneObject());
    Move(0);
    mover->EnableMovement();
    Up(0);
}

// ---- UILookFixer and UIImageRotator -----------------------------------------------

TEST(UILookFixer, TheElementFacesAwayFromTheCameraAfterTheCameraMoves) {
    Nolvo::Genericsystems::RegisterEffectsTypes();
    Platform::Runtime runtime;
    Platform::SceneObject& cameraObject = runtime.CreateObject("camera");
    Platform::Camera& camera = cameraObject.AddComponent<Platform::Camera>();
    Nolvo::Core::GameManager::Cam = camera;
    Platform::SceneObject& label = runtime.CreateObject("label");
    label.GetTransform().SetPosition({2, 1, 0});
    auto& fixer = label.AddComponent<UILookFixer>();

    // A behaviour that moves the camera in its Update: the fixer turns after it, in the same frame.
    struct CameraMover : Platform::Behaviour {
        glm::vec3 to{0.0f};
        void Update() override { GetTransform().SetPosition(to); }
    };
    auto& move = cameraObject.AddComponent<CameraMover>();
    for (const glm::vec3 at :
         {glm::vec3(2, 1, -10), glm::vec3(12, 1, 0), glm::vec3(2, 20, 0.5f), glm::vec3(-3, -4, 5)}) {
        SCOPED_TRACE(at.x);
        move.to = at;
        runtime.Step(1.0f / 60.0f);
        const glm::vec3 away = glm::normalize(glm::vec3(2, 1, 0) - at);
        ExpectNear(fixer.look, away);
        ExpectNear(label.GetTransform().Forward(), away, 1e-4f);
    }
    // The camera on the element itself: no direction, the element keeps its turn.
    const glm::quat before = label.GetTransform().Rotation();
    move.to = {2, 1, 0};
    runtime.Step(1.0f / 60.0f);
    EXPECT_EQ(fixer.look, glm::vec3(0.0f));
    EXPECT_EQ(label.GetTransform().Rotation(), before);
    // No camera at all (a scene without the game manager): left alone.
    Nolvo::Core::GameManager::Cam = nullptr;
    runtime.Step(1.0f / 60.0f);
    EXPECT_EQ(label.GetTransform().Rotation(), before);
}

// The same turn after the same time at 30, 60 and 144 frames a second: a
// quarter turn a second by default, a full circle in 4 s.
TEST(UIImageRotator, TurnsSteadilyAboutItsOwnAxisWhateverTheFrameRate) {
    Nolvo::Genericsystems::RegisterEffectsTypes();
    for (const float rate : {30.0f, 60.0f, 144.0f}) {
        SCOPED_TRACE(rate);
        Platform::Runtime runtime;
        Platform::SceneObject& image = runtime.CreateObject("image");
        // Tilted, as a floor image lies: the turn is about its own z.
        const glm::quat tilt = glm::quat(glm::radians(glm::vec3(90, 0, 0)));
        image.GetTransform().SetRotation(tilt);
        image.AddComponent<UIImageRotator>();
        const int framesPerSecond = static_cast<int>(rate);
        for (int i = 0; i < framesPerSecond; ++i) runtime.Step(1.0f / rate);
        const glm::quat turned = glm::inverse(tilt) * image.GetTransform().Rotation();
        EXPECT_NEAR(glm::degrees(glm::angle(turned)), 90.0f, 0.05f);
        ExpectNear(glm::axis(turned), {0, 0, 1}, 1e-3f);
        for (int i = 0; i < 3 * framesPerSecond; ++i) runtime.Step(1.0f / rate);
        EXPECT_NEAR(std::abs(glm::dot(image.GetTransform().Rotation(), tilt)), 1.0f, 1e-5f);
    }
}
