/*
 * Registers the class named by WindowClassName, described by DescribeWindowClass, only when it is
 * not yet registered, before the template's window is made.
 */
#include "framework/dialog_window.h"

#include "winsys/window_class.h"

DialogWindow::DialogWindow(int templateId)
    : DialogObject(nullptr, templateId)
{
}

bool DialogWindow::Create()
{
    const char* className = WindowClassName();
    if (!winsys::IsWindowClassRegistered(className)) {
        winsys::WindowClass attributes;
        DescribeWindowClass(attributes);
        winsys::RegisterWindowClass(className, attributes);
    }
    return DialogObject::Create();
}
