#pragma once

// Resource data the window system builds windows from: dialog templates in
// dialog units, menus, accelerator tables and string tables. The program's
// own resources are plain constexpr data of these types.

#include <cstdint>
#include <span>

namespace winsys {

enum class ControlKind : std::uint8_t {
    Edit, // single-line edit field with a border
    PushButton,
    DefaultPushButton,
    CheckBox, // automatic check box
    RadioButton, // automatic radio button
    LeftText,
    CenteredText,
    WrappedText, // left-aligned, wrapped over several lines
    GroupBox,
    Icon, // text names the icon: see StandardIcon and IconResourceText
    BlackFrame,
    Custom, // a window of a registered class (className)
};

namespace style {
inline constexpr unsigned TabStop = 1;
inline constexpr unsigned Group = 2; // starts a group (radio buttons, arrow keys)
} // namespace style

// Texts of icon controls: the standard icons, or "#<n>" for icon resource n.
namespace standard_icon {
inline constexpr const char* Question = "#32514";
inline constexpr const char* Exclamation = "#32515";
inline constexpr const char* Stop = "#32513";
} // namespace standard_icon

struct ControlTemplate {
    ControlKind kind;
    int id;
    const char* text;
    int x, y, width, height; // dialog units
    unsigned styles = 0;
    const char* className = nullptr; // ControlKind::Custom only
    // What a screen reader calls the control where its text does not say
    // what it is ("+"), or where it has none (an icon, a picture).
    const char* spokenName = nullptr;
};

struct DialogTemplate {
    int id;
    const char* caption;
    int x, y, width, height; // dialog units
    std::span<const ControlTemplate> controls;
    const char* className = nullptr; // a registered window class, or none
    int menuId = 0; // menu bar, or 0
    bool minimizeBox = false;
};

struct MenuItemTemplate {
    const char* text; // null for a separator; "\t" separates the shortcut hint
    int id;
    bool checkItem = false; // an option or choice shown by a check mark, checked or not
};

struct PopupTemplate {
    const char* title;
    std::span<const MenuItemTemplate> items;
    bool atRightEnd = false; // placed at the right end of the menu bar
};

struct MenuTemplate {
    int id;
    std::span<const PopupTemplate> popups;
};

struct AcceleratorEntry {
    unsigned key; // a code of winsys::key, or an upper-case letter
    unsigned modifiers; // exactly these of winsys::mod
    int command;
};

struct AcceleratorTemplate {
    int id;
    std::span<const AcceleratorEntry> entries;
};

struct StringEntry {
    int id;
    const char* text;
};

struct ImageResource {
    int id;
    const char* path; // a file of the built-in resource bundle, e.g. ":/nubex/icon-32.png"
};

// Everything the program's resources hold; the window system looks things up here.
struct ResourceSet {
    std::span<const DialogTemplate> dialogs;
    std::span<const MenuTemplate> menus;
    std::span<const AcceleratorTemplate> accelerators;
    std::span<const StringEntry> strings;
    std::span<const ImageResource> icons;
    std::span<const ImageResource> bitmaps;
};

// The set that lookups use. The program installs its own at start; tests may
// install another (e.g. one lacking a template) to make failures happen.
void UseResources(const ResourceSet& resources);
const ResourceSet& Resources();

const DialogTemplate* FindDialogTemplate(int id);
const MenuTemplate* FindMenuTemplate(int id);
const AcceleratorTemplate* FindAcceleratorTemplate(int id);

} // namespace winsys
