// The SDK starts itself: these registrations put its hooks in the platform's
// start-up list as soon as the program is loaded. The library is linked
// whole (see CMakeLists.txt) so that nothing has to name this file.
#include "platform/services/StartupHooks.h"
#include "publisher_sdk/SkipOffsetWorkaround.h"
#include "publisher_sdk/Vimsy.h"

namespace Quillon {
namespace {

using Platform::Services::StartupHooks;
using Platform::Services::StartupPhase;

// Settings and logger first, then the fix, whose line goes through the new logger.
const StartupHooks::Registration settingsAndLogger{
    StartupPhase::BeforeFirstSceneLoad, 0, "Quillon::Vimsy::AfterAssembliesLoaded", &Vimsy::AfterAssembliesLoaded};
const StartupHooks::Registration skipOffset{StartupPhase::BeforeFirstSceneLoad, 1,
                                            "Quillon::SkipOffsetWorkaround::SetOffset",
                                            &SkipOffsetWorkaround::SetOffset};
const StartupHooks::Registration mediationStart{StartupPhase::AfterFirstSceneLoad, 0, "Quillon::Vimsy::AfterSceneLoad",
                                                &Vimsy::AfterSceneLoad};

}  // namespace
}  // namespace Quillon
