#include "winsys/profile_disk.h"

#include "winsys/faults.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <deque>

namespace winsys {
namespace {

constexpr int MostLinks = 40; // as the kernel follows in one path

// The parts of a path between its slashes, empty ones left out.
std::deque<std::string> PartsOf(std::string_view path)
{
    std::deque<std::string> parts;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        if (slash != 0)
            parts.emplace_back(path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return parts;
}

// The kernel's protected-symlinks rule: in a sticky folder that everyone may
// write, a link is followed only when it belongs to the user following it or
// to the folder's owner. Root is held to it as well.
bool MayFollow(const std::string& folder, const struct stat& link)
{
    struct stat status { };
    if (stat(folder.empty() ? "/" : folder.c_str(), &status) != 0)
        return false;
    const bool shared = (status.st_mode & S_ISVTX) != 0 && (status.st_mode & S_IWOTH) != 0;
    return !shared || link.st_uid == geteuid() || link.st_uid == status.st_uid;
}

std::optional<std::string> ReadLink(const std::string& path)
{
    std::string target(256, '\0');
    for (;;) {
        const ssize_t length = readlink(path.c_str(), target.data(), target.size());
        if (length < 0)
            return std::nullopt;
        if (static_cast<std::size_t>(length) < target.size()) {
            target.resize(static_cast<std::size_t>(length));
            return target;
        }
        target.resize(target.size() * 2);
    }
}

std::string RandomSuffix()
{
    constexpr std::string_view Letters =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::uint64_t value = 0;
    if (getrandom(&value, sizeof value, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof value))
        value = static_cast<std::uint64_t>(
                    std::chrono::steady_clock::now().time_since_epoch().count()) ^
            static_cast<std::uint64_t>(getpid());
    std::string suffix;
    for (int i = 0; i < 6; ++i) {
        suffix += Letters[value % Letters.size()];
        value /= Letters.size();
    }
    return suffix;
}

// A new file beside path, for this process alone; -1 when none can be made.
int CreateTemporary(const std::string& path, std::string& name)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = path + '.' + RandomSuffix();
        const int fd =
            open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// One write(2), through the seam that makes the disk fill up in tests.
ssize_t WriteSome(int fd, const char* data, std::size_t size)
{
    if (FaultStrikes(Fault::DiskFull)) {
        if (size < 2) {
            errno = ENOSPC;
            return -1;
        }
        size /= 2;
    }
    return write(fd, data, size);
}

// True only when every byte went to the file: a write may put down fewer bytes
// than asked (a disk filling up does so before it refuses any more).
bool WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = WriteSome(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

bool Sync(int fd)
{
    return !FaultStrikes(Fault::DiskSync) && fsync(fd) == 0;
}

// Reads at most `most` + 1 bytes: enough to tell a file that grew too large.
std::optional<std::string> ReadUpTo(int fd, std::size_t expected, std::size_t most)
{
    std::string bytes;
    bytes.reserve(std::min(expected, most) + 1);
    char chunk[16384];
    for (;;) {
        const ssize_t got = read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return std::nullopt;
        if (got == 0)
            return bytes;
        bytes.append(chunk, static_cast<std::size_t>(got));
        if (bytes.size() > most)
            return std::nullopt;
    }
}

} // namespace

std::optional<std::string> ResolveLinks(const std::string& path)
{
    std::string resolved; // no links in it; "" stands for "/"
    if (path.empty() || path.front() != '/') {
        char* current = getcwd(nullptr, 0);
        if (current == nullptr)
            return std::nullopt;
        resolved = current;
        free(current);
        if (resolved == "/")
            resolved.clear();
    }
    std::deque<std::string> rest = PartsOf(path);
    int links = 0;
    while (!rest.empty()) {
        const std::string part = std::move(rest.front());
        rest.pop_front();
        if (part == ".")
            continue;
        if (part == "..") {
            resolved.erase(std::min(resolved.size(), resolved.rfind('/')));
            continue;
        }
        const std::string next = resolved + '/' + part;
        struct stat status { };
        if (lstat(next.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) {
            // Not a link, or nothing there (or nothing we may see): the rest
            // is taken as it stands, and opening it will say what it is.
            resolved = next;
            continue;
        }
        if (++links > MostLinks || !MayFollow(resolved, status))
            return std::nullopt;
        const std::optional<std::string> target = ReadLink(next);
        if (!target)
            return std::nullopt;
        if (target->empty() || target->front() == '/')
            resolved.clear();
        std::deque<std::string> parts = PartsOf(*target);
        rest.insert(rest.begin(), parts.begin(), parts.end());
    }
    return resolved.empty() ? std::string("/") : resolved;
}

DiskFile ReadDiskFile(const std::string& path)
{
    const auto refused = [] { return DiskFile { DiskFile::State::Refused, {}, 0 }; };
    const auto isReadable = [](const struct stat& status) {
        return S_ISREG(status.st_mode) && status.st_size >= 0 &&
            static_cast<std::size_t>(status.st_size) <= MostProfileBytes;
    };
    // Looked at before it is opened: opening a FIFO or a device can wait, or
    // do something, before its type could be checked.
    struct stat status { };
    if (lstat(path.c_str(), &status) != 0)
        return errno == ENOENT ? DiskFile {} : refused();
    if (!isReadable(status))
        return refused();
    // Without waiting and without following a link, in case something else
    // took its place in the meantime; the type is checked again on what was
    // opened.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT ? DiskFile {} : refused();
    DiskFile file = refused();
    if (fstat(fd, &status) == 0 && isReadable(status)) {
        if (std::optional<std::string> bytes =
                ReadUpTo(fd, static_cast<std::size_t>(status.st_size), MostProfileBytes)) {
            file = { DiskFile::State::Read, std::move(*bytes), status.st_mode & 07777 };
        }
    }
    close(fd);
    return file;
}

bool ReplaceFile(const std::string& path, std::string_view bytes, std::optional<mode_t> mode)
{
    std::string temporary;
    const int fd = CreateTemporary(path, temporary);
    if (fd < 0)
        return false;
    bool written = (!mode || fchmod(fd, *mode) == 0) && WriteAll(fd, bytes) && Sync(fd);
    // A file system may report a failed write only when the file is closed.
    written = close(fd) == 0 && written;
    if (!written || rename(temporary.c_str(), path.c_str()) != 0) {
        unlink(temporary.c_str());
        return false;
    }
    return true;
}

} // namespace winsys
