#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/Transform.h"
#include "platform/tween/Animator.h"

using namespace Platform;

// A trigger plays its clip from the pose the object has; another trigger
// cuts the running clip short where it stands; a trigger no clip answers
// to leaves the object alone.
TEST(Animator, TriggersPlayTheirClipsFromTheCurrentPose) {
    Runtime runtime;
    SceneObject& hand = runtime.CreateObject("hand");
    Animator& animator = hand.AddComponent<Animator>();
    animator.clips = {
        {"HStart", glm::vec3(0.5f), glm::vec3(0, 0, -20), 0.2f, Ease::Linear},
        {"HEnd", glm::vec3(1.0f), glm::vec3(0.0f), 0.2f, Ease::Linear},
    };
    Transform& transform = hand.GetTransform();
    const auto step = [&](int frames) {
        for (int i = 0; i < frames; ++i) runtime.Step(0.05f);
    };

    animator.SetTrigger("HStart");
    EXPECT_EQ(animator.LastTrigger(), "HStart");
    step(2);  // half way
    EXPECT_NEAR(transform.LocalScale().x, 0.75f, 1e-4f);
    animator.SetTrigger("HEnd");
    step(2);  // half way back from 0.75
    EXPECT_NEAR(transform.LocalScale().x, 0.875f, 1e-4f);
    step(4);
    EXPECT_NEAR(transform.LocalScale().x, 1.0f, 1e-5f);
    EXPECT_NEAR(std::abs(glm::dot(transform.LocalRotation(), glm::quat(1, 0, 0, 0))), 1.0f, 1e-5f);

    animator.SetTrigger("HStart");
    step(6);
    EXPECT_NEAR(transform.LocalScale().y, 0.5f, 1e-5f);
    EXPECT_NEAR(glm::degrees(glm::eulerAngles(transform.LocalRotation()).z), -20.0f, 1e-3f);
    animator.SetTrigger("Wave");
    EXPECT_EQ(animator.LastTrigger(), "Wave");
    step(6);
    EXPECT_NEAR(transform.LocalScale().y, 0.5f, 1e-5f);
}
