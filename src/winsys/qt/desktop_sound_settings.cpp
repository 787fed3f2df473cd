#include "winsys/qt/desktop_sound_settings.h"

// GIO only: its headers and Qt's keywords do not mix in one file.
#include <gio/gio.h>

namespace winsys {
namespace {

constexpr const char* SoundSchema = "org.gnome.desktop.sound";
constexpr const char* EventSoundsKey = "event-sounds";
constexpr const char* ThemeNameKey = "theme-name";

// The desktop's sound settings, or null where the schema is not installed
// (a desktop without it has said nothing). GSettings aborts the program on a
// schema or key it does not know, so both are looked up first.
GSettings* OpenSoundSettings()
{
    GSettingsSchemaSource* source = g_settings_schema_source_get_default();
    if (!source)
        return nullptr;
    GSettingsSchema* schema = g_settings_schema_source_lookup(source, SoundSchema, TRUE);
    if (!schema)
        return nullptr;
    GSettings* settings = nullptr;
    if (g_settings_schema_has_key(schema, EventSoundsKey) &&
        g_settings_schema_has_key(schema, ThemeNameKey))
        settings = g_settings_new_full(schema, nullptr, nullptr);
    g_settings_schema_unref(schema);
    return settings;
}

} // namespace

DesktopSoundSettings ReadDesktopSoundSettings()
{
    // Kept for the process: reading an open store is a memory look-up.
    static GSettings* const settings = OpenSoundSettings();
    DesktopSoundSettings result;
    if (!settings)
        return result;
    result.eventSounds = g_settings_get_boolean(settings, EventSoundsKey);
    gchar* theme = g_settings_get_string(settings, ThemeNameKey);
    result.themeName = theme ? theme : "";
    g_free(theme);
    return result;
}

} // namespace winsys
