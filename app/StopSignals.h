#pragma once

namespace Brezzo {

// SIGINT and SIGTERM end the game within a second, whatever it is doing.
// The frame loops look at StopRequested() every frame and end the run in
// order (every save is written as it happens, so nothing is pending); a
// phase that does not look (start-up, a scene load, a file system that
// hangs) is ended by the signal itself 0.8 s later, as a second signal
// ends it at once. Installed once, first thing in main.
void InstallStopSignals();

bool StopRequested();

}  // namespace Brezzo
