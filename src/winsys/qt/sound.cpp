#include "winsys/qt/sound.h"

#include "winsys/qt/desktop_sound_settings.h"

#include <QApplication>
#include <QByteArray>

#include <canberra.h>

namespace winsys {
namespace {

constexpr const char* BellEvent = "bell";

ca_context* bellContext = nullptr;

void DestroyBellContext()
{
    if (bellContext)
        ca_context_destroy(bellContext);
    bellContext = nullptr;
}

// Made on the first bell and kept until the application ends: the library
// connects to the sound server once, and reconnects by itself on a later
// bell when the server was not there.
ca_context* BellContext()
{
    static const bool made = [] {
        if (ca_context_create(&bellContext) != CA_SUCCESS) {
            bellContext = nullptr;
            return false;
        }
        // Names the program to the sound server (its mixer lists it so).
        const QByteArray name = QGuiApplication::applicationDisplayName().toUtf8();
        ca_context_change_props(bellContext, CA_PROP_APPLICATION_NAME, name.constData(), nullptr);
        const QByteArray id = QGuiApplication::desktopFileName().toUtf8();
        if (!id.isEmpty())
            ca_context_change_props(bellContext, CA_PROP_APPLICATION_ID, id.constData(), nullptr);
        qAddPostRoutine(DestroyBellContext);
        return true;
    }();
    return made ? bellContext : nullptr;
}

// Starts the bell and returns at once; false when nothing can be played.
bool PlayThemeBell(const std::string& themeName)
{
    ca_context* context = BellContext();
    if (!context)
        return false;
    ca_proplist* properties = nullptr;
    if (ca_proplist_create(&properties) != CA_SUCCESS)
        return false;
    ca_proplist_sets(properties, CA_PROP_EVENT_ID, BellEvent);
    // Not kept in the server's sample cache: a cached bell would outlive a
    // change of the desktop's theme (the cache knows no themes).
    ca_proplist_sets(properties, CA_PROP_CANBERRA_CACHE_CONTROL, "never");
    if (!themeName.empty())
        ca_proplist_sets(properties, CA_PROP_CANBERRA_XDG_THEME_NAME, themeName.c_str());
    const int result = ca_context_play_full(context, 0, properties, nullptr, nullptr);
    ca_proplist_destroy(properties);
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

} // namespace winsys
