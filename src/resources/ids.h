#pragma once

// The fixed numbers of the program's resources: dialog templates, controls,
// commands, menus, strings, icons and bitmaps. Named once, here.

#include <array>
#include <cstddef>

namespace ids {

// Dialog templates
inline constexpr int MainDialog = 101;
inline constexpr int CopyDialog = 202;
inline constexpr int PasteDialog = 303;
inline constexpr int ByteBitMaskDialog = 404;
inline constexpr int WordBitMaskDialog = 505;
inline constexpr int DoubleWordBitMaskDialog = 606;
inline constexpr int SaveSettingDialog = 707;
inline constexpr int QuadWordBitMaskDialog = 808;
inline constexpr int AboutDialog = 909;
inline constexpr int PasteNoticeDialog = 1001;
inline constexpr int ConfirmExitDialog = 2002;

// Controls of the main window
inline constexpr int HexadecimalEdit = 501;
inline constexpr int DecimalEdit = 502;
inline constexpr int BinaryEdit = 503;
inline constexpr int PlusButton = 505;
inline constexpr int MinusButton = 506;

// Controls shared by dialogs
inline constexpr int Ok = 1;
inline constexpr int Cancel = 2;
inline constexpr int Yes = 6;
inline constexpr int No = 7;
inline constexpr int StaticControl = -1;
// Representation choices; also the end codes of the representation dialog.
inline constexpr int HexadecimalChoice = 50;
inline constexpr int DecimalChoice = 60;
inline constexpr int BinaryChoice = 70;
// Check box of bit i in the bit mask dialogs is FirstBitCheckBox + i.
inline constexpr int FirstBitCheckBox = 100;

// Menu bar commands
inline constexpr int CopyCommand = 101;
inline constexpr int PasteCommand = 102;
inline constexpr int ClearCommand = 103;
inline constexpr int BitMaskCommand = 104;
inline constexpr int ExitCommand = 105;
inline constexpr int SignedCommand = 201;
inline constexpr int UnsignedCommand = 202;
inline constexpr int ByteCommand = 203;
inline constexpr int WordCommand = 204;
inline constexpr int DoubleWordCommand = 205;
inline constexpr int QuadWordCommand = 206;
inline constexpr int ConfirmExitCommand = 301;
inline constexpr int SaveSettingsNowCommand = 302;
inline constexpr int SaveSettingsOnExitCommand = 303;
inline constexpr int AboutCommand = 901;

// Each width the Format menu offers, by a number's SizeIndex (byte, word,
// double word, quad word): its menu command and its bit mask template.
struct WidthIds {
    int command;
    int bitMaskDialog;
};
inline constexpr std::array<WidthIds, 4> WidthIdsBySize { {
    { ByteCommand, ByteBitMaskDialog },
    { WordCommand, WordBitMaskDialog },
    { DoubleWordCommand, DoubleWordBitMaskDialog },
    { QuadWordCommand, QuadWordBitMaskDialog },
} };
// The bit mask template for a number's SizeIndex; a wider number than the
// menu offers has the widest template.
constexpr int BitMaskDialogFor(int sizeIndex)
{
    const auto last = static_cast<int>(WidthIdsBySize.size()) - 1;
    return WidthIdsBySize[static_cast<std::size_t>(sizeIndex < last ? sizeIndex : last)]
        .bitMaskDialog;
}

// Accelerator-only commands
inline constexpr int FocusHexadecimalCommand = 1001;
inline constexpr int FocusDecimalCommand = 1002;
inline constexpr int FocusBinaryCommand = 1003;

// Context menu commands, also the ids of their string-table texts
inline constexpr int FieldCopyCommand = 11;
inline constexpr int FieldPasteCommand = 22;
inline constexpr int FieldBitMaskCommand = 33;

// Menus, accelerator tables, icons, bitmaps
inline constexpr int MainMenu = 11;
inline constexpr int MainAccelerators = 11;
inline constexpr int ProgramIcon = 11;
inline constexpr int AboutBitmap = 11;

// Window classes
inline constexpr const char* MainWindowClass = "NubexMainWindow";
inline constexpr const char* BitmapClass = "NubexBitmap";

} // namespace ids
