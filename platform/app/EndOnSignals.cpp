#include "EndOnSignals.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

namespace platform {
namespace app {
namespace {

const int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

// Written once, before any handler is installed, and never again.
int g_writeEnd = -1;
// The first signal caught; written by the handler only.
volatile sig_atomic_t g_caught = 0;

sigset_t EndSignalSet()
{
    sigset_t set;
    sigemptyset(&set);
    for (const int signal : kSignals)
        sigaddset(&set, signal);
    return set;
}

void OnSignal(int signal)
{
    // Async-signal-safe only: a flag and one byte into a non-blocking pipe. A full pipe
    // already holds a request to end.
    const int saved = errno;
    if (g_caught == 0)
        g_caught = signal;
    const unsigned char number = static_cast<unsigned char>(signal);
    ssize_t written;
    do {
        written = ::write(g_writeEnd, &number, 1);
    } while (written < 0 && errno == EINTR);
    errno = saved;
}

QString Reason(const char* what)
{
    return QString::fromLatin1(what) + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno));
}

// Lets the signals through again; one that waited takes its course now.
void ReleaseEndSignals()
{
    const sigset_t set = EndSignalSet();
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
}

bool Install(std::function<void(int signal)> end, QString* error)
{
    if (g_writeEnd >= 0) {
        if (error != nullptr)
            *error = QStringLiteral("the signals are caught already");
        return false;
    }
    QCoreApplication* application = QCoreApplication::instance();
    if (application == nullptr) {
        if (error != nullptr)
            *error = QStringLiteral("no application object to end");
        return false;
    }
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) {
        if (error != nullptr)
            *error = Reason("no pipe for the signals");
        return false;
    }
    g_writeEnd = ends[1];
    const int readEnd = ends[0];
    auto* notifier = new QSocketNotifier(readEnd, QSocketNotifier::Read, application);
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [readEnd, end = std::move(end)]() {
        unsigned char numbers[64];
        for (;;) {
            const ssize_t got = ::read(readEnd, numbers, sizeof numbers);
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                return;
            for (ssize_t i = 0; i < got; ++i)
                end(numbers[i]);
        }
    });

    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_handler = &OnSignal;
    sigemptyset(&action.sa_mask);
    // A system call that the signal interrupts goes on: the program ends from its event
    // loop, not from wherever the signal found it.
    action.sa_flags = SA_RESTART;
    for (const int signal : kSignals) {
        // A signal ignored by whoever started the program (nohup) stays ignored.
        struct sigaction before;
        if (::sigaction(signal, nullptr, &before) == 0 && before.sa_handler == SIG_IGN)
            continue;
        if (::sigaction(signal, &action, nullptr) != 0) {
            if (error != nullptr)
                *error = Reason("a signal cannot be caught");
            return false;
        }
    }
    return true;
}

}  // namespace

void HoldEndSignals()
{
    const sigset_t set = EndSignalSet();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

bool EndOnSignals(std::function<void(int signal)> end, QString* error)
{
    const bool caught = Install(std::move(end), error);
    ReleaseEndSignals();
    return caught;
}

int EndSignalCaught() { return g_caught; }

}  // namespace app
}  // namespace platform
