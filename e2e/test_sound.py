"""The bell, heard: a character a field refuses puts the sound theme's bell on
the desktop's sound server within a second, and a character it accepts puts
nothing there; on X11 (Xvfb) and on Wayland (Weston nested on Xvfb). The
server is a private PulseAudio with a null sink whose monitor is recorded.
Without a sound server the X bell rings instead; with the desktop's event
sounds turned off the program stays silent."""

import os
import wave

from nubex_driver import NO_CONFIRM, Nubex, NubexTestCase, XServer
from sound_server import SoundServer, XBellListener
from wayland_session import WaylandDesktop, WaylandTestCase, run_tests_on

SOUND = None  # the module's sound server
HEARING_TIME = 1.0  # seconds a sound may take to be heard
# The library's PulseAudio driver only, so that no other sound device of the
# machine running the tests plays the bell.
PULSE_ONLY = {"CANBERRA_DRIVER": "pulse"}
# The desktop's sound settings, in GSettings' key file.
EVENT_SOUNDS_OFF = "[org/gnome/desktop/sound]\nevent-sounds=false\n"
QUIET_THEME = "[org/gnome/desktop/sound]\ntheme-name='nubex-quiet'\n"
# A sound theme of the user's whose bell is silence.
QUIET_THEME_INDEX = """[Sound Theme]
Name=Nubex quiet
Directories=stereo

[stereo]
OutputProfile=stereo
"""


def sound_env(**extra):
    return dict(PULSE_ONLY, **SOUND.client_env(), **extra)


class BellCase:
    """The checks shared by both window systems (a mix-in)."""

    def assertRefusedCharacterHeard(self, program):
        program.type_in("hex", "1")
        mark = SOUND.mark()
        program.type("7")  # a hexadecimal digit: accepted
        self.assertFalse(SOUND.heard_within(mark, HEARING_TIME), "an accepted character made a sound")
        mark = SOUND.mark()
        program.type("g")  # no hexadecimal digit: refused
        self.assertTrue(SOUND.heard_within(mark, HEARING_TIME),
                        "a refused character made no sound (output: %s)" % program.output())
        self.assertEqual(program.copy("hex"), "0017")


class BellOnX11(NubexTestCase, BellCase):

    def test_refused_character_is_heard(self):
        bells = XBellListener(self.server.display)
        self.addCleanup(bells.close)
        program = self.launch(settings=NO_CONFIRM, extra_env=sound_env())
        self.assertRefusedCharacterHeard(program)
        self.assertEqual(bells.count(), 0, "the X bell rang beside the sound")
        self.assertEqual(self.quit(program), 0)

    def test_without_sound_server_the_x_bell_rings(self):
        bells = XBellListener(self.server.display)
        self.addCleanup(bells.close)
        program = self.launch(settings=NO_CONFIRM, extra_env=dict(
            PULSE_ONLY, PULSE_SERVER="unix:" + os.path.join(SOUND.dir, "no-such-socket")))
        program.type_in("hex", "1")
        program.type("7")
        self.assertFalse(bells.rung_within(0, HEARING_TIME), "an accepted character rang the bell")
        program.type("g")
        self.assertTrue(bells.rung_within(0, HEARING_TIME), "a refused character rang no bell")
        self.assertEqual(self.quit(program), 0)

    def launch_with_desktop_settings(self, keyfile_text, **extra_env):
        """The program with GSettings read from a key file of its own."""
        env = sound_env(GSETTINGS_BACKEND="keyfile", **extra_env)
        program = Nubex(self.server, self.binary, NO_CONFIRM, env)
        self.addCleanup(program.close)
        keyfile = os.path.join(program.config_home, "glib-2.0", "settings", "keyfile")
        os.makedirs(os.path.dirname(keyfile))
        with open(keyfile, "w", encoding="utf-8") as f:
            f.write(keyfile_text)
        return program

    def test_event_sounds_turned_off_stay_silent(self):
        bells = XBellListener(self.server.display)
        self.addCleanup(bells.close)
        program = self.launch_with_desktop_settings(EVENT_SOUNDS_OFF)
        program.start()
        program.type_in("hex", "1")
        mark = SOUND.mark()
        program.type("g")
        self.assertFalse(SOUND.heard_within(mark, HEARING_TIME), "a sound with event sounds off")
        self.assertEqual(bells.count(), 0, "the X bell rang with event sounds off")
        self.assertEqual(program.copy("hex"), "0001")  # the character was refused all the same
        self.assertEqual(self.quit(program), 0)


    def test_the_desktops_sound_theme_plays_the_bell(self):
        # The user's theme has a silent bell: nothing is heard, and nothing
        # falls back to the X bell, as the theme's sound did play.
        bells = XBellListener(self.server.display)
        self.addCleanup(bells.close)
        data_home = os.path.join(SOUND.dir, "data")
        theme = os.path.join(data_home, "sounds", "nubex-quiet")
        os.makedirs(os.path.join(theme, "stereo"), exist_ok=True)
        with open(os.path.join(theme, "index.theme"), "w", encoding="utf-8") as f:
            f.write(QUIET_THEME_INDEX)
        with wave.open(os.path.join(theme, "stereo", "bell.wav"), "wb") as bell:
            bell.setnchannels(1)
            bell.setsampwidth(2)
            bell.setframerate(44100)
            bell.writeframes(bytes(2 * 4410))
        program = self.launch_with_desktop_settings(QUIET_THEME, XDG_DATA_HOME=data_home)
        program.start()
        program.type_in("hex", "1")
        mark = SOUND.mark()
        program.type("g")
        self.assertFalse(SOUND.heard_within(mark, HEARING_TIME), "the default theme's bell was heard")
        self.assertEqual(bells.count(), 0, "the X bell rang instead of the theme's bell")
        self.assertEqual(self.quit(program), 0)


class BellOnWayland(WaylandTestCase, BellCase):

    def test_refused_character_is_heard(self):
        program = self.launch(settings=NO_CONFIRM, extra_env=sound_env())
        self.assertRefusedCharacterHeard(program)
        self.assertEqual(self.quit(program), 0)


def start_servers():
    global SOUND
    servers = []
    try:
        SOUND = SoundServer()
        servers.append(SOUND)
        BellOnX11.server = XServer()
        servers.append(BellOnX11.server)
        BellOnWayland.server = WaylandDesktop()
        servers.append(BellOnWayland.server)
    except BaseException:
        for server in reversed(servers):
            server.stop()
        raise
    return servers


if __name__ == "__main__":
    run_tests_on(start_servers)
