/*
 * Forwards to the owner, so a component must be attached before either call.
 */
#include "platform/runtime/Component.h"

#include "platform/runtime/SceneObject.h"

namespace Platform {

Transform& Component::GetTransform() const { return _owner->GetTransform(); }

const std::string& Component::Name() const { return _owner->Name(); }

}  // namespace Platform
