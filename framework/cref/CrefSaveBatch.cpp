/*
 * Gathers the saves of one frame and writes them together at its end. Save keeps one waiting entry
 * per path, WriteWaiting empties the list, and Write passes on only the files whose content would
 * change. The outcome travels back through each entry's callbacks. Outside a frame there is no end
 * to wait for, so Save writes at once.
 */
#include "framework/cref/CrefSaveBatch.h"

#include "framework/cref/CrefSaveFile.h"

#include "platform/runtime/RegularFile.h"
#include "platform/runtime/Runtime.h"

#include <algorithm>

#include <utility>

namespace Nolvo::Cref {

CrefSaveBatch::CrefSaveBatch(Platform::Runtime& runtime) : _runtime(runtime) {
    // Made first, the problems' record goes after the batch (services go
    // newest first), so the last batch can still report to it.
    Platform::DataProblems::Of(runtime);
}

// Saves still waiting when the batch is destroyed are written here, and their callbacks run.
CrefSaveBatch::~CrefSaveBatch() { WriteWaiting(); }

bool CrefSaveBatch::Save(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                         Platform::DataProblems::Kind failure, std::function<void(bool saved)> done) {
    if (!_runtime.InFrame()) {
        CrefSaveFile::File file{path, bytes, failure};
        Write({&file, 1});
        if (done) done(file.saved);
        return file.saved;
    }
    // A second save of the same path reuses its entry: saving 5 and then 7 writes only 7, and both
    // callbacks get the result of that one write.
    const auto [slot, added] = _slots.try_emplace(path.string(), _waiting.size());
    if (added) _waiting.push_back({path, {}, failure, {}});
    Waiting& waiting = _waiting[slot->second];
    waiting.bytes.assign(bytes.begin(), bytes.end());
    waiting.failure = failure;
    if (done) waiting.done.push_back(std::move(done));
    // Registered on the frame's first save, the write comes after every
    // frame-end system there was then, so their saves join this batch.
    if (!_frameEnd) _frameEnd = _runtime.AddSystem(Platform::FramePhase::FrameEnd, [this](float) { WriteWaiting(); });
    // Means accepted, not yet on disk; the real result reaches only the callback.
    return true;
}

void CrefSaveBatch::WriteWaiting() {
    // The registration is dropped on each run, so the first save of a later frame registers anew.
    if (_frameEnd) _runtime.RemoveSystem(*std::exchange(_frameEnd, std::nullopt));
    if (_waiting.empty()) return;
    // Taken out before anything is written or called back, so a callback that saves again starts a
    // new list instead of changing the one being walked. The slots are indices into the old list
    // and must go with it.
    const std::vector<Waiting> waiting = std::exchange(_waiting, {});
    _slots.clear();
    std::vector<CrefSaveFile::File> files;
    files.reserve(waiting.size());
    for (const Waiting& file : waiting) files.push_back({file.path, file.bytes, file.failure});
    Write(files);
    for (std::size_t i = 0; i < files.size(); ++i)
        for (const auto& done : waiting[i].done) done(files[i].saved);
}

void CrefSaveBatch::Write(std::span<CrefSaveFile::File> files) {
    std::vector<CrefSaveFile::File> changed;
    // Remembers where each changed file came from: if the second of three is unchanged, this holds
    // 0 and 2, and the second result goes back to files[2].
    std::vector<std::size_t> changedAt;
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (AlreadyHolds(files[i])) {
            files[i].saved = true;
            continue;
        }
        changed.push_back(files[i]);
        changedAt.push_back(i);
    }
    if (changed.empty()) return;
    ++_changingWrites;
    _syncs += CrefSaveFile::SaveNow(changed);
    for (std::size_t i = 0; i < changed.size(); ++i) {
        files[changedAt[i]].saved = changed[i].saved;
        // After a failed write the content on disk is unknown, so the remembered bytes are dropped
        // and the next save is written even if its bytes are the same.
        const std::string key = changed[i].path.string();
        if (changed[i].saved)
            _synced[key].assign(changed[i].bytes.begin(), changed[i].bytes.end());
        else
            _synced.erase(key);
    }
}

bool CrefSaveBatch::AlreadyHolds(const CrefSaveFile::File& file) const {
    // The bytes in memory are compared first, so the disk is read only when they match. A file
    // this batch has not yet written is written even if it already holds the same bytes.
    const auto synced = _synced.find(file.path.string());
    if (synced == _synced.end() ||
        !std::equal(synced->second.begin(), synced->second.end(), file.bytes.begin(), file.bytes.end()))
        return false;
    // The file may have been moved aside or replaced since: only what it
    // holds now counts.
    try {
        const auto held = Platform::ReadRegularFile(file.path, CrefSaveFile::LargestFile, Platform::FileLinks::Refuse);
        return std::equal(held.begin(), held.end(), file.bytes.begin(), file.bytes.end());
    } catch (const std::exception&) {
        // A file that is gone or cannot be read counts as different, which leads to a write.
        return false;
    }
}

}  // namespace Nolvo::Cref
