// The profile service under the worst that other processes can do: a writer
// killed at any moment, two writers at once, and a live writer that keeps the
// lock. These run other processes or wait out the lock, and take some seconds,
// so they are labelled "slow".

#include "scratch_config_home.h"

#include "winsys/profile.h"

#include <QLockFile>
#include <QString>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr const char* FileName = "crash.ini";

std::string ReadValue(const char* section, const char* key)
{
    char buffer[4096];
    winsys::GetProfileString(section, key, "(missing)", buffer, sizeof buffer, FileName);
    return buffer;
}

// Waits for the child; its exit status, or -1 when it did not exit normally.
int ExitStatus(pid_t child)
{
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

// A writer killed at random moments leaves the file as it was before or after
// one of its writes, never anything in between, and its left-over lock does
// not stop the next write. The two contents differ in length, so a file cut
// short or mixed from both cannot pass for either.
TEST(ProfileCrashTest, KilledWriterLeavesWholeFile)
{
    ScratchConfigHome home;
    const std::string path = home.File(FileName);
    const std::string longText(3000, 'L');
    const std::string shortText = "short";
    ASSERT_TRUE(winsys::WriteProfileString("Head", "Kept", "before the changing key", FileName));
    ASSERT_TRUE(winsys::WriteProfileString("Body", "Payload", shortText.c_str(), FileName));
    ASSERT_TRUE(winsys::WriteProfileString("Tail", "Kept", "after the changing key", FileName));
    const std::string withShort = *ReadBytes(path);
    ASSERT_TRUE(winsys::WriteProfileString("Body", "Payload", longText.c_str(), FileName));
    const std::string withLong = *ReadBytes(path);
    ASSERT_NE(withShort.size(), withLong.size());

    std::mt19937 random(20240611u);
    std::uniform_int_distribution<int> delayMicroseconds(0, 5000);
    for (int round = 0; round < 100; ++round) {
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            for (unsigned i = 0;; ++i) {
                const std::string& text = i % 2 == 0 ? shortText : longText;
                winsys::WriteProfileString("Body", "Payload", text.c_str(), FileName);
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);

        const std::string after = *ReadBytes(path);
        ASSERT_TRUE(after == withShort || after == withLong)
            << "round " << round << ": a file of " << after.size() << " bytes";
        // The next writer must get past whatever the killed one left.
        const std::string& next = round % 2 == 0 ? shortText : longText;
        ASSERT_TRUE(winsys::WriteProfileString("Body", "Payload", next.c_str(), FileName))
            << "round " << round;
        ASSERT_EQ(*ReadBytes(path), round % 2 == 0 ? withShort : withLong) << "round " << round;
    }
}

// Two processes writing the same file at once lose nothing of each other's:
// each adds keys of its own and keeps rewriting one more, 200 writes each.
TEST(ProfileCrashTest, ConcurrentWritersLoseNothing)
{
    ScratchConfigHome home;
    constexpr int Rounds = 100;
    const std::vector<std::string> writers = { "Ann", "Bob" };
    std::vector<pid_t> children;
    for (const std::string& name : writers) {
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            int failed = 0;
            for (int i = 0; i < Rounds; ++i) {
                const std::string value = name + '-' + std::to_string(i);
                const std::string ownKey = name + std::to_string(i);
                const std::string lastKey = name + "Last";
                failed +=
                    !winsys::WriteProfileString("Shared", ownKey.c_str(), value.c_str(), FileName);
                failed +=
                    !winsys::WriteProfileString("Shared", lastKey.c_str(), value.c_str(), FileName);
            }
            _exit(failed == 0 ? 0 : 1);
        }
        children.push_back(child);
    }
    for (const pid_t child : children)
        EXPECT_EQ(ExitStatus(child), 0) << "a write failed";

    for (const std::string& name : writers) {
        EXPECT_EQ(
            ReadValue("Shared", (name + "Last").c_str()), name + '-' + std::to_string(Rounds - 1));
        for (int i = 0; i < Rounds; ++i) {
            const std::string key = name + std::to_string(i);
            EXPECT_EQ(ReadValue("Shared", key.c_str()), name + '-' + std::to_string(i)) << key;
        }
    }
}

// A live process that keeps the lock makes writes fail after a wait, without
// touching the file; once it lets go, writes work again.
TEST(ProfileCrashTest, WriteFailsWhileLiveProcessHoldsLock)
{
    ScratchConfigHome home;
    ASSERT_TRUE(winsys::WriteProfileString("A", "Key", "old", FileName));
    const std::string before = *ReadBytes(home.File(FileName));

    int toParent[2];
    int toChild[2];
    ASSERT_EQ(pipe(toParent), 0);
    ASSERT_EQ(pipe(toChild), 0);
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        QLockFile lock(QString::fromStdString(home.File(FileName) + ".lock"));
        const char locked = lock.tryLock(0) ? 'y' : 'n';
        char go = 0;
        if (write(toParent[1], &locked, 1) != 1 || read(toChild[0], &go, 1) != 1)
            _exit(2);
        lock.unlock();
        _exit(0);
    }
    char locked = 0;
    ASSERT_EQ(read(toParent[0], &locked, 1), 1);
    ASSERT_EQ(locked, 'y');

    EXPECT_FALSE(winsys::WriteProfileString("A", "Key", "new", FileName));
    EXPECT_EQ(*ReadBytes(home.File(FileName)), before);

    const char go = 'g';
    ASSERT_EQ(write(toChild[1], &go, 1), 1);
    EXPECT_EQ(ExitStatus(child), 0);
    EXPECT_TRUE(winsys::WriteProfileString("A", "Key", "new", FileName));
    EXPECT_EQ(ReadValue("A", "Key"), "new");
    for (const int end : { toParent[0], toParent[1], toChild[0], toChild[1] })
        close(end);
}

// An empty lock file, however old, still counts while a live process holds
// it (as a writer does from the moment it made the file).
TEST(ProfileCrashTest, HeldEmptyLockStillBlocks)
{
    ScratchConfigHome home;
    ASSERT_TRUE(winsys::WriteProfileString("A", "Key", "old", FileName));
    const std::string before = *ReadBytes(home.File(FileName));
    const std::string lockPath = home.File(FileName) + ".lock";
    WriteBytes(lockPath, "");
    std::filesystem::last_write_time(
        lockPath, std::filesystem::file_time_type::clock::now() - std::chrono::seconds(5));
    const int held = open(lockPath.c_str(), O_RDWR);
    ASSERT_NE(held, -1);
    ASSERT_EQ(flock(held, LOCK_EX | LOCK_NB), 0);

    EXPECT_FALSE(winsys::WriteProfileString("A", "Key", "new", FileName));
    EXPECT_EQ(*ReadBytes(home.File(FileName)), before);
    EXPECT_TRUE(std::filesystem::exists(lockPath));

    close(held); // the holder goes away: now the lock is ownerless
    EXPECT_TRUE(winsys::WriteProfileString("A", "Key", "new", FileName));
    EXPECT_EQ(ReadValue("A", "Key"), "new");
}

} // namespace
