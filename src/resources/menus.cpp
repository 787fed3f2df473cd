// Menu 11 (the main window's menu bar), accelerator table 11 and the string
// table with the texts of the fields' context menus.

#include "resources/ids.h"
#include "resources/resource_tables.h"
#include "winsys/types.h"

namespace {

using winsys::AcceleratorEntry;
using winsys::MenuItemTemplate;
using winsys::PopupTemplate;
namespace key = winsys::key;
namespace mod = winsys::mod;

// A null text is a separator; a tab separates the shortcut hint.
constexpr MenuItemTemplate Separator { nullptr, 0 };

constexpr MenuItemTemplate EditItems[] = {
    { "&Copy...\tCtrl+C", ids::CopyCommand },
    { "&Paste...\tCtrl+V", ids::PasteCommand },
    Separator,
    { "Cl&ear\tCtrl+Del", ids::ClearCommand },
    Separator,
    { "&Bit mask...", ids::BitMaskCommand },
    Separator,
    { "E&xit\tAlt+X", ids::ExitCommand },
};

constexpr MenuItemTemplate FormatItems[] = {
    { "&Signed", ids::SignedCommand, true },
    { "&Unsigned", ids::UnsignedCommand, true },
    Separator,
    { "&Byte", ids::ByteCommand, true },
    { "&Word", ids::WordCommand, true },
    { "&Double word", ids::DoubleWordCommand, true },
    { "&Quad word", ids::QuadWordCommand, true },
};

constexpr MenuItemTemplate OptionsItems[] = {
    { "&Confirm exit", ids::ConfirmExitCommand, true },
    Separator,
    { "&Save settings now", ids::SaveSettingsNowCommand },
    { "S&ave settings on exit", ids::SaveSettingsOnExitCommand, true },
};

constexpr MenuItemTemplate InfoItems[] = {
    { "&About Larchwood Nubex...", ids::AboutCommand },
};

constexpr PopupTemplate MainMenuPopups[] = {
    { "&Edit", EditItems },
    { "&Format", FormatItems },
    { "&Options", OptionsItems },
    { "&Info", InfoItems, true },
};

constexpr winsys::MenuTemplate Menus[] = {
    { ids::MainMenu, MainMenuPopups },
};

// Letters are their upper-case ASCII codes. Each entry needs exactly its
// modifiers: Ctrl+Shift+C is not Copy.
constexpr AcceleratorEntry MainAcceleratorEntries[] = {
    { 'C', mod::Control, ids::CopyCommand },
    { key::Insert, mod::Control, ids::CopyCommand },
    { 'V', mod::Control, ids::PasteCommand },
    { key::Insert, mod::Shift, ids::PasteCommand },
    { 'X', mod::Alt, ids::ExitCommand },
    { key::Delete, mod::Control, ids::ClearCommand },
    { 'H', mod::Alt, ids::FocusHexadecimalCommand },
    { 'D', mod::Alt, ids::FocusDecimalCommand },
    { 'B', mod::Alt, ids::FocusBinaryCommand },
};

constexpr winsys::AcceleratorTemplate Accelerators[] = {
    { ids::MainAccelerators, MainAcceleratorEntries },
};

// The context menus load these into buffers of 6 ("&Copy", "&Paste") and 12
// ("Bit &mask...") characters: longer texts would be cut.
constexpr winsys::StringEntry Strings[] = {
    { ids::FieldCopyCommand, "&Copy" },
    { ids::FieldPasteCommand, "&Paste" },
    { ids::FieldBitMaskCommand, "Bit &mask..." },
};

} // namespace

std::span<const winsys::MenuTemplate> MenuTemplates()
{
    return Menus;
}
std::span<const winsys::AcceleratorTemplate> AcceleratorTemplates()
{
    return Accelerators;
}
std::span<const winsys::StringEntry> StringTable()
{
    return Strings;
}
