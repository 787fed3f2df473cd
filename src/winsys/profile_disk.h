#pragma once

// The profile file on disk, for the profile service (profile.h): where a path
// leads through symbolic links, reading a file, and replacing a file whole.
// It knows nothing of sections, keys or locks.
//
// Nothing here trusts what it finds at a path. A link is followed only as the
// kernel's protected-symlinks rule would follow it; only a regular file of at
// most MostProfileBytes is read, and a FIFO or a device is never opened, so no
// call waits on another process or reads without end. A replacement either
// puts every byte on the disk or leaves the old file exactly as it was.

#include <sys/types.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace winsys {

// Far above any settings file a person or a program writes.
constexpr std::size_t MostProfileBytes = std::size_t { 1 } << 20;

// The path with every symbolic link on it replaced by where it leads, as the
// kernel would resolve it; the last part (and a missing folder with what
// follows it) need not exist. A relative path is taken from the current
// folder. nullopt when the links loop or run longer than the kernel allows, or
// when one of them stands in a sticky folder that everyone may write and
// belongs neither to this user nor to the folder's owner (a link planted by
// another user in a shared folder such as /tmp).
std::optional<std::string> ResolveLinks(const std::string& path);

// What a file on disk holds, for the profile service.
struct DiskFile {
    enum class State {
        Missing, // nothing at the path: reads as empty, a write makes it
        Read, // a regular file, read whole into `bytes`
        Refused, // anything else: never read, never replaced
    };
    State state = State::Missing;
    std::string bytes;
    mode_t mode = 0; // Read: the file's permission bits
};

// Reads the regular file at path (a link there is refused: resolve links
// first). Refused when it is no regular file, holds more than
// MostProfileBytes, or cannot be read.
DiskFile ReadDiskFile(const std::string& path);

// Replaces the file at path by `bytes`: writes them to a new temporary file
// beside it (named "<path>.XXXXXX"), with `mode` as its permission bits
// (nullopt: as the process makes new files), checks that every byte was
// written, syncs it to the disk and closes it, and only then renames it over
// path. On any failure the temporary file is removed, path is left exactly as
// it was, and the result is false.
bool ReplaceFile(const std::string& path, std::string_view bytes, std::optional<mode_t> mode);

} // namespace winsys
