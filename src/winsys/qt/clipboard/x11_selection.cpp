#include "winsys/qt/clipboard/x11_selection.h"

#include "winsys/qt/clipboard/transfer_limits.h"

#include <QGuiApplication>

#include <xcb/xcb.h>

#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

// Last: Xlib's macros (None, Bool, Status) would clash with Qt's headers.
#include <X11/Xlib.h>

namespace winsys {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t MaximumTargets = 1024;

template <typename T> struct FreeDeleter {
    void operator()(T* pointer) const { std::free(pointer); }
};
template <typename T> using Reply = std::unique_ptr<T, FreeDeleter<T>>;

// The display Qt is connected to (it may come from -display), else $DISPLAY.
QByteArray DisplayName()
{
    if (qGuiApp)
        if (const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>())
            if (Display* display = x11->display())
                return QByteArray(XDisplayString(display));
    return qgetenv("DISPLAY");
}

struct Property {
    xcb_atom_t type = XCB_NONE;
    std::uint8_t format = 0;
    QByteArray bytes; // what was read of it
    std::size_t size = 0; // in bytes, all of it
};

// One connection and one unmapped window that receives the selection.
class SelectionRequestor {
public:
    SelectionRequestor()
    {
        int screenNumber = 0;
        const QByteArray name = DisplayName();
        connection = xcb_connect(name.isEmpty() ? nullptr : name.constData(), &screenNumber);
        if (!Usable())
            return;
        xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
        for (; screens.rem > 1 && screenNumber > 0; --screenNumber)
            xcb_screen_next(&screens);
        if (!screens.rem) {
            broken = true;
            return;
        }
        window = xcb_generate_id(connection);
        const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screens.data->root, 0, 0, 1, 1,
            0, XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
        clipboard = Intern("CLIPBOARD");
        incremental = Intern("INCR");
        property = Intern("NUBEX_CLIPBOARD");
    }

    ~SelectionRequestor()
    {
        // The window goes with the connection; an owner still sending to it
        // finds it gone.
        if (connection)
            xcb_disconnect(connection);
    }

    SelectionRequestor(const SelectionRequestor&) = delete;
    SelectionRequestor& operator=(const SelectionRequestor&) = delete;

    bool Usable() const { return !broken && connection && !xcb_connection_has_error(connection); }

    xcb_atom_t Intern(const QByteArray& name)
    {
        const auto cookie = xcb_intern_atom(
            connection, 0, static_cast<std::uint16_t>(name.size()), name.constData());
        const Reply<xcb_intern_atom_reply_t> reply(
            xcb_intern_atom_reply(connection, cookie, nullptr));
        return reply ? reply->atom : XCB_NONE;
    }

    // The names of the atoms, asked for all at once.
    std::vector<QByteArray> Names(const std::vector<xcb_atom_t>& atoms)
    {
        std::vector<xcb_get_atom_name_cookie_t> cookies;
        cookies.reserve(atoms.size());
        for (const xcb_atom_t atom : atoms)
            cookies.push_back(xcb_get_atom_name(connection, atom));
        std::vector<QByteArray> names;
        for (const auto& cookie : cookies) {
            const Reply<xcb_get_atom_name_reply_t> reply(
                xcb_get_atom_name_reply(connection, cookie, nullptr));
            if (reply)
                names.emplace_back(xcb_get_atom_name_name(reply.get()),
                    xcb_get_atom_name_name_length(reply.get()));
        }
        return names;
    }

    // Asks the owner to convert the selection to the target and reads at most
    // maximumBytes of its answer, which must be of the given format.
    std::optional<Property> Transfer(xcb_atom_t target, std::size_t maximumBytes, int format)
    {
        if (!Usable() || target == XCB_NONE)
            return std::nullopt;
        const Clock::time_point deadline = Clock::now() + TransferTime;
        xcb_delete_property(connection, window, property);
        xcb_convert_selection(connection, window, clipboard, target, property, XCB_CURRENT_TIME);
        xcb_flush(connection);
        const std::optional<xcb_atom_t> answer = AwaitSelectionNotify(deadline);
        if (!answer || *answer == XCB_NONE)
            return std::nullopt; // no answer in time, no owner, or refused
        std::optional<Property> reply = Read(*answer, maximumBytes);
        if (!reply || reply->type == XCB_NONE)
            return std::nullopt; // the owner named a property it never set
        if (reply->type == incremental)
            return Incremental(*answer, maximumBytes, format, deadline);
        xcb_delete_property(connection, window, *answer);
        xcb_flush(connection);
        if (reply->format != format)
            return std::nullopt;
        return reply;
    }

private:
    using Event = Reply<xcb_generic_event_t>;

    // The next event, or none once the deadline has passed or the
    // connection broke.
    Event NextEvent(Clock::time_point deadline)
    {
        for (;;) {
            if (xcb_generic_event_t* event = xcb_poll_for_event(connection))
                return Event(event);
            if (xcb_connection_has_error(connection))
                return nullptr;
            const auto left =
                std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
            if (left <= 0)
                return nullptr;
            pollfd socket { xcb_get_file_descriptor(connection), POLLIN, 0 };
            ::poll(&socket, 1, static_cast<int>(left)); // EINTR: just look again
        }
    }

    // The property the owner's answer was put in (none: refused).
    std::optional<xcb_atom_t> AwaitSelectionNotify(Clock::time_point deadline)
    {
        while (const Event event = NextEvent(deadline)) {
            if ((event->response_type & 0x7f) != XCB_SELECTION_NOTIFY)
                continue;
            const auto* notify = reinterpret_cast<const xcb_selection_notify_event_t*>(event.get());
            if (notify->requestor == window && notify->selection == clipboard)
                return notify->property;
        }
        return std::nullopt;
    }

    bool AwaitNewValue(xcb_atom_t answer, Clock::time_point deadline)
    {
        while (const Event event = NextEvent(deadline)) {
            if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
                continue;
            const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event.get());
            if (notify->window == window && notify->atom == answer &&
                notify->state == XCB_PROPERTY_NEW_VALUE)
                return true;
        }
        return false;
    }

    // At most maximumBytes of the property (none: only its type and size);
    // the server sends no more.
    std::optional<Property> Read(xcb_atom_t answer, std::size_t maximumBytes)
    {
        const auto longs = static_cast<std::uint32_t>((maximumBytes + 3) / 4);
        const auto cookie =
            xcb_get_property(connection, 0, window, answer, XCB_GET_PROPERTY_TYPE_ANY, 0, longs);
        const Reply<xcb_get_property_reply_t> reply(
            xcb_get_property_reply(connection, cookie, nullptr));
        if (!reply)
            return std::nullopt;
        const auto sent = static_cast<std::size_t>(xcb_get_property_value_length(reply.get()));
        const std::size_t length = std::min(sent, maximumBytes);
        return Property { reply->type, reply->format,
            QByteArray(static_cast<const char*>(xcb_get_property_value(reply.get())),
                static_cast<qsizetype>(length)),
            sent + reply->bytes_after };
    }

    // The owner sends the answer in pieces, each once the last one was
    // deleted, and an empty piece at the end. The size it announced is
    // ignored: only what arrives counts, up to maximumBytes. The pieces past
    // that are still taken (and dropped) until the end, as the owner expects
    // (xclip dies of the error when it finds the window gone mid-transfer),
    // but only until the deadline; then the rest is abandoned.
    std::optional<Property> Incremental(
        xcb_atom_t answer, std::size_t maximumBytes, int format, Clock::time_point deadline)
    {
        Property whole;
        for (;;) {
            xcb_delete_property(connection, window, answer); // asks for the next piece
            xcb_flush(connection);
            const std::size_t room = maximumBytes - static_cast<std::size_t>(whole.bytes.size());
            // Stopped, or too slow: what came may be cut anywhere, unless it
            // is already all that would be read.
            if (!AwaitNewValue(answer, deadline))
                return room == 0 ? std::optional(whole) : std::nullopt;
            const std::optional<Property> piece = Read(answer, room);
            if (!piece || piece->type == XCB_NONE)
                return room == 0 ? std::optional(whole) : std::nullopt;
            if (piece->size == 0) {
                xcb_delete_property(connection, window, answer);
                xcb_flush(connection);
                // An incremental transfer of nothing is no answer.
                if (whole.bytes.isEmpty())
                    return std::nullopt;
                return whole;
            }
            if (piece->format != format)
                return std::nullopt;
            whole.type = piece->type;
            whole.format = piece->format;
            whole.bytes += piece->bytes;
        }
    }

    xcb_connection_t* connection = nullptr;
    bool broken = false;
    xcb_window_t window = XCB_NONE;
    xcb_atom_t clipboard = XCB_NONE;
    xcb_atom_t incremental = XCB_NONE;
    xcb_atom_t property = XCB_NONE;
};

} // namespace

std::vector<QByteArray> X11SelectionTargets()
{
    SelectionRequestor requestor;
    if (!requestor.Usable())
        return {};
    const std::optional<Property> list =
        requestor.Transfer(requestor.Intern("TARGETS"), MaximumTargets * 4, 32);
    if (!list)
        return {};
    std::vector<xcb_atom_t> atoms(static_cast<std::size_t>(list->bytes.size()) / 4);
    std::memcpy(atoms.data(), list->bytes.constData(), atoms.size() * 4);
    return requestor.Names(atoms);
}

std::optional<SelectionData> X11ReadSelection(const QByteArray& target, std::size_t maximumBytes)
{
    SelectionRequestor requestor;
    if (!requestor.Usable())
        return std::nullopt;
    std::optional<Property> text = requestor.Transfer(requestor.Intern(target), maximumBytes, 8);
    if (!text)
        return std::nullopt;
    std::vector<QByteArray> type = requestor.Names({ text->type });
    return SelectionData { std::move(text->bytes), type.empty() ? QByteArray() : type.front() };
}

} // namespace winsys
