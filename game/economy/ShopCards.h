#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "platform/runtime/Behaviour.h"

// One theme's card in the shop: it sits in the strip until it is chosen,
// then moves into the preview slot.
class ShopCards : public Platform::Behaviour {
public:
    // The theme's index in the level manager's list, and the card's index
    // in the shop's cardsList.
    std::int32_t themeID = 0;
    // Its local position in the strip.
    glm::vec3 startPos{0.0f};

    // Remembers where the card stands in the strip.
    void Init();
    // Back to its place in the strip over 0.1 s.
    void GoBackToStartPos();
    // Bound to the card's press.
    void ImPressedOnUI();
};
