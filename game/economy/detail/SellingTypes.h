#pragma once

// Registers the kinds that turn props into money (the drop zone, its money
// grid and the currency flight of the interface) with the checks of the
// level data they need. Safe to call any number of times.
void RegisterSellingTypes();
