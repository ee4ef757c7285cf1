#include <cstdlib>
#include <exception>
#include <iostream>
#include <optional>

#include "app/GameOptions.h"
#include "app/GameRun.h"
#include "app/StopSignals.h"
#include "platform/runtime/DataFolderLock.h"

namespace {
// The exit code of a game refused because another holds its data folder.
constexpr int dataFolderInUse = 2;
}  // namespace

// The game: its command line, then the run (boot, frames, what it reached)
// and its exit code.
int main(int argc, char** argv) {
    Brezzo::InstallStopSignals();
    Brezzo::GameOptions options;
    if (const std::optional<int> exitCode = Brezzo::ParseGameOptions(argc, argv, options)) return *exitCode;
    try {
        return Brezzo::PlayGame(options);
    } catch (const Platform::DataFolderInUse& inUse) {
        std::cerr << "brezzo: " << inUse.what()
                  << "; one game at a time plays from a data folder: close the other one, or give this one another "
                     "folder with --data-dir\n";
        return dataFolderInUse;
    } catch (const std::exception& error) {
        std::cerr << "brezzo: " << error.what() << '\n';
        return EXIT_FAILURE;
    }
}
