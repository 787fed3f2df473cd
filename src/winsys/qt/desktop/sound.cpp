#include "winsys/qt/desktop/sound.h"

#include "winsys/library_symbols.h"
#include "winsys/message_box.h"

#include "winsys/qt/desktop/desktop_sound_settings.h"

#include <QApplication>
#include <QByteArray>

#include <canberra.h>

#include <optional>

namespace winsys {
namespace {
// Every beep the program asks for, heard or not (tests count them).
int beeps = 0;

constexpr const char* CanberraLibrary = "libcanberra.so.0";
constexpr const char* BellEvent = "bell";

// libcanberra is loaded on the first bell, not at start-up: linked, it and
// the libraries it pulls in (Vorbis, Ogg, TDB, ltdl) would be mapped before
// the first window on every start, for a sound most runs never make.
struct Canberra {
    decltype(&ca_context_create) contextCreate;
    decltype(&ca_context_destroy) contextDestroy;
    decltype(&ca_context_change_props) contextChangeProps;
    decltype(&ca_context_play_full) contextPlayFull;
    decltype(&ca_proplist_create) proplistCreate;
    decltype(&ca_proplist_sets) proplistSets;
    decltype(&ca_proplist_destroy) proplistDestroy;
};

std::optional<Canberra> LoadCanberra()
{
    return LoadFunctions<Canberra>(
        CanberraLibrary, RTLD_LAZY | RTLD_LOCAL, [](void* library, Canberra& canberra) {
            return Resolve(library, "ca_context_create", canberra.contextCreate) &&
                Resolve(library, "ca_context_destroy", canberra.contextDestroy) &&
                Resolve(library, "ca_context_change_props", canberra.contextChangeProps) &&
                Resolve(library, "ca_context_play_full", canberra.contextPlayFull) &&
                Resolve(library, "ca_proplist_create", canberra.proplistCreate) &&
                Resolve(library, "ca_proplist_sets", canberra.proplistSets) &&
                Resolve(library, "ca_proplist_destroy", canberra.proplistDestroy);
        });
}

const Canberra* Library()
{
    static const std::optional<Canberra> canberra = LoadCanberra();
    return canberra ? &*canberra : nullptr;
}

ca_context* bellContext = nullptr;

void DestroyBellContext()
{
    if (bellContext)
        Library()->contextDestroy(bellContext);
    bellContext = nullptr;
}

// Made on the first bell and kept until the application ends: the library
// connects to the sound server once, and reconnects by itself on a later
// bell when the server was not there.
ca_context* BellContext(const Canberra& canberra)
{
    static const bool made = [&canberra] {
        if (canberra.contextCreate(&bellContext) != CA_SUCCESS) {
            bellContext = nullptr;
            return false;
        }
        // Names the program to the sound server (its mixer lists it so).
        const QByteArray name = QGuiApplication::applicationDisplayName().toUtf8();
        canberra.contextChangeProps(
            bellContext, CA_PROP_APPLICATION_NAME, name.constData(), nullptr);
        const QByteArray id = QGuiApplication::desktopFileName().toUtf8();
        if (!id.isEmpty())
            canberra.contextChangeProps(
                bellContext, CA_PROP_APPLICATION_ID, id.constData(), nullptr);
        qAddPostRoutine(DestroyBellContext);
        return true;
    }();
    return made ? bellContext : nullptr;
}

// Starts the bell and returns at once; false when nothing can be played.
bool PlayThemeBell(const std::string& themeName)
{
    const Canberra* canberra = Library();
    if (!canberra)
        return false;
    ca_context* context = BellContext(*canberra);
    if (!context)
        return false;
    ca_proplist* properties = nullptr;
    if (canberra->proplistCreate(&properties) != CA_SUCCESS)
        return false;
    canberra->proplistSets(properties, CA_PROP_EVENT_ID, BellEvent);
    // Not kept in the server's sample cache: a cached bell would outlive a
    // change of the desktop's theme (the cache knows no themes).
    canberra->proplistSets(properties, CA_PROP_CANBERRA_CACHE_CONTROL, "never");
    if (!themeName.empty())
        canberra->proplistSets(properties, CA_PROP_CANBERRA_XDG_THEME_NAME, themeName.c_str());
    const int result = canberra->contextPlayFull(context, 0, properties, nullptr, nullptr);
    canberra->proplistDestroy(properties);
    return result == CA_SUCCESS;
}

// The offscreen platform shows nothing to anyone, so it makes no sound either.
bool OnScreen()
{
    return QGuiApplication::platformName() != QLatin1String("offscreen");
}

} // namespace

void SoundBell()
{
    if (!OnScreen())
        return;
    const DesktopSoundSettings desktop = ReadDesktopSoundSettings();
    if (!desktop.eventSounds)
        return;
    if (!PlayThemeBell(desktop.themeName))
        QApplication::beep();
}

void Beep()
{
    ++beeps;
    SoundBell();
}

int BeepsSoFar()
{
    return beeps;
}

} // namespace winsys
