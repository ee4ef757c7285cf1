/*
 * Keeps one record per file and kind of problem, in the order they first came up. Report adds a
 * record or counts a repeat, and Resolved marks failed writes as made good. DataLost and Summary
 * read the result.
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
    const auto known = std::find_if(_problems.begin(), _problems.end(),
                                    [&](const Problem& p) { return p.file == file && p.kind == kind; });
    if (known != _problems.end()) {
        ++known->reports;
        // A write that fails again after a success leaves the newest value unsaved, so DataLost
        // must count this file once more.
        known->resolved = false;
        return false;
    }
    _problems.push_back({file, kind, std::move(message), 1, false});
    // SetSink accepts an empty function, and calling one would throw. `message` was moved from
    // above, so the stored text is passed.
    if (_sink) _sink(_problems.back().message);
    return true;
}

void DataProblems::Resolved(const std::filesystem::path& file) {
    // SetAside records stay as they are: a later write does not bring back the unreadable
    // contents.
    for (Problem& problem : _problems)
        if (problem.file == file && problem.kind == Kind::NotSaved) problem.resolved = true;
}

bool DataProblems::DataLost() const {
    return std::any_of(_problems.begin(), _problems.end(),
                       [](const Problem& problem) { return problem.kind == Kind::NotSaved && !problem.resolved; });
}

std::string DataProblems::Summary() const {
    if (_problems.empty()) return {};
    std::string summary =
        std::to_string(_problems.size()) +
        (_problems.size() == 1 ? " save file had a problem this run:" : " save files had problems this run:");
    for (const Problem& problem : _problems) {
        summary += "\n  " + problem.file.string();
        // Three failed tries without a success read "(not saved, 3 tries; its last value is
        // lost)".
        if (problem.kind == Kind::SetAside)
            summary += " (unreadable, set aside)";
        else if (problem.resolved)
            summary += " (not saved at first, saved later)";
        else
            summary += " (not saved" + (problem.reports > 1 ? ", " + std::to_string(problem.reports) + " tries" : "") +
                       "; its last value is lost)";
    }
    return summary;
}

}  // namespace Platform
