/*
 * Loads, creates and writes one small file whose content comes down to whether a store exists.
 * Load tells apart no file, a readable one and one that must be set aside, and leaves the outcome
 * in `instance`. Save turns that same pointer back into a stream: a class record without members,
 * or a null root when it is empty.
 */
#include "framework/cref/SaveLoadSystem.h"

#include "framework/cref/CrefBase.h"
#include "framework/cref/CrefBaseSaveReference.h"
#include "framework/cref/CrefSaveFile.h"

#include "platform/nrbf/Writer.h"
#include "platform/runtime/Logger.h"

#include <stdexcept>

namespace {

constexpr std::string_view className = "SaveLoadSystem";

}  // namespace

std::unique_ptr<SaveLoadSystem> SaveLoadSystem::instance;

std::filesystem::path SaveLoadSystem::FilePath() {
    return Nolvo::Cref::CrefBase::PersistentDataPath() / "NolvoCore.dat";
}

void SaveLoadSystem::Load() {
    const std::filesystem::path path = FilePath();
    Nolvo::Cref::CrefSaveFile::RemoveStaleTemporary(path);
    std::error_code error;
    // `error` is tested so that a failed check is not taken for a missing file: Load then goes on
    // to read instead of writing a new store over it.
    if (!std::filesystem::exists(path, error) && !error) {
        // Must come before Save, which writes a null root while `instance` is empty.
        instance = std::make_unique<SaveLoadSystem>();
        // The file carries no game state, so failing to write it must not
        // stop the start-up; it is reported like any save that fails.
        Save();
        return;
    }
    try {
        const Platform::Nrbf::Document document = Nolvo::Cref::CrefSaveFile::Read(path);
        const Platform::Nrbf::Value& root = document.Root();
        if (root.IsNull()) {
            instance.reset();
            return;
        }
        if (!root.AsClass() || root.AsClass()->Name() != className) {
            throw std::runtime_error("the stream holds no SaveLoadSystem");
        }
        instance = std::make_unique<SaveLoadSystem>();
    } catch (const std::exception& failure) {
        Nolvo::Cref::CrefSaveFile::SetAside(path, failure.what());
    }
}

void SaveLoadSystem::Save() {
    const auto bytes =
        instance ? Platform::Nrbf::Writer::Write(Platform::Nrbf::ClassRecord{
                       std::string(className), std::string(Nolvo::Cref::CrefBaseSaveReference::LibraryName), {}})
                 : Platform::Nrbf::Writer::WriteNull();
    Nolvo::Cref::CrefSaveFile::Save(FilePath(), bytes);
}
