// The relay that passes on the beginning of another program's text: whatever
// the sender does (ends at once, sends for ever, trickles, stays silent, or
// its reader goes away), the reader gets the whole text or one cut at the
// bound, or, from a sender too slow to end, no end at all (so a reader that
// gives up on silence has no text, never a shorter one); and the sender
// learns its reader has gone.

#include "winsys/pipe_relay.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <optional>
#include <string>
#include <thread>

namespace {

using namespace std::chrono_literals;

struct Pipe {
    int read = -1;
    int write = -1;
    Pipe()
    {
        int ends[2];
        EXPECT_EQ(pipe2(ends, O_CLOEXEC), 0);
        read = ends[0];
        write = ends[1];
    }
};

constexpr std::size_t Bound = 64 * 1024;

// Everything the reader gets until the end of its pipe, or until it has had
// far more than the bound; nothing when it gives up after `silence` without a
// byte, as Qt's reader does after a second.
std::optional<std::string> ReadToEnd(int fd, std::chrono::milliseconds silence)
{
    std::string all;
    char buffer[4096];
    while (all.size() <= 2 * Bound) {
        pollfd watched { fd, POLLIN, 0 };
        if (poll(&watched, 1, static_cast<int>(silence.count())) != 1) {
            close(fd);
            return std::nullopt;
        }
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got <= 0)
            break;
        all.append(buffer, static_cast<std::size_t>(got));
    }
    close(fd);
    return all;
}

// A sender: `text`, then `piece` zero bytes each `pause` until its reader
// goes (forever when piece is empty and pause zero: it just keeps the pipe
// open). Learns that its reader went by EPIPE, as a real sender does: the
// sender's thread blocks SIGPIPE, which still ends the test process when
// anyone else (the relay) raises it.
struct Sender {
    std::atomic<bool> readerGone { false };
    std::thread thread;

    Sender(int fd, std::string text, std::size_t piece, std::chrono::milliseconds pause)
        : thread([this, fd, text, piece, pause] {
            sigset_t pipeSignal;
            sigemptyset(&pipeSignal);
            sigaddset(&pipeSignal, SIGPIPE);
            pthread_sigmask(SIG_BLOCK, &pipeSignal, nullptr);
            const std::string zeros(piece, '\0');
            bool first = true;
            for (;;) {
                const std::string& next = first ? text : zeros;
                first = false;
                if (!next.empty() && write(fd, next.data(), next.size()) < 0) {
                    readerGone = errno == EPIPE;
                    break;
                }
                // Silent, or a pause: see whether the reader went meanwhile.
                pollfd watched { fd, POLLERR, 0 };
                if (poll(&watched, 1,
                        static_cast<int>(pause.count() ? pause.count() : (next.empty() ? 20 : 0))) >
                    0) {
                    readerGone = true;
                    break;
                }
            }
            close(fd);
        })
    {
    }
    // Until the sender has stopped; true when it saw its reader go.
    bool SawReaderGo()
    {
        if (thread.joinable())
            thread.join();
        return readerGone;
    }
    ~Sender() { SawReaderGo(); }
};

// Where time is not what a case is about, it is far longer than any stall of
// a loaded machine.
constexpr winsys::RelayBounds Unhurried { Bound, 30s };

TEST(PipeRelay, PassesAWholeText)
{
    for (const std::string text : { "-42", "" }) {
        Pipe owner;
        Pipe reader;
        ASSERT_TRUE(winsys::StartPipeRelay(owner.read, reader.write, Unhurried));
        ASSERT_EQ(write(owner.write, text.data(), text.size()), static_cast<ssize_t>(text.size()));
        close(owner.write);
        EXPECT_EQ(ReadToEnd(reader.read, 30s), text);
    }
}

TEST(PipeRelay, CutsAtTheBoundOrGivesNoEnd)
{
    struct Row {
        const char* sender;
        std::size_t piece;
        std::chrono::milliseconds pause;
        winsys::RelayBounds bounds;
        std::chrono::milliseconds patience; // the reader's, for silence
        std::optional<std::size_t> expected; // bytes the reader gets, or no end
    };
    const Row rows[] = {
        { "endless, fast", 1 << 20, 0ms, Unhurried, 30s, Bound },
        { "endless, small pieces", 100, 0ms, Unhurried, 30s, Bound },
        // Past the time bound before its end: never a shorter text. A
        // stall of the machine can only make the reader give up sooner.
        { "trickling", 1, 40ms, { Bound, 300ms }, 150ms, std::nullopt },
        { "silent after its start", 0, 0ms, { Bound, 300ms }, 150ms, std::nullopt },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.sender);
        Pipe owner;
        Pipe reader;
        ASSERT_TRUE(winsys::StartPipeRelay(owner.read, reader.write, row.bounds));
        Sender sender(owner.write, "12", row.piece, row.pause);
        const std::optional<std::string> got = ReadToEnd(reader.read, row.patience);
        ASSERT_EQ(got.has_value(), row.expected.has_value());
        if (got) {
            EXPECT_EQ(got->size(), *row.expected);
            EXPECT_EQ(got->substr(0, 2), "12");
        }
        EXPECT_TRUE(sender.SawReaderGo());
    }
}

TEST(PipeRelay, StopsWhenItsReaderGoes)
{
    Pipe owner;
    Pipe reader;
    // No SIGPIPE reaches the process: the relay's thread takes no signal.
    ASSERT_TRUE(winsys::StartPipeRelay(owner.read, reader.write, Unhurried));
    close(reader.read);
    Sender sender(owner.write, "12", 1 << 16, 0ms);
    EXPECT_TRUE(sender.SawReaderGo());
}

} // namespace
