// A Wayland clipboard owner that never stops sending, for the end-to-end
// tests: another program as the tests need it, not as it should behave.
//
//   wayland_owner TEXT PIECE PAUSE_MS
//
// It takes the clipboard with "text/plain" (only that name, so the
// compositor's own clipboard keeper, which copies a UTF-8 text, leaves it
// alone) and answers every request at once, each in a thread of its own:
// TEXT, then PIECE zero bytes each PAUSE_MS milliseconds, until the reader
// closes its end. It prints "ready" once the compositor has its offer, and
// for each request that ends "sent N" with the bytes it wrote. It has no
// window, so the keyboard stays where it is; it takes the clipboard with a
// serial just past the compositor's newest (the compositor checks no more).

#include <wayland-client.h>

#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

std::string text;
std::vector<char> piece;
std::chrono::milliseconds between;
std::mutex output;

wl_seat* seat = nullptr;
wl_data_device_manager* manager = nullptr;
std::uint32_t newestSerial = 0;

void Global(void*, wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t)
{
    if (std::strcmp(interface, wl_seat_interface.name) == 0 && !seat)
        seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    else if (std::strcmp(interface, wl_data_device_manager_interface.name) == 0)
        manager = static_cast<wl_data_device_manager*>(
            wl_registry_bind(registry, name, &wl_data_device_manager_interface, 3));
}

void GlobalRemove(void*, wl_registry*, std::uint32_t)
{
}

const wl_registry_listener RegistryListener { Global, GlobalRemove };

void Send(int fd)
{
    std::size_t sent = 0;
    bool open = true;
    const auto write_all = [&](const char* data, std::size_t size) {
        while (open && size > 0) {
            const ssize_t written = write(fd, data, size);
            if (written <= 0) {
                open = false;
                break;
            }
            sent += static_cast<std::size_t>(written);
            data += written;
            size -= static_cast<std::size_t>(written);
        }
    };
    write_all(text.data(), text.size());
    while (open) {
        write_all(piece.data(), piece.size());
        std::this_thread::sleep_for(between);
    }
    close(fd);
    const std::lock_guard<std::mutex> lock(output);
    std::printf("sent %zu\n", sent);
    std::fflush(stdout);
}

void Target(void*, wl_data_source*, const char*)
{
}
void SendRequested(void*, wl_data_source*, const char*, std::int32_t fd)
{
    std::thread(Send, fd).detach();
}
void Cancelled(void*, wl_data_source*)
{
    std::exit(0);
}
void DropPerformed(void*, wl_data_source*)
{
}
void Finished(void*, wl_data_source*)
{
}
void Action(void*, wl_data_source*, std::uint32_t)
{
}

const wl_data_source_listener SourceListener { Target, SendRequested, Cancelled, DropPerformed,
    Finished, Action };

void Done(void*, wl_callback*, std::uint32_t serial)
{
    newestSerial = serial;
}
const wl_callback_listener SyncListener { Done };

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: wayland_owner TEXT PIECE PAUSE_MS\n");
        return 2;
    }
    std::signal(SIGPIPE, SIG_IGN);
    text = argv[1];
    piece.assign(std::strtoul(argv[2], nullptr, 10), '\0');
    between = std::chrono::milliseconds(std::strtol(argv[3], nullptr, 10));

    wl_display* display = wl_display_connect(nullptr);
    if (!display) {
        std::fprintf(stderr, "wayland_owner: no Wayland display\n");
        return 1;
    }
    wl_registry_add_listener(wl_display_get_registry(display), &RegistryListener, nullptr);
    wl_callback_add_listener(wl_display_sync(display), &SyncListener, nullptr);
    wl_display_roundtrip(display);
    if (!seat || !manager) {
        std::fprintf(stderr, "wayland_owner: no seat or no data device manager\n");
        return 1;
    }
    wl_data_source* source = wl_data_device_manager_create_data_source(manager);
    wl_data_source_add_listener(source, &SourceListener, nullptr);
    wl_data_source_offer(source, "text/plain");
    wl_data_device* device = wl_data_device_manager_get_data_device(manager, seat);
    wl_data_device_set_selection(device, source, newestSerial + 1);
    wl_display_roundtrip(display);
    {
        const std::lock_guard<std::mutex> lock(output);
        std::printf("ready\n");
        std::fflush(stdout);
    }
    while (wl_display_dispatch(display) >= 0) { }
    return 0;
}
