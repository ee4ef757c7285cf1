#pragma once

#include <filesystem>
#include <memory>

#include "platform/runtime/RuntimeStatic.h"

// The legacy single-file store. It carries no game state any more, but the
// game still loads it at start-up so that its file exists as before.
class SaveLoadSystem {
public:
    // The store loaded or created at start-up; nothing reads it. The
    // runtime's: each starts with none.
    static constexpr Platform::RuntimeStatic<std::unique_ptr<SaveLoadSystem>, struct SaveLoadSystemInstanceTag>
        instance{};

    // The persistent data directory followed by "/NolvoCore.dat".
    static std::filesystem::path FilePath();

    // Without a file: a new, empty store, written at once (a failure to
    // write it is reported). With one: the store it holds (none for a null
    // root). A file that holds no store is moved aside with one warning and
    // `instance` stays as it was.
    static void Load();
    // Writes `instance` to the file, replacing it as a whole. A failure is
    // reported (CrefSaveFile::Save), never thrown.
    static void Save();
};
