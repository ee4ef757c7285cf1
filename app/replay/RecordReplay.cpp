/*
 * Fits recording and replaying into a game's start, frames and end. The constructor loads a
 * recording and refuses one that does not fit, DataFolder lays out its saves, Prepare sets the
 * seed and clocks, Begin attaches the replayed input and starts the Recorder, and End writes or
 * compares the end state. A set _recording means replaying and a set _options.record means
 * recording; with both, the replayed play is recorded again. The order matters: Begin reads the
 * saves from the folder Prepare noted, and the function from FrameTimes uses the input Begin made.
 */
#include "app/replay/RecordReplay.h"

#include <fstream>
#include <iostream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <system_error>

#include <CLI/CLI.hpp>

#include "app/replay/detail/ContentIdentity.h"
#include "app/replay/detail/EndState.h"
#include "app/replay/detail/RecordingReader.h"
#include "platform/runtime/DebugKeys.h"
#include "platform/runtime/RandomSource.h"
#include "platform/runtime/Runtime.h"
#include "platform/services/AdMediation.h"

namespace Brezzo::Replay {

namespace {
constexpr const char* rerecordCommand = "scripts/rerecord-replays.sh";
// Saves are a few bytes each; a file this large is not one the game wrote.
constexpr std::uintmax_t largestDataFile = 1u << 20;

// The files of the data folder the game reads when it starts: the shared
// variables' saves and the legacy store. The attribution outbox is only
// ever written, and what it holds stays out of a file made to be shared.
bool IsSave(const std::string& name) {
    // Names arrive relative to the data folder with forward slashes on every platform, so
    // "Cref/a.sav" passes and "Cref/a.sav.tmp" does not.
    return name == "NolvoCore.dat" || (name.starts_with("Cref/") && name.ends_with(".sav"));
}

// Reads the saves into memory, sorted by path. A folder that cannot be opened gives an empty list,
// since the error code ends the loop before its first step.
std::vector<DataFile> DataFilesIn(const std::filesystem::path& folder, const std::filesystem::path& leaveOut) {
    std::vector<DataFile> files;
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (!it->is_regular_file()) continue;
        // The recording may itself lie in the data folder. It may also not exist yet, which makes
        // equivalent report an error; the code swallows that and the entry counts as a different
        // file.
        std::error_code notThere;
        if (std::filesystem::equivalent(it->path(), leaveOut, notThere)) continue;
        const std::string name = it->path().lexically_relative(folder).generic_string();
        if (!IsSave(name)) continue;
        if (it->file_size() > largestDataFile) {
            std::cerr << "brezzo: --record: " << name
                      << " in the data folder is too large to record; the replay starts without it\n";
            continue;
        }
        std::ifstream in(it->path(), std::ios::binary);
        files.push_back({name, std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()}});
    }
    // Directory iteration has no fixed order, so sorting makes the same saves give the same lines
    // in the recording.
    std::sort(files.begin(), files.end(), [](const DataFile& a, const DataFile& b) { return a.path < b.path; });
    return files;
}

// Creates the subfolders each path needs and replaces a file already there; a write that fails
// stops the replay, which would otherwise start from other saves than the recorded play.
void WriteDataFiles(const std::filesystem::path& folder, const std::vector<DataFile>& files) {
    for (const DataFile& file : files) {
        const std::filesystem::path path = folder / file.path;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << file.bytes;
        if (!out) throw std::runtime_error("--replay: cannot write " + path.string());
    }
}
}  // namespace

// The autoplay option must already be registered, because --replay is declared as excluding it: a
// replay takes its input from the recording, not from the bot.
void AddRecordReplayOptions(CLI::App& cli, RecordReplayOptions& options, CLI::Option* autoplay) {
    cli.add_option("--record", options.record,
                   "Write every input of this play, and where it ended, to this file (with --replay: record the "
                   "replay again, for this game's level data)");
    CLI::Option* replay =
        cli.add_option("--replay", options.replay, "Play a recording back and check that it ends where it did")
            ->check(CLI::ExistingFile)
            ->excludes(autoplay);
    cli.add_flag("--replay-anyway", options.anyway,
                 "With --replay: play a recording made with other content or another version")
        ->needs(replay);
    cli.add_flag("--replay-check", options.check,
                 "With --replay: replay headless as fast as possible and say whether the recorded end was reached")
        ->needs(replay);
}

// The content hash is taken for a plain play too, so an unreadable level file throws here whatever
// the options. A replay is then checked for version, content and a missing end line, in that
// order; --replay-anyway skips these three checks but not the errors ReadRecording raises.
RecordReplay::RecordReplay(const RecordReplayOptions& options, const std::filesystem::path& contentFolder)
    : _options(options), _content(ContentIdentity(contentFolder)) {
    if (!_options.replay) return;
    const std::filesystem::path& file = *_options.replay;
    _recording = ReadRecording(file);
    const RecordingHeader& header = _recording->header;
    const std::string prefix = "--replay: " + file.string() + " was recorded ";
    if (!_options.anyway && header.version != BREZZO_VERSION)
        throw std::runtime_error(prefix + "by version " + header.version + " of the game, this is version " +
                                 BREZZO_VERSION + "; --replay-anyway plays it all the same");
    if (!_options.anyway && header.content != _content)
        throw std::runtime_error(prefix + "with other level data (" + header.content + ", this is " + _content +
                                 "); --replay-anyway plays it all the same, and " + rerecordCommand +
                                 " records the test recordings again after the level data changed");
    if (!_recording->frames && !_options.anyway)
        throw std::runtime_error(file.string() +
                                 ": the recording stops without its end line (the game that made it did not exit "
                                 "normally); --replay-anyway plays what it holds");
}

RecordReplay::~RecordReplay() = default;

// Must run before the game reads its saves. An asked folder may be missing or empty; one with
// anything in it is refused, as leftover saves would mix with the recorded ones.
std::optional<std::filesystem::path> RecordReplay::DataFolder(const std::optional<std::filesystem::path>& asked) {
    if (!_recording) return asked;
    std::filesystem::path folder;
    if (asked) {
        std::error_code error;
        if (std::filesystem::exists(*asked, error) && !std::filesystem::is_empty(*asked, error))
            throw std::runtime_error("--replay: the data folder " + asked->string() +
                                     " is not empty; a replay starts from the recording's own saves, so give it "
                                     "an empty folder (or none: it then makes one of its own)");
        folder = *asked;
        std::filesystem::create_directories(folder);
    } else {
        // Kept in a member because TakeFolderLock later takes the lock from this same object.
        folder = _ownFolder.emplace(OwnDataFolder::Purpose::Replay).Path();
    }
    WriteDataFiles(folder, _recording->dataFiles);
    return folder;
}

// Does nothing in a plain play, which keeps its own seed and clock. When replaying, the
// recording's seed wins over the one passed in; when only recording, a passed seed is left as it
// is and a missing one is replaced by a random one.
void RecordReplay::Prepare(Platform::Runtime& runtime, std::optional<std::uint64_t> seed) {
    if (!_options.record && !_recording) return;
    _dataFolder = runtime.DataDirectory();
    Platform::RandomSource& random = Platform::RandomSource::Of(runtime);
    if (_recording) {
        random.Seed(_recording->header.seed);
        // Both values shape how frame time is cut into simulation steps, so a replay with others
        // would drift from the recorded play.
        runtime.SetPhysicsStep(_recording->header.physicsStep);
        runtime.SetMaximumFrameTime(_recording->header.maximumFrameTime);
    } else if (!seed) {
        // random_device yields 32 bits a call, so two calls fill the upper and lower half of the
        // 64-bit seed.
        random.Seed((static_cast<std::uint64_t>(std::random_device{}()) << 32) | std::random_device{}());
    }
    // The runtime gets a bare pointer to a clock this object owns, so this object has to outlast
    // the runtime's use of it.
    _clock = std::make_unique<GameTimeClock>(runtime);
    runtime.SetRealTimeClock(_clock.get());
}

// The replay part comes first, so that when both are on, the header below reads the seed draws,
// screen and debug keys the replay has just set.
void RecordReplay::Begin(Platform::Runtime& runtime, bool window) {
    Platform::RandomSource& random = Platform::RandomSource::Of(runtime);
    if (_recording) {
        const RecordingHeader& header = _recording->header;
        // Draws can be added but not taken back. With 3 in the header and 2 handed out, the loop
        // below discards one seed and the first scene gets the fourth, as in the recording; with 4
        // handed out no replay is possible.
        if (random.SeedsHandedOut() > header.seedDraws)
            throw std::runtime_error(
                "--replay: this game drew more random seeds before its first scene than the "
                "recording's did; it cannot replay it");
        while (random.SeedsHandedOut() < header.seedDraws) random.NextSeed();
        runtime.GetInput().SetScreenSize(header.screen.x, header.screen.y);
        Platform::DebugKeys::Of(runtime).SetEnabled(header.debugKeys);
        // The ads the player closed in the window need the same layer here.
        if (header.window && !window) {
            Platform::Services::AdMediation::Instance().SetPresenter(&_adLayer);
            // Tells End to take the presenter away again; a replay in a window leaves the
            // presenter alone.
            _presentsAds = true;
        }
        _input = std::make_unique<ReplayInput>(*_recording);
        runtime.AddInputSource(*_input);
    }
    if (_options.record) {
        RecordingHeader header;
        header.version = BREZZO_VERSION;
        header.content = _content;
        header.seed = *random.SeedInUse();
        header.seedDraws = random.SeedsHandedOut();
        header.physicsStep = runtime.GetTime().PhysicsStep();
        header.maximumFrameTime = runtime.MaximumFrameTime();
        header.screen = {runtime.GetInput().ScreenWidth(), runtime.GetInput().ScreenHeight()};
        // Recording a replay again keeps what its play was made with.
        header.window = _recording ? _recording->header.window : window;
        header.debugKeys = Platform::DebugKeys::Of(runtime).Enabled();
        // The saves are read while the arguments are evaluated, before the Recorder opens its
        // file, and before the first scene can change them.
        _recorder =
            std::make_unique<Recorder>(runtime, *_options.record, header, DataFilesIn(_dataFolder, *_options.record));
    }
}

// Returns an empty function when not replaying, so the caller has to test it before calling. The
// other one captures this object and must not outlive it.
std::function<float(std::int64_t)> RecordReplay::FrameTimes() {
    if (!_recording) return {};
    // The replay's input exists once Begin ran, before the first frame.
    return [this](std::int64_t frame) { return _input->FrameTime(frame); };
}

// A recording without its end line runs up to its last event, or its last frame-time change if it
// has no events: a last event at frame 599 gives 600 frames, as frames count from 0. A smaller
// asked number wins: 100 of 600 runs 100, while 1000 still runs 600.
std::optional<std::int64_t> RecordReplay::Frames(std::optional<std::int64_t> asked) const {
    if (!_recording) return asked;
    std::int64_t frames = _recording->frames.value_or(
        _recording->events.empty() ? _recording->frameTimes.empty() ? 0 : _recording->frameTimes.back().frame + 1
                                   : _recording->events.back().frame + 1);
    if (asked && *asked < frames) frames = *asked;
    return frames;
}

// Needs the runtime still alive with its last state, since both the recorded and the compared end
// are captured from it here.
int RecordReplay::End(Platform::Runtime& runtime, std::ostream& out, std::ostream& err) {
    if (_recorder) {
        _recorder->Finish(CaptureEndState(runtime));
        // Destroying the recorder detaches its observer and system from the runtime.
        _recorder.reset();
        out << "brezzo: recorded " << runtime.GetTime().FrameCount() << " frames to " << _options.record->string()
            << std::endl;
    }
    if (!_recording) return EXIT_SUCCESS;
    runtime.RemoveInputSource(*_input);
    if (_presentsAds) Platform::Services::AdMediation::Instance().SetPresenter(nullptr);
    // Recorded again (after the level data changed): the new end is the one.
    if (_options.record) return EXIT_SUCCESS;
    const std::int64_t played = runtime.GetTime().FrameCount();
    // End states are comparable only at the same frame. Stopping at 300 of 600 reports that
    // nothing was compared and returns 0, or 1 under --replay-check.
    if (!_recording->frames || played != *_recording->frames) {
        const std::string line = "brezzo: replayed " + std::to_string(played) + " frames" +
                                 (_recording->frames ? " of " + std::to_string(*_recording->frames) : std::string()) +
                                 "; the end state was not compared";
        // Watching a replay and leaving early is no failure; a check that
        // compared nothing is not a check that passed.
        if (!_options.check) {
            out << line << std::endl;
            return EXIT_SUCCESS;
        }
        err << line << '\n';
        return EXIT_FAILURE;
    }
    if (const std::optional<std::string> difference = FirstDifference(_recording->end, CaptureEndState(runtime))) {
        err << "brezzo: the replay of " << _options.replay->string() << " did not reach the recorded end after "
            << played << " frames: " << *difference << '\n';
        return EXIT_FAILURE;
    }
    out << "brezzo: the replay reached the recorded end state after " << played << " frames" << std::endl;
    return EXIT_SUCCESS;
}

}  // namespace Brezzo::Replay
