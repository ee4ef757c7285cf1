#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/Routine.h"
#include "platform/runtime/Transform.h"

// Moves one object of the level back and forth between two markers for
// ever: a rest at A, the travel to B, a rest at B, the travel back. The last
// moments of each rest can shake the object as a warning that it is about
// to move. The markers' poses are read once, before the first frame.
class ObstacleMover : public Platform::Behaviour {
public:
    // ---- level data, in order ----------------------------------------------
    Platform::Handle<Platform::Transform> MovingObstacle;
    Platform::Handle<Platform::Transform> PointA;
    Platform::Handle<Platform::Transform> PointB;
    // Seconds before the first cycle begins.
    float STARTDELAY = 1.0f;
    // Seconds of each travel, A to B and B to A.
    float MotionTime = 1.0f;
    // Whether travels and shakes also turn the object.
    bool EffectRotation = true;
    // Whether the object shakes at the end of each rest.
    bool ShakeBeforeMove = true;
    float ShakeTime = 0.25f;
    // Greatest displacement of a shake, world units.
    float ShakeAmount = 0.1f;
    // Fraction of the way to the other marker's rotation a shake turns.
    float ShakeRot_Amount = 0.01f;
    float Point_A_StayDelay = 3.0f;
    float Point_B_StayDelay = 3.0f;

    // ---- run time: the markers' world poses, taken before the first frame
    glm::vec3 Point_A_Pos{0.0f};
    glm::vec3 Point_B_Pos{0.0f};
    glm::quat Point_A_Rot{1.0f, 0.0f, 0.0f, 0.0f};
    glm::quat Point_B_Rot{1.0f, 0.0f, 0.0f, 0.0f};

    void Start() override;
    // Starts a cycle; called by name STARTDELAY seconds after the start.
    void MoveAnim();

private:
    Platform::Routine Cycle();
    bool _ready = false;
};
