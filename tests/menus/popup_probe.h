#pragma once

// Looks at the next pop-up menu that opens, from inside the menu's own loop:
// records its items and its position, lets the test look at the rest of the
// program while the menu is open, then closes the menu or chooses one of its
// items by text, as the keyboard would. Arm it before the call that opens
// the menu; Settle after that call returns, so that a menu that never opened
// is noticed in the same test.

#include <QPoint>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct PopupItem {
    std::string text; // empty for a separator
    bool separator = false;
    bool enabled = false;

    bool operator==(const PopupItem&) const = default;
};

class PopupProbe {
public:
    PopupProbe();

    // Runs while the menu is open, after its items are recorded.
    void WhileOpen(std::function<void()> look);
    // The item to choose; without one the menu is closed.
    void Choose(std::string text);
    void Arm();
    // Lets a pending look run now, when no menu opened.
    void Settle();

    bool Opened() const;
    const std::vector<PopupItem>& Items() const;
    // The menu's top-left corner on the screen.
    QPoint Position() const;

private:
    struct State;
    std::shared_ptr<State> state;
};

// Convenience for the rows of the tests.
PopupItem Item(std::string text, bool enabled = true);
PopupItem Separator();
