#pragma once

// Dialogs built from templates. A dialog's messages go to its procedure; the
// keyboard interface (Tab, arrows, Enter, Escape) is applied by the loop that
// runs it. Positions and sizes are in dialog units of the dialog's font.

#include "winsys/window.h"

namespace winsys {

// Makes the dialog of template id, owned by parent (or top-level). The
// template's class, when it names one, must be registered. Returns null when
// the template is missing or the window cannot be made. The window is not
// shown yet.
WindowHandle CreateDialogWindow(int templateId, WindowHandle parent, WindowProcedure procedure);

// Shows the dialog and runs a nested loop until EndDialog; the owner is
// disabled meanwhile. Returns the end code; 2 (Cancel) when Quit ended the
// run or comes before it.
int RunModalDialog(WindowHandle dialog);
void EndDialog(WindowHandle dialog, int code);
bool IsModalRunning(WindowHandle dialog);

// The keyboard interface of a dialog for a key message addressed to one of
// its windows: Tab and Shift+Tab move through the tab stops in template
// order, arrows move within a group, Enter presses the focused push button,
// else the default push button, else sends control 1; Escape sends control 2.
// True when the key was used.
bool HandleDialogKey(WindowHandle dialog, const Message& key);

// Dialog units to pixels with the dialog's font.
Rect DialogUnitsToPixels(WindowHandle dialog, Rect units);

} // namespace winsys
