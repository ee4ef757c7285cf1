#pragma once

// Registers the collection kinds with the content layer, with the checks of
// the level data they need. Safe to call any number of times.
void RegisterCollectionTypes();
