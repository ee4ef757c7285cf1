/*
 * Shared base for the physics tests: it owns a runtime, gets the physics world from it and offers
 * short helpers to build a scene. A test makes an object, adds volumes and a body to it, then
 * calls StepPhysics to let time pass. The helpers return references, so a test can adjust a
 * component further before the first step.
 */
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/runtime/Runtime.h"

// A runtime with its physics world, stepped one physics step per frame.
class PhysicsTest : public ::testing::Test {
protected:
    static constexpr float step = 0.02f;

    // Steps of 0.02 s make 50 a second, so StepPhysics(150) is three seconds.
    void StepPhysics(int steps = 1) {
        for (int i = 0; i < steps; ++i) runtime.Step(step);
    }

    Platform::SceneObject& Object(std::string name, const glm::vec3& position, Platform::Transform* parent = nullptr) {
        Platform::SceneObject& object = runtime.CreateObject(std::move(name), parent);
        object.GetTransform().SetPosition(position);
        return object;
    }

    // Size is the full edge length: a default box rests on the ground with its centre at 0.5.
    Platform::BoxCollider& Box(Platform::SceneObject& object, const glm::vec3& size = glm::vec3(1.0f),
                               bool trigger = false) {
        auto& box = object.AddComponent<Platform::BoxCollider>();
        box.SetSize(size);
        box.SetIsTrigger(trigger);
        return box;
    }

    Platform::SphereCollider& Sphere(Platform::SceneObject& object, float radius, bool trigger = false) {
        auto& sphere = object.AddComponent<Platform::SphereCollider>();
        sphere.SetRadius(radius);
        sphere.SetIsTrigger(trigger);
        return sphere;
    }

    Platform::RigidBody& Body(Platform::SceneObject& object, bool kinematic = false) {
        auto& body = object.AddComponent<Platform::RigidBody>();
        body.SetIsKinematic(kinematic);
        return body;
    }

    Platform::Runtime runtime;
    // Declared after the runtime because it is initialised from it.
    Platform::PhysicsWorld& physics = Platform::PhysicsWorld::Of(runtime);
};
