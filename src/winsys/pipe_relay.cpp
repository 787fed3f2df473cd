#include "winsys/pipe_relay.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <thread>

namespace winsys {
namespace {

using Clock = std::chrono::steady_clock;

int MillisecondsUntil(Clock::time_point deadline)
{
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    return static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
}

// Waits for `events` on fd until the deadline; false on a timeout or an error.
bool WaitFor(int fd, short events, Clock::time_point deadline)
{
    for (;;) {
        pollfd watched { fd, events, 0 };
        const int ready = poll(&watched, 1, MillisecondsUntil(deadline));
        if (ready > 0)
            return true;
        if (ready == 0 || errno != EINTR)
            return false;
    }
}

enum class Written { All, ReaderGone, TooLate };

// Writes all of [data, data + size) to the non-blocking fd by the deadline.
Written WriteAll(int fd, const char* data, std::size_t size, Clock::time_point deadline)
{
    while (size > 0) {
        const ssize_t written = write(fd, data, size);
        if (written > 0) {
            data += written;
            size -= static_cast<std::size_t>(written);
        } else if (written < 0 && errno == EAGAIN) {
            if (!WaitFor(fd, POLLOUT, deadline))
                return Written::TooLate;
        } else if (written < 0 && errno == EINTR) {
            continue;
        } else {
            return Written::ReaderGone; // EPIPE
        }
    }
    return Written::All;
}

} // namespace

void RelayPipe(int from, int to, RelayBounds bounds)
{
    const Clock::time_point deadline = Clock::now() + bounds.time;
    // Both ends are waited on with poll, never in read or write; the
    // descriptions are this relay's own (a reader's end is another one).
    fcntl(from, F_SETFL, fcntl(from, F_GETFL) | O_NONBLOCK);
    fcntl(to, F_SETFL, fcntl(to, F_GETFL) | O_NONBLOCK);
    std::size_t passed = 0;
    bool whole = false; // the end came, or the bound was reached
    Written written = Written::All;
    std::array<char, 16 * 1024> buffer;
    while (!whole && written == Written::All && WaitFor(from, POLLIN, deadline)) {
        const ssize_t got = read(from, buffer.data(), buffer.size());
        if (got < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (got <= 0) {
            whole = got == 0; // a read error is no end
            break;
        }
        const std::size_t keep = std::min(static_cast<std::size_t>(got), bounds.bytes - passed);
        written = WriteAll(to, buffer.data(), keep, deadline);
        passed += keep;
        whole = written == Written::All && passed == bounds.bytes;
    }
    close(from);
    // Too late or broken: silence until the reader gives up (its end of the
    // pipe closed shows as an error on ours).
    if (!whole && written != Written::ReaderGone)
        WaitFor(to, POLLERR, Clock::now() + bounds.time);
    close(to);
}

bool StartPipeRelay(int from, int to, RelayBounds bounds)
{
    // A thread starts with its creator's signal mask: every signal is
    // blocked while it is made, so a termination signal still reaches the
    // program's own threads, and a reader gone is only EPIPE to the relay.
    // A fault of its own (a bad access, say) must still end the program
    // with its report: those signals stay open.
    sigset_t all;
    sigset_t before;
    sigfillset(&all);
    for (const int fault : { SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS })
        sigdelset(&all, fault);
    pthread_sigmask(SIG_SETMASK, &all, &before);
    bool started = true;
    try {
        std::thread(RelayPipe, from, to, bounds).detach();
    } catch (...) { // no thread, or no memory for one
        started = false;
    }
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    return started;
}

} // namespace winsys
