#pragma once

// Internal: how windows, controls and menus present themselves to a screen
// reader (AT-SPI through Qt's accessibility). Nothing here changes what the
// user sees or what a key does.

class QAction;
class QMenu;

namespace winsys {

struct WindowRecord;

// Puts the window system's own accessible interfaces in place; once per
// process, before the first window is made.
void InstallAccessibility();

// Once a dialog's controls are made: each label names the control it stands
// above (labels.h), without a shortcut of the toolkit's own, controls get the
// spoken names their template gives, radio buttons are spoken as such, and
// the dialog's one message text is its description.
void DescribeDialog(WindowRecord* dialog);

// A menu item that shows a check mark by its state, checked or not: spoken
// as a check box.
void MarkAsCheckItem(QAction* item);

// A context menu is named after the control it belongs to.
void NameAfterOwner(QMenu* menu, WindowRecord* owner);

} // namespace winsys
