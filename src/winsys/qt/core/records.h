#pragma once

// The window system's own bookkeeping over Qt: one WindowRecord per window
// or control, how a widget finds its record, and the delivery of messages
// to a record's procedure.

#include "winsys/templates.h"
#include "winsys/window.h"
#include "winsys/window_class.h"

#include <QPointer>
#include <QWidget>

#include <string>
#include <vector>

class QEventLoop;
class QMenuBar;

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

// The window frame of a record (the top-level widget holding it).
WindowRecord* TopLevelRecord(WindowRecord* record);

MessageResult Deliver(WindowRecord* record, const Message& message);

} // namespace winsys
