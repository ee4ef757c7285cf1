#pragma once

namespace Platform {

// Registers the easing names with the content registry, so behaviours can
// hold an Ease field that level data sets by name, either way: "OutBack"
// or "out-back". May run any number of times.
void RegisterTweenTypes();

}  // namespace Platform
