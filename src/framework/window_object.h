#pragma once

// A window object pairs a window of the window system with the program's
// responses to its messages. It owns its child objects; destroying it
// destroys them and its window. It does not own its window class.

#include "framework/base_object.h"
#include "framework/responses.h"
#include "winsys/types.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace winsys {
struct WindowClass;
}

class WindowObject : public BaseObject {
public:
    explicit WindowObject(WindowObject* parent);
    ~WindowObject() override;

    virtual const char* WindowClassName() const;
    // Default: redraw on resizing, arrow cursor, system icon, window colour.
    virtual void DescribeWindowClass(winsys::WindowClass& attributes);
    // Run once the window exists. The default binds the child objects to
    // their controls; a missing control makes the status -4.
    virtual void PrepareWindow();
    // Default: true unless a child object with a window refuses.
    virtual bool MayClose();

    // Asks MayClose and closes the window when it agrees; for the main
    // window the application answers instead (see SetCloseRequest).
    void RequestClose();
    // Set by the application on its main window: asks the application's
    // MayClose and ends its loop. Answers false once the window is no longer
    // the application's main window, and RequestClose then closes it as any
    // other window.
    void SetCloseRequest(std::function<bool()> request) { closeRequest = std::move(request); }

    winsys::WindowHandle Handle() const { return handle; }
    WindowObject* Parent() const { return parent; }
    int Status() const { return status; }

    // The message as this object answers it: its responses first, then the
    // window's default processing.
    winsys::MessageResult Dispatch(const winsys::Message& message);
    // The object a window belongs to, or null.
    static WindowObject* ObjectOf(winsys::WindowHandle window);

protected:
    // Finds and runs the response bound to key in this class's table, then
    // in its base's. True when one answered.
    virtual bool Respond(unsigned key, const winsys::Message& message);
    winsys::MessageResult DefaultProcessing(const winsys::Message& message);

    // Makes a child object owned by this one.
    template <class Child, class... Arguments> Child& AddChild(Arguments&&... arguments)
    {
        auto child = std::make_unique<Child>(this, std::forward<Arguments>(arguments)...);
        Child& result = *child;
        children.push_back(std::move(child));
        return result;
    }
    const std::vector<std::unique_ptr<WindowObject>>& Children() const { return children; }

    // Attaches the object to an existing window: its messages reach the object.
    void Attach(winsys::WindowHandle window);
    // Forgets the window without destroying it.
    void Detach();
    // Destroys the window (and with it its controls), keeping the object.
    void DestroyWindow();
    // Binds a child to its control of this window; false when the window has no such control.
    virtual bool BindToParent() { return true; }

    int status = 0;

private:
    // Delivers a menu or accelerator command to the focused window's object,
    // then up through the parents. True when one answered.
    bool RouteCommand(const winsys::Message& message);

    WindowObject* parent;
    winsys::WindowHandle handle = nullptr;
    std::vector<std::unique_ptr<WindowObject>> children;
    std::function<bool()> closeRequest;
};

// The window procedure of every window that has an object.
winsys::MessageResult FrameworkProcedure(
    winsys::WindowHandle window, const winsys::Message& message);
