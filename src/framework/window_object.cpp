/*
 * Ties framework objects to windows and routes messages to them. Attach stores the object in the
 * window's owner data, so FrameworkProcedure can find the object for any window and call Dispatch.
 * Dispatch turns commands into notification or command keys and hands every other message to
 * Respond under its own number, falling back to default processing. Children are bound in
 * PrepareWindow and asked in MayClose. They are detached before their parent's window is
 * destroyed, so no object keeps a handle to a destroyed control.
 */
#include "framework/window_object.h"

#include "resources/error_codes.h"
#include "winsys/window.h"
#include "winsys/window_class.h"

WindowObject::WindowObject(WindowObject* parent)
    : parent(parent)
{
}

WindowObject::~WindowObject()
{
    // The children are released before this object's window goes, while their controls still
    // exist.
    children.clear();
    DestroyWindow();
}

const char* WindowObject::WindowClassName() const
{
    return "NubexWindow";
}

void WindowObject::DescribeWindowClass(winsys::WindowClass& attributes)
{
    attributes.styles = winsys::class_style::HorizontalRedraw | winsys::class_style::VerticalRedraw;
    attributes.arrowCursor = true;
    attributes.hasIcon = true;
    attributes.iconId = 0;
    attributes.backgroundBrush = true;
    attributes.procedure = FrameworkProcedure;
}

void WindowObject::PrepareWindow()
{
    // Every child is tried even after one fails; a failure only sets the missing-control status
    // that DialogObject::Create checks.
    for (const auto& child : children)
        if (!child->BindToParent())
            status = error_code::MissingControl;
}

bool WindowObject::MayClose()
{
    // Children without a window are skipped; the first child that refuses ends the check.
    for (const auto& child : children)
        if (child->Handle() && !child->MayClose())
            return false;
    return true;
}

void WindowObject::RequestClose()
{
    // A close request that returns true has handled the close itself, as the application's
    // main-window hook does; otherwise the window is destroyed only when MayClose agrees.
    if (closeRequest && closeRequest())
        return;
    if (MayClose())
        DestroyWindow();
}

WindowObject* WindowObject::ObjectOf(winsys::WindowHandle window)
{
    return static_cast<WindowObject*>(winsys::OwnerData(window));
}

void WindowObject::Attach(winsys::WindowHandle window)
{
    handle = window;
    winsys::SetOwnerData(window, this);
}

void WindowObject::Detach()
{
    if (handle)
        winsys::SetOwnerData(handle, nullptr);
    handle = nullptr;
}

void WindowObject::DestroyWindow()
{
    if (!handle)
        return;
    // Kept locally because Detach clears the handle before the system destroy call.
    winsys::WindowHandle window = handle;
    // Child controls go with the window: forget them first.
    for (const auto& child : children)
        if (winsys::IsAncestorOf(window, child->Handle()))
            child->Detach();
    Detach();
    winsys::DestroyWindow(window);
}

bool WindowObject::Respond(unsigned, const winsys::Message&)
{
    return false;
}

winsys::MessageResult WindowObject::DefaultProcessing(const winsys::Message& message)
{
    return winsys::DefaultProcessing(handle, message);
}

winsys::MessageResult WindowObject::Dispatch(const winsys::Message& message)
{
    if (message.id == winsys::msg::Command) {
        const int id = static_cast<int>(message.wParam);
        // A control's command is a notification to this window; menu and accelerator commands are
        // routed from the focus outward.
        if (message.source == winsys::CommandSource::Control) {
            if (Respond(NotificationKey(id), message))
                return 0;
        } else if (RouteCommand(message)) {
            return 0;
        }
        return DefaultProcessing(message);
    }
    if (Respond(message.id, message))
        return 0;
    return DefaultProcessing(message);
}

bool WindowObject::RouteCommand(const winsys::Message& message)
{
    const unsigned key = CommandKey(static_cast<int>(message.wParam));
    // Start at the focused window when it lies within this one.
    winsys::WindowHandle start = winsys::FocusWindow();
    // When the focus lies outside this window, the search starts here instead.
    if (!winsys::IsAncestorOf(handle, start))
        start = handle;
    WindowObject* object = nullptr;
    // Climbs to the nearest window with an attached object, passing over windows that have none.
    for (winsys::WindowHandle window = start; window && !object; window = winsys::ParentOf(window))
        object = ObjectOf(window);
    // Each object and then its parents may take the key; the first to answer ends the search. With
    // the decimal field focused, its Copy answers before the main window is asked.
    for (; object; object = object->parent)
        if (object->Respond(key, message))
            return true;
    return false;
}

winsys::MessageResult FrameworkProcedure(
    winsys::WindowHandle window, const winsys::Message& message)
{
    // A window with no attached object, before Attach or after Detach, gets default processing.
    if (WindowObject* object = WindowObject::ObjectOf(window))
        return object->Dispatch(message);
    return winsys::DefaultProcessing(window, message);
}
