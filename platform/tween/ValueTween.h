#pragma once

#include <functional>
#include <memory>
#include <utility>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/runtime/Handle.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenDriver.h"
#include "platform/tween/TweenEngine.h"

namespace Platform {

// Tweens any value that a getter reads and a setter writes, from the value it
// has when the tween begins to `end`. The layers above build their own tweens
// on it (an image's opacity, a label's colour, a camera rig's offset):
//     Tween Fade(Image& image, float alpha, float duration) {
//         return TweenValue<float>(image, [&image] { return image.Alpha(); },
//                                  [&image](float a) { image.SetAlpha(a); }, alpha, duration);
//     }
// `target` names the tween for KillTweens and ends it silently once it is
// destroyed, so the getter and setter may use what `target` owns.
template <class T>
class ValueDriver final : public TweenDriver {
public:
    ValueDriver(std::function<T()> getter, std::function<void(const T&)> setter, T end)
        : _getter(std::move(getter)), _setter(std::move(setter)), _end(end) {}

    void Begin() override { _start = _getter(); }
    // Written as a blend of both ends so that 1 gives exactly `end`.
    void Apply(float progress) override { _setter(_start * (1.0f - progress) + _end * progress); }
    void Finish() override { _setter(_end); }

private:
    std::function<T()> _getter;
    std::function<void(const T&)> _setter;
    T _start{};
    T _end;
};

template <class T>
Tween TweenValue(const EngineObject& target, std::function<T()> getter, std::function<void(const T&)> setter,
                 const T& end, float duration) {
    return TweenEngine::Current().Start(
        target, std::make_unique<ValueDriver<T>>(std::move(getter), std::move(setter), end), duration);
}

// The usual kinds; a colour is a glm::vec4 (red, green, blue, alpha).
inline Tween TweenFloat(const EngineObject& target, std::function<float()> getter,
                        std::function<void(const float&)> setter, float end, float duration) {
    return TweenValue<float>(target, std::move(getter), std::move(setter), end, duration);
}
inline Tween TweenVector(const EngineObject& target, std::function<glm::vec3()> getter,
                         std::function<void(const glm::vec3&)> setter, const glm::vec3& end, float duration) {
    return TweenValue<glm::vec3>(target, std::move(getter), std::move(setter), end, duration);
}
inline Tween TweenColor(const EngineObject& target, std::function<glm::vec4()> getter,
                        std::function<void(const glm::vec4&)> setter, const glm::vec4& end, float duration) {
    return TweenValue<glm::vec4>(target, std::move(getter), std::move(setter), end, duration);
}

}  // namespace Platform
