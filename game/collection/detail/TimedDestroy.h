#pragma once

#include "platform/runtime/SceneObject.h"

// Destroys `object` after `seconds` of frame time, unless it has gone by
// then. Belongs to no behaviour, so it happens even if the caller goes first.
void DestroyAfter(Platform::SceneObject& object, double seconds);
