#include "app/StopSignals.h"

#include <signal.h>
#include <sys/time.h>
#include <unistd.h>

#include <csignal>

namespace Brezzo {

namespace {

// Written only by the handlers; the one process-wide state a signal may touch.
volatile std::sig_atomic_t received = 0;

// Ends the process the way the signal itself would, exit status included.
void EndBy(int signal) {
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    ::sigaction(signal, &fallback, nullptr);
    ::raise(signal);
}

extern "C" void OnStopSignal(int signal) {
    if (received != 0) {
        EndBy(signal);
        return;
    }
    received = signal;
    // Short of a second, so that ending by the signal and the exit both
    // fit in it.
    itimerval late{};
    late.it_value.tv_usec = 800'000;
    ::setitimer(ITIMER_REAL, &late, nullptr);
}

extern "C" void OnLateStop(int) { EndBy(received != 0 ? static_cast<int>(received) : SIGTERM); }

void Handle(int signal, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a call blocked in the kernel returns with EINTR.
    ::sigaction(signal, &action, nullptr);
}

}  // namespace

void InstallStopSignals() {
    Handle(SIGINT, OnStopSignal);
    Handle(SIGTERM, OnStopSignal);
    Handle(SIGALRM, OnLateStop);
}

bool StopRequested() { return received != 0; }

}  // namespace Brezzo
