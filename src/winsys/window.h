#pragma once

// Windows and messages. Every window has a procedure that receives its
// messages; what the procedure leaves unanswered it hands to
// DefaultProcessing, which for a control is the toolkit's own handling.

#include "winsys/types.h"

#include <cstdint>
#include <string>

namespace winsys {

using WindowProcedure = MessageResult (*)(WindowHandle window, const Message& message);

// Sends the message to the window's procedure (its hook when one is set) and
// returns the answer. A null window answers 0.
MessageResult SendMessage(WindowHandle window, const Message& message);
// The window's own handling of a message, bypassing its hook.
MessageResult DefaultProcessing(WindowHandle window, const Message& message);

// Redirects a window's messages (a control's, typically) to procedure; the
// procedure passes what it does not answer to DefaultProcessing.
void SetHook(WindowHandle window, WindowProcedure procedure);
// A pointer the window carries for whoever owns it (a framework object).
void SetOwnerData(WindowHandle window, void* data);
void* OwnerData(WindowHandle window);

WindowHandle ParentOf(WindowHandle window);
int ControlIdOf(WindowHandle window);
// The control with that id among the dialog's controls, or null.
WindowHandle ControlOf(WindowHandle dialog, int id);
bool IsAncestorOf(WindowHandle ancestor, WindowHandle window);
// The dialog (top-level window) a window or control belongs to.
WindowHandle DialogOf(WindowHandle window);

void DestroyWindow(WindowHandle window);
void ShowWindow(WindowHandle window);
void EnableWindow(WindowHandle window, bool enabled);
bool IsWindowEnabled(WindowHandle window);
bool IsWindowVisible(WindowHandle window);

void SetWindowText(WindowHandle window, const char* text);
// Copies at most size - 1 characters and a zero; returns the count.
int GetWindowText(WindowHandle window, char* buffer, int size);
std::string WindowText(WindowHandle window);

// Keyboard focus and activation.
void SetFocus(WindowHandle window);
WindowHandle FocusWindow();
WindowHandle ActiveWindow();
void ActivateWindow(WindowHandle window);

// Edit controls. Both report success; a fault can make them refuse.
bool LimitText(WindowHandle edit, int length);
bool SelectText(WindowHandle edit, int start, int end);
// The characters an edit control's text is made of. From then on the control
// is kept wide enough to show as many of the widest of them as LimitText
// allows, frame and margins included, in the control's font; its dialog
// widens with it (all controls and the window in proportion, so nothing comes
// to overlap) and keeps the widest width it has needed.
void SetEditDigits(WindowHandle edit, const char* digits);

// Buttons: checked state of check boxes and radio buttons.
void CheckButton(WindowHandle dialog, int id, bool checked);
bool IsButtonChecked(WindowHandle dialog, int id);
// Presses a button as a click would (its notification reaches the parent).
void ClickButton(WindowHandle button);

// Screen position of a point given in a window's client coordinates.
Point ClientToScreen(WindowHandle window, Point point);
Rect ClientRect(WindowHandle window);

// Window words: small per-window slots a window class asks for.
void SetWindowWord(WindowHandle window, int index, std::uintptr_t value);
std::uintptr_t GetWindowWord(WindowHandle window, int index);

} // namespace winsys
