#include "winsys/profile.h"

#include "winsys/faults.h"
#include "winsys/profile_text.h"

#include <QByteArray>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <QString>
#include <QThread>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <optional>

#include <sys/stat.h>
#include <unistd.h>

namespace winsys {
namespace {

// A lock older than this is taken to be left over, even from a live process.
// A lock left by a process that no longer runs on this machine is recognised
// at once by its process id, so this matters only for a hung writer.
constexpr int StaleLockMilliseconds = 10'000;
// How long a write waits for another process's write to finish before it
// gives up and fails.
constexpr int LockWaitMilliseconds = 4'000;
// A lock file without an owner's process id in it, this old or older, was left
// by a process that died between creating it and writing its id (see below).
constexpr qint64 OwnerlessLockMilliseconds = 1'000;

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

// The whole file, empty when it does not exist; nullopt when it exists and
// cannot be read.
std::optional<QByteArray> ReadWhole(const QString& path)
{
    QFile file(path);
    if (!file.exists())
        return QByteArray();
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

// The folder a path names, its links resolved as the kernel resolves them;
// the path as given when the folder does not exist.
QByteArray RealFolder(const QByteArray& folder)
{
    char resolved[PATH_MAX];
    return realpath(folder.constData(), resolved) ? QByteArray(resolved) : folder;
}

QByteArray FolderOf(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    return slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : path.left(slash);
}

QByteArray NameOf(const QByteArray& path)
{
    return path.mid(path.lastIndexOf('/') + 1);
}

// The file a chain of symbolic links ends at, whether or not it exists, so
// that a write replaces that file and leaves the links as they are; empty for
// a chain that does not end. A relative link is taken from the real folder
// the link stands in, as the kernel takes it, not from its path as text: the
// folder may itself be reached through a link.
QString FollowLinks(const QString& path)
{
    constexpr int MostLinks = 40; // as the kernel allows in one path
    QByteArray target = QFile::encodeName(path);
    for (int i = 0; i < MostLinks; ++i) {
        struct stat status { };
        if (lstat(target.constData(), &status) != 0 || !S_ISLNK(status.st_mode))
            return QFile::decodeName(RealFolder(FolderOf(target)) + '/' + NameOf(target));
        char link[PATH_MAX];
        const ssize_t length = readlink(target.constData(), link, sizeof link);
        if (length <= 0 || length == static_cast<ssize_t>(sizeof link))
            return {};
        const QByteArray next(link, length);
        target = next.startsWith('/') ? next : RealFolder(FolderOf(target)) + '/' + next;
    }
    return {};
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
    const std::string path = ProfilePath(fileName);
    if (section != nullptr && key != nullptr && !path.empty()) {
        if (const std::optional<QByteArray> bytes =
                ReadWhole(QFile::decodeName(QByteArray::fromStdString(path)))) {
            const ProfileText text(std::string_view(bytes->constData(), bytes->size()));
            if (std::optional<std::string> found = text.Value(section, key))
                value = std::move(*found);
        }
    }
    const int count = static_cast<int>(std::min<std::size_t>(value.size(), size - 1));
    std::memcpy(buffer, value.data(), count);
    buffer[count] = '\0';
    return count;
}

bool WriteProfileString(
    const char* section, const char* key, const char* text, const char* fileName)
{
    if (FaultStrikes(Fault::ProfileWrite))
        return false;
    if (section == nullptr || key == nullptr || text == nullptr ||
        !ProfileText::CanStore(section, key, text))
        return false;
    const std::string path = ProfilePath(fileName);
    if (path.empty())
        return false;
    const QString filePath = QFile::decodeName(QByteArray::fromStdString(path));

    // Held from before the read until after the rename, so that no other
    // writer's change can fall between them and be lost.
    const QString lockPath = filePath + QStringLiteral(".lock");
    QLockFile lock(lockPath);
    lock.setStaleLockTime(StaleLockMilliseconds);
    if (!AcquireLock(lock, lockPath))
        return false;

    const QString target = FollowLinks(filePath);
    if (target.isEmpty())
        return false;
    const QFileInfo info(target);
    // A file marked read-only stays as it is, though the folder would let a
    // new file be renamed over it. Its owner's write bit is what marks it:
    // the access check alone lets root write anything.
    if (info.exists() &&
        (!info.isFile() || !info.permission(QFileDevice::WriteOwner) || !info.isWritable()))
        return false;

    const std::optional<QByteArray> before = ReadWhole(target);
    if (!before)
        return false;

    ProfileText profile(std::string_view(before->constData(), before->size()));
    profile.SetValue(section, key, text);
    const std::string after = profile.Bytes();
    if (info.exists() && std::string_view(before->constData(), before->size()) == after)
        return true;

    // QSaveFile writes a temporary file in the same folder with the old file's
    // mode, flushes it to disk and renames it over the old file only when all
    // of it was written.
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(after.data(), static_cast<qint64>(after.size())) !=
        static_cast<qint64>(after.size())) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace winsys
