#pragma once

// Passing on the beginning of what another process sends through a pipe,
// within bounds of bytes and of time, whatever the sender does: send for
// ever, a little at a time, or nothing at all.

#include <chrono>
#include <cstddef>

namespace winsys {

struct RelayBounds {
    std::size_t bytes; // passed on at most
    std::chrono::steady_clock::duration time; // from the start, for all of it
};

// Copies what arrives on `from` to `to` until `from` ends or bounds.bytes
// have been passed on, then closes both: the reader sees the end of a text
// that is whole or cut at the bound, and the sender that it may stop (a
// pipe's writer learns it by EPIPE). A sender that has not done so when
// bounds.time has passed is left (`from` closed), and the reader is given no
// end: `to` stays open and silent until the reader goes or bounds.time has
// passed once more, so a reader that gives up on silence (as Qt's does after
// a second) takes the text as not delivered, never as a shorter one. Blocks
// its caller at most twice bounds.time. A write to a reader that has gone
// raises SIGPIPE in the calling thread, as any write does: call it where
// SIGPIPE is ignored or blocked.
void RelayPipe(int from, int to, RelayBounds bounds);

// RelayPipe in a thread of its own that takes no signal, so the caller goes
// on at once. False when no thread could be started; the caller keeps both
// descriptors then.
bool StartPipeRelay(int from, int to, RelayBounds bounds);

} // namespace winsys
