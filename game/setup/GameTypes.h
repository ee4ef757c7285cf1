#pragma once

// Registers every kind the game's level data can name, from every layer:
// what the game, its tools and the tests that load the real content call
// before they open it.
void RegisterGameTypes();
