// The dialog templates: the main window (101), the representation choice
// (202, 303), the bit masks (404, 505, 606, 808), the yes/no questions (2002,
// 707), the About box (909) and the paste notice (1001). Positions and sizes
// are in dialog units; template order is tab order.

#include "resources/ids.h"
#include "resources/program_resources.h"
#include "resources/resource_tables.h"

#include <array>
#include <cstddef>

namespace {

using winsys::ControlKind;
using winsys::ControlTemplate;
using winsys::DialogTemplate;
namespace style = winsys::style;
namespace standard_icon = winsys::standard_icon;

constexpr int Static = ids::StaticControl;

// Main window. The labels start groups, so that the arrow keys never wander
// from one field to the next.
constexpr ControlTemplate MainControls[] = {
    { ControlKind::Edit, ids::BinaryEdit, nullptr, 10, 80, 135, 13, style::TabStop },
    { ControlKind::Edit, ids::DecimalEdit, nullptr, 82, 52, 63, 13, style::TabStop },
    { ControlKind::Edit, ids::HexadecimalEdit, nullptr, 10, 52, 63, 13, style::TabStop },
    { ControlKind::LeftText, Static, "&Binary", 10, 70, 24, 8, style::Group },
    { ControlKind::LeftText, Static, "&Hexadecimal", 10, 42, 45, 8, style::Group },
    { ControlKind::LeftText, Static, "&Decimal", 81, 42, 51, 8, style::Group },
    { ControlKind::PushButton, ids::PlusButton, "+", 101, 16, 15, 15, style::TabStop, nullptr,
        "Add 1" },
    { ControlKind::PushButton, ids::MinusButton, "-", 116, 16, 15, 15, 0, nullptr, "Subtract 1" },
    { ControlKind::GroupBox, Static, "Quick change", 88, 3, 57, 33 },
};

// Copy and Paste ask the same question. The three radio buttons form one
// group, which the static text after them closes.
constexpr ControlTemplate RepresentationControls[] = {
    { ControlKind::RadioButton, ids::HexadecimalChoice, "Hexadecimal", 43, 22, 55, 12,
        style::Group | style::TabStop },
    { ControlKind::RadioButton, ids::DecimalChoice, "Decimal", 43, 35, 55, 12, style::TabStop },
    { ControlKind::RadioButton, ids::BinaryChoice, "Binary", 43, 48, 55, 12, style::TabStop },
    { ControlKind::DefaultPushButton, ids::Ok, "OK", 34, 70, 33, 14, style::TabStop },
    { ControlKind::PushButton, ids::Cancel, "Cancel", 75, 70, 33, 14, style::TabStop },
    { ControlKind::LeftText, Static, "Which representation ?", 32, 7, 78, 8, style::Group },
    { ControlKind::Icon, Static, standard_icon::Question, 10, 33, 16, 16 },
};

// Bit mask dialogs: one check box per bit, generated from a layout so the
// four templates cannot drift apart from the rule they share.

constexpr const char* BitTexts[] = {
    "Bit 0", "Bit 1", "Bit 2", "Bit 3", "Bit 4", "Bit 5", "Bit 6", "Bit 7", //
    "Bit 8", "Bit 9", "Bit 10", "Bit 11", "Bit 12", "Bit 13", "Bit 14", "Bit 15", //
    "Bit 16", "Bit 17", "Bit 18", "Bit 19", "Bit 20", "Bit 21", "Bit 22", "Bit 23", //
    "Bit 24", "Bit 25", "Bit 26", "Bit 27", "Bit 28", "Bit 29", "Bit 30", "Bit 31", //
    "Bit 32", "Bit 33", "Bit 34", "Bit 35", "Bit 36", "Bit 37", "Bit 38", "Bit 39", //
    "Bit 40", "Bit 41", "Bit 42", "Bit 43", "Bit 44", "Bit 45", "Bit 46", "Bit 47", //
    "Bit 48", "Bit 49", "Bit 50", "Bit 51", "Bit 52", "Bit 53", "Bit 54", "Bit 55", //
    "Bit 56", "Bit 57", "Bit 58", "Bit 59", "Bit 60", "Bit 61", "Bit 62", "Bit 63", //
};

// Bits fill the columns from the left, each column from the top.
struct BitMaskLayout {
    std::array<int, 8> columnX; // only the columns in use count
    std::array<int, 8> rowY; // only the first bitsPerColumn count
    int bitsPerColumn;
    int okX, cancelX, buttonY;
};

constexpr int CheckBoxWidth = 28;
constexpr int CheckBoxHeight = 12;
constexpr int ButtonWidth = 32;
constexpr int ButtonHeight = 14;

constexpr ControlTemplate BitCheckBox(const BitMaskLayout& layout, int bit)
{
    return { ControlKind::CheckBox, ids::FirstBitCheckBox + bit, BitTexts[bit],
        layout.columnX.at(static_cast<std::size_t>(bit / layout.bitsPerColumn)),
        layout.rowY.at(static_cast<std::size_t>(bit % layout.bitsPerColumn)), CheckBoxWidth,
        CheckBoxHeight, style::TabStop };
}

// Tab order: bits 0 to 7, OK, Cancel, then bits 8 upward.
template <int Bits>
constexpr std::array<ControlTemplate, Bits + 2> BitMaskControls(const BitMaskLayout& layout)
{
    static_assert(Bits == 8 || Bits == 16 || Bits == 32 || Bits == 64);
    std::array<ControlTemplate, Bits + 2> controls {};
    std::size_t next = 0;
    for (int bit = 0; bit < 8; ++bit)
        controls[next++] = BitCheckBox(layout, bit);
    controls[next++] = { ControlKind::DefaultPushButton, ids::Ok, "OK", layout.okX, layout.buttonY,
        ButtonWidth, ButtonHeight, style::TabStop };
    controls[next++] = { ControlKind::PushButton, ids::Cancel, "Cancel", layout.cancelX,
        layout.buttonY, ButtonWidth, ButtonHeight, style::TabStop };
    for (int bit = 8; bit < Bits; ++bit)
        controls[next++] = BitCheckBox(layout, bit);
    return controls;
}

constexpr auto ByteBitMaskControls = BitMaskControls<8>({
    .columnX = { 33, 81 },
    .rowY = { 5, 20, 35, 50 },
    .bitsPerColumn = 4,
    .okX = 27,
    .cancelX = 82,
    .buttonY = 72,
});

constexpr auto WordBitMaskControls = BitMaskControls<16>({
    .columnX = { 11, 47, 83, 119 },
    .rowY = { 4, 21, 38, 55 },
    .bitsPerColumn = 4,
    .okX = 41,
    .cancelX = 96,
    .buttonY = 78,
});

constexpr auto DoubleWordBitMaskControls = BitMaskControls<32>({
    .columnX = { 27, 70, 113, 156 },
    .rowY = { 5, 22, 39, 56, 73, 90, 107, 124 },
    .bitsPerColumn = 8,
    .okX = 62,
    .cancelX = 117,
    .buttonY = 144,
});

// The double word's columns of eight, twice as many at the same spacing;
// the buttons stay centred below them.
constexpr auto QuadWordBitMaskControls = BitMaskControls<64>({
    .columnX = { 27, 70, 113, 156, 199, 242, 285, 328 },
    .rowY = { 5, 22, 39, 56, 73, 90, 107, 124 },
    .bitsPerColumn = 8,
    .okX = 148,
    .cancelX = 203,
    .buttonY = 144,
});

// Yes/no questions: Yes is the default, so Enter answers Yes.
constexpr ControlTemplate ConfirmExitControls[] = {
    { ControlKind::Icon, Static, standard_icon::Question, 11, 14, 16, 16 },
    { ControlKind::LeftText, Static, "Confirm exit ?", 39, 17, 46, 8 },
    { ControlKind::DefaultPushButton, ids::Yes, "Yes", 22, 40, 32, 14, style::TabStop },
    { ControlKind::PushButton, ids::No, "No", 66, 40, 32, 14, style::TabStop },
};

constexpr ControlTemplate SaveSettingControls[] = {
    { ControlKind::CenteredText, Static, "Save this setting ?", 29, 14, 75, 9 },
    { ControlKind::DefaultPushButton, ids::Yes, "Yes", 30, 33, 30, 14, style::TabStop },
    { ControlKind::PushButton, ids::No, "No", 73, 33, 30, 14, style::TabStop },
    { ControlKind::Icon, Static, standard_icon::Question, 8, 11, 16, 16 },
};

// The About box. The bitmap control's text is the number of the bitmap it
// shows; "#11" names the program's icon. The credits are plain static texts
// broken into lines by hand, since these controls do not wrap.
constexpr ControlTemplate AboutControls[] = {
    { ControlKind::Icon, Static, "#11", 165, 12, 16, 16, 0, nullptr, ProgramName },
    { ControlKind::DefaultPushButton, ids::Ok, "OK", 28, 77, 40, 18, style::TabStop },
    { ControlKind::BlackFrame, Static, nullptr, 105, 7, 81, 25 },
    { ControlKind::LeftText, Static, ProgramName, 109, 11, 51, 9 },
    { ControlKind::LeftText, Static, "Version 2.0.0", 109, 20, 50, 8 },
    { ControlKind::BlackFrame, Static, nullptr, 0, 110, 192, 1 },
    { ControlKind::CenteredText, Static, "Larchwood Nubex for Linux, built with Qt 6", 0, 115, 192,
        8 },
    { ControlKind::CenteredText, Static, "Free to use; no warranty of any kind.", 0, 123, 192, 8 },
    // Fifteen units hold a second line only without descenders.
    { ControlKind::LeftText, Static, "One number shown\nin three bases.", 104, 52, 78, 15 },
    { ControlKind::Custom, Static, "11", 18, 16, 60, 46, 0, ids::BitmapClass, ProgramName },
    { ControlKind::LeftText, Static,
        "Questions or ideas?\nFound a fault? Tell\nus at the project's\nbug tracker. Thanks!", 104,
        71, 84, 33 },
};

constexpr ControlTemplate PasteNoticeControls[] = {
    { ControlKind::WrappedText, Static, "The clipboard contains no number in the base you choose.",
        45, 8, 75, 27 },
    { ControlKind::Icon, Static, standard_icon::Exclamation, 14, 13, 16, 16 },
    { ControlKind::DefaultPushButton, ids::Ok, "OK", 58, 43, 32, 14, style::TabStop },
};

constexpr DialogTemplate Dialogs[] = {
    { ids::MainDialog, ProgramName, 44, 29, 155, 101, MainControls, ids::MainWindowClass,
        ids::MainMenu, true },
    { ids::CopyDialog, "Copy", 18, 18, 142, 92, RepresentationControls },
    { ids::PasteDialog, "Paste", 18, 18, 142, 92, RepresentationControls },
    { ids::ByteBitMaskDialog, "Bit mask", 18, 18, 142, 92, ByteBitMaskControls },
    { ids::WordBitMaskDialog, "Bit mask", 18, 18, 169, 99, WordBitMaskControls },
    { ids::DoubleWordBitMaskDialog, "Bit mask", 18, 18, 212, 165, DoubleWordBitMaskControls },
    { ids::QuadWordBitMaskDialog, "Bit mask", 18, 18, 383, 165, QuadWordBitMaskControls },
    { ids::SaveSettingDialog, "No longer save settings on exit", 37, 46, 134, 55,
        SaveSettingControls },
    { ids::AboutDialog, "About Larchwood Nubex", 18, 18, 192, 135, AboutControls },
    { ids::PasteNoticeDialog, "Can't paste !", 58, 50, 148, 63, PasteNoticeControls },
    { ids::ConfirmExitDialog, ProgramName, 18, 18, 120, 59, ConfirmExitControls },
};

} // namespace

std::span<const winsys::DialogTemplate> DialogTemplates()
{
    return Dialogs;
}
