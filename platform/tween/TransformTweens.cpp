/*
 * Makes the tweens that move, jump, scale and turn a transform. Each maker builds a driver with
 * the end value and hands it to the local Start, which registers it with the current engine under
 * the same transform. The driver reads its start value in Begin, not in its constructor, so a
 * delay or an earlier tween can still change the pose first. Apply then writes a value worked out
 * from the start, the end and the progress, without adding to the last frame's result, and Finish
 * writes the stored end itself, so no rounding is left over.
 */
#include "platform/tween/TransformTweens.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/tween/TweenDriver.h"
#include "platform/tween/TweenEngine.h"

namespace Platform {

namespace {
// Blends written so that progress 1 gives exactly the end.
glm::vec3 Blend(const glm::vec3& from, const glm::vec3& to, float progress) {
    return from * (1.0f - progress) + to * progress;
}
// At progress 1 the first term is 0 and the second is the end itself; the shorter form, from + (to
// - from) * progress, can miss it by rounding.
float Blend(float from, float to, float progress) { return from * (1.0f - progress) + to * progress; }

// The transforms these drive are their tweens' targets: the engine advances
// a tween only while its target lives, so the references never dangle.
class PositionDriver final : public TweenDriver {
public:
    // The space chosen here governs both the read in Begin and the writes in Set; mixing them
    // would blend between coordinates of different frames of reference.
    PositionDriver(Transform& transform, Space space, const glm::vec3& end)
        : _transform(transform), _space(space), _end(end) {}
    void Begin() override { _start = _space == Space::World ? _transform.Position() : _transform.LocalPosition(); }
    void Apply(float progress) override { Set(Blend(_start, _end, progress)); }
    void Finish() override { Set(_end); }

private:
    void Set(const glm::vec3& position) {
        if (_space == Space::World)
            _transform.SetPosition(position);
        else
            _transform.SetLocalPosition(position);
    }
    Transform& _transform;
    Space _space;
    glm::vec3 _start{0.0f};
    glm::vec3 _end;
};

class HeightDriver final : public TweenDriver {
public:
    HeightDriver(Transform& transform, float end) : _transform(transform), _end(end) {}
    void Begin() override { _start = _transform.Position().y; }
    void Apply(float progress) override { Set(Blend(_start, _end, progress)); }
    void Finish() override { Set(_end); }

private:
    // Reads the position afresh on each write and replaces only y. Keeping x and z from Begin
    // would undo whatever another tween or the game did to them since.
    void Set(float y) {
        glm::vec3 position = _transform.Position();
        position.y = y;
        _transform.SetPosition(position);
    }
    Transform& _transform;
    float _start = 0.0f;
    float _end;
};

class JumpDriver final : public TweenDriver {
public:
    // At least one hop, since with 0 the hop count in HopHeight would stay 0 and the arc would
    // vanish.
    JumpDriver(Transform& transform, Space space, const glm::vec3& end, float power, int hops)
        : _transform(transform), _space(space), _end(end), _power(power), _hops(std::max(hops, 1)) {}
    void Begin() override { _start = _space == Space::World ? _transform.Position() : _transform.LocalPosition(); }
    void Apply(float progress) override {
        glm::vec3 position = Blend(_start, _end, progress);
        // The lift is added to y of the chosen space, so a local jump rises along the parent's y
        // axis and not always along the world's.
        position.y += _power * HopHeight(progress);
        Set(position);
    }
    void Finish() override { Set(_end); }

private:
    // 0 at the ends of every hop, 1 at its middle.
    float HopHeight(float progress) const {
        // With 2 hops, progress 0.125 gives hop 0.25 and height 4 * 0.25 * 0.75 = 0.75; progress
        // 0.25 gives the top, 1; progress 0.5 lands between the hops at 0. The clamp matters for
        // easings that overshoot: at 1.1 the position still runs past the end, but no extra hop
        // begins.
        const float hop = std::clamp(progress, 0.0f, 1.0f) * static_cast<float>(_hops);
        const float within = hop - std::floor(hop);
        return 4.0f * within * (1.0f - within);
    }
    void Set(const glm::vec3& position) {
        if (_space == Space::World)
            _transform.SetPosition(position);
        else
            _transform.SetLocalPosition(position);
    }
    Transform& _transform;
    Space _space;
    glm::vec3 _start{0.0f};
    glm::vec3 _end;
    float _power;
    int _hops;
};

class ScaleDriver final : public TweenDriver {
public:
    ScaleDriver(Transform& transform, const glm::vec3& end) : _transform(transform), _end(end) {}
    void Begin() override { _start = _transform.LocalScale(); }
    void Apply(float progress) override { _transform.SetLocalScale(Blend(_start, _end, progress)); }
    void Finish() override { _transform.SetLocalScale(_end); }

private:
    Transform& _transform;
    glm::vec3 _start{1.0f};
    glm::vec3 _end;
};

class RotationDriver final : public TweenDriver {
public:
    // A quaternion cannot tell a full turn from none, so this form always takes the shortest way,
    // and _endEuler is never read.
    RotationDriver(Transform& transform, Space space, const glm::quat& end)
        : _transform(transform), _space(space), _mode(RotateMode::Shortest), _end(end) {}
    // Keeps the end in both forms: the angles for blending in EulerAngles mode, the quaternion for
    // Finish and for the shortest turn.
    RotationDriver(Transform& transform, Space space, const glm::vec3& endEuler, RotateMode mode)
        : _transform(transform), _space(space), _mode(mode), _end(EulerToQuaternion(endEuler)), _endEuler(endEuler) {}

    // Prepares both modes: _startEuler serves EulerAngles, the angle and axis serve Shortest. The
    // turn is measured in the start's own axes, which is why Apply multiplies it on the right of
    // _start.
    void Begin() override {
        const glm::quat start = _space == Space::World ? _transform.Rotation() : _transform.LocalRotation();
        _start = start;
        _startEuler = QuaternionToEuler(start);
        // The turn from start to end about one axis; q and -q are the same
        // rotation, and the one with w >= 0 is the shorter way.
        glm::quat turn = glm::inverse(start) * _end;
        // w is the cosine of half the angle. A turn of 270 degrees has w of about -0.707; negated,
        // it gives a half angle of 45 degrees, so 90 degrees the other way round.
        if (turn.w < 0.0f) turn = -turn;
        // Rounding can push w just above 1, where acos would return NaN and spoil every later
        // rotation.
        const float half = std::acos(std::clamp(turn.w, -1.0f, 1.0f));
        const float sinHalf = std::sin(half);
        _angle = 2.0f * half;
        // With start and end almost equal, the division would blow up. Any unit axis does then, as
        // the angle is about 0.
        _axis = sinHalf > 1e-6f ? glm::vec3(turn.x, turn.y, turn.z) / sinHalf : glm::vec3(0.0f, 1.0f, 0.0f);
    }
    // For a turn of 90 degrees, progress 1.1 gives 99. In EulerAngles mode, going from 0 to 360
    // passes 180 halfway, where Shortest would not move at all.
    void Apply(float progress) override {
        // Not a slerp: an easing that overshoots (back, elastic) must carry
        // the turn on past the end and back.
        if (_mode == RotateMode::EulerAngles)
            Set(EulerToQuaternion(Blend(_startEuler, _endEuler, progress)));
        else
            Set(glm::normalize(_start * glm::angleAxis(_angle * progress, _axis)));
    }
    void Finish() override { Set(_end); }

private:
    void Set(const glm::quat& rotation) {
        if (_space == Space::World)
            _transform.SetRotation(rotation);
        else
            _transform.SetLocalRotation(rotation);
    }
    Transform& _transform;
    Space _space;
    RotateMode _mode;
    glm::quat _start{1.0f, 0.0f, 0.0f, 0.0f};
    glm::quat _end;
    glm::vec3 _startEuler{0.0f};
    glm::vec3 _endEuler{0.0f};
    float _angle = 0.0f;
    glm::vec3 _axis{0.0f, 1.0f, 0.0f};
};

// Uses one transform both as the tween's target and in the driver. The makers must pass the same
// one to each, because the target's lifetime is what guards the driver's reference.
Tween Start(Transform& transform, std::unique_ptr<TweenDriver> driver, float duration) {
    return TweenEngine::Current().Start(transform, std::move(driver), duration);
}
}  // namespace

Tween MoveTo(Transform& transform, const glm::vec3& position, float duration) {
    return Start(transform, std::make_unique<PositionDriver>(transform, Space::World, position), duration);
}

Tween MoveYTo(Transform& transform, float y, float duration) {
    return Start(transform, std::make_unique<HeightDriver>(transform, y), duration);
}

Tween LocalMoveTo(Transform& transform, const glm::vec3& position, float duration) {
    return Start(transform, std::make_unique<PositionDriver>(transform, Space::Self, position), duration);
}

Tween JumpTo(Transform& transform, const glm::vec3& position, float jumpPower, int hops, float duration) {
    return Start(transform, std::make_unique<JumpDriver>(transform, Space::World, position, jumpPower, hops), duration);
}

Tween LocalJumpTo(Transform& transform, const glm::vec3& position, float jumpPower, int hops, float duration) {
    return Start(transform, std::make_unique<JumpDriver>(transform, Space::Self, position, jumpPower, hops), duration);
}

Tween ScaleTo(Transform& transform, const glm::vec3& localScale, float duration) {
    return Start(transform, std::make_unique<ScaleDriver>(transform, localScale), duration);
}

Tween ScaleTo(Transform& transform, float localScale, float duration) {
    // The explicit vector picks the other overload; passing the float on would call this function
    // again without end.
    return ScaleTo(transform, glm::vec3(localScale), duration);
}

Tween RotateTo(Transform& transform, const glm::vec3& eulerDegrees, float duration, RotateMode mode) {
    return Start(transform, std::make_unique<RotationDriver>(transform, Space::World, eulerDegrees, mode), duration);
}

Tween RotateTo(Transform& transform, const glm::quat& rotation, float duration) {
    return Start(transform, std::make_unique<RotationDriver>(transform, Space::World, rotation), duration);
}

Tween LocalRotateTo(Transform& transform, const glm::vec3& eulerDegrees, float duration, RotateMode mode) {
    return Start(transform, std::make_unique<RotationDriver>(transform, Space::Self, eulerDegrees, mode), duration);
}

Tween LocalRotateTo(Transform& transform, const glm::quat& rotation, float duration) {
    return Start(transform, std::make_unique<RotationDriver>(transform, Space::Self, rotation), duration);
}

}  // namespace Platform
