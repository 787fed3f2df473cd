#include "winsys/qt/input/key_positions.h"

#include <QKeyEvent>
// The toolkit's shortcut matching reads the key's place from the platform's
// keymap (xkbcommon on X11 and Wayland, with the live layout group); its
// candidates are what Qt's own shortcuts and menus already match against.
#include <QtGui/private/qkeymapper_p.h>

namespace winsys {
namespace {

// Modifiers that say where a key sits or which group is active, not which
// keystroke it is; the toolkit leaves them out of its candidates.
constexpr Qt::KeyboardModifiers PlaceModifiers = Qt::KeypadModifier | Qt::GroupSwitchModifier;

bool IsCharacterBeyondLatin1(int key)
{
    return key > 0xFF && key < Qt::Key_Escape; // named keys start at Key_Escape
}

bool IsLatinLetterOrDigit(int key)
{
    return (key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9);
}

} // namespace

int LatinKeyAmong(int key, Qt::KeyboardModifiers modifiers, const QList<int>& candidates)
{
    if (!IsCharacterBeyondLatin1(key))
        return 0;
    const Qt::KeyboardModifiers wanted = modifiers & ~PlaceModifiers;
    for (const int candidate : candidates) {
        const int candidateKey = candidate & ~Qt::KeyboardModifierMask;
        const auto candidateModifiers =
            Qt::KeyboardModifiers(candidate & Qt::KeyboardModifierMask) & ~PlaceModifiers;
        if (candidateModifiers == wanted && IsLatinLetterOrDigit(candidateKey))
            return candidateKey;
    }
    return 0;
}

int LatinKeyAtPosition(const QKeyEvent* event)
{
    if (!IsCharacterBeyondLatin1(event->key()))
        return 0; // asks the keymap only for the keys that can need it
    // Qt 6.4 declares the event non-const here, but only reads it.
    return LatinKeyAmong(
        event->key(), event->modifiers(), QKeyMapper::possibleKeys(const_cast<QKeyEvent*>(event)));
}

} // namespace winsys
