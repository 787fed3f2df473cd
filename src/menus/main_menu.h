#pragma once

// The main window's menu bar: keeps the Format menu's check marks and greyed
// items in line with the current number's class, the Options menu's marks
// with the two option flags, and Paste... with the clipboard. The menu bar
// belongs to the window and goes with it; the wrapper never destroys it.
// A window without a menu bar is reported (9) and every item then reported
// missing (8).

#include "menus/menu_wrapper.h"

#include <cstdint>

class MainMenu : public MenuWrapper {
public:
    MainMenu(Key key, WindowObject& owner);

    // The marks of the current number's class and of the option flags.
    void BuildItems() override;
    // Paste... (102) is enabled exactly when the clipboard holds text.
    void UpdatePasteItem() override;
    // Signed or Unsigned checked; Double word only for a signed number.
    virtual void MarkSignedness(bool isSigned);
    // The width of SizeIndex sizeIndex (0 byte, 1 word, 2 double word, 3 quad word)
    // checked; Signed and Unsigned greyed for a double word.
    virtual void MarkWidth(std::uint8_t sizeIndex);

private:
    static winsys::MenuHandle MenuBarOf(WindowObject& owner);
    // Greys the widths that have no class of this signedness.
    void EnableWidthsOf(bool isSigned);
};
