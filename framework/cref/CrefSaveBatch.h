#pragma once

#include "framework/cref/CrefSaveFile.h"

#include "platform/runtime/DataProblems.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace Platform {
class Runtime;
}

namespace Nolvo::Cref {

// The saves of one frame, written together at its end: each file still
// through its own temporary, sync and rename, then one sync per folder for
// the whole batch. A file saved twice in a frame is written once, with the
// last bytes. A crash can lose at most the frame's saves, never damage a
// file. Outside a frame (start-up, shutdown, tools) a save is written at
// once. Bytes that this batch already made durable in the file, and that
// the file still holds, are not written again: a save that changes nothing
// costs no sync. One per runtime (Runtime::GetService); what still waits
// when the runtime goes is written then.
class CrefSaveBatch {
public:
    explicit CrefSaveBatch(Platform::Runtime& runtime);
    CrefSaveBatch(const CrefSaveBatch&) = delete;
    CrefSaveBatch& operator=(const CrefSaveBatch&) = delete;
    ~CrefSaveBatch();

    // As CrefSaveFile::Save.
    bool Save(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
              Platform::DataProblems::Kind failure, std::function<void(bool saved)> done);
    // Writes what waits now, as the frame's end would.
    void WriteWaiting();
    bool IsWaiting(const std::filesystem::path& path) const { return _slots.contains(path.string()); }

    // The syncs of files and folders the saves made so far, for the run's
    // figures.
    std::uint64_t Syncs() const { return _syncs; }
    // The writes that changed at least one file: each costs a file's sync
    // and its folder's at the least.
    std::uint64_t ChangingWrites() const { return _changingWrites; }

private:
    // Writes the files, except those that already hold their bytes, and
    // keeps what reached the disk. The syncs are counted.
    void Write(std::span<CrefSaveFile::File> files);
    bool AlreadyHolds(const CrefSaveFile::File& file) const;

    struct Waiting {
        std::filesystem::path path;
        std::vector<std::uint8_t> bytes;
        Platform::DataProblems::Kind failure;
        std::vector<std::function<void(bool saved)>> done;
    };

    Platform::Runtime& _runtime;
    std::vector<Waiting> _waiting;
    std::unordered_map<std::string, std::size_t> _slots;
    // Per file, the bytes a write of this batch synced into it.
    std::unordered_map<std::string, std::vector<std::uint8_t>> _synced;
    std::optional<std::uint64_t> _frameEnd;
    std::uint64_t _syncs = 0;
    std::uint64_t _changingWrites = 0;
};

}  // namespace Nolvo::Cref
