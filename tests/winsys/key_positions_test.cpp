// Which Latin key a keystroke stands for, from the candidates the toolkit's
// keymap offers for it (on X11 and Wayland: the key itself, the same key with
// fewer modifiers, and the Latin key at its place in the first Latin group).

#include "winsys/qt/input/key_positions.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

constexpr int Alt = Qt::AltModifier;
constexpr int Shift = Qt::ShiftModifier;
constexpr int Control = Qt::ControlModifier;

// Qt's keys for letters of non-Latin layouts: their upper-case code points.
constexpr int CyrillicChe = 0x0427; // on the key marked X
constexpr int CyrillicHa = 0x0425; // on the key marked [
constexpr int GreekEta = 0x0397; // on the key marked H
constexpr int LithuanianAOgonek = 0x0104; // on the key marked 1

struct Case {
    std::string name;
    int key;
    int modifiers;
    QList<int> candidates;
    int expected; // 0: the keystroke keeps its own key
};

void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.name;
}

const Case Cases[] = {
    { "CyrillicLetterIsTheLatinLetterAtItsPlace", CyrillicChe, Alt,
        { Alt | CyrillicChe, Alt | Qt::Key_X }, Qt::Key_X },
    { "GreekLetterIsTheLatinLetterAtItsPlace", GreekEta, Alt, { Alt | GreekEta, Alt | Qt::Key_H },
        Qt::Key_H },
    { "ControlKeepsItsLatinLetter", CyrillicChe, Control,
        { Control | CyrillicChe, Control | Qt::Key_X }, Qt::Key_X },
    { "DigitAtItsPlace", LithuanianAOgonek, Alt, { Alt | LithuanianAOgonek, Alt | Qt::Key_1 },
        Qt::Key_1 },
    { "ModifiersMustBeExactlyTheKeystrokes", CyrillicChe, Shift | Alt,
        { Shift | Alt | CyrillicChe, Alt | CyrillicChe, Alt | Qt::Key_X }, 0 },
    { "ShiftedLetterKeepsItsShift", CyrillicChe, Shift | Alt,
        { Shift | Alt | CyrillicChe, Alt | Qt::Key_X, Shift | Alt | Qt::Key_X }, Qt::Key_X },
    { "KeypadAndGroupModifiersDoNotCount", CyrillicChe, Alt | Qt::GroupSwitchModifier,
        { Alt | Qt::KeypadModifier | Qt::Key_X }, Qt::Key_X },
    { "LatinNonLetterAtItsPlaceIsNoLetter", CyrillicHa, Alt,
        { Alt | CyrillicHa, Alt | Qt::Key_BracketLeft }, 0 },
    { "NoKeymapNoCandidates", CyrillicChe, Alt, {}, 0 },
    // A Latin layout keeps its own keys: AZERTY's A (QWERTY's Q place) stays A.
    { "LatinLetterIsNeverReplaced", Qt::Key_A, Alt, { Alt | Qt::Key_A, Alt | Qt::Key_Q }, 0 },
    { "Latin1LetterIsLatin", Qt::Key_Odiaeresis, Alt, { Alt | Qt::Key_Odiaeresis, Alt | Qt::Key_P },
        0 },
    // Shift+keypad 0 with Num Lock on is Shift+Insert, not Shift+0.
    { "NamedKeyIsNeverReplaced", Qt::Key_Insert, Shift | Qt::KeypadModifier, { Shift | Qt::Key_0 },
        0 },
};

class LatinKeyAmong : public testing::TestWithParam<Case> { };

TEST_P(LatinKeyAmong, ChoosesTheLatinKeyAtTheKeysPlace)
{
    const Case& c = GetParam();
    EXPECT_EQ(
        winsys::LatinKeyAmong(c.key, Qt::KeyboardModifiers(c.modifiers), c.candidates), c.expected);
}

INSTANTIATE_TEST_SUITE_P(KeyPositions, LatinKeyAmong, testing::ValuesIn(Cases),
    [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

} // namespace
