#pragma once

// Pairs a menu with the window object that owns it and the window that
// receives its commands. Item states are addressed by command id; a missing
// item is reported (8). The wrapper keeps no state of its own: check marks
// and greyed items live in the menu. The base releases no menu; a derived
// class that made its menu destroys it.
//
// BuildItems must run in the most derived class's version, which no
// constructor can call: menus are made only through MakeMenu, which
// constructs the object and then builds its items once.

#include "framework/base_object.h"
#include "winsys/menu.h"

#include <cstdint>
#include <memory>

class WindowObject;

class MenuWrapper : public BaseObject {
public:
    // Handed to the constructors by MakeMenu, and by nothing else.
    class Key {
        Key() = default;
        template <class Menu> friend std::unique_ptr<Menu> MakeMenu(WindowObject& owner);
    };

    ~MenuWrapper() override;

    // Hands the code to the application's error routine.
    virtual void ReportError(std::int16_t code);
    // Run once, by MakeMenu, right after construction. The base's does nothing.
    virtual void BuildItems();
    // Enables or greys the menu's Paste item by the clipboard's state. The
    // base's menu has no Paste item: it does nothing.
    virtual void UpdatePasteItem();
    virtual void EnableItem(int id, bool enabled);
    virtual void CheckItem(int id, bool checked);

    WindowObject& Owner() const { return owner; }
    winsys::MenuHandle Menu() const { return menu; }

protected:
    MenuWrapper(Key, WindowObject& owner, winsys::MenuHandle menu);

    // The error routine for constructors, before the wrapper is whole.
    static void ReportToApplication(std::int16_t code);
    // Enables the item exactly when the clipboard holds text.
    void EnableWhileClipboardHasText(int pasteId);

    WindowObject& owner;
    winsys::MenuHandle menu;
};

// Makes a menu wrapper of class Menu for owner and builds its items.
template <class Menu> std::unique_ptr<Menu> MakeMenu(WindowObject& owner)
{
    auto made = std::make_unique<Menu>(MenuWrapper::Key {}, owner);
    made->BuildItems();
    return made;
}
