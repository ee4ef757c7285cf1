/*
 * Introduces the economy's components to the content layer. The interface types go in first, then
 * the progress bar with its field and method, then the shop and selling types through their own
 * functions.
 */
#include "game/economy/EconomyTypes.h"

#include "game/economy/ProgressBarController.h"
#include "game/economy/detail/SellingTypes.h"
#include "game/economy/detail/UpgradeShopTypes.h"
#include "platform/content/FieldChecks.h"
#include "platform/content/ReadContext.h"
#include "platform/content/TypeBuilder.h"
#include "platform/content/TypeRegistry.h"
#include "platform/runtime/Reach.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiTypes.h"

namespace {}  // namespace

void RegisterEconomyTypes() {
    Platform::RegisterUiTypes();
    // The lambda reads the handle on each call, so it holds no pointer to a bar that may be
    // replaced.
    Platform::Reach<ProgressDisplay>::From([]() -> ProgressDisplay* { return ProgressBarController::instance.Get(); });
    Platform::TypeRegistry& registry = Platform::TypeRegistry::Instance();
    registry.RegisterComponent<ProgressBarController>(
        "ProgressBarController", [](Platform::TypeBuilder<ProgressBarController>& type) {
            using P = ProgressBarController;
            type.Field("progressBarImage", &P::progressBarImage, Platform::FieldAttribute::Required())
                .Method("ResetProgressBar", &P::ResetProgressBar);
        });
    RegisterUpgradeShopTypes();
    RegisterSellingTypes();
}
