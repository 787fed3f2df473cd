#pragma once

// Internal: which loop the window system runs now (the application's own,
// a modal dialog's, or another: a menu's or a message box's).

namespace winsys {

struct WindowRecord;

// Loops the window system runs, innermost last.
enum class LoopKind { Application, Modal, Other };
struct LoopEntry {
    LoopKind kind;
    WindowRecord* dialog = nullptr; // LoopKind::Modal
};
void PushLoop(LoopEntry entry);
void PopLoop();
const LoopEntry* InnermostLoop();

} // namespace winsys
