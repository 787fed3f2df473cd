#pragma once

// A stand-in for the main window, as the fields and the menus see it: a
// dialog window on a template with controls 501 to 503 that holds the three
// number fields, wraps its menu bar in a MainMenu once the fields are set
// up, and refreshes the three fields on UpdateFields. It has no commands.
// CurrentNumber must exist before it is made.

#include "fields/binary_field.h"
#include "fields/field_host.h"
#include "fields/form_field.h"
#include "framework/dialog_window.h"
#include "menus/main_menu.h"
#include "resources/ids.h"

#include <memory>

class QLineEdit;
class QWidget;

class FieldTestWindow : public DialogWindow, public FieldHost {
public:
    explicit FieldTestWindow(int templateId = ids::MainDialog);
    ~FieldTestWindow() override;

    const char* WindowClassName() const override;
    void PrepareWindow() override;
    void UpdateFields() override;

    // Creates, shows and activates the window; false when any step failed.
    bool Open();

    MainMenu* Menu() const { return menu.get(); }
    FormField& Hexadecimal() const { return *hexadecimal; }
    FormField& Decimal() const { return *decimal; }
    BinaryField& Binary() const { return *binary; }
    int UpdateCount() const { return updates; }
    // The toolkit's top-level widget of the window, once it is shown.
    QWidget* Frame() const;

private:
    std::unique_ptr<MainMenu> menu;
    FormField* hexadecimal = nullptr;
    FormField* decimal = nullptr;
    BinaryField* binary = nullptr;
    int updates = 0;
};

// The toolkit's edit widget of a shown field, found by its screen position.
QLineEdit* EditWidgetOf(const WindowObject& field);
