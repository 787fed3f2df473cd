/*
 * A dialog window for menu tests that holds the hexadecimal, decimal and binary fields, each
 * limited to the current number's longest text in its base. Once the base preparation succeeds, it
 * adds a main menu. Open creates, shows and activates the window, then waits until Qt reports its
 * frame active. EditWidgetOf finds the Qt line edit behind a field by matching its client origin
 * on the screen, and Frame climbs from that edit to its top-level widget.
 */
#include "field_test_window.h"

#include "number/current_number.h"
#include "winsys/window.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

FieldTestWindow::FieldTestWindow(int templateId)
    : DialogWindow(templateId)
{
    hexadecimal = &AddChild<FormField>(ids::HexadecimalEdit,
        CurrentNumber->MaxTextLength(NumberBase::Hexadecimal), HexadecimalForm);
    decimal = &AddChild<FormField>(
        ids::DecimalEdit, CurrentNumber->MaxTextLength(NumberBase::Decimal), DecimalForm);
    binary =
        &AddChild<BinaryField>(ids::BinaryEdit, CurrentNumber->MaxTextLength(NumberBase::Binary));
}

FieldTestWindow::~FieldTestWindow()
{
    // The main menu is released in the body, before the DialogWindow base destructor runs.
    menu.reset();
}

const char* FieldTestWindow::WindowClassName() const
{
    return ids::MainWindowClass;
}

void FieldTestWindow::PrepareWindow()
{
    DialogWindow::PrepareWindow();
    // The menu is made only when the base preparation left status at 0.
    if (status == 0)
        menu = MakeMenu<MainMenu>(*this);
}

void FieldTestWindow::UpdateFields()
{
    ++updates;
    hexadecimal->Refresh();
    decimal->Refresh();
    binary->Refresh();
}

bool FieldTestWindow::Open()
{
    if (!Create())
        return false;
    winsys::ShowWindow(Handle());
    winsys::ActivateWindow(Handle());
    QWidget* frame = Frame();
    return frame && QTest::qWaitForWindowActive(frame);
}

QWidget* FieldTestWindow::Frame() const
{
    QLineEdit* edit = EditWidgetOf(*hexadecimal);
    return edit ? edit->window() : nullptr;
}

QLineEdit* EditWidgetOf(const WindowObject& field)
{
    if (!field.Handle())
        return nullptr;
    const winsys::Point origin = winsys::ClientToScreen(field.Handle(), { 0, 0 });
    for (QWidget* widget : QApplication::allWidgets()) {
        auto* edit = qobject_cast<QLineEdit*>(widget);
        // The first visible edit whose top-left point matches the client origin is taken as the
        // field's control.
        if (edit && edit->isVisible() &&
            edit->mapToGlobal(QPoint(0, 0)) == QPoint(origin.x, origin.y))
            return edit;
    }
    return nullptr;
}
