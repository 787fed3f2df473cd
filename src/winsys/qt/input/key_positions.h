#pragma once

// Keys by their place on the keyboard. On a layout whose letters are not
// Latin (Cyrillic, Greek, Hebrew, ...) a letter key also stands for the Latin
// key at the same place in the first Latin group of the active keymap, as the
// toolkit's own shortcuts and menu mnemonics take it; so Alt+X is the key
// marked X whatever group is active. Latin layouts (QWERTZ, AZERTY, ...) keep
// their own keys: a key that is already a Latin character or a named key is
// never replaced.

#include <QList>
#include <Qt>

class QKeyEvent;

namespace winsys {

// The Latin letter or digit (Qt::Key_A..Key_Z, Qt::Key_0..Key_9) that a
// keystroke of key with modifiers stands for, chosen from the toolkit's
// candidate key combinations for it: zero unless key is a character outside
// Latin-1, else the first candidate that is such a letter or digit with
// exactly the keystroke's modifiers (the keypad and group-switch modifiers
// aside), else zero.
int LatinKeyAmong(int key, Qt::KeyboardModifiers modifiers, const QList<int>& candidates);

// The same for a keystroke from the platform, whose keymap supplies the
// candidates (X11 and Wayland); zero for keys without a place on a keymap
// (the offscreen platform, synthetic events).
int LatinKeyAtPosition(const QKeyEvent* event);

} // namespace winsys
