#pragma once

// The desktop's bell: the sound theme's "bell" event, played by the sound
// server (PulseAudio or PipeWire) through libcanberra on X11 and Wayland alike.
// The sound library is not touched before the first bell, and the bell does
// not wait for the sound to end.

namespace winsys {

// Plays the bell. Silent where the desktop has event sounds turned off;
// where nothing can be played (no sound server, no theme), the window
// system's own beep sounds instead (the X bell on X11).
void SoundBell();

} // namespace winsys
