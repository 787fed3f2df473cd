#pragma once

// Fault injection: tests arm a fault, and the next calls of the service that
// checks it fail as the real system could make them fail. Every failure the
// program reports can thus be made to happen on purpose. Nothing arms a fault
// outside tests.

namespace winsys {

enum class Fault {
    ClipboardOpen, // the clipboard cannot be opened
    ClipboardAllocate, // no memory block for the clipboard text
    ClipboardLock, // the clipboard's memory block cannot be locked
    ClipboardClose, // the clipboard cannot be closed
    EditLimitText, // an edit control refuses a text limit
    EditSelect, // an edit control refuses a selection
    MenuCreate, // no pop-up menu can be created
    MenuAppend, // an item cannot be appended to a menu
    MenuDestroy, // a menu cannot be destroyed
    StringLoad, // a string-table entry cannot be loaded
    IconLoad, // an icon resource cannot be loaded
    BitmapLoad, // a bitmap resource cannot be loaded
    MemoryReserve, // the memory reserve is used up before a window is made
    ProfileWrite, // the profile file cannot be written
    DiskFull, // the disk fills up: a file write puts down half its bytes, or none when
              // fewer than two are left, and then fails for want of space
    DiskSync, // the disk cannot keep what was written: syncing a file fails
    Count
};

// Makes the next `times` checks of the fault fail (negative: every check).
void ArmFault(Fault fault, int times = -1);
void DisarmAllFaults();
// Called by a service before the step that can fail; true means "fail now".
bool FaultStrikes(Fault fault);

} // namespace winsys
