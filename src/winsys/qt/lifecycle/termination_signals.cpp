/*
 * Turns SIGTERM, SIGHUP and SIGINT into a call on the application's thread. The handler writes a
 * byte into a non-blocking pipe, a socket notifier on the pipe's read end wakes the event loop,
 * and the loop drains the pipe and runs the termination request. CatchTerminationSignals needs the
 * application object to exist already. ReleaseTerminationSignals resets the caught signals to
 * default handling and closes the pipe.
 */
#include "winsys/process_end.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace winsys {
namespace {

constexpr int TerminationSignals[] = { SIGTERM, SIGHUP, SIGINT };

std::function<void()> terminationRequest;
// The handler writes a byte into the pipe; the event loop reads it.
int signalPipe[2] = { -1, -1 };
QPointer<QSocketNotifier> notifier;

// Only async-signal-safe work here: one write, errno kept.
void NoteSignal(int)
{
    const int savedErrno = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
    errno = savedErrno;
}

void TakeSignals()
{
    char bytes[16];
    // Draining the whole pipe merges several signals that arrive before the loop wakes into one
    // request; the non-blocking read ends the loop once the pipe is empty.
    while (::read(signalPipe[0], bytes, sizeof bytes) > 0) { }
    if (terminationRequest)
        terminationRequest();
}

} // namespace

void SetTerminationRequest(std::function<void()> request)
{
    terminationRequest = std::move(request);
}

bool CatchTerminationSignals()
{
    // A repeated call keeps the first pipe and notifier.
    if (notifier)
        return true;
    if (!qApp || ::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return false;
    notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, qApp);
    QObject::connect(notifier, &QSocketNotifier::activated, qApp, TakeSignals);
    struct sigaction action { };
    action.sa_handler = NoteSignal;
    sigemptyset(&action.sa_mask);
    // With SA_RESTART, system calls interrupted by the signal are restarted instead of failing
    // with EINTR.
    action.sa_flags = SA_RESTART;
    for (const int signalNumber : TerminationSignals) {
        struct sigaction previous { };
        // A signal that was ignored when this runs stays ignored.
        if (sigaction(signalNumber, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN)
            continue;
        sigaction(signalNumber, &action, nullptr);
    }
    return true;
}

void ReleaseTerminationSignals()
{
    if (!notifier)
        return;
    for (const int signalNumber : TerminationSignals) {
        struct sigaction previous { };
        // Only signals still routed to NoteSignal are reset, so a handler installed since then is
        // left alone.
        if (sigaction(signalNumber, nullptr, &previous) == 0 && previous.sa_handler == NoteSignal)
            std::signal(signalNumber, SIG_DFL);
    }
    delete notifier.data();
    ::close(signalPipe[0]);
    ::close(signalPipe[1]);
    signalPipe[0] = signalPipe[1] = -1;
}

} // namespace winsys
