#pragma once

#include "framework/cref/CrefSaveFile.h"
#include "framework/cref/OnVCrefChangeDelegate.h"

#include "platform/content/Asset.h"
#include "platform/runtime/RegularFile.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Nolvo::Cref {

// Marks the `Id` field for the authoring tool; no run-time behaviour.
class CrefIdAttribute {};

// A shared variable: a data asset with an authored `Id`, a value (in the
// kinds) and a change event. Shared by every scene that references it.
class CrefBase : public Platform::Asset {
public:
    ~CrefBase() override = default;

    // The variable's key and the name of its save file. Authored, unique.
    std::string Id;

    virtual std::string ToString() const = 0;
    virtual void Init() = 0;
    virtual void ResetDefaultValue() = 0;
    virtual void SaveValue() = 0;
    virtual void LoadValue() = 0;

    // Calls every subscriber, in subscription order, on the list as it stood
    // when the raise began; returns after the last one. A callback that
    // throws stops the raise and the failure reaches the caller.
    virtual void OnValueChange();
    // Appends a subscriber; the same callback may be added twice.
    virtual void AddEvent(OnVCrefChangeDelegate callback);
    // Removes the last subscription equal to the callback, if any.
    virtual void RemoveEvent(const OnVCrefChangeDelegate& callback);

    // An authoring-time check of where the asset is stored; nothing to do
    // at run time.
    void ControlForRightAssetPath() {}

    // The save file of this variable: the persistent data directory, then
    // "/Cref/", then the Id, then ".sav". An Id that would name a file
    // outside the save folder is a std::invalid_argument.
    std::filesystem::path SaveFilePath() const;

    // The persistent data directory of the running runtime; a
    // std::logic_error when there is none.
    static std::filesystem::path PersistentDataPath();

    // For a value outside what the game can play with: one line (once per
    // variable) naming the save file, the value, the range and what is
    // played instead, past the filtered log.
    void ReportOutOfRange(const std::string& value, const std::string& range, const std::string& played) const;

protected:
    CrefBase() = default;

    // Makes sure the save folder exists. A folder that cannot be made is
    // left to the save or load that follows, which reports it.
    void ControlForSaveBaseFolder() const;

    // Replaces the save file with `bytes`. A file system failure does not
    // reach the caller: it is reported once per file (CrefSaveFile::Save)
    // and the value stays in memory, to be written at the next save; until
    // then it is the value waiting to be saved (HasUnsavedValue), as it is
    // while a save waits for the end of its frame (CrefSaveBatch). A file
    // that could not be opened when it was read is not written over. An Id
    // that would name a file outside the save folder is a
    // std::invalid_argument.
    void WriteSaveFile(std::span<const std::uint8_t> bytes);

    // The last save did not reach the file, so the file holds an older
    // value: a load in this run takes the cached record instead, or the
    // progress it stands for would be undone.
    bool HasUnsavedValue() const { return _unsaved; }

    // The save file as a record of kind Record, or none: when there is no
    // file (the variable was never saved), when the folder or the file
    // cannot be opened (reported, and the file is then left and not
    // written over in this run), or when the file holds no such record or
    // is no file at all (a link in its place too). Such a file is moved
    // aside with a warning, so start-up goes on and no later save destroys
    // what may still be recovered from it.
    template <class Record>
    std::optional<Record> ReadSaveRecord() {
        const std::optional<std::filesystem::path> path = ExistingSaveFile();
        if (!path) return std::nullopt;
        try {
            return Record::FromDocument(CrefSaveFile::Read(*path));
        } catch (const Platform::FileNotOpened& failure) {
            // Gone since it was seen: as never saved.
            std::error_code ignored;
            if (std::filesystem::symlink_status(*path, ignored).type() == std::filesystem::file_type::not_found)
                return std::nullopt;
            CrefSaveFile::LeaveUnopened(*path, failure.what());
            _keepFile = true;
        } catch (const std::exception& failure) {
            CrefSaveFile::SetAside(*path, failure.what());
        }
        return std::nullopt;
    }

private:
    // The save file's path when there is a file to read, after making sure
    // of the folder; a link in its place is set aside here.
    std::optional<std::filesystem::path> ExistingSaveFile();

    // The file could not be opened (or its folder entered): what it holds
    // is unknown and possibly intact, so no save replaces it in this run.
    bool _keepFile = false;
    bool _unsaved = false;

    // Replaced as a whole on every change, so a raise under way keeps the
    // list it started with.
    std::shared_ptr<const std::vector<OnVCrefChangeDelegate>> OnCrefChange;
};

}  // namespace Nolvo::Cref
