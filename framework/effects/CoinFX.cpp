/*
 * Moves one coin through two phases and then destroys its object. Build sets the start, target,
 * velocity and scatter time, and Update counts `delay` down: while it is positive the coin
 * scatters, afterwards it flies in a straight line on `animTimer`.
 */
#include "framework/effects/CoinFX.h"

#include <algorithm>

#include "platform/runtime/RandomSource.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"

namespace Nolvo::Genericsystems {

namespace {
constexpr float gravity = 5.5f;
// The flight lasts 1 / flightRate seconds.
constexpr float flightRate = 2.0f;
constexpr float shrinkFrom = 0.85f;
constexpr float shrinkBy = 0.65f;
}  // namespace

void CoinFX::Build(const glm::vec3& pos, const glm::vec3& target, std::int32_t addAmount, bool spread,
                   bool useGravity) {
    _random.seed(Platform::RandomSeed());
    AddAmount = addAmount;
    targetPos = target;
    startpos = pos;
    const float reach = spread ? 2.0f : 1.0f;
    const float x = Platform::RandomRange(_random, -reach, reach);
    const float y = Platform::RandomRange(_random, -reach, reach);
    // Each axis gets a speed between about -2 and 2, or -4 and 4 with `spread`.
    Vel = glm::vec2(x, y) * 2.0f;
    GetTransform().SetPosition(pos);
    delay = Platform::RandomRange(_random, 0.25f, 0.75f);
    // With no delay the first Update already starts the flight, so the random velocity and
    // `spread` have no effect.
    if (!useGravity) {
        delay = 0.0f;
        Vel = glm::vec2(0.0f);
    }
}

void CoinFX::Update() {
    const float frameTime = GetSceneObject().GetRuntime().GetTime().DeltaTime();
    Platform::Transform& transform = GetTransform();
    delay -= frameTime;
    if (delay > 0.0f) {
        // A displacement per frame, as the burst was tuned.
        Vel.y -= gravity * frameTime;
        transform.SetPosition(transform.Position() + glm::vec3(Vel.x, Vel.y, 0.0f));
        return;
    }
    // The flight starts where the scatter ended, not where Build put the coin. It is taken once,
    // since the interpolation below needs a fixed start.
    if (!startPosSet) {
        startpos = transform.Position();
        startPosSet = true;
    }
    animTimer += flightRate * frameTime;
    transform.SetPosition(startpos + (targetPos - startpos) * std::clamp(animTimer, 0.0f, 1.0f));
    // The scale falls from 1 to 0.35 over the last 15 percent of the flight: at 0.925 the inner
    // fraction is 0.5 and the scale 0.675.
    if (animTimer > shrinkFrom)
        transform.SetLocalScale(
            glm::vec3(1.0f - shrinkBy * std::clamp((animTimer - shrinkFrom) / (1.0f - shrinkFrom), 0.0f, 1.0f)));
    if (animTimer > 1.0f) GetSceneObject().GetRuntime().Destroy(GetSceneObject());
}

}  // namespace Nolvo::Genericsystems
