#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

class Runtime;

// Problems that cost the player data: a save file moved aside as unreadable,
// one that could not be written. They must reach the person even when the
// log is filtered away (the publisher SDK's logger drops every line unless
// verbose logging is on), so they go to a sink of their own: standard error
// unless told otherwise, one line per file the first time it is affected,
// and a summary for the end of the run. Per runtime.
class DataProblems {
public:
    explicit DataProblems(Runtime& runtime);

    static DataProblems& Of(Runtime& runtime);
    // The problems of the one runtime that exists; none without a runtime
    // (the tools report on their own).
    static DataProblems* Current();

    enum class Kind {
        SetAside,       // unreadable, moved aside; the game went on with the default
        LeftInPlace,    // unreadable and could not be moved aside; later saves replace it
        NotOpened,      // there but not opened (permission, I/O): left as it is and not written this run
        NotSaved,       // could not be written; the value lives only in memory
        NotSent,        // an outbox that could not be written; its records live only in memory
        StoreNotSaved,  // the legacy store could not be written; it holds no progress
        NotCrashSafe,   // a folder where saves are written in place: a crash mid-save can damage one
        OutOfRange,     // a value outside what the level data gives it a meaning; played within
    };

    struct Problem {
        std::filesystem::path file;
        Kind kind = Kind::NotSaved;
        std::string message;  // the first report's
        int reports = 0;
        bool resolved = false;  // written successfully after the problem
    };

    // Records a problem with `file`. The first report of a file and kind
    // goes to the sink; later ones are only counted. True for the first.
    bool Report(const std::filesystem::path& file, Kind kind, std::string message);
    // The file was written after all (after failing to be): the summary
    // says so.
    void Resolved(const std::filesystem::path& file);
    // Some value or record was never written: quitting now loses it.
    bool DataLost() const;
    // Whether a problem of this kind was reported (and, for what can be
    // written later, is not resolved).
    bool Has(Kind kind) const;

    const std::vector<Problem>& Problems() const { return _problems; }
    // Grows with every new file affected, so a notice can tell when to redraw.
    std::uint64_t Version() const { return _problems.size(); }
    // For the end of the run: how many files were affected, which and how;
    // empty when none was.
    std::string Summary() const;

    using Sink = std::function<void(std::string_view line)>;
    void SetSink(Sink sink) { _sink = std::move(sink); }

private:
    std::vector<Problem> _problems;
    Sink _sink;
};

}  // namespace Platform
