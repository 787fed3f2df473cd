"""Clipboard owners that misbehave (see clipboard_owners.py): one announces
text and never sends it, one answers nothing at all, one offers only links;
and owners that offer plain text under each of its names. However the owner
behaves, the number changes only by a text it really delivered, and a menu
waits for a silent owner at most once. Hostile owners (an endless
incremental transfer, a lying one, a hundred thousand targets) cost the
program bounded time and memory."""

import time

from clipboard_owners import Owner
from nubex_driver import NO_CONFIRM, SIGNED_WORD, NubexTestCase, peak_memory, poll, run_tests

ERROR_CAPTION = "Application Error"
PASTE_FAILED_CAPTION = "Can't paste !"
# The program gives up on an owner that does not answer after 3 s (Qt's own
# clipboard, where it is used, after 5 s).
TRANSFER_TIMEOUT = 5.0


class OwnerTestCase(NubexTestCase):
    def owner(self, kind, targets=("UTF8_STRING",), text="", **options):
        owner = Owner(self.server, kind, targets, text, **options)
        self.addCleanup(owner.stop)
        return owner

    def open_paste(self, program):
        """Ctrl+V and Decimal in the Paste dialog."""
        program.main_key("ctrl+v")
        program.choose("Paste", "dec")

    def open_edit_menu(self, program):
        """Alt+E; the menu may wait once for the owner's answer."""
        before = set(program.windows())
        program.main_key("alt+e")
        if not poll(lambda: set(program.windows()) - before, timeout=TRANSFER_TIMEOUT * 2 + 2):
            raise AssertionError("Alt+E opened no menu")

    def assertPasteGreyed(self, program):
        """P in the open Edit menu starts nothing when Paste is greyed."""
        program.key("p")
        self.assertIsNone(program.wait_window_quietly("Paste", exclude=(program.main,), timeout=1.0))
        program.close_menus()

    def answer_error(self, program):
        """Yes in the error box (code 6 is all a clipboard failure shows)."""
        box = program.wait_window(ERROR_CAPTION, timeout=TRANSFER_TIMEOUT + 5)
        program.focus(box)
        program.key("y")
        program.wait_gone(box)


class ClipboardOwners(OwnerTestCase):
    def test_text_announced_but_never_sent_keeps_the_number(self):
        program = self.launch(settings=NO_CONFIRM)
        program.type_in("dec", "5")
        self.owner("silent", text="42")
        self.open_paste(program)
        self.answer_error(program)  # code 6: no text
        self.assertIsNone(program.find_window(PASTE_FAILED_CAPTION))
        self.assertValues(program, SIGNED_WORD, 5)

    def test_empty_text_that_is_sent_reads_as_zero(self):
        program = self.launch(settings=NO_CONFIRM)
        program.type_in("dec", "5")
        self.owner("serve", text="")
        self.open_paste(program)
        self.assertValues(program, SIGNED_WORD, 0)
        self.assertIsNone(program.find_window(ERROR_CAPTION))

    def test_owner_that_never_answers_is_asked_once(self):
        program = self.launch(settings=NO_CONFIRM)
        mute = self.owner("mute")
        for _ in range(3):
            self.open_edit_menu(program)
            self.assertPasteGreyed(program)
        # The binary field's context menu asks no more either.
        program.main_key("alt+b")
        program.server.xdotool("mousemove", "--window", str(program.main), "60", "175", "click", "3")
        self.assertTrue(poll(lambda: len(program.windows()) > 1, timeout=2), "no context menu")
        program.key("Escape")
        time.sleep(0.3)
        self.assertEqual(mute.count("TARGETS"), 1, mute.requests)
        self.assertEqual(len(mute.requests), 1, mute.requests)

    def test_links_alone_are_no_text(self):
        program = self.launch(settings=NO_CONFIRM)
        program.type_in("dec", "5")
        self.owner("serve", ("text/uri-list",), "file:///tmp/42\r\n")
        self.open_edit_menu(program)
        self.assertPasteGreyed(program)
        program.main_key("ctrl+v")  # a greyed item's accelerator does nothing
        self.assertIsNone(program.wait_window_quietly("Paste", exclude=(program.main,), timeout=1.0))
        self.assertIsNone(program.find_window(PASTE_FAILED_CAPTION))

    def test_each_name_of_plain_text_pastes(self):
        program = self.launch(settings=NO_CONFIRM)
        for target in ("UTF8_STRING", "STRING", "TEXT", "text/plain", "text/plain;charset=utf-8"):
            with self.subTest(target=target):
                program.type_in("dec", "5")
                self.owner("serve", (target,), "-42")
                self.open_paste(program)
                self.assertEqual(program.copy("dec"), "-42")


class HostileOwners(OwnerTestCase):
    """Owners that try to make the program read without end or look through
    an endless list."""

    # Far above what the program reads (64 KiB) and far below what an
    # unbounded read reaches (hundreds of MiB in seconds).
    MEMORY_GROWTH_LIMIT = 32 * 1024 * 1024

    def test_endless_incremental_transfer_is_cut_short(self):
        program = self.launch(settings=NO_CONFIRM)
        for piece in (64 * 1024, 4 * 1024 * 1024):
            with self.subTest(piece=piece):
                program.type_in("dec", "5")
                # "12", then zero bytes for ever: the text is "12".
                self.owner("endless", text="12", piece=piece)
                before = peak_memory(program)
                self.open_paste(program)
                # It takes the pieces past what it keeps for a while (3 s),
                # as it would for a long text; then it answers again.
                program.main_key("ctrl+c")
                copy = program.dialog("Copy", timeout=TRANSFER_TIMEOUT * 3)
                program.key("Escape")
                program.wait_gone(copy)
                self.assertValues(program, SIGNED_WORD, 12)
                self.assertIsNone(program.find_window(ERROR_CAPTION))
                self.assertLess(peak_memory(program) - before, self.MEMORY_GROWTH_LIMIT)

    def test_lying_incremental_header(self):
        """The header claims 0x7fffffff bytes; what comes is what counts, and
        a transfer that brings nothing is no text, never an empty one."""
        program = self.launch(settings=NO_CONFIRM)
        for delivered, expected in (("777", 777), ("", 5)):
            with self.subTest(delivered=delivered):
                program.type_in("dec", "5")
                self.owner("liar", text=delivered)
                self.open_paste(program)
                if not delivered:
                    self.answer_error(program)
                self.assertValues(program, SIGNED_WORD, expected)
                self.assertIsNone(program.find_window(PASTE_FAILED_CAPTION))

    def test_a_hundred_thousand_targets(self):
        program = self.launch(settings=NO_CONFIRM)
        program.type_in("dec", "5")
        self.owner("serve", text="321", extra_targets=100000)
        before = peak_memory(program)
        started = time.monotonic()
        self.open_edit_menu(program)
        # It took the toolkit's own clipboard half a minute.
        self.assertLess(time.monotonic() - started, 10, "the menu waited for the list")
        program.close_menus()
        self.open_paste(program)
        self.assertValues(program, SIGNED_WORD, 321)
        self.assertLess(peak_memory(program) - before, self.MEMORY_GROWTH_LIMIT)


if __name__ == "__main__":
    run_tests()
