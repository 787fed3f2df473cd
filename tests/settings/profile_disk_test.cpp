// The profile service against whatever stands at the file's place and against
// a disk that fills up: things that are not a settings file (a FIFO, a device,
// a file far too large) are neither read nor replaced, and never make a call
// wait; links planted by another user in a shared folder are not followed; and
// a write that cannot put every byte on the disk leaves the old file exactly
// as it was. Tests that need root (a real tmpfs, links of another owner) skip
// themselves without it.

#include "scratch_config_home.h"

#include "winsys/faults.h"
#include "winsys/profile.h"
#include "winsys/profile_disk.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr const char* FileName = "disk.ini";
constexpr const char* Missing = "(missing)";
// A user who is not the test's (the classic "nobody", unless that is us).
const uid_t OtherUser = geteuid() == 65534 ? 65533 : 65534;

// What a file holds for these tests: a value a reader would find.
const std::string Stored = "; kept by hand\n[A]\nKey=stored\n";

std::string Read(const std::string& path)
{
    char buffer[64];
    winsys::GetProfileString("A", "Key", Missing, buffer, sizeof buffer, path.c_str());
    return buffer;
}

// The names in a folder, sorted: shows a stray temporary file.
std::vector<std::string> Entries(const std::string& folder)
{
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// What is at a path, without following a link there: its type, size, link
// target and first bytes, to tell that nothing changed it.
std::string Fingerprint(const std::string& path)
{
    struct stat status { };
    if (lstat(path.c_str(), &status) != 0)
        return "nothing";
    std::string print = std::to_string(status.st_mode) + ' ' + std::to_string(status.st_size);
    if (S_ISLNK(status.st_mode))
        print += " -> " + fs::read_symlink(path).string();
    if (S_ISREG(status.st_mode)) {
        std::ifstream file(path, std::ios::binary);
        std::string head(64, '\0');
        file.read(head.data(), static_cast<std::streamsize>(head.size()));
        print += ' ' + head.substr(0, static_cast<std::size_t>(file.gcount()));
    }
    return print;
}

// A call that waits on a FIFO for a writer (or a reader) is set free after a
// long while, by opening the other end, so that a fault shows as a failure
// rather than a test that never ends.
class FifoRescuer {
public:
    explicit FifoRescuer(std::string fifo)
        : thread([this, fifo = std::move(fifo)] { Watch(fifo); })
    {
    }
    ~FifoRescuer()
    {
        done = true;
        thread.join();
    }
    bool Rescued() const { return rescued; }

private:
    void Watch(const std::string& fifo)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done) {
            if (std::chrono::steady_clock::now() >= deadline) {
                for (const int flags : { O_WRONLY | O_NONBLOCK, O_RDONLY | O_NONBLOCK }) {
                    const int fd = open(fifo.c_str(), flags);
                    if (fd >= 0) {
                        rescued = true;
                        close(fd);
                    }
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

    std::atomic<bool> done = false;
    std::atomic<bool> rescued = false;
    std::thread thread;
};

class ProfileDiskTest : public testing::Test {
protected:
    void TearDown() override { winsys::DisarmAllFaults(); }
    std::string Path() const { return home.File(FileName); }

    ScratchConfigHome home;
};

// ---------------------------------------------------------------------------
// What stands at the file's place

struct PlaceRow {
    const char* name;
    // Makes the thing at the path; returns false when it cannot be made here.
    std::function<bool(const std::string& path)> make;
    bool read; // it is a settings file: read and written as usual
};

std::ostream& operator<<(std::ostream& out, const PlaceRow& row)
{
    return out << row.name;
}

// A file that starts with Stored and is padded with blank lines (or, sparse,
// with holes) to `size` bytes.
bool MakePadded(const std::string& path, std::size_t size, bool sparse)
{
    WriteBytes(path, sparse ? Stored : Stored + std::string(size - Stored.size(), '\n'));
    return !sparse || truncate(path.c_str(), static_cast<off_t>(size)) == 0;
}

const PlaceRow PlaceRows[] = {
    { "Fifo", [](const std::string& path) { return mkfifo(path.c_str(), 0644) == 0; }, false },
    { "LinkToDevZero",
        [](const std::string& path) { return symlink("/dev/zero", path.c_str()) == 0; }, false },
    { "SparseTwoGigabytes",
        [](const std::string& path) { return MakePadded(path, 2'000'000'000, true); }, false },
    { "OneByteOverTheBound",
        [](const std::string& path) {
            return MakePadded(path, winsys::MostProfileBytes + 1, false);
        },
        false },
    { "AtTheBound",
        [](const std::string& path) { return MakePadded(path, winsys::MostProfileBytes, false); },
        true },
};

class ProfilePlaceTest : public ProfileDiskTest, public testing::WithParamInterface<PlaceRow> { };

TEST_P(ProfilePlaceTest, OnlyASettingsFileIsReadOrReplaced)
{
    const PlaceRow& row = GetParam();
    ASSERT_TRUE(row.make(Path())) << "cannot make it: " << std::strerror(errno);
    const std::string before = Fingerprint(Path());
    std::optional<FifoRescuer> rescuer;
    if (fs::is_fifo(fs::symlink_status(Path())))
        rescuer.emplace(Path());

    EXPECT_EQ(Read(Path()), row.read ? "stored" : Missing);
    EXPECT_EQ(winsys::WriteProfileString("A", "Key", "new", Path().c_str()), row.read);
    if (row.read) {
        EXPECT_EQ(Read(Path()), "new");
    } else {
        EXPECT_EQ(Fingerprint(Path()), before);
        EXPECT_EQ(Entries(home.Folder()), std::vector<std::string> { FileName });
    }
    EXPECT_FALSE(rescuer && rescuer->Rescued()) << "a call waited on the FIFO";
}

INSTANTIATE_TEST_SUITE_P(Things, ProfilePlaceTest, testing::ValuesIn(PlaceRows),
    [](const testing::TestParamInfo<PlaceRow>& info) { return std::string(info.param.name); });

// A file at the bound stays one that can be read: a write that would take it
// past the bound fails and leaves it as it was.
TEST_F(ProfileDiskTest, WriteThatWouldPassTheBoundFails)
{
    ASSERT_TRUE(MakePadded(Path(), winsys::MostProfileBytes, false));
    const std::optional<std::string> before = ReadBytes(Path());
    EXPECT_FALSE(winsys::WriteProfileString("A", "Key", "stored and more", Path().c_str()));
    EXPECT_EQ(ReadBytes(Path()), before);
    EXPECT_TRUE(winsys::WriteProfileString("A", "Key", "stor", Path().c_str()));
    EXPECT_EQ(Read(Path()), "stor");
}

// ---------------------------------------------------------------------------
// Links in a shared folder, as the kernel's protected-symlinks rule has it

// Gives a link another owner; false when this process may not (not root).
bool GiveLinkTo(const std::string& link, uid_t owner)
{
    return lchown(link.c_str(), owner, static_cast<gid_t>(-1)) == 0;
}

struct LinkRow {
    const char* name;
    mode_t folderMode;
    bool folderOfOther; // the folder belongs to the other user
    bool linkOfOther; // the link belongs to the other user
    bool targetExists;
    bool followed;
};

std::ostream& operator<<(std::ostream& out, const LinkRow& row)
{
    return out << row.name;
}

class ProfileLinkTest : public ProfileDiskTest, public testing::WithParamInterface<LinkRow> { };

// The settings file is a link in the folder to a file of the user's own (say
// their notes). Followed, reading and writing reach that file; not followed,
// it reads as no file, a write fails, and neither the link nor its target
// changes (a missing target is not made).
TEST_P(ProfileLinkTest, FollowedOnlyWhereTheRuleAllows)
{
    const LinkRow& row = GetParam();
    const std::string folder = home.File("shared");
    const std::string notes = home.File("mine/notes.txt");
    const std::string link = folder + "/nubex.ini";
    fs::create_directories(home.File("mine"));
    fs::create_directory(folder);
    if (row.targetExists)
        WriteBytes(notes, Stored);
    ASSERT_EQ(symlink(notes.c_str(), link.c_str()), 0);
    if (row.linkOfOther && !GiveLinkTo(link, OtherUser)) {
        GTEST_SKIP() << "needs root to give a link another owner";
    }
    if (row.folderOfOther) {
        ASSERT_EQ(chown(folder.c_str(), OtherUser, static_cast<gid_t>(-1)), 0);
    }
    ASSERT_EQ(chmod(folder.c_str(), row.folderMode), 0);
    const std::string before = Fingerprint(notes);

    EXPECT_EQ(Read(link), row.followed && row.targetExists ? "stored" : Missing);
    EXPECT_EQ(winsys::WriteProfileString("A", "Key", "new", link.c_str()), row.followed);
    EXPECT_TRUE(fs::is_symlink(link));
    if (row.followed) {
        EXPECT_EQ(Read(notes), "new");
    } else {
        EXPECT_EQ(Fingerprint(notes), before);
    }
}

const LinkRow LinkRows[] = {
    { "OwnLinkInSharedFolder", 01777, false, false, true, true },
    { "OtherUsersLinkInSharedFolder", 01777, false, true, true, false },
    { "OtherUsersDanglingLinkInSharedFolder", 01777, false, true, false, false },
    { "FolderOwnersLinkInSharedFolder", 01777, true, true, true, true },
    { "OtherUsersLinkInStickyFolderOnlyOwnerWrites", 01775, false, true, true, true },
    { "OtherUsersLinkInWritableFolderWithoutStickyBit", 0777, false, true, true, true },
};

INSTANTIATE_TEST_SUITE_P(Owners, ProfileLinkTest, testing::ValuesIn(LinkRows),
    [](const testing::TestParamInfo<LinkRow>& info) { return std::string(info.param.name); });

// The rule holds for every link on the way, not only the file's own: a link of
// the user's that leads on through another user's link in a shared folder,
// and a configuration folder reached through such a link.
TEST_F(ProfileDiskTest, LinkOfAnotherUserAnywhereOnTheWayIsNotFollowed)
{
    const std::string shared = home.File("shared");
    const std::string mine = home.File("mine");
    fs::create_directories(mine);
    fs::create_directory(shared);
    WriteBytes(mine + "/nubex.ini", Stored);
    const std::string chained = home.File("chained.ini");
    ASSERT_EQ(symlink((shared + "/relay").c_str(), chained.c_str()), 0);
    ASSERT_EQ(symlink((mine + "/nubex.ini").c_str(), (shared + "/relay").c_str()), 0);
    ASSERT_EQ(symlink(mine.c_str(), (shared + "/config").c_str()), 0);
    if (!GiveLinkTo(shared + "/relay", OtherUser) || !GiveLinkTo(shared + "/config", OtherUser)) {
        GTEST_SKIP() << "needs root to give a link another owner";
    }
    ASSERT_EQ(chmod(shared.c_str(), 01777), 0);

    for (const std::string& path : { chained, shared + "/config/nubex.ini" }) {
        SCOPED_TRACE(path);
        EXPECT_EQ(Read(path), Missing);
        EXPECT_FALSE(winsys::WriteProfileString("A", "Key", "new", path.c_str()));
    }
    EXPECT_EQ(ReadBytes(mine + "/nubex.ini"), Stored);
    EXPECT_EQ(Entries(mine), std::vector<std::string> { "nubex.ini" });
}

// ---------------------------------------------------------------------------
// A disk that fills up, through the fault seam

struct DiskRow {
    const char* name;
    winsys::Fault fault;
    int times;
    bool fileExists;
    bool written;
};

std::ostream& operator<<(std::ostream& out, const DiskRow& row)
{
    return out << row.name;
}

class ProfileDiskFaultTest : public ProfileDiskTest,
                             public testing::WithParamInterface<DiskRow> { };

TEST_P(ProfileDiskFaultTest, WholeFileOrTheOldOne)
{
    const DiskRow& row = GetParam();
    const std::string before = Stored + "[Type]\nLength=Byte\n" + std::string(3000, ';') + "\n";
    if (row.fileExists) {
        WriteBytes(Path(), before);
        fs::permissions(Path(), fs::perms(0640));
    }
    winsys::ArmFault(row.fault, row.times);
    EXPECT_EQ(winsys::WriteProfileString("Type", "Length", "Word", FileName), row.written);
    winsys::DisarmAllFaults();

    if (row.written) {
        std::string after = row.fileExists ? before : "[Type]\nLength=Word\n";
        if (row.fileExists)
            after.replace(after.find("Length=Byte"), 11, "Length=Word");
        EXPECT_EQ(ReadBytes(Path()), after);
    } else {
        EXPECT_EQ(ReadBytes(Path()), row.fileExists ? std::optional(before) : std::nullopt);
    }
    if (row.fileExists) {
        EXPECT_EQ(fs::status(Path()).permissions(), fs::perms(0640));
    }
    EXPECT_EQ(Entries(home.Folder()),
        (row.fileExists || row.written ? std::vector<std::string> { FileName }
                                       : std::vector<std::string> {}))
        << "a temporary file was left behind";
}

const DiskRow DiskRows[] = {
    { "FullDiskKeepsTheFile", winsys::Fault::DiskFull, -1, true, false },
    { "FullDiskMakesNoFile", winsys::Fault::DiskFull, -1, false, false },
    { "FailedSyncKeepsTheFile", winsys::Fault::DiskSync, -1, true, false },
    { "ShortWriteIsCarriedOn", winsys::Fault::DiskFull, 1, true, true },
    { "ShortWritesOfANewFileAreCarriedOn", winsys::Fault::DiskFull, 3, false, true },
};

INSTANTIATE_TEST_SUITE_P(Faults, ProfileDiskFaultTest, testing::ValuesIn(DiskRows),
    [](const testing::TestParamInfo<DiskRow>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// A real full disk: a tiny tmpfs (root only)

// A tmpfs of a few pages on a folder of its own, unmounted when done.
class TinyFileSystem {
public:
    TinyFileSystem(const std::string& folder, std::size_t bytes)
        : folder(folder)
    {
        fs::create_directory(folder);
        const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
        mounted = mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) == 0;
    }
    ~TinyFileSystem()
    {
        if (mounted)
            umount2(folder.c_str(), MNT_DETACH);
    }
    bool Mounted() const { return mounted; }

private:
    std::string folder;
    bool mounted = false;
};

// Fills the file system with one file, then frees `room` bytes of it again.
void FillLeaving(const std::string& filler, std::size_t room)
{
    const int fd = open(filler.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    const std::string block(4096, 'x');
    while (write(fd, block.data(), block.size()) > 0) { }
    const off_t size = lseek(fd, 0, SEEK_END);
    close(fd);
    ASSERT_GE(size, static_cast<off_t>(room));
    ASSERT_EQ(truncate(filler.c_str(), size - static_cast<off_t>(room)), 0);
}

TEST_F(ProfileDiskTest, RealFullDiskLeavesTheFileAsItWas)
{
    const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    TinyFileSystem disk(home.File("disk"), 16 * page);
    if (!disk.Mounted()) {
        GTEST_SKIP() << "needs root to mount a tmpfs";
    }
    const std::string path = home.File("disk/nubex.ini");
    const std::string filler = home.File("disk/filler");
    // Longer than one page, so that one free page takes part of the new file.
    const std::string before = "; my own notes\n" + std::string(page + 100, ';') +
        "\n[Options]\nMine=kept\n[Type]\nLength=Byte\nIsSigned=Yes\n";
    WriteBytes(path, before);

    struct Room {
        const char* name;
        std::size_t bytes;
        bool written;
    };
    // The lock file beside it takes one page.
    for (const Room& room :
        { Room { "no room", 0, false }, Room { "room for the lock and one page", 2 * page, false },
            Room { "room for the lock and the new file", 3 * page, true } }) {
        SCOPED_TRACE(room.name);
        ASSERT_NO_FATAL_FAILURE(FillLeaving(filler, room.bytes));
        EXPECT_EQ(winsys::WriteProfileString("Type", "Length", "Word", path.c_str()), room.written);
        std::string expected = before;
        if (room.written)
            expected.replace(expected.find("Length=Byte"), 11, "Length=Word");
        EXPECT_EQ(ReadBytes(path), expected);
        EXPECT_EQ(Entries(home.File("disk")), (std::vector<std::string> { "filler", "nubex.ini" }));
    }
}

} // namespace
