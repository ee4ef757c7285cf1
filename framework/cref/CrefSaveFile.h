#pragma once

#include "platform/nrbf/Document.h"
#include "platform/runtime/DataProblems.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string_view>

namespace Nolvo::Cref {

// The file side of save files, shared by the variables and the legacy store.
class CrefSaveFile {
public:
    // A save record is a few dozen bytes; a file far larger is not one.
    static constexpr std::uintmax_t LargestFile = std::uintmax_t{1} << 20;
    // Added to a save file's name for the stream being written.
    static constexpr std::string_view TemporarySuffix = ".tmp";

    // Reads and parses the whole file; a std::runtime_error saying why when
    // it is no regular file (a link in its place included: a save is never
    // read through one; never blocking on a FIFO), is too large, or is no
    // readable stream. A file that could not be opened or read at all is a
    // Platform::FileNotOpened: nothing is known of its bytes.
    static Platform::Nrbf::Document Read(const std::filesystem::path& path);

    enum class Written {
        Replaced,  // through a synced temporary: old stream or new, never a part
        InPlace,   // into the file itself, synced: a crash mid-write can damage it
    };

    // Writes the stream to a temporary file in the same folder, syncs it to
    // the disk and renames it over `path`, then syncs the folder, so that a
    // crash, a kill or a power loss at any moment leaves either the old
    // stream or the new one, never a part. The temporary is always created
    // new: a link or a file planted under its name is removed, never
    // followed or written into. Where no temporary may be made (a folder
    // this user may not write) but the file itself may be written, the
    // stream goes into the file in place, synced: InPlace. A failure is a
    // std::system_error naming the file; the old stream is then untouched.
    static Written Write(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

    // Write for the game: a failure never reaches the caller. It is logged
    // and reported once per file to the runtime's DataProblems as `failure`
    // (NotSaved: the caller keeps its value to try again at its next save;
    // StoreNotSaved: the file holds no progress). False then. The first
    // save written in place in a folder says once that saves there are not
    // crash-safe.
    //
    // Within a frame of the running runtime the bytes wait for the frame's
    // end (CrefSaveBatch) and true means they wait; `done` hears whether
    // they were written once they are (at once outside a frame).
    static bool Save(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                     Platform::DataProblems::Kind failure = Platform::DataProblems::Kind::NotSaved,
                     std::function<void(bool saved)> done = {});

    // One file of a batch, and whether it was written.
    struct File {
        std::filesystem::path path;
        std::span<const std::uint8_t> bytes;
        Platform::DataProblems::Kind failure = Platform::DataProblems::Kind::NotSaved;
        bool saved = false;
    };
    // Save for several files at once: each goes through its temporary, sync
    // and rename as Write does, then each folder is synced once. A failure
    // is reported as Save reports it and the other files are still written.
    // The syncs it made, for the run's figures.
    static std::size_t SaveNow(std::span<File> files);

    // Writes the running runtime's waiting saves when one of them is
    // `path`, so that what reads the file next finds the value last saved.
    static void WriteWaiting(const std::filesystem::path& path);

    // For a file that exists but cannot be used: moves it aside (next to it,
    // with ".unreadable" added to the name) so that no later save overwrites
    // it, logs one warning naming the file and the reason, and reports it to
    // the runtime's DataProblems. Never throws.
    static void SetAside(const std::filesystem::path& path, std::string_view reason);

    // For a file that exists but could not be opened (`reason`): left where
    // it is, warned and reported; the caller writes nothing over it in this
    // run. Never throws.
    static void LeaveUnopened(const std::filesystem::path& path, std::string_view reason);

    // Removes what a write killed half-way leaves in `folder`: files named
    // like a temporary of a file ending in `extension` ("x.sav.tmp" for
    // ".sav"). Links are removed, not followed; nothing else is touched.
    // Never throws.
    static void RemoveStaleTemporaries(const std::filesystem::path& folder, std::string_view extension);
    // The same for the temporary of one file.
    static void RemoveStaleTemporary(const std::filesystem::path& path);
};

}  // namespace Nolvo::Cref
