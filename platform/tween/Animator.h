#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/runtime/Behaviour.h"
#include "platform/tween/Ease.h"

namespace Platform {

// A small animation controller: named triggers each play one clip, a tween
// of the object's local scale and rotation. A trigger kills the clip that
// is running (without completing it) and plays its own from the pose the
// object has now; a trigger no clip answers to does nothing.
class Animator final : public Behaviour {
public:
    struct Clip {
        std::string trigger;
        glm::vec3 localScale{1.0f};
        // Local rotation, Euler degrees.
        glm::vec3 localRotation{0.0f};
        float duration = 0.15f;
        Ease ease = DefaultEase;
    };

    std::vector<Clip> clips;

    void SetTrigger(std::string_view trigger);
    // The last trigger set, whether or not a clip answered it.
    const std::string& LastTrigger() const { return _lastTrigger; }

private:
    std::string _lastTrigger;
};

}  // namespace Platform
