#pragma once

#include <string>

#include <glm/glm.hpp>

#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/Transform.h"

namespace Platform {
class Image;
}

class AdPickupWorld;
class RewardAdsButton;

// The panel on the game screen that offers the reward of the world ad
// pickup the tornado stands in: its picture and a reward button. It slides
// in when the tornado enters a pickup and is gone at once when it leaves.
//
// Its object must start active, so that it registers itself and closes.
class UI_WorldAdvertisement : public Platform::Behaviour {
public:
    // The live panel; set when created.
    static inline Platform::Handle<UI_WorldAdvertisement> instance;

    // The sliding part of the panel.
    Platform::Handle<Platform::Transform> adPanel;
    // Shows the reward's picture.
    Platform::Handle<Platform::Image> adPanelImage;
    Platform::Handle<RewardAdsButton> mybutton;
    // The sprite of each reward kind.
    std::string starImage;
    std::string speedImage;
    std::string sizeImage;
    std::string capacityImage;
    std::string moneyImage;
    std::string customImage;
    // Where adPanel rests while the panel is closed: its place at creation.
    glm::vec3 startPosAdPanel{0.0f};
    // The pickup whose offer is shown, if any.
    Platform::Handle<AdPickupWorld> selectedReward;

    void OpenWorldAdUI(AdPickupWorld& worldReward);
    void CloseWorldAdUI();
    // Hides the pickup on offer and closes the panel; for a control of the
    // panel to bind in the level data.
    void RemoveWorldPickup();

    void Awake() override;

private:
    void SetPanelData(AdPickupWorld& worldReward);
};
