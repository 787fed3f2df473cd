#pragma once

// The system clipboard as the program sees it: it is opened by one window at
// a time, emptied, given a memory block of text it then owns, read as a block
// it lends until it is closed, and closed again. Text is plain UTF-8.
//
// Every call must come from the thread that runs the window system. Calls
// that need the clipboard open (empty, hand over, get) do nothing while it is
// not open in this process.

#include "winsys/types.h"

#include <cstddef>
#include <cstdint>

namespace winsys {

// A movable block of memory that carries clipboard text; opaque outside the
// window system. Its bytes are reached only between LockMemory and
// UnlockMemory.
struct MemoryBlock;

// Opens the clipboard for the owner window (null is allowed). False when it
// is already open or cannot be opened (Fault::ClipboardOpen).
bool OpenClipboard(WindowHandle owner);
// Clears the system clipboard's contents; the process then owns nothing on it.
void EmptyClipboard();

// A new block of `size` zero bytes, owned by the caller until FreeMemory or
// SetClipboardText; null when there is no memory (Fault::ClipboardAllocate).
MemoryBlock* AllocateMemory(std::size_t size);
// The block's first byte, valid until the matching UnlockMemory; null for a
// null block or when it cannot be locked (Fault::ClipboardLock). Locks nest.
char* LockMemory(MemoryBlock* block);
void UnlockMemory(MemoryBlock* block);
// Releases a block the caller owns; null and blocks the clipboard owns are
// ignored.
void FreeMemory(MemoryBlock* block);

// Takes the block over, whatever happens: while the clipboard is open its
// bytes up to the first zero (or its end) become the clipboard's plain text.
void SetClipboardText(MemoryBlock* block);
// The clipboard's plain text, at most maximumCharacters characters of it and a
// zero, as a block the clipboard owns and keeps valid until CloseClipboard;
// null when the clipboard holds no plain text, its owner does not deliver it,
// or the clipboard is not open. A delivered empty text is a block of one zero.
MemoryBlock* GetClipboardText(std::size_t maximumCharacters = SIZE_MAX);
// Whether the clipboard holds plain text (text/plain, its charset variants;
// on X11 UTF8_STRING, STRING or TEXT); needs no open clipboard. The owner is
// asked once per change of the clipboard's contents.
bool ClipboardHasText();

// Closes the clipboard and releases the blocks it lent. False when it was not
// open or the close reports a failure (Fault::ClipboardClose); the clipboard
// is closed all the same, so the next OpenClipboard succeeds.
bool CloseClipboard();

} // namespace winsys
