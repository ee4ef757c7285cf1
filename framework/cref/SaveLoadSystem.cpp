/*
 * Keeps a file in the persistent data directory that records only whether instance holds an
 * object. Load creates the file when it is missing, takes over what a readable one says, and hands
 * a bad one to CrefSaveFile. Save writes a class record without members, or a null root when
 * instance is empty.
 */
#include "framework/cref/SaveLoadSystem.h"

#include "framework/cref/CrefBase.h"
#include "framework/cref/CrefBaseSaveReference.h"
#include "framework/cref/CrefSaveFile.h"

#include "platform/nrbf/Writer.h"
#include "platform/runtime/Logger.h"
#include "platform/runtime/RegularFile.h"

#include <stdexcept>

namespace {

constexpr std::string_view className = "SaveLoadSystem";

}  // namespace

std::filesystem::path SaveLoadSystem::FilePath() {
    return Nolvo::Cref::CrefBase::PersistentDataPath() / "NolvoCore.dat";
}

void SaveLoadSystem::Load() {
    const std::filesystem::path path = FilePath();
    // Both calls come before the status check, whose answer they could change.
    Nolvo::Cref::CrefSaveFile::WriteWaiting(path);
    Nolvo::Cref::CrefSaveFile::RemoveStaleTemporary(path);
    std::error_code error;
    // symlink_status does not follow links, so a link to nothing counts as present and is refused
    // below instead of being taken for a missing file. An error other than a missing file also
    // goes on to Read.
    const std::filesystem::file_status status = std::filesystem::symlink_status(path, error);
    if (!std::filesystem::exists(status) && (!error || error == std::errc::no_such_file_or_directory)) {
        *instance = std::make_unique<SaveLoadSystem>();
        // The file carries no game state, so failing to write it must not
        // stop the start-up, nor count as progress lost.
        Save();
        return;
    }
    try {
        if (std::filesystem::is_symlink(status))
            throw std::runtime_error("it is a symbolic link, and no save is read or written through a link");
        const Platform::Nrbf::Document document = Nolvo::Cref::CrefSaveFile::Read(path);
        const Platform::Nrbf::Value& root = document.Root();
        if (root.IsNull()) {
            // The counterpart of Save, which writes a null root for an empty instance.
            instance->reset();
            return;
        }
        if (!root.AsClass() || root.AsClass()->Name() != className) {
            throw std::runtime_error("the stream holds no SaveLoadSystem");
        }
        *instance = std::make_unique<SaveLoadSystem>();
    } catch (const Platform::FileNotOpened& failure) {
        // A file that could not be opened is kept apart from one with wrong content; in both cases
        // instance is untouched.
        Nolvo::Cref::CrefSaveFile::LeaveUnopened(path, failure.what());
    } catch (const std::exception& failure) {
        Nolvo::Cref::CrefSaveFile::SetAside(path, failure.what());
    }
}

void SaveLoadSystem::Save() {
    const auto bytes =
        *instance ? Platform::Nrbf::Writer::Write(Platform::Nrbf::ClassRecord{
                        std::string(className), std::string(Nolvo::Cref::CrefBaseSaveReference::LibraryName), {}})
                  : Platform::Nrbf::Writer::WriteNull();
    Nolvo::Cref::CrefSaveFile::Save(FilePath(), bytes, Platform::DataProblems::Kind::StoreNotSaved);
}
