#pragma once

// One of the main window's three edit fields, showing the current number in
// one base. The field holds no value of its own: after every typed character,
// and after every other change the user makes to its text but for the Delete
// key (a middle-button paste, a drop, an input method, cut, undo, redo, an
// edit through the accessibility interface), it reads its whole text into
// the current number and asks its host window to refresh all fields; it
// leaves its own text and caret as typed for that one refresh. A text that is
// no number is answered with a beep and the number's text (code 3, kept by the
// field). Once the keyboard focus has left the field, it shows the number's
// own text in its base again where it showed another (typed beyond the width,
// lower-case digits, leading zeros). A right click opens the field's context
// menu, whose Copy and Paste work in the field's own base.
//
// The concrete fields (FormField, BinaryField) supply the base (a NumberForm)
// and the context menu.

#include "framework/edit_object.h"
#include "menus/menu_wrapper.h"
#include "number/number_form.h"
#include "winsys/types.h"
#include "winsys/window.h"

#include <cstdint>
#include <memory>

class NumberField : public EditObject {
public:
    using EditObject::EditObject;

    // Code 3 (the text is no number): a beep, then Refresh. Every other code
    // goes to the application's error routine.
    virtual void ReportError(std::int16_t code);
    // Limits the typed text to length characters; TextLimit follows when the
    // control accepts it (else code 2).
    virtual void SetTextLimit(std::uint16_t length);
    // Gives the control the keyboard focus; the focus message then selects the text.
    virtual void TakeFocus();
    // Selects the whole text (else code 4).
    virtual void SelectAllText();
    // Focus, the whole text selected, then the context menu at the point of
    // the field's client area.
    virtual void ShowContextMenu(winsys::Point point);
    // Reads the text into the current number and refreshes every field but
    // this one.
    virtual void ParseText() = 0;
    // Shows the current number and sets the limit of its base, unless the
    // field has just read its own text.
    virtual void Refresh() = 0;

    // The field's context menu, made at set-up with the field as its owner.
    std::unique_ptr<MenuWrapper> ContextMenu;
    // True only between reading the own text and the Refresh that follows.
    bool SkipNextRefresh = false;
    // The most characters the user may type: the limit last accepted.
    std::uint16_t TextLimit = static_cast<std::uint16_t>(textLength);

protected:
    bool Respond(unsigned key, const winsys::Message& message) override;

    // The set-up of a concrete field: the control's own (sized for the
    // form's digits), then the context menu of class Menu, then the number's
    // text.
    template <class Menu> void SetUpField(const NumberForm& form)
    {
        EditObject::PrepareWindow();
        winsys::SetEditDigits(Handle(), form.digits);
        ContextMenu = MakeMenu<Menu>(*this);
        shownForm = &form;
        SkipNextRefresh = false;
        Refresh();
    }
    // The shared bodies of the concrete fields' operations and commands.
    void ParseTextAs(const NumberForm& form);
    void RefreshAs(const NumberForm& form);
    void CopyAs(const NumberForm& form);
    void PasteAs(const NumberForm& form);
    // Asks the host window to make all fields show the number again.
    void UpdateAllFields();

private:
    void FocusGained(const winsys::Message& message);
    void FocusLost(const winsys::Message& message);
    void RightButtonDown(const winsys::Message& message);
    void CharacterTyped(const winsys::Message& message);
    void TextChanged(const winsys::Message& message);

    // The base the field shows, from set-up on.
    const NumberForm* shownForm = nullptr;
};
