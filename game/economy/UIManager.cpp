/*
 * Turns a pickup in the world into an icon that flies across the canvas and pays the player on
 * landing. Both public moves go through Fly and differ in icon, target, duration and the credit
 * callback. The amount travels inside that callback, so nothing is added to the balance until the
 * flight completes.
 */
#include "game/economy/UIManager.h"

#include <functional>

#include "game/player/PlayerController.h"
#include "platform/content/Instantiate.h"
#include "platform/content/Template.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenEngine.h"

namespace {

// The shrink lasts longer than either flight, so an icon lands before it reaches the end scale and
// its scale tween is still running then.
constexpr float iconEndScale = 0.1f;
constexpr float iconScaleDuration = 2.0f;
constexpr float moneyFlightDuration = 0.5f;
constexpr float diamondFlightDuration = 1.0f;

// An icon of `iconTemplate` from where `spawnPos` is on the screen to
// `target`; `credit` runs once, on arrival.
void Fly(Platform::Transform& canvas, const Platform::Template& iconTemplate, const Platform::Camera& camera,
         const Platform::Transform& spawnPos, const Platform::Transform& target, float duration,
         std::function<void()> credit) {
    Platform::SceneObject& icon = Platform::Instantiate(iconTemplate, canvas);
    Platform::Transform& transform = icon.GetTransform();
    // The world position is projected once, at the start. The target is read once too, so a
    // counter that moves during the flight is not followed.
    transform.SetPosition(camera.WorldToScreenPoint(spawnPos.Position()));
    Platform::ScaleTo(transform, iconEndScale, iconScaleDuration);
    const Platform::Handle<Platform::SceneObject> flying(icon);
    Platform::MoveTo(transform, target.Position(), duration).OnComplete([flying, credit = std::move(credit)] {
        // The scale tween is cut off where it stands.
        if (flying) Platform::KillTweens(flying->GetTransform());
        // Outside the handle tests, so the amount is still paid if the icon itself is already
        // gone.
        credit();
        if (flying) flying->GetRuntime().Destroy(*flying);
    });
}

}  // namespace

void UIManager::Awake() { instance = this; }

void UIManager::Start() { _mainCam = Platform::Camera::Main(); }

// The camera is looked up again while the handle is empty. The dereference needs a main camera to
// exist by then.
Platform::Camera& UIManager::MainCamera() {
    // A pickup before the first frame finds the camera itself.
    if (!_mainCam) _mainCam = Platform::Camera::Main();
    return *_mainCam;
}

void UIManager::MoveWorldToUIMoney(Platform::Transform& spawnPos, std::uint64_t moneyRefValue) {
    // The amount is captured by value and the player is looked up on arrival, not at the pickup.
    Fly(GetTransform(), *currentMoney, MainCamera(), spawnPos, *targetMoneyPos, moneyFlightDuration, [moneyRefValue] {
        if (PlayerController::instance) PlayerController::instance->AddMoney(moneyRefValue);
    });
}

void UIManager::MoveWorldToUIDiamonds(Platform::Transform& spawnPos, std::uint64_t moneyRefValue) {
    Fly(GetTransform(), *currentDiamond, MainCamera(), spawnPos, *targetDiamondPos, diamondFlightDuration,
        [moneyRefValue] {
            if (PlayerController::instance) PlayerController::instance->AddDiamond(moneyRefValue);
        });
}
