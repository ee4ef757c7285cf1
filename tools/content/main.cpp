#include <iostream>

#include "tools/content/ContentTool.h"

#ifdef BREZZO_HAS_GAME_TYPES
#include "app/GameTypes.h"
#endif

int main(int argc, char** argv) {
#ifdef BREZZO_HAS_GAME_TYPES
    RegisterGameTypes();
#else
    std::cerr << "note: this brezzo-content was built without the game's kinds (no brezzo_game_types target), "
                 "so the game's components and assets read as unknown\n";
#endif
    return Platform::RunContentTool(argc, argv, std::cout, std::cerr);
}
