#pragma once

// Registers the level, sub-level, theme and input-helper kinds with the
// content layer (the framework's kinds first). Safe to call any number of
// times.
void RegisterLevelTypes();
