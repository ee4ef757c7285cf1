#pragma once

#include <cstdint>

#include "game/collection/CounterFlights.h"
#include "platform/runtime/Behaviour.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/Transform.h"

namespace Platform {
class Camera;
class Template;
}  // namespace Platform

// The only way collected piles and diamonds are credited: an icon appears
// on the screen where the object was picked up, flies to its counter, and
// the amount is added when it arrives.
class UIManager : public Platform::Behaviour, public CounterFlights {
public:
    static inline Platform::Handle<UIManager> instance;

    // The counters' icons: where the flights end.
    Platform::Handle<Platform::Transform> targetMoneyPos;
    Platform::Handle<Platform::Transform> targetDiamondPos;
    // The flying icons to clone.
    Platform::Handle<Platform::Template> currentMoney;
    Platform::Handle<Platform::Template> currentDiamond;
    Platform::Handle<Platform::Camera> _mainCam;

    void MoveWorldToUIMoney(Platform::Transform& spawnPos, std::uint64_t moneyRefValue) override;
    void MoveWorldToUIDiamonds(Platform::Transform& spawnPos, std::uint64_t moneyRefValue) override;

    void Awake() override;
    void Start() override;

private:
    Platform::Camera& MainCamera();
};
