#pragma once

// The window system's own bookkeeping over Qt: one WindowRecord per window
// or control, and the widgets that turn Qt's events into messages.

#include "winsys/templates.h"
#include "winsys/window.h"
#include "winsys/window_class.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

#include <string>
#include <vector>

class QEventLoop;
class QMenuBar;
class QKeyEvent;
class QFocusEvent;
class QMouseEvent;
class QPainter;

namespace winsys {

struct MenuRecord;

enum class RecordKind { Dialog, Edit, Button, Static, Custom };

struct WindowRecord {
    RecordKind kind = RecordKind::Static;
    QPointer<QWidget> widget; // the window itself
    QWidget* client = nullptr; // where controls live (dialogs), else widget
    WindowRecord* parent = nullptr;
    int id = 0;
    WindowProcedure procedure = nullptr;
    WindowProcedure hook = nullptr;
    void* ownerData = nullptr;
    std::vector<std::uintptr_t> words;
    std::string className;
    ControlKind controlKind = ControlKind::LeftText; // controls only
    unsigned styles = 0; // controls only

    // Dialogs
    const DialogTemplate* dialogTemplate = nullptr;
    std::vector<WindowRecord*> controls; // template order, owned
    QMenuBar* menuBar = nullptr;
    MenuRecord* menu = nullptr;
    QEventLoop* modalLoop = nullptr;
    bool modalEnded = false;
    int endCode = 0;
    int blockedByModal = 0; // nested modal runs this window owns
};

// Every widget the window system makes carries its record.
WindowRecord* RecordOf(const QWidget* widget);
void AttachRecord(QWidget* widget, WindowRecord* record);
// The record of the widget or of its nearest ancestor that has one.
WindowRecord* NearestRecord(QWidget* widget);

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
    // The characters the text is made of (control_room.cpp).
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

// A window of a registered class: painting and destruction go to its procedure.
class ClassWindow : public QWidget {
public:
    explicit ClassWindow(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A top-level dialog: its close box sends msg::Close instead of closing.
class DialogFrame : public QWidget {
public:
    DialogFrame(QWidget* owner);

protected:
    void closeEvent(QCloseEvent* event) override;
};

// The paint context of the ClassWindow being painted (valid inside msg::Paint).
QPainter* CurrentPainter(WindowRecord* record);
void SetCurrentPainter(WindowRecord* record, QPainter* painter);

// Loops the window system runs, innermost last.
enum class LoopKind { Application, Modal, Other };
struct LoopEntry {
    LoopKind kind;
    WindowRecord* dialog = nullptr; // LoopKind::Modal
};
void PushLoop(LoopEntry entry);
void PopLoop();
const LoopEntry* InnermostLoop();

// The window frame of a record (the top-level widget holding it).
WindowRecord* TopLevelRecord(WindowRecord* record);

MessageResult Deliver(WindowRecord* record, const Message& message);

// The control that takes the focus when the keyboard enters control's group:
// the checked radio button of a radio group, else control itself.
WindowRecord* FocusForEntry(WindowRecord* dialog, WindowRecord* control);

} // namespace winsys
