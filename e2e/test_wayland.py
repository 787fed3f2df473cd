"""The program on Wayland (Qt's wayland platform) in a Weston nested on Xvfb:
the window appears and takes the keyboard, typed keys rewrite the fields,
the menus and the dialogs answer the keyboard, Copy... reaches another
program (wl-paste) and a text another program copied (wl-copy) is pasted,
also from Paste... on a desktop that fades a closing dialog out;
when the compositor goes away, the settings are saved as on X11."""

import subprocess

from nubex_driver import (ASKS_AND_SAVES, NO_CONFIRM, SIGNED_WORD, UNSIGNED_BYTE, expected_after, poll,
                          read_ini, stop_process)
from wayland_session import WaylandDesktop, WaylandNubex, WaylandTestCase, run_wayland_tests


class WaylandSmoke(WaylandTestCase):

    def test_typing_copy_and_paste(self):
        program = self.launch(settings=NO_CONFIRM)
        # Typed keys (the first real keys also give the program the serial
        # it claims the clipboard with).
        program.type_in("hex", "1F")
        self.assertValues(program, SIGNED_WORD, 0x1F)
        program.type_in("bin", "101")
        self.assertEqual(program.copy("dec"), "5")
        # A refused character leaves the number as it was.
        program.type_in("dec", "42")
        program.type("x")
        self.assertEqual(program.copy("hex"), "002A")
        # Another program's text, pasted as a decimal and as hexadecimal.
        program.paste("dec", "-2")
        self.assertValues(program, SIGNED_WORD, -2)
        program.paste("hex", "7b")
        self.assertEqual(program.copy("dec"), "123")
        self.assertEqual(self.quit(program), 0)

    def test_menus_by_keyboard(self):
        program = self.launch(settings=NO_CONFIRM)
        program.type_in("dec", "300")
        # Format > Byte, then Unsigned: the bit pattern is kept.
        program.menu("f", "b")
        program.menu("f", "u")
        self.assertValues(program, UNSIGNED_BYTE, 300)
        # Edit > Clear.
        program.menu("e", "e")
        self.assertEqual(program.copy("dec"), "0")
        self.assertEqual(self.quit(program), 0)


class PasteAfterDialog(WaylandTestCase):
    """A user's desktop fades a closing window out, and the keyboard comes
    back to the main window only then: Paste... reads the clipboard once it
    has."""

    def test_paste_from_the_accelerator_and_the_menu(self):
        desktop = WaylandDesktop(animations=True)
        self.addCleanup(desktop.stop)
        program = WaylandNubex(desktop, self.binary, NO_CONFIRM, None)
        self.addCleanup(program.close)
        program.start()
        for number, open_paste in (("1234", lambda: program.main_key("ctrl+v")),
                                   ("-77", lambda: program.menu("e", "p"))):
            with self.subTest(number=number):
                # As a user copies: wl-copy guesses the types itself.
                owner = subprocess.Popen(["wl-copy", "--foreground", "--", number], env=desktop.env(),
                                         stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                         stderr=subprocess.DEVNULL)
                self.addCleanup(stop_process, owner)
                self.assertTrue(poll(lambda: desktop.clipboard.read() == number), "wl-copy")
                open_paste()
                program.choose("Paste", "dec")
                self.assertValues(program, SIGNED_WORD, int(number))
                self.assertIsNone(program.find_window("Application Error"), program.output())
                stop_process(owner)


class LostCompositor(WaylandTestCase):

    def test_settings_saved_one_line_and_status_1(self):
        desktop = WaylandDesktop()  # its own: this test ends its compositor
        self.addCleanup(desktop.stop)
        program = WaylandNubex(desktop, self.binary, ASKS_AND_SAVES, None)
        self.addCleanup(program.close)
        program.start()
        program.menu("f", "b")  # Byte
        stop_process(desktop.weston)
        self.assertEqual(program.wait_exit(), 1, program.output())
        self.assertEqual(program.output().splitlines(),
                         ["nubex: the connection to the display was lost"])
        self.assertEqual(read_ini(program.ini), expected_after(ASKS_AND_SAVES, Length="Byte"))


if __name__ == "__main__":
    run_wayland_tests()
