#pragma once

// How much of another program's clipboard text is read, and for how long,
// on X11 and on Wayland alike. Window-system internal.

#include <chrono>
#include <cstddef>

namespace winsys {

// The program takes at most 33 characters of a text, and an owner may offer
// (or pretend to offer) an endless one.
constexpr std::size_t TransferBound = 64 * 1024;

// How long one question to the owner (a list of formats, or a text) may take,
// every piece of its answer included. Owners answer in milliseconds; this is
// for one that is loaded or hostile.
constexpr auto TransferTime = std::chrono::seconds(3);

} // namespace winsys
