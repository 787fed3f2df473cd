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

// Copies what arrives on `from` to `to` until `from` ends, bounds.bytes have
// been passed on, bounds.time has passed or the reader of `to` has gone; then
// closes both, so the reader sees the end and the sender that it may stop (a
// pipe's writer learns it by EPIPE). Blocks its caller at most bounds.time. A
// write to a reader that has gone raises SIGPIPE in the calling thread, as
// any write does: call it where SIGPIPE is ignored or blocked.
void RelayPipe(int from, int to, RelayBounds bounds);

// RelayPipe in a thread of its own that takes no signal, so the caller goes
// on at once. False when no thread could be started; the caller keeps both
// descriptors then.
bool StartPipeRelay(int from, int to, RelayBounds bounds);

} // namespace winsys
