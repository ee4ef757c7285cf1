#include "framework/effects/ObstacleMover.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/Logger.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"

namespace {

float Clamp01(float t) { return std::isnan(t) ? 0.0f : std::clamp(t, 0.0f, 1.0f); }

glm::vec3 Lerp(const glm::vec3& a, const glm::vec3& b, float t) { return a + (b - a) * Clamp01(t); }

// The normalised straight blend of two rotations, the short way round.
glm::quat Blend(const glm::quat& from, glm::quat to, float t) {
    t = Clamp01(t);
    if (glm::dot(from, to) < 0.0f) to = -to;
    return glm::normalize(from * (1.0f - t) + to * t);
}

// A travel of length `movetime`: t runs from 0 to 1. A travel of no length
// arrives at once.
float TravelFraction(float timer, float movetime) { return movetime > 0.0f ? timer / movetime : 1.0f; }

}  // namespace

void ObstacleMover::Start() {
    if (!PointA || !PointB || !MovingObstacle) {
        Platform::Log::Warning("ObstacleMover on \"" + GetSceneObject().Name() +
                               "\" has no moving object or marker: it stays still");
        return;
    }
    Point_A_Pos = PointA->Position();
    Point_A_Rot = PointA->Rotation();
    Point_B_Pos = PointB->Position();
    Point_B_Rot = PointB->Rotation();
    _ready = true;
    Invoke("MoveAnim", STARTDELAY);
}

void ObstacleMover::MoveAnim() {
    if (_ready) StartRoutine(Cycle());
}

Platform::Routine ObstacleMover::Cycle() {
    const Platform::Time& time = Platform::Runtime::Current().GetTime();
    const Platform::Handle<Platform::Transform> target = MovingObstacle;

    // 1. The cycle's constants.
    float timer = 0.0f;
    const float movetime = MotionTime;
    const glm::vec3 path = Point_B_Pos - Point_A_Pos;
    const glm::vec3 shakeDir = glm::length(path) < 0.00001f ? glm::vec3(0.0f) : glm::normalize(path) * ShakeAmount;
    glm::quat shakeRot = Blend(Point_A_Rot, Point_B_Rot, ShakeRot_Amount);

    // One shaking tick at a marker; a tick counts this frame's time.
    const auto shake = [&](const glm::vec3& at, const glm::quat& atRotation, float stay) {
        if (timer <= stay - ShakeTime || !target) return;
        const float s = (std::sin(100.0f * timer) + 1.0f) / 2.0f;
        target->SetPosition(Lerp(at, at + shakeDir, s));
        if (EffectRotation) target->SetRotation(Blend(atRotation, shakeRot, s));
    };
    const auto travel = [&](const glm::vec3& from, const glm::vec3& to, const glm::quat& fromRotation,
                            const glm::quat& toRotation) {
        if (!target) return;
        const float t = TravelFraction(timer, movetime);
        target->SetPosition(Lerp(from, to, t));
        if (EffectRotation) target->SetRotation(Blend(fromRotation, toRotation, t));
    };

    // 2. Rest at A. Each step begins within the frame in which the last one
    // ended and adds that frame's time again, which makes up for the end
    // tests' "more than": a rest from arrival to departure lasts its stay
    // delay to the frame. A rest without shaking is counted in the same
    // end-of-frame ticks, not waited for in seconds, so that it keeps to
    // the same frames.
    for (;;) {
        timer += time.DeltaTime();
        if (ShakeBeforeMove) shake(Point_A_Pos, Point_A_Rot, Point_A_StayDelay);
        if (timer > Point_A_StayDelay) break;
        co_await Platform::WaitForEndOfFrame();
    }
    timer = 0.0f;

    // 3. Travel A to B: the last tick stands exactly at B.
    for (;;) {
        timer += time.DeltaTime();
        travel(Point_A_Pos, Point_B_Pos, Point_A_Rot, Point_B_Rot);
        if (timer > movetime) break;
        co_await Platform::WaitForEndOfFrame();
    }
    shakeRot = Blend(Point_B_Rot, Point_A_Rot, ShakeRot_Amount);
    timer = 0.0f;

    // 4. Rest at B; the shake still leans from A towards B.
    for (;;) {
        timer += time.DeltaTime();
        if (ShakeBeforeMove) shake(Point_B_Pos, Point_B_Rot, Point_B_StayDelay);
        if (timer > Point_B_StayDelay) break;
        co_await Platform::WaitForEndOfFrame();
    }
    timer = 0.0f;

    // 5. Travel B to A, then the next cycle takes over.
    for (;;) {
        timer += time.DeltaTime();
        travel(Point_B_Pos, Point_A_Pos, Point_B_Rot, Point_A_Rot);
        if (timer > movetime) break;
        co_await Platform::WaitForEndOfFrame();
    }
    MoveAnim();
}
