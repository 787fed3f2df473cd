// The relay that passes on the beginning of another program's text: whatever
// the sender does (ends at once, sends for ever, trickles, stays silent, or
// its reader goes away), the reader gets at most the bound, sees the end of
// its pipe, and the sender learns its reader has gone.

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

// Everything the reader gets until the end of its pipe; empty plus a failure
// when the end does not come.
std::string ReadToEnd(int fd)
{
    std::string all;
    char buffer[4096];
    for (;;) {
        pollfd watched { fd, POLLIN, 0 };
        if (poll(&watched, 1, 10'000) != 1) {
            ADD_FAILURE() << "the reader's pipe did not end";
            break;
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

constexpr winsys::RelayBounds Bounds { 64 * 1024, 300ms };

TEST(PipeRelay, PassesAShortTextWhole)
{
    Pipe owner;
    Pipe reader;
    ASSERT_TRUE(winsys::StartPipeRelay(owner.read, reader.write, Bounds));
    ASSERT_EQ(write(owner.write, "-42", 3), 3);
    close(owner.write);
    EXPECT_EQ(ReadToEnd(reader.read), "-42");
}

TEST(PipeRelay, BoundsWhatTheReaderGets)
{
    struct Row {
        const char* sender;
        std::size_t piece;
        std::chrono::milliseconds pause;
        std::size_t expected; // bytes the reader gets
    };
    const Row rows[] = {
        { "endless, fast", 1 << 20, 0ms, Bounds.bytes },
        { "endless, small pieces", 100, 0ms, Bounds.bytes },
        // Cut at the time bound: "12" and a few pieces, never the bound.
        { "trickling", 1, 40ms, 0 },
        { "silent", 0, 0ms, 2 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.sender);
        Pipe owner;
        Pipe reader;
        ASSERT_TRUE(winsys::StartPipeRelay(owner.read, reader.write, Bounds));
        Sender sender(owner.write, "12", row.piece, row.pause);
        const std::string got = ReadToEnd(reader.read);
        ASSERT_GE(got.size(), 2U);
        EXPECT_EQ(got.substr(0, 2), "12");
        if (row.expected == 0) {
            EXPECT_GT(got.size(), 2U);
            EXPECT_LT(got.size(), 100U);
        } else {
            EXPECT_EQ(got.size(), row.expected);
        }
        EXPECT_TRUE(sender.SawReaderGo());
    }
}

TEST(PipeRelay, StopsWhenItsReaderGoes)
{
    Pipe owner;
    Pipe reader;
    // No SIGPIPE reaches the process: the relay's thread takes no signal.
    ASSERT_TRUE(winsys::StartPipeRelay(owner.read, reader.write, { 64 * 1024, 10s }));
    close(reader.read);
    Sender sender(owner.write, "12", 1 << 16, 0ms);
    EXPECT_TRUE(sender.SawReaderGo());
}

} // namespace
