/*
 * Turns clicks into score, optional money and finally a win, polling the keys and the pointer in
 * Update until the win switches the component off.
 */
#include "game/level/CounterLevel.h"

#include "framework/core/GameManager.h"
#include "framework/core/MoneyArithmetic.h"
#include "framework/core/WrappingAdd.h"
#include "framework/cref/CrefEvent.h"
#include "framework/cref/CrefINT.h"
#include "framework/cref/CrefULONG.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Runtime.h"

namespace Nolvo::Example {

namespace {
constexpr std::int32_t scorePerClick = 300;
}

void CounterLevel::Update() {
    const Platform::Input& input = GetSceneObject().GetRuntime().GetInput();
    if (input.GetKeyDown(Platform::Key::S))
        if (Platform::Camera* camera = Core::GameManager::Cam.Get()) {
            Platform::Transform& transform = camera->GetTransform();
            // Follows the camera's own view direction, so it backs off correctly however it is
            // turned.
            transform.SetPosition(transform.Position() - transform.Forward());
        }
    if (input.GetPointerDown()) {
        counter = Core::WrappingAdd(counter, 1);
        playerInlevelScore->SetValue(Core::WrappingAdd(playerInlevelScore->Value(), scorePerClick));
        if (input.GetKey(Platform::Key::LeftShift))
            playerMoney->SetValue(Core::SaturatingAdd(playerMoney->Value(), 100));
        else if (input.GetKey(Platform::Key::LeftControl))
            playerMoney->SetValue(Core::SaturatingAdd(playerMoney->Value(), 999));
        else if (input.GetKey(Platform::Key::LeftAlt))
            playerMoney->SetValue(Core::SaturatingAdd(playerMoney->Value(), 10000));
        // From the default of 0 the fifth click matches; counter is also a data field, so a start
        // of 2 leaves three clicks.
        if (counter == clicksToWin) {
            WinGameEvent->InvokeEvent();
            // Keeps later clicks from scoring or winning again. The rest of this Update still
            // runs, so R pressed in the same frame counts.
            SetEnabled(false);
        }
    }
    if (input.GetKeyDown(Platform::Key::R)) revealLeadderBoard->InvokeEvent();
}

}  // namespace Nolvo::Example
