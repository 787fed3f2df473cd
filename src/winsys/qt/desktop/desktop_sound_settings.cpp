#include "winsys/qt/desktop/desktop_sound_settings.h"

#include "winsys/library_symbols.h"

// GIO only: its headers and Qt's keywords do not mix in one file.
#include <gio/gio.h>

#include <optional>

namespace winsys {
namespace {

constexpr const char* GioLibrary = "libgio-2.0.so.0";
constexpr const char* SoundSchema = "org.gnome.desktop.sound";
constexpr const char* EventSoundsKey = "event-sounds";
constexpr const char* ThemeNameKey = "theme-name";

// GIO is loaded on the first read, not at start-up: it comes with the GLib Qt
// already loads, but mapping it and its libraries would cost every start a
// megabyte for a setting only a beep needs. Only its types come from the header.
struct Gio {
    decltype(&g_settings_schema_source_get_default) schemaSourceGetDefault;
    decltype(&g_settings_schema_source_lookup) schemaSourceLookup;
    decltype(&g_settings_schema_has_key) schemaHasKey;
    decltype(&g_settings_schema_unref) schemaUnref;
    decltype(&g_settings_new_full) settingsNew;
    decltype(&g_settings_get_boolean) getBoolean;
    decltype(&g_settings_get_string) getString;
    decltype(&g_free) free;
};

std::optional<Gio> LoadGio()
{
    return LoadFunctions<Gio>(GioLibrary, RTLD_LAZY | RTLD_LOCAL, [](void* library, Gio& gio) {
        return Resolve(
                   library, "g_settings_schema_source_get_default", gio.schemaSourceGetDefault) &&
            Resolve(library, "g_settings_schema_source_lookup", gio.schemaSourceLookup) &&
            Resolve(library, "g_settings_schema_has_key", gio.schemaHasKey) &&
            Resolve(library, "g_settings_schema_unref", gio.schemaUnref) &&
            Resolve(library, "g_settings_new_full", gio.settingsNew) &&
            Resolve(library, "g_settings_get_boolean", gio.getBoolean) &&
            Resolve(library, "g_settings_get_string", gio.getString) &&
            Resolve(library, "g_free", gio.free);
    });
}

// The desktop's sound settings, or null where the schema is not installed
// (a desktop without it has said nothing). GSettings aborts the program on a
// schema or key it does not know, so both are looked up first.
GSettings* OpenSoundSettings(const Gio& gio)
{
    GSettingsSchemaSource* source = gio.schemaSourceGetDefault();
    if (!source)
        return nullptr;
    GSettingsSchema* schema = gio.schemaSourceLookup(source, SoundSchema, TRUE);
    if (!schema)
        return nullptr;
    GSettings* settings = nullptr;
    if (gio.schemaHasKey(schema, EventSoundsKey) && gio.schemaHasKey(schema, ThemeNameKey))
        settings = gio.settingsNew(schema, nullptr, nullptr);
    gio.schemaUnref(schema);
    return settings;
}

} // namespace

DesktopSoundSettings ReadDesktopSoundSettings()
{
    // Kept for the process: reading an open store is a memory look-up.
    static const std::optional<Gio> gio = LoadGio();
    static GSettings* const settings = gio ? OpenSoundSettings(*gio) : nullptr;
    DesktopSoundSettings result;
    if (!settings)
        return result;
    result.eventSounds = gio->getBoolean(settings, EventSoundsKey);
    gchar* theme = gio->getString(settings, ThemeNameKey);
    result.themeName = theme ? theme : "";
    gio->free(theme);
    return result;
}

} // namespace winsys
