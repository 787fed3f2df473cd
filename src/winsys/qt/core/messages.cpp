/*
 * Routes messages to a window record. A hook set by SetHook comes first and takes the whole
 * message; otherwise the record's procedure handles it, and failing both, DefaultProcessing does.
 * Default processing gives edit controls their key, focus and right-button handling, and answers 1
 * to NonClientCreate for custom windows. Every other case returns 0.
 */
#include "winsys/qt/controls/edit_control.h"
#include "winsys/qt/core/records.h"

namespace winsys {

MessageResult Deliver(WindowRecord* record, const Message& message)
{
    if (!record)
        return 0;
    // Deliver does not go on to the procedure after the hook; only the hook can pass the message
    // further.
    if (record->hook)
        return record->hook(record, message);
    if (record->procedure)
        return record->procedure(record, message);
    return DefaultProcessing(record, message);
}

MessageResult SendMessage(WindowHandle window, const Message& message)
{
    return Deliver(window, message);
}

MessageResult DefaultProcessing(WindowHandle window, const Message& message)
{
    if (!window || !window->widget)
        return 0;
    if (window->kind == RecordKind::Edit) {
        // Relies on every Edit record's widget being an EditControl.
        auto* edit = static_cast<EditControl*>(window->widget.data());
        switch (message.id) {
        case msg::Char:
            edit->DefaultKey(static_cast<unsigned>(message.wParam));
            return 0;
        case msg::SetFocus:
            edit->DefaultFocusIn();
            return 0;
        case msg::RightButtonDown:
            edit->DefaultRightButton();
            return 0;
        default:
            return 0;
        }
    }
    if (window->kind == RecordKind::Custom && message.id == msg::NonClientCreate)
        return 1;
    return 0;
}

void SetHook(WindowHandle window, WindowProcedure procedure)
{
    // Setting a null procedure removes the hook, so Deliver falls back to the procedure.
    window->hook = procedure;
}

} // namespace winsys
