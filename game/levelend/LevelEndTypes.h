#pragma once

// Registers the level end's kinds with the content registry.
void RegisterLevelEndTypes();
