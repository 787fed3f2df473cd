#include "winsys/profile.h"

#include "winsys/faults.h"
#include "winsys/profile_disk.h"
#include "winsys/profile_text.h"

#include <QByteArray>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QString>
#include <QThread>

#include <algorithm>
#include <cstring>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace winsys {
namespace {

// A lock older than this is taken to be left over, even from a live process.
// A lock left by a process that no longer runs on this machine is recognised
// at once by its process id, so this matters only for a hung writer (or a
// lock file that names a live process it does not belong to).
constexpr int StaleLockMilliseconds = 10'000;
// How long a write waits for another process's write to finish before it
// gives up and fails. A write holds the lock for milliseconds; anything
// longer is a hung or a hostile holder, and the person saving is waiting.
constexpr int LockWaitMilliseconds = 1'000;
// A lock file without an owner's process id in it, this old or older, was left
// by a process that died between creating it and writing its id (see below).
// Well within the wait for the lock, so that a writer gets past such a lock.
constexpr qint64 OwnerlessLockMilliseconds = 250;

// QLockFile knows a lock left by a dead process by the process id written in
// it. A process killed after creating the lock file but before writing its id
// leaves an empty one, which QLockFile would honour until the stale time: far
// longer than a write waits. A live owner holds an flock on its lock file from
// the moment it made it, which removeStaleLockFile respects; the age rules out
// the instant between the two. The guard file is the one QLockFile itself
// takes to remove a stale lock, so no two processes remove locks at once.
void RemoveOwnerlessLock(QLockFile& lock, const QString& lockPath)
{
    const auto ownerless = [&] {
        const QFileInfo info(lockPath);
        qint64 pid = 0;
        QString host;
        QString application;
        return info.exists() && !lock.getLockInfo(&pid, &host, &application) &&
            info.lastModified().msecsTo(QDateTime::currentDateTimeUtc()) >=
            OwnerlessLockMilliseconds;
    };
    if (!ownerless())
        return;
    QLockFile guard(lockPath + QStringLiteral(".rmlock"));
    if (guard.tryLock(0) && ownerless())
        lock.removeStaleLockFile();
}

// QLockFile::tryLock with a timeout sleeps 100 ms after the first failure and
// doubles from there. A write holds the lock for a few milliseconds, and a
// writer that polls rarely can keep missing the moment between two writes of
// another, so poll often.
bool AcquireLock(QLockFile& lock, const QString& lockPath)
{
    QDeadlineTimer deadline(LockWaitMilliseconds);
    unsigned long pause = 1;
    for (;;) {
        if (lock.tryLock(0))
            return true;
        if (lock.error() != QLockFile::LockFailedError || deadline.hasExpired())
            return false;
        RemoveOwnerlessLock(lock, lockPath);
        QThread::msleep(pause);
        pause = std::min(pause * 2, 10ul);
    }
}

// The file a profile name leads to, its links resolved; nullopt when there is
// none or a link on the way may not be followed.
std::optional<std::string> TargetOf(const std::string& path)
{
    return path.empty() ? std::nullopt : ResolveLinks(path);
}

// A file marked read-only stays as it is, though the folder would let a new
// file be renamed over it. Its owner's write bit is what marks it: the access
// check alone lets root write anything.
bool MayReplace(const std::string& target, const DiskFile& file)
{
    switch (file.state) {
    case DiskFile::State::Missing:
        return true;
    case DiskFile::State::Read:
        return (file.mode & S_IWUSR) != 0 &&
            faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) == 0;
    case DiskFile::State::Refused:
        return false;
    }
    return false;
}

} // namespace

std::string ProfilePath(const char* fileName)
{
    if (fileName == nullptr || *fileName == '\0')
        return {};
    if (std::strchr(fileName, '/') != nullptr)
        return fileName;
    QString folder = QFile::decodeName(qgetenv("XDG_CONFIG_HOME"));
    if (!QDir::isAbsolutePath(folder))
        folder = QDir::homePath() + QStringLiteral("/.config");
    QDir().mkpath(folder); // when this fails, so will opening the file
    return QFile::encodeName(folder + QLatin1Char('/') + QFile::decodeName(fileName)).toStdString();
}

int GetProfileString(const char* section, const char* key, const char* fallback, char* buffer,
    int size, const char* fileName)
{
    if (buffer == nullptr || size < 1)
        return 0;
    std::string value = fallback != nullptr ? fallback : "";
    if (section != nullptr && key != nullptr) {
        if (const std::optional<std::string> target = TargetOf(ProfilePath(fileName))) {
            const DiskFile file = ReadDiskFile(*target);
            if (std::optional<std::string> found = ProfileText::Find(file.bytes, section, key))
                value = std::move(*found);
        }
    }
    const int count = static_cast<int>(std::min<std::size_t>(value.size(), size - 1));
    std::memcpy(buffer, value.data(), count);
    buffer[count] = '\0';
    return count;
}

bool CanWriteProfileString(const char* section, const char* key, const char* text)
{
    return section != nullptr && key != nullptr && text != nullptr &&
        ProfileText::CanStore(section, key, text);
}

bool WriteProfileString(
    const char* section, const char* key, const char* text, const char* fileName)
{
    if (!CanWriteProfileString(section, key, text))
        return false;
    return WriteProfileStrings({ { section, key, text } }, fileName);
}

bool WriteProfileStrings(const std::vector<ProfileChange>& changes, const char* fileName)
{
    if (changes.empty())
        return true;
    if (FaultStrikes(Fault::ProfileWrite))
        return false;
    for (const ProfileChange& change : changes) {
        if (!ProfileText::CanStore(change.section, change.key, change.text))
            return false;
    }
    const std::string path = ProfilePath(fileName);
    if (path.empty())
        return false;

    // Held from before the read until after the rename, so that no other
    // writer's change can fall between them and be lost.
    const QString lockPath = QFile::decodeName(QByteArray::fromStdString(path + ".lock"));
    QLockFile lock(lockPath);
    lock.setStaleLockTime(StaleLockMilliseconds);
    if (!AcquireLock(lock, lockPath))
        return false;

    // A link is followed to the file it ends at, which is then replaced (or
    // made); the links stay as they are.
    const std::optional<std::string> target = TargetOf(path);
    if (!target)
        return false;
    const DiskFile before = ReadDiskFile(*target);
    if (!MayReplace(*target, before))
        return false;

    ProfileText profile(before.bytes);
    for (const ProfileChange& change : changes)
        profile.SetValue(change.section, change.key, change.text);
    const std::string after = profile.Bytes();
    if (before.state == DiskFile::State::Read && before.bytes == after)
        return true;
    // A file grown past the bound would never be read again.
    if (after.size() > MostProfileBytes)
        return false;
    return ReplaceFile(*target, after,
        before.state == DiskFile::State::Read ? std::optional<mode_t>(before.mode) : std::nullopt);
}

} // namespace winsys
