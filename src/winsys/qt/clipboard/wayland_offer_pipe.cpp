// Another program's Wayland clipboard (or primary selection, or drop) is
// read by Qt from a pipe, with no bound: Qt reads until the owner closes the
// pipe or stays silent for a second, so an owner that sends for ever holds
// the program and grows it without end. Qt keeps the data offer to itself,
// and a data device of our own does not help (Weston serves only the newest
// offer of a selection, which is Qt's). So the request that asks the owner to
// send passes through here: the program exports libwayland-client's
// wl_proxy_marshal_flags, which every request of Qt's (and of the graphics
// driver's) reaches before the library's own. A data offer's `receive`
// gives the owner a pipe of ours; a relay passes at most TransferBound bytes
// within TransferTime on into Qt's pipe and then ends it, so Qt's read ends
// too. Every other request, and `receive` itself, goes on unchanged to
// wl_proxy_marshal_array_flags.
//
// Linked into the program only (nubex_winsys_wayland_offer_pipe).

#include "winsys/library_symbols.h"
#include "winsys/pipe_relay.h"
#include "winsys/qt/clipboard/transfer_limits.h"

#include <wayland-client-core.h>

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Not declared before libwayland-client 1.22.
using GetInterface = const wl_interface* (*)(wl_proxy*);

// libwayland-client's own functions. It is loaded by the time a request is
// made (whoever makes one has it), in whatever scope the toolkit loaded it.
struct Library {
    decltype(&wl_proxy_marshal_array_flags) marshalArrayFlags = nullptr;
    decltype(&wl_proxy_get_class) getClass = nullptr;
    GetInterface getInterface = nullptr; // libwayland-client 1.22 and later

    static Library Load()
    {
        const auto library = winsys::LoadFunctions<Library>(
            "libwayland-client.so.0", RTLD_NOW | RTLD_NOLOAD, [](void* handle, Library& functions) {
                winsys::Resolve(handle, "wl_proxy_get_interface", functions.getInterface);
                return winsys::Resolve(
                           handle, "wl_proxy_marshal_array_flags", functions.marshalArrayFlags) &&
                    winsys::Resolve(handle, "wl_proxy_get_class", functions.getClass);
            });
        if (!library)
            Fail("libwayland-client.so.0 is not loaded");
        return *library;
    }

    [[noreturn]] static void Fail(const char* why)
    {
        std::fprintf(stderr, "nubex: cannot pass on a Wayland request: %s\n", why);
        std::abort();
    }

    // The interface of the object a request is made on. Before 1.22 there is
    // no call for it; a proxy starts with its object, which starts with its
    // interface, as wl_proxy_get_class reads it: checked on every use.
    const wl_interface* InterfaceOf(wl_proxy* proxy) const
    {
        if (getInterface)
            return getInterface(proxy);
        const wl_interface* interface = *reinterpret_cast<const wl_interface* const*>(proxy);
        if (!interface || interface->name != getClass(proxy))
            Fail("unknown layout of a proxy");
        return interface;
    }
};

const Library& Wayland()
{
    static const Library library = Library::Load();
    return library;
}

// The most arguments a request has (libwayland-client's own limit).
constexpr int MostArguments = 20;

// The arguments of a request as the generated protocol code passes them,
// read by their signature (a letter each; versions and '?' mark no argument).
void ReadArguments(
    const char* signature, va_list arguments, std::array<wl_argument, MostArguments>& into)
{
    int count = 0;
    for (const char* type = signature; *type && count < MostArguments; ++type) {
        wl_argument& argument = into[count];
        switch (*type) {
        case 'i':
        case 'h':
            argument.i = va_arg(arguments, std::int32_t);
            break;
        case 'u':
            argument.u = va_arg(arguments, std::uint32_t);
            break;
        case 'f':
            argument.f = va_arg(arguments, wl_fixed_t);
            break;
        case 's':
            argument.s = va_arg(arguments, const char*);
            break;
        case 'o':
        case 'n':
            argument.o = va_arg(arguments, wl_object*);
            break;
        case 'a':
            argument.a = va_arg(arguments, wl_array*);
            break;
        default:
            continue;
        }
        ++count;
    }
}

// A request that asks an owner to write its data into a pipe: (mime type, fd).
bool AsksForData(const wl_interface& interface, const wl_message& request)
{
    return std::strcmp(request.name, "receive") == 0 && std::strcmp(request.signature, "sh") == 0 &&
        (std::strcmp(interface.name, "wl_data_offer") == 0 ||
            std::strcmp(interface.name, "zwp_primary_selection_offer_v1") == 0);
}

// A pipe whose reading end a relay feeds into `reader`'s pipe; the end to
// give the owner, or -1 when none could be made (the owner then writes to
// `reader`'s pipe directly, as without this file).
int RelayedPipeInto(int reader)
{
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0)
        return -1;
    // The caller closes its own descriptor once the request is sent.
    const int into = fcntl(reader, F_DUPFD_CLOEXEC, 0);
    if (into >= 0 &&
        winsys::StartPipeRelay(ends[0], into, { winsys::TransferBound, winsys::TransferTime }))
        return ends[1];
    if (into >= 0)
        close(into);
    close(ends[0]);
    close(ends[1]);
    return -1;
}

} // namespace

extern "C" __attribute__((visibility("default"))) wl_proxy* wl_proxy_marshal_flags(wl_proxy* proxy,
    std::uint32_t opcode, const wl_interface* interface, std::uint32_t version, std::uint32_t flags,
    ...)
{
    const Library& wayland = Wayland();
    const wl_interface& own = *wayland.InterfaceOf(proxy);
    const wl_message& request = own.methods[opcode];
    std::array<wl_argument, MostArguments> arguments {};
    va_list list;
    va_start(list, flags);
    ReadArguments(request.signature, list, arguments);
    va_end(list);

    int relayed = -1;
    if (AsksForData(own, request)) {
        relayed = RelayedPipeInto(arguments[1].h);
        if (relayed >= 0)
            arguments[1].h = relayed;
    }
    wl_proxy* made =
        wayland.marshalArrayFlags(proxy, opcode, interface, version, flags, arguments.data());
    // libwayland sends a copy of the descriptor.
    if (relayed >= 0)
        close(relayed);
    return made;
}
