#include "Interrupt.h"

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <thread>

#include "Console.h"

namespace twscan {

namespace {

std::atomic<int> g_signal{0};
std::mutex g_lock;
std::function<void()> g_stop;

void Wait(sigset_t set) {
    for (;;) {
        int signal = 0;
        if (sigwait(&set, &signal) != 0) continue;
        int expected = 0;
        if (!g_signal.compare_exchange_strong(expected, signal)) {
            // Asked twice: no more waiting for the engine.
            _exit(128 + signal);
        }
        Message(std::string(signal == SIGINT ? "interrupted" : "terminated") +
                "; stopping the scan (once more to quit at once)");
        std::lock_guard<std::mutex> lock(g_lock);
        if (g_stop) g_stop();
    }
}

}  // namespace

bool CatchInterrupts() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    if (pthread_sigmask(SIG_BLOCK, &set, nullptr) != 0) return false;
    try {
        std::thread(Wait, set).detach();
    } catch (...) {
        return false;
    }
    return true;
}

void SetStopAction(std::function<void()> action) {
    std::lock_guard<std::mutex> lock(g_lock);
    g_stop = std::move(action);
    // A signal that came before the scan began stops it as soon as it can be stopped.
    if (g_stop && g_signal.load() != 0) g_stop();
}

int InterruptSignal() {
    return g_signal.load();
}

}  // namespace twscan
