#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include "app/OwnDataFolder.h"
#include "app/replay/GameTimeClock.h"
#include "app/replay/Recording.h"
#include "app/replay/detail/Recorder.h"
#include "app/replay/detail/ReplayInput.h"
#include "platform/runtime/DataFolderLock.h"
#include "platform/services/TestAdOverlay.h"

namespace CLI {
class App;
class Option;
}  // namespace CLI
namespace Platform {
class Runtime;
}

namespace Brezzo::Replay {

struct RecordReplayOptions {
    std::optional<std::filesystem::path> record;
    std::optional<std::filesystem::path> replay;
    bool anyway = false;  // replay a recording of other content or another version
    bool check = false;   // replay headless and say whether the end state was reached
};

// --record, --replay, --replay-anyway and --replay-check.
void AddRecordReplayOptions(CLI::App& cli, RecordReplayOptions& options, CLI::Option* autoplay);

// A game can't be played differently from how it is recorded or replayed
// (its input, seed, clocks and saves), so this steps in at each point of the
// game's start and end where that matters, in the order of its methods.
class RecordReplay {
public:
    // Reads and checks the recording to replay (a RecordingError, or a
    // std::runtime_error for a recording of other content or another version
    // unless told to try anyway).
    RecordReplay(const RecordReplayOptions& options, const std::filesystem::path& contentFolder);
    RecordReplay(const RecordReplay&) = delete;
    RecordReplay& operator=(const RecordReplay&) = delete;
    ~RecordReplay();

    bool Replaying() const { return _recording.has_value(); }
    // Whether Prepare set the game-time clock for the interstitial pacing.
    bool UsesGameTime() const { return _clock != nullptr; }
    const Recording* Replayed() const { return _recording ? &*_recording : nullptr; }

    // The data folder of a replay: `asked` when given (it must be empty), or
    // a fresh folder of its own, removed afterwards; either way it starts
    // with the saves the recording started from. Else `asked` unchanged.
    std::optional<std::filesystem::path> DataFolder(const std::optional<std::filesystem::path>& asked);
    // The lock of the replay's own folder, taken when the folder was made so
    // that no other start takes it for a leftover; for the game to hold.
    std::optional<Platform::DataFolderLock> TakeFolderLock() {
        return _ownFolder ? _ownFolder->TakeLock() : std::nullopt;
    }

    // Once the runtime exists: the seed (a recording picks one when none is
    // given) and the clocks.
    void Prepare(Platform::Runtime& runtime, std::optional<std::uint64_t> seed);
    // Just before the first scene loads, with every input source in place.
    // A replay that is also recorded writes a fresh recording of the same
    // input, seed and starting saves, with this game's content and end.
    void Begin(Platform::Runtime& runtime, bool window);

    // For the frame loop: the time of each frame, when replaying.
    std::function<float(std::int64_t frame)> FrameTimes();
    // The frames to run: a replay runs its recording's (or fewer, if asked).
    std::optional<std::int64_t> Frames(std::optional<std::int64_t> asked) const;

    // After the last frame: writes the recording's end, or compares the
    // replay's end with it. The exit code: 0, or 1 naming the difference,
    // or 1 for a check that ended before the recording's end (interrupted)
    // and so compared nothing.
    int End(Platform::Runtime& runtime, std::ostream& out, std::ostream& err);

private:
    RecordReplayOptions _options;
    std::string _content;
    std::optional<Recording> _recording;
    std::optional<OwnDataFolder> _ownFolder;
    std::unique_ptr<GameTimeClock> _clock;
    std::unique_ptr<Recorder> _recorder;
    std::unique_ptr<ReplayInput> _input;
    Platform::Services::TestAdPresenter _adLayer;
    bool _presentsAds = false;
    std::filesystem::path _dataFolder;
};

}  // namespace Brezzo::Replay
