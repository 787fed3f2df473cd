#pragma once

// What the desktop says about event sounds: whether they are on, and the sound
// theme the user chose. It reads the GSettings keys GTK programs obey on X11
// and Wayland alike (schema org.gnome.desktop.sound, keys event-sounds and
// theme-name). It plays nothing itself.

#include <string>

namespace winsys {

struct DesktopSoundSettings {
    bool eventSounds = true; // a desktop that says nothing lets them sound
    std::string themeName; // empty: the sound library's own default theme
};

// Reads the settings as they are now. The settings store is opened on the
// first call and kept; later calls only read it.
DesktopSoundSettings ReadDesktopSoundSettings();

} // namespace winsys
