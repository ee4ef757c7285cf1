/*
 * Reports a key's press from the runtime's input, but only while shortcuts are enabled.
 */
#include "platform/runtime/DebugKeys.h"

#include "platform/runtime/Runtime.h"

namespace Platform {

DebugKeys& DebugKeys::Of(Runtime& runtime) { return runtime.GetService<DebugKeys>(); }

bool DebugKeys::Pressed(Key key) const { return _enabled && _runtime.GetInput().GetKeyDown(key); }

}  // namespace Platform
