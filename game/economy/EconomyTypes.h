#pragma once

// Registers the economy kinds (drop zone, currency flight, progress bar)
// with the content layer, with the checks of the level data they need.
// Safe to call any number of times.
void RegisterEconomyTypes();
