#pragma once

// A tiny resource set the framework tests build their windows from: a dialog
// with edits, labels with mnemonics, a group box around a radio group, a
// check box and push buttons; a dialog without a default push button; a main
// window with a menu bar; and an accelerator table for it.

#include "winsys/templates.h"
#include "winsys/types.h"

#include <array>

namespace demo {

// Dialog templates, menus and accelerator tables
inline constexpr int DemoDialog = 100; // the full dialog
inline constexpr int PlainDialog = 101; // no default push button, no control 1
inline constexpr int MainDialog = 200; // main window template with a menu bar
inline constexpr int MissingDialog = 999; // no such template
inline constexpr int MainMenu = 300;
inline constexpr int MainAccelerators = 400;

inline constexpr const char* MainWindowClass = "LarchwoodDemoWindow";

namespace control {
inline constexpr int Ok = 1;
inline constexpr int Cancel = 2;
inline constexpr int NameEdit = 10;
inline constexpr int ValueEdit = 11;
inline constexpr int EchoEdit = 12; // an edit without a tab stop
inline constexpr int Hex = 20;
inline constexpr int Decimal = 21;
inline constexpr int Binary = 22;
inline constexpr int Signed = 30;
inline constexpr int Apply = 40;
inline constexpr int Clear = 41; // a push button without a tab stop
inline constexpr int NameLabel = 90;
inline constexpr int ValueLabel = 91;
inline constexpr int BaseBox = 92;
inline constexpr int Missing = 77; // in no template
} // namespace control

namespace command {
inline constexpr int Copy = 501; // menu item, Ctrl+C
inline constexpr int Paste = 502; // menu item, Ctrl+V
inline constexpr int SelectAll = 503; // menu item, Ctrl+A
inline constexpr int Signed = 504; // menu item without an accelerator
inline constexpr int NotInMenu = 600; // Ctrl+K, no menu item
inline constexpr int Edit = 610; // answered by the edit objects; Ctrl+E
inline constexpr int Dialog = 611; // answered by the demo dialogs
inline constexpr int Owner = 612; // answered by the main window only
inline constexpr int Shared = 613; // answered by edits and dialogs alike
inline constexpr int Nobody = 614; // answered by no one
inline constexpr int Twin = control::Apply; // a command with the number of a control
} // namespace command

using winsys::ControlKind;
namespace style = winsys::style;
inline constexpr unsigned TabGroup = style::TabStop | style::Group;

// In template order, which is also the tab order.
inline constexpr std::array<winsys::ControlTemplate, 14> DemoControls { {
    { ControlKind::LeftText, control::NameLabel, "&Name:", 8, 8, 40, 10 },
    { ControlKind::Edit, control::NameEdit, "", 52, 6, 80, 14, TabGroup },
    { ControlKind::LeftText, control::ValueLabel, "&Value:", 8, 26, 40, 10 },
    { ControlKind::Edit, control::ValueEdit, "", 52, 24, 80, 14, TabGroup },
    { ControlKind::Edit, control::EchoEdit, "", 140, 6, 52, 14, style::Group },
    { ControlKind::GroupBox, control::BaseBox, "Base", 8, 44, 90, 50, style::Group },
    { ControlKind::RadioButton, control::Hex, "&Hex", 14, 56, 70, 10, TabGroup },
    { ControlKind::RadioButton, control::Decimal, "&Decimal", 14, 68, 70, 10 },
    { ControlKind::RadioButton, control::Binary, "&Binary", 14, 80, 70, 10 },
    { ControlKind::CheckBox, control::Signed, "&Signed", 104, 46, 60, 10, TabGroup },
    { ControlKind::PushButton, control::Apply, "&Apply", 104, 62, 40, 14, TabGroup },
    { ControlKind::PushButton, control::Clear, "Clea&r", 150, 62, 40, 14, style::Group },
    { ControlKind::DefaultPushButton, control::Ok, "OK", 104, 98, 40, 14, TabGroup },
    { ControlKind::PushButton, control::Cancel, "Cancel", 150, 98, 40, 14, TabGroup },
} };

inline constexpr std::array<winsys::ControlTemplate, 4> PlainControls { {
    { ControlKind::LeftText, control::NameLabel, "&Name:", 8, 8, 40, 10 },
    { ControlKind::Edit, control::NameEdit, "", 52, 6, 80, 14, TabGroup },
    { ControlKind::PushButton, control::Apply, "&Apply", 52, 26, 40, 14, TabGroup },
    { ControlKind::PushButton, control::Cancel, "Cancel", 96, 26, 40, 14, TabGroup },
} };

inline constexpr std::array<winsys::ControlTemplate, 6> MainControls { {
    { ControlKind::LeftText, control::NameLabel, "&Name:", 8, 8, 40, 10 },
    { ControlKind::Edit, control::NameEdit, "", 52, 6, 80, 14, TabGroup },
    { ControlKind::Edit, control::ValueEdit, "", 52, 24, 80, 14, TabGroup },
    { ControlKind::PushButton, control::Apply, "&Apply", 8, 44, 40, 14, TabGroup },
    { ControlKind::DefaultPushButton, control::Ok, "OK", 52, 44, 40, 14, TabGroup },
    { ControlKind::PushButton, control::Cancel, "Cancel", 96, 44, 40, 14, TabGroup },
} };

inline constexpr std::array<winsys::DialogTemplate, 3> Dialogs { {
    { DemoDialog, "Demo", 20, 16, 200, 120, DemoControls },
    { PlainDialog, "Plain", 30, 24, 150, 48, PlainControls },
    { MainDialog, "Demo Main", 4, 4, 150, 66, MainControls, MainWindowClass, MainMenu },
} };

inline constexpr std::array<winsys::MenuItemTemplate, 4> EditItems { {
    { "&Copy\tCtrl+C", command::Copy },
    { "&Paste\tCtrl+V", command::Paste },
    { nullptr, 0 },
    { "Select &All\tCtrl+A", command::SelectAll },
} };
inline constexpr std::array<winsys::MenuItemTemplate, 1> OptionItems { {
    { "&Signed", command::Signed },
} };
inline constexpr std::array<winsys::PopupTemplate, 2> MainPopups { {
    { "&Edit", EditItems },
    { "&Options", OptionItems, true },
} };
inline constexpr std::array<winsys::MenuTemplate, 1> Menus { {
    { MainMenu, MainPopups },
} };

inline constexpr std::array<winsys::AcceleratorEntry, 5> MainKeys { {
    { 'C', winsys::mod::Control, command::Copy },
    { 'V', winsys::mod::Control, command::Paste },
    { 'A', winsys::mod::Control, command::SelectAll },
    { 'K', winsys::mod::Control, command::NotInMenu },
    { 'E', winsys::mod::Control, command::Edit },
} };
inline constexpr std::array<winsys::AcceleratorTemplate, 1> Accelerators { {
    { MainAccelerators, MainKeys },
} };

inline constexpr winsys::ResourceSet Resources { Dialogs, Menus, Accelerators, {}, {}, {} };

} // namespace demo
