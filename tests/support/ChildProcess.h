#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace TestSupport {

// Runs `body` in a forked copy of the test process, for what must not touch
// the test itself: dropping root, a mount namespace of its own, a call that
// may hang. Returns what `body` returned (empty for success), or why the
// child did not finish: killed after `timeout`, or ended by a signal.
std::string InChild(const std::function<std::string()>& body,
                    std::chrono::milliseconds timeout = std::chrono::seconds(20));

// In a child of InChild, as root: becomes the user "nobody", so that file
// permissions apply. False when that is not possible.
bool DropRoot();

// A program run to its end, or stopped.
struct ProgramResult {
    int exitCode = -1;  // -1 when it ended by a signal
    int signal = 0;
    std::string out;
    std::string err;
    std::chrono::milliseconds elapsed{0};
    bool timedOut = false;
};

struct ProgramOptions {
    std::vector<std::string> environment;  // added to the test's own, NAME=value
    std::chrono::milliseconds timeout = std::chrono::seconds(60);
    // Sent once after this delay, when given; elapsed then counts from it.
    std::optional<std::chrono::milliseconds> signalAfter;
    // Or sent once this holds (polled), or once the program has printed this
    // text (to either stream), so that a test signals a program at a point of
    // its run rather than after a delay that a busy machine may not keep.
    std::function<bool()> signalWhen;
    std::string signalOncePrinted;
    int signal = 15;
    std::vector<std::string> prefix;  // run through this (e.g. setpriv ...)
};

ProgramResult RunProgram(const std::vector<std::string>& arguments, const ProgramOptions& options = {});

}  // namespace TestSupport
