#pragma once

#include <optional>

#include "framework/core/LevelManager.h"
#include "tests/level/GameRun.h"

namespace LevelTests {

// A level that notes, when it is set up, what the level indexes' save files
// held at that moment, so tests can tell what was saved before the clone.
class SaveProbeLevel : public Nolvo::Core::LevelManager {
public:
    std::optional<int> savedLevelIndex;
    std::optional<int> savedRandomIndex;

    void InitLevel() override {
        LevelManager::InitLevel();
        savedLevelIndex = SavedInt("currentLevelIndex");
        savedRandomIndex = SavedInt("rndLevelIndex");
    }
};

}  // namespace LevelTests
