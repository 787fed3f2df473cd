#pragma once

// Accelerator tables: keystrokes that become menu commands.

#include "winsys/templates.h"
#include "winsys/types.h"

namespace winsys {

struct AcceleratorTableRecord;

// Null when the table is missing.
AcceleratorTableRecord* LoadAcceleratorTable(int id);

// When the key message is one of the table's keystrokes: tells window a menu
// is about to be used (msg::InitMenu) if the command is an item of its menu
// bar, then delivers the command unless that item is greyed. True when the
// keystroke was the table's, delivered or not.
bool TranslateAccelerator(
    WindowHandle window, const AcceleratorTableRecord* table, const Message& key);

} // namespace winsys
