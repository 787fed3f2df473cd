#pragma once

// Internal: the edit control, a QLineEdit whose input reaches the window
// procedure as messages first.

#include <QLineEdit>
#include <QString>

class QFocusEvent;
class QKeyEvent;
class QMouseEvent;

namespace winsys {

// A single-line edit: typed characters, focus and the right button become
// messages first; default processing is QLineEdit's own. Any other change
// the user makes to the text is reported afterwards as msg::TextChanged.
class EditControl : public QLineEdit {
public:
    explicit EditControl(QWidget* parent);
    // The program's own changes of the text and its limit: never reported.
    void ReplaceText(const QString& text);
    void ReplaceLimit(int length);
    void DefaultKey(unsigned character);
    void DefaultFocusIn();
    void DefaultRightButton();
    // The characters the text is made of (what the dialog makes room for).
    void SetDigits(const QString& characters);
    // The width that shows the most characters the control accepts, each the
    // widest of its digits, with the caret, margins and frame; 0 while it
    // has no digits or no limit.
    int WidthForLongestText() const;

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QKeyEvent* keyInFlight = nullptr;
    QFocusEvent* focusInFlight = nullptr;
    QMouseEvent* mouseInFlight = nullptr;
    // Edits that send no msg::TextChanged are under way: a typed character
    // (its own message follows) or the Delete key.
    int quietEdits = 0;
    int programChanges = 0; // the program's own changes under way
    int eventDepth = 0;
    bool changedByUser = false;
    // The user offered text that the control may have taken none of (at
    // its limit): it is read all the same, as a typed character is.
    bool offeredByUser = false;
    QString digits;
};

} // namespace winsys
