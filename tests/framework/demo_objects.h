#pragma once

// Small framework objects for the tests: they note what reaches them in a
// journal and otherwise behave as the framework's own classes do.

#include "demo_resources.h"

#include "framework/application_object.h"
#include "framework/dialog_object.h"
#include "framework/dialog_window.h"
#include "framework/edit_object.h"
#include "winsys/dialog.h"
#include "winsys/window.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// What the demo objects heard, in order: "<object>: <what>".
class Journal {
public:
    void Note(std::string entry) { entries.push_back(std::move(entry)); }
    const std::vector<std::string>& Entries() const { return entries; }
    // The entries that contain fragment, in order.
    std::vector<std::string> Containing(std::string_view fragment) const;
    void Clear() { entries.clear(); }

private:
    std::vector<std::string> entries;
};

// "a", "' '" or "BS" for a msg::Char character.
std::string CharName(std::uintptr_t character);

// How a NotingEdit answers a typed character.
enum class CharAnswer {
    PassOn, // to the default processing, unchanged
    Keep, // answered: the default processing never sees it
    PassOnUpperCase, // to the default processing as its upper-case letter
};

// An edit object that notes characters, focus, the right button and its
// commands (command::Edit and command::Shared), then answers as told.
class NotingEdit : public EditObject {
public:
    NotingEdit(WindowObject* parent, int controlId, int textLength, Journal& journal,
        std::string name, CharAnswer charAnswer = CharAnswer::PassOn);

    bool MayClose() override;
    bool allowClose = true;

protected:
    bool Respond(unsigned key, const winsys::Message& message) override;

private:
    void OnChar(const winsys::Message& message);
    void OnFocus(const winsys::Message& message);
    void OnRightButton(const winsys::Message& message);
    void OnCommand(const winsys::Message& message);

    Journal& journal;
    std::string name;
    CharAnswer charAnswer;
};

// A demo dialog over a framework dialog class (DialogObject or DialogWindow):
// it notes the notifications of its controls and its commands
// (command::Dialog, command::Shared, command::Twin), passes OK and Cancel on
// to the framework, checks Hex as it is prepared and may refuse to close.
template <class Base> class Demo : public Base {
public:
    template <class... BaseArguments>
    Demo(Journal& journal, std::string name, BaseArguments&&... arguments)
        : Base(std::forward<BaseArguments>(arguments)...)
        , journal(journal)
        , name(std::move(name))
    {
    }
    ~Demo() override { Note("destroyed"); }

    // Makes a child object (an edit object) bound when the window is made.
    template <class Child, class... Arguments> Child& Add(Arguments&&... arguments)
    {
        return this->template AddChild<Child>(std::forward<Arguments>(arguments)...);
    }

    bool MayClose() override
    {
        Note("MayClose");
        const bool childrenAgree = Base::MayClose();
        return allowClose && childrenAgree;
    }

    void PrepareWindow() override
    {
        Base::PrepareWindow();
        if (winsys::ControlOf(this->Handle(), demo::control::Hex))
            winsys::CheckButton(this->Handle(), demo::control::Hex, true);
    }

    bool allowClose = true;
    bool endWithChoice = false; // a radio button's click ends a modal run with its id

protected:
    bool Respond(unsigned key, const winsys::Message& message) override
    {
        using demo::control::Apply, demo::control::Binary, demo::control::Clear,
            demo::control::Decimal, demo::control::Hex, demo::control::Signed;
        static constexpr std::array<Response<Demo>, 11> table { {
            { NotificationKey(demo::control::Ok), &Demo::OnOk },
            { NotificationKey(demo::control::Cancel), &Demo::OnCancel },
            { NotificationKey(Hex), &Demo::OnChoice },
            { NotificationKey(Decimal), &Demo::OnChoice },
            { NotificationKey(Binary), &Demo::OnChoice },
            { NotificationKey(Signed), &Demo::OnNotification },
            { NotificationKey(Apply), &Demo::OnNotification },
            { NotificationKey(Clear), &Demo::OnNotification },
            { CommandKey(demo::command::Dialog), &Demo::OnCommand },
            { CommandKey(demo::command::Shared), &Demo::OnCommand },
            { CommandKey(demo::command::Twin), &Demo::OnCommand },
        } };
        return RespondFrom<Demo>(*this, table, key, message) || Base::Respond(key, message);
    }

    void Note(const std::string& what) { journal.Note(name + ": " + what); }
    void NoteNotification(const winsys::Message& message)
    {
        Note("notify " + std::to_string(message.wParam));
    }
    void OnNotification(const winsys::Message& message) { NoteNotification(message); }
    void OnCommand(const winsys::Message& message)
    {
        Note("command " + std::to_string(message.wParam));
    }
    void OnOk(const winsys::Message& message)
    {
        NoteNotification(message);
        this->Ok(message);
    }
    void OnCancel(const winsys::Message& message)
    {
        NoteNotification(message);
        this->Cancel(message);
    }
    void OnChoice(const winsys::Message& message)
    {
        NoteNotification(message);
        if (endWithChoice)
            this->EndModal(static_cast<int>(message.wParam));
    }

    Journal& journal;
    std::string name;
};

using DemoDialog = Demo<DialogObject>; // (journal, name, parent, template id)
using DemoMainDialog = Demo<DialogWindow>; // (journal, name, template id)

// A dialog class derived from the demo dialog: its own table answers Apply
// (which the demo dialog answers too), and everything else is left to it.
class DerivedDialog : public DemoDialog {
public:
    using DemoDialog::DemoDialog;

protected:
    bool Respond(unsigned key, const winsys::Message& message) override;

private:
    void OnApply(const winsys::Message& message);
};

// The main window of template demo::MainDialog, of its own window class:
// answers the menu's commands and command::Owner, and sets the menu's item
// states when the menu is about to be used.
class DemoMainWindow : public DemoMainDialog {
public:
    DemoMainWindow(Journal& journal, std::string name);

    const char* WindowClassName() const override { return demo::MainWindowClass; }
    std::map<int, bool> itemStatesOnInitMenu; // command id -> enabled

protected:
    bool Respond(unsigned key, const winsys::Message& message) override;

private:
    void OnInitMenu(const winsys::Message& message);
};

// The application: the main window comes from makeMainWindow; errors are
// noted and, with showErrorBox, also reported the framework's way.
class DemoApplication : public ApplicationObject {
public:
    explicit DemoApplication(Journal& journal);

    std::unique_ptr<WindowObject> CreateMainWindow() override;
    void ReportError(std::int16_t code) override;
    void UseAccelerators(int tableId);

    std::function<std::unique_ptr<WindowObject>()> makeMainWindow;
    bool showErrorBox = false;
    std::vector<int> reported;

private:
    Journal& journal;
};
