/*
 * Registers the game's types, then runs the content tool on the standard streams.
 */
#include <iostream>

#include "game/setup/GameTypes.h"
#include "tools/content/ContentTool.h"

int main(int argc, char** argv) {
    RegisterGameTypes();
    return Platform::RunContentTool(argc, argv, std::cout, std::cerr);
}
