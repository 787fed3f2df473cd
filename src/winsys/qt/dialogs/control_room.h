#pragma once

// Room for the edit controls' longest texts and for texts beside other
// controls. A template gives each control a width in dialog units of the
// average character, but a field of 32 binary digits needs the width of its
// digits, which the desktop's font may make wider than the template allows; a
// field too narrow scrolls its first digits out of view. Likewise a name wider
// than its box would run under the icon beside it. Where a control needs more,
// the dialog is widened: every control's horizontal position and width, and
// the window's width, grow by one factor, so the layout keeps its proportions
// and nothing overlaps.

namespace winsys {

struct WindowRecord;

// Widens the dialog as far as its controls need now; never narrows it.
void GiveControlsRoom(WindowRecord* dialog);

} // namespace winsys
