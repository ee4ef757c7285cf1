/*
 * Runs test code or a whole program in a forked child under a time limit and brings the outcome
 * back. InChild calls a function in a copy of the test process and returns its text through a
 * pipe; RunProgram starts a command whose output goes to files in a temporary folder. Both rely on
 * WaitFor, which polls the child and kills it at the deadline. InChild reports trouble as text in
 * its result, RunProgram in the fields of a ProgramResult. DropRoot changes the calling process
 * for good, so it belongs inside a child.
 */
#include "tests/support/ChildProcess.h"

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

#include "tests/support/TempDirectory.h"

extern char** environ;

namespace TestSupport {

namespace {

using Clock = std::chrono::steady_clock;

// Waits for `child` until `deadline`; kills it after that.
int WaitFor(pid_t child, Clock::time_point deadline, bool& timedOut) {
    int status = 0;
    while (true) {
        // Asked before the deadline is looked at, so a child that has already ended is reported
        // with its own status even when the time is just over.
        const pid_t done = ::waitpid(child, &status, WNOHANG);
        if (done == child) return status;
        if (done < 0 && errno != EINTR) return 0;
        if (Clock::now() >= deadline) {
            // The wait after the kill blocks until the child is gone, so no zombie is left and the
            // status shows the killing signal.
            timedOut = true;
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            return status;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

// Stops at the end of the data or at an error. On a non-blocking descriptor an empty pipe counts
// as an error, so a process that still holds the write end open cannot make this hang.
std::string ReadAll(int descriptor) {
    std::string text;
    char buffer[4096];
    ssize_t read = 0;
    while ((read = ::read(descriptor, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<std::size_t>(read));
    return text;
}

// A file that cannot be opened gives an empty text. It may be called while the program is still
// writing and then returns what is there so far.
std::string FileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

std::string InChild(const std::function<std::string()>& body, std::chrono::milliseconds timeout) {
    int channel[2];
    if (::pipe(channel) != 0) return std::string("cannot make a pipe: ") + std::strerror(errno);
    const Clock::time_point deadline = Clock::now() + timeout;
    const pid_t child = ::fork();
    if (child < 0) return std::string("cannot fork: ") + std::strerror(errno);
    // What the body changes in memory stays in the child; only the text gets back. The child
    // leaves by _exit, so it does not run the exit handlers or flush the stream buffers it copied
    // from the test process.
    if (child == 0) {
        ::close(channel[0]);
        std::string result;
        try {
            result = body();
        } catch (const std::exception& error) {
            result = std::string("threw: ") + error.what();
        }
        // One write may take only part of the text, so it goes on from where the last one stopped.
        for (std::size_t written = 0; written < result.size();) {
            const ssize_t n = ::write(channel[1], result.data() + written, result.size() - written);
            if (n <= 0) break;
            written += static_cast<std::size_t>(n);
        }
        ::_exit(0);
    }
    ::close(channel[1]);
    // The child writes only at its end, so the pipe is read after it ends.
    ::fcntl(channel[0], F_SETFL, O_NONBLOCK);
    bool timedOut = false;
    const int status = WaitFor(child, deadline, timedOut);
    std::string result = ReadAll(channel[0]);
    ::close(channel[0]);
    if (timedOut) return "did not finish within " + std::to_string(timeout.count()) + " ms";
    if (WIFSIGNALED(status)) return "ended by signal " + std::to_string(WTERMSIG(status)) + " " + result;
    return result;
}

bool DropRoot() {
    // Without root there is nothing to give up, and that counts as success.
    if (::geteuid() != 0) return true;
    constexpr gid_t nobodyGroup = 65534;
    constexpr uid_t nobody = 65534;
    // The order matters: changing groups needs root, so the user id goes last. The first failure
    // ends the chain, and the final check confirms the new user.
    return ::setgroups(0, nullptr) == 0 && ::setgid(nobodyGroup) == 0 && ::setuid(nobody) == 0 && ::geteuid() == nobody;
}

ProgramResult RunProgram(const std::vector<std::string>& arguments, const ProgramOptions& options) {
    const TempDirectory output("program");
    const std::filesystem::path outFile = output.Path() / "out", errFile = output.Path() / "err";
    // The prefix goes in front, so when there is one its first word is the program that is started
    // and the arguments follow it.
    std::vector<std::string> command = options.prefix;
    command.insert(command.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // The pointers lead into the strings of `command`, which must not change from here on; the
    // same holds for `environment`. Both lists are complete before the fork, so the child has
    // nothing to allocate.
    for (std::string& argument : command) argv.push_back(argument.data());
    argv.push_back(nullptr);
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry) environment.emplace_back(*entry);
    environment.insert(environment.end(), options.environment.begin(), options.environment.end());
    std::vector<char*> envp;
    for (std::string& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);

    const Clock::time_point start = Clock::now();
    const pid_t child = ::fork();
    ProgramResult result;
    if (child < 0) return result;
    if (child == 0) {
        // Files take any amount of output without a reader, and the parent can search them while
        // the program runs. If the program cannot be started, the child ends with code 127.
        const int out = ::open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(out, 1);
        ::dup2(err, 2);
        // The test's own handlers and mask must not reach the program.
        sigset_t none;
        // Starting a program resets caught signals to their default but passes the mask on, so the
        // mask is emptied by hand.
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        ::execvpe(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    Clock::time_point from = start;
    bool timedOut = false;
    int status = 0;
    if (options.signalAfter || options.signalWhen || !options.signalOncePrinted.empty()) {
        const Clock::time_point at = start + options.signalAfter.value_or(options.timeout);
        // A given signalWhen decides alone, then the printed text, and the delay counts only when
        // neither is set.
        const auto due = [&] {
            if (options.signalWhen) return options.signalWhen();
            if (!options.signalOncePrinted.empty())
                return (FileText(outFile) + FileText(errFile)).find(options.signalOncePrinted) != std::string::npos;
            return Clock::now() >= at;
        };
        bool early = false;
        // Ended before the signal was due: nothing to send.
        int ended = 0;
        // If the moment never comes, the loop ends at the timeout and the signal is sent all the
        // same.
        while (!due() && Clock::now() < start + options.timeout) {
            // This wait already collects the child, so its status is kept and no later wait may
            // ask for it again.
            if (::waitpid(child, &ended, WNOHANG) == child) {
                early = true;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (early) {
            status = ended;
        } else {
            // The clock starts anew: elapsed then measures the time from the signal to the end,
            // and the program gets a full timeout to react. With a timeout of 1000 ms and a signal
            // at 200 ms it may run until 1200 ms.
            from = Clock::now();
            ::kill(child, options.signal);
            status = WaitFor(child, from + options.timeout, timedOut);
        }
    } else {
        status = WaitFor(child, start + options.timeout, timedOut);
    }
    result.elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - from);
    result.timedOut = timedOut;
    // A status is either an exit or a signal, so one of the two fields keeps its default. A
    // program killed at the deadline has both timedOut and a signal set.
    if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
    result.out = FileText(outFile);
    result.err = FileText(errFile);
    return result;
}

}  // namespace TestSupport
