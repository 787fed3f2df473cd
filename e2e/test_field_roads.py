"""Text that reaches a field without a typed character, on a real X server:
a middle-button paste of the primary selection is read like typed text, so
the other fields and Copy... agree with what the field shows; into a full
field too, where the field takes nothing and is read all the same.

The fields' texts are read from the AT-SPI tree, so this file runs inside a
D-Bus session of its own (dbus-run-session, see CMakeLists.txt)."""

import subprocess

import atspi_reader as atspi
from nubex_driver import (MAIN_CAPTION, NO_CONFIRM, SIGNED_WORD, NubexTestCase, poll, run_tests,
                          stop_process)

# Near the right end of the decimal field, in the main window (menu bar
# included): a click there puts the caret behind the field's text.
DECIMAL_FIELD_END = ("235", "122")


class MiddleButtonPaste(NubexTestCase):
    def put_primary(self, text):
        """Another program selects text (the X primary selection)."""
        owner = subprocess.Popen(["xclip", "-quiet", "-i", "-selection", "primary"],
                                 env=self.server.env(), stdin=subprocess.PIPE,
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.addCleanup(stop_process, owner)
        owner.stdin.write(text.encode())
        owner.stdin.close()
        read = lambda: self.server.run("xclip", "-o", "-selection", "primary", check=False).stdout  # noqa: E731
        self.assertTrue(poll(lambda: read() == text), "xclip did not take the primary selection")

    def test_paste_into_a_full_field_is_read_like_a_typed_digit(self):
        """Byte: "f" typed in hexadecimal fills the binary field ("00001111");
        a "1" pasted there with the middle button is refused, as a typed one
        is, and the hexadecimal field, left for the binary one, shows "0F".
        (Once the focus has moved, the re-read at the limit changes nothing
        a user sees; the headless drop and input method rows pin it.)"""
        program = self.launch(settings={**NO_CONFIRM, ("Type", "Length"): "Byte",
                                        ("Type", "IsSigned"): "No"},
                              extra_env=dict(atspi.ACCESSIBILITY_ENV))
        main = atspi.window(atspi.application(program.process.pid), MAIN_CAPTION, "frame")
        fields = {name: atspi.named(main, "text", name) for name in ("Hexadecimal", "Binary")}

        def shown(name):
            text = fields[name].queryText()
            return text.getText(0, text.characterCount)

        program.type_in("hex", "f")
        self.assertTrue(poll(lambda: shown("Binary") == "00001111"), shown("Binary"))
        self.assertEqual(shown("Hexadecimal"), "f")
        self.put_primary("1")
        box = fields["Binary"].queryComponent().getExtents(0)  # desktop coordinates
        program.focus(program.main)
        self.server.xdotool("mousemove", str(box.x + box.width - 4), str(box.y + box.height // 2),
                            "click", "2")
        self.assertTrue(poll(lambda: shown("Hexadecimal") == "0F"),
                        "hexadecimal shows %r" % shown("Hexadecimal"))
        self.assertEqual(shown("Binary"), "00001111")

    def middle_click_decimal(self, program):
        program.focus(program.main)
        self.server.xdotool("mousemove", "--window", str(program.main), *DECIMAL_FIELD_END,
                            "click", "2")

    def test_pasted_digits_are_read(self):
        program = self.launch(settings=NO_CONFIRM)
        program.type_in("dec", "5")
        self.put_primary("12")
        self.middle_click_decimal(program)
        self.assertValues(program, SIGNED_WORD, 512)

    def test_pasted_text_that_is_no_number_is_put_back(self):
        program = self.launch(settings=NO_CONFIRM)
        program.type_in("dec", "5")
        self.put_primary("hello")
        self.middle_click_decimal(program)
        # The field shows the number again, so typing goes on from "5".
        program.key("End")
        program.type("3")
        self.assertValues(program, SIGNED_WORD, 53)


if __name__ == "__main__":
    run_tests()
