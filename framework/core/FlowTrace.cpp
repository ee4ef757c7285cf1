/*
 * Hands progress lines to a sink when one is set, scene loads among them.
 */
#include "framework/core/FlowTrace.h"

#include "platform/runtime/Runtime.h"

namespace Nolvo::Core {

FlowTrace::FlowTrace(Platform::Runtime& runtime) {
    // The callback holds this, so the trace must outlive the runtime's scene loads.
    runtime.OnSceneLoaded([this](Platform::Scene& scene) {
        if (Enabled())
            Write("scene loaded: \"" + scene.Name() + "\" (build position " + std::to_string(scene.BuildIndex()) + ")");
    });
}

FlowTrace& FlowTrace::Current() { return Platform::Runtime::Current().GetService<FlowTrace>(); }

void FlowTrace::Write(std::string_view line) const {
    if (_sink) _sink(line);
}

}  // namespace Nolvo::Core
