#pragma once

// Registers the tornado's kinds with the content layer, with the checks of
// the references they need. Safe to call any number of times.
void RegisterPlayerTypes();
