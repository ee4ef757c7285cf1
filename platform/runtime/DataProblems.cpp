/*
 * Keeps one list of save-file problems, with one entry for each pair of file and kind. Report adds
 * an entry or counts a repeat, Resolved marks a file's failed writes as made good, and Has,
 * DataLost and Summary read the state those two leave. Entries stay in the list once resolved, so
 * the summary still names them, in other words.
 */
#include "platform/runtime/DataProblems.h"

#include <algorithm>
#include <iostream>

#include "platform/runtime/Runtime.h"

namespace Platform {

DataProblems::DataProblems(Runtime&) : _sink([](std::string_view line) { std::cerr << line << std::endl; }) {}

DataProblems& DataProblems::Of(Runtime& runtime) { return runtime.GetService<DataProblems>(); }

DataProblems* DataProblems::Current() { return Runtime::Exists() ? &Of(Runtime::Current()) : nullptr; }

bool DataProblems::Report(const std::filesystem::path& file, Kind kind, std::string message) {
    // Both file and kind must match, so one file with two kinds of problem gets two entries and
    // two lines at the sink.
    const auto known = std::find_if(_problems.begin(), _problems.end(),
                                    [&](const Problem& p) { return p.file == file && p.kind == kind; });
    if (known != _problems.end()) {
        ++known->reports;
        // A failure after a successful write reopens the entry, so Has and DataLost count it
        // again.
        known->resolved = false;
        return false;
    }
    _problems.push_back({file, kind, std::move(message), 1, false});
    // The stored copy is passed because `message` has been moved from; the check matters because
    // calling an empty std::function throws.
    if (_sink) _sink(_problems.back().message);
    return true;
}

void DataProblems::Resolved(const std::filesystem::path& file) {
    // Only failed writes can be made good by a later write; entries of other kinds keep counting
    // in Has.
    for (Problem& problem : _problems)
        if (problem.file == file && (problem.kind == Kind::NotSaved || problem.kind == Kind::NotSent))
            problem.resolved = true;
}

bool DataProblems::Has(Kind kind) const {
    return std::any_of(_problems.begin(), _problems.end(),
                       [kind](const Problem& problem) { return problem.kind == kind && !problem.resolved; });
}

bool DataProblems::DataLost() const { return Has(Kind::NotSaved) || Has(Kind::NotSent); }

namespace {

std::string Tries(const DataProblems::Problem& problem) {
    // Three reports give ", 3 tries"; a single one adds nothing.
    return problem.reports > 1 ? ", " + std::to_string(problem.reports) + " tries" : "";
}

// What became of the file, for the summary.
std::string Outcome(const DataProblems::Problem& problem) {
    using Kind = DataProblems::Kind;
    switch (problem.kind) {
        case Kind::SetAside: return "unreadable, set aside";
        case Kind::LeftInPlace: return "unreadable, could not be set aside; a save replaces it";
        case Kind::NotOpened: return "could not be opened; left as it is and not written this run";
        case Kind::NotSaved:
            return problem.resolved ? "not saved at first, saved later"
                                    : "not saved" + Tries(problem) + "; its last value is lost";
        case Kind::NotSent:
            return problem.resolved ? "not written at first, written later"
                                    : "not written" + Tries(problem) + "; its records of this run are lost";
        case Kind::StoreNotSaved: return "not written; it holds no progress";
        case Kind::NotCrashSafe: return "saves written in place, not crash-safe";
        case Kind::OutOfRange: return "a value outside what the level data allows, played within it";
    }
    return {};
}

}  // namespace

std::string DataProblems::Summary() const {
    if (_problems.empty()) return {};
    std::string summary =
        std::to_string(_problems.size()) +
        (_problems.size() == 1 ? " save file had a problem this run:" : " save files had problems this run:");
    // Entries appear in the order they were first reported.
    for (const Problem& problem : _problems) summary += "\n  " + problem.file.string() + " (" + Outcome(problem) + ")";
    return summary;
}

}  // namespace Platform
