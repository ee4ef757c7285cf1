/*
 * Keeps a shared variable's list of subscribers and stands between its value and its save file. A
 * write passes through WriteSaveFile, which hands the bytes over and learns later, through a
 * callback, whether they were saved. A load passes through ExistingSaveFile, which decides whether
 * there is a file to read at all. The two share _keepFile: once a load finds that the file or its
 * folder cannot be opened, later writes in the run leave the file alone and only report.
 */
#include "framework/cref/CrefBase.h"

#include "platform/runtime/DataProblems.h"
#include "platform/runtime/Logger.h"
#include "platform/runtime/Runtime.h"

#include <stdexcept>

namespace Nolvo::Cref {

void CrefBase::OnValueChange() {
    // This copy of the pointer owns the list during the loop. Without it, a callback that
    // unsubscribes could free the vector being walked.
    const auto subscribers = OnCrefChange;
    if (!subscribers) {
        return;
    }
    for (const OnVCrefChangeDelegate& callback : *subscribers) {
        callback();
    }
}

void CrefBase::AddEvent(OnVCrefChangeDelegate callback) {
    auto next = OnCrefChange ? std::make_shared<std::vector<OnVCrefChangeDelegate>>(*OnCrefChange)
                             : std::make_shared<std::vector<OnVCrefChangeDelegate>>();
    next->push_back(std::move(callback));
    OnCrefChange = std::move(next);
}

void CrefBase::RemoveEvent(const OnVCrefChangeDelegate& callback) {
    if (!OnCrefChange) {
        return;
    }
    // The search runs from the back, so of two equal subscriptions the later one goes and the
    // earlier keeps its place.
    for (auto it = OnCrefChange->rbegin(); it != OnCrefChange->rend(); ++it) {
        if (*it == callback) {
            auto next = std::make_shared<std::vector<OnVCrefChangeDelegate>>(*OnCrefChange);
            // Turns the reverse position into an index: with three subscribers and a match on the
            // last, rend - it is 3, so index 2 is erased.
            next->erase(next->begin() + (OnCrefChange->rend() - it - 1));
            // An emptied list becomes null, the same state as before the first subscription.
            OnCrefChange = next->empty() ? nullptr : std::move(next);
            return;
        }
    }
}

std::filesystem::path CrefBase::PersistentDataPath() {
    if (!Platform::Runtime::Exists() || Platform::Runtime::Current().DataDirectory().empty()) {
        throw std::logic_error("shared variables need the persistent data directory, and the runtime has none");
    }
    return Platform::Runtime::Current().DataDirectory();
}

// The length 3 is given because the set ends in a NUL character, which a plain literal would drop.
std::filesystem::path CrefBase::SaveFilePath() const {
    // The Id is used as it stands, so it must not name a path of folders
    // (which could leave the save folder).
    if (Id.find_first_of(std::string("/\\\0", 3)) != std::string::npos) {
        throw std::invalid_argument("the variable Id '" + Id + "' cannot name a file in the save folder");
    }
    return PersistentDataPath() / "Cref" / (Id + ".sav");
}

void CrefBase::ControlForSaveBaseFolder() const {
    std::error_code error;
    std::filesystem::create_directories(PersistentDataPath() / "Cref", error);
}

void CrefBase::WriteSaveFile(std::span<const std::uint8_t> bytes) {
    // Built before any flag changes, so an Id that is refused throws with the variable's state
    // untouched.
    const std::filesystem::path path = SaveFilePath();
    if (!_keepFile) {
        // Until the frame's batch has written it, the file holds the older value.
        _unsaved = true;
        // The callback may run at the end of the frame, when the variable may be gone; the handle
        // then reads as empty and the result is dropped.
        const Platform::Handle<CrefBase> self(this);
        CrefSaveFile::Save(path, bytes, Platform::DataProblems::Kind::NotSaved, [self](bool saved) {
            if (CrefBase* variable = self.Get()) variable->_unsaved = !saved;
        });
        return;
    }
    _unsaved = true;
    const std::string message = "the save file '" + path.string() +
                                "' is not written: it could not be opened when it was read, and a save would replace "
                                "what it holds; the game keeps the value in memory only";
    Platform::DataProblems* problems = Platform::DataProblems::Current();
    if (!problems || problems->Report(path, Platform::DataProblems::Kind::NotSaved, message))
        Platform::Log::Warning(message);
}

void CrefBase::ReportOutOfRange(const std::string& value, const std::string& range, const std::string& played) const {
    std::filesystem::path path;
    try {
        // An Id that cannot name a file makes this throw; the bare Id then stands in for the path,
        // so the report is still made.
        path = SaveFilePath();
    } catch (const std::exception&) {
        path = Id;
    }
    const std::string message = "the save file '" + path.string() + "' holds " + value + " for '" + Id + "', outside " +
                                range + "; the game plays with " + played;
    Platform::DataProblems* problems = Platform::DataProblems::Current();
    if (!problems || problems->Report(path, Platform::DataProblems::Kind::OutOfRange, message))
        Platform::Log::Warning(message);
}

std::optional<std::filesystem::path> CrefBase::ExistingSaveFile() {
    try {
        ControlForSaveBaseFolder();
        std::filesystem::path path = SaveFilePath();
        // A save may still be waiting for the end of its frame, so this comes before the look at
        // the disk.
        CrefSaveFile::WriteWaiting(path);
        std::error_code error;
        // Looks at the entry itself without following a link, so even a link to nothing is seen as
        // a link below. A missing file is the normal case of a variable never saved and is not
        // reported.
        const std::filesystem::file_status status = std::filesystem::symlink_status(path, error);
        if (error && error != std::errc::no_such_file_or_directory) {
            // The folder cannot be entered (or is no folder): whatever saves
            // it holds are unknown, not absent.
            const std::filesystem::path folder = path.parent_path();
            const std::string message = "the save folder '" + folder.string() + "' cannot be entered (" +
                                        error.message() +
                                        "); the game goes on without the saves in it and writes none there this run";
            Platform::DataProblems* problems = Platform::DataProblems::Current();
            if (!problems || problems->Report(folder, Platform::DataProblems::Kind::NotOpened, message))
                Platform::Log::Warning(message);
            // From here on WriteSaveFile refuses to write this variable.
            _keepFile = true;
            return std::nullopt;
        }
        if (!std::filesystem::exists(status)) return std::nullopt;
        if (std::filesystem::is_symlink(status)) {
            CrefSaveFile::SetAside(path, "it is a symbolic link, and no save is read or written through a link");
            return std::nullopt;
        }
        return path;
    } catch (const std::exception& failure) {
        // An unusable Id or a missing data directory ends here too: the load finds no file and the
        // caller goes on.
        Platform::Log::Warning("the variable '" + Id + "' cannot be loaded: " + failure.what());
    }
    return std::nullopt;
}

}  // namespace Nolvo::Cref
