"""Keyboard layouts on the test's X server, and keys pressed as the physical
keys a user of the active layout presses.

The keymap is switched with setxkbmap and its layout group locked through
XKB. Keys go through XTEST as key codes in the active group: the key that
gives the wanted key symbol there, with Shift when it is the key's second
level (AZERTY's digits), with Num Lock on for the keypad's digits.

Why not `xdotool key`: xdotool (3.20160805) sends each key symbol in the
first group that holds it and switches to that group for the keystroke, so
under `us,ru` with Russian active a digit or Return goes out in the US group,
and a raw key code always in group 1. Its Cyrillic and Greek letters do come
on the right key in the right group, but the digits would not; this module
sends every key the same way, in the group the user has active.

Standard library only (ctypes on libX11 and libXtst).
"""

import ctypes
import ctypes.util

MODIFIER_KEYS = {"alt": "Alt_L", "ctrl": "Control_L", "shift": "Shift_L"}
NUM_LOCK_MASK = 0x10  # Mod2, where Num Lock sits in every XKB keymap here
USE_CORE_KEYBOARD = 0x0100
NO_SYMBOL = 0


class _XkbState(ctypes.Structure):
    _fields_ = [("group", ctypes.c_ubyte), ("locked_group", ctypes.c_ubyte),
                ("base_group", ctypes.c_ushort), ("latched_group", ctypes.c_ushort),
                ("mods", ctypes.c_ubyte), ("base_mods", ctypes.c_ubyte),
                ("latched_mods", ctypes.c_ubyte), ("locked_mods", ctypes.c_ubyte),
                ("compat_state", ctypes.c_ubyte), ("grab_mods", ctypes.c_ubyte),
                ("compat_grab_mods", ctypes.c_ubyte), ("lookup_mods", ctypes.c_ubyte),
                ("compat_lookup_mods", ctypes.c_ubyte), ("ptr_buttons", ctypes.c_ushort)]


def _library(name, fallback):
    return ctypes.CDLL(ctypes.util.find_library(name) or fallback)


class Keyboard:
    """The keyboard of one X server, through a connection of its own."""

    def __init__(self, server):
        self.server = server
        x11 = self.x11 = _library("X11", "libX11.so.6")
        xtst = self.xtst = _library("Xtst", "libXtst.so.6")
        x11.XOpenDisplay.restype = ctypes.c_void_p
        x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
        x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        x11.XStringToKeysym.restype = ctypes.c_ulong
        x11.XStringToKeysym.argtypes = [ctypes.c_char_p]
        x11.XkbKeycodeToKeysym.restype = ctypes.c_ulong
        x11.XkbKeycodeToKeysym.argtypes = [ctypes.c_void_p, ctypes.c_ubyte, ctypes.c_int, ctypes.c_int]
        x11.XkbLockGroup.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_uint]
        x11.XkbGetState.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.POINTER(_XkbState)]
        x11.XDisplayKeycodes.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_int),
                                         ctypes.POINTER(ctypes.c_int)]
        xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        self.display = x11.XOpenDisplay(server.display.encode())
        if not self.display:
            raise RuntimeError("cannot open display " + server.display)
        low, high = ctypes.c_int(), ctypes.c_int()
        x11.XDisplayKeycodes(self.display, ctypes.byref(low), ctypes.byref(high))
        self.keycodes = range(low.value, high.value + 1)

    def close(self):
        if self.display:
            self.x11.XCloseDisplay(self.display)
            self.display = None

    # -- the layout -----------------------------------------------------------

    def use_layout(self, layouts, group):
        """setxkbmap -layout LAYOUTS, then locks group GROUP (0 = the first)."""
        self.server.run("setxkbmap", "-layout", layouts)
        self.x11.XSync(self.display, 0)  # our connection sees the new keymap
        self.x11.XkbLockGroup(self.display, USE_CORE_KEYBOARD, group)
        self.x11.XSync(self.display, 0)
        if self.state().locked_group != group:
            raise AssertionError("layout group %d of %s did not lock" % (group, layouts))

    def state(self):
        state = _XkbState()
        self.x11.XkbGetState(self.display, USE_CORE_KEYBOARD, ctypes.byref(state))
        return state

    def place(self, name, group=None):
        """(key code, level) of the key that gives key symbol NAME in GROUP
        (default: the active group), levels 1 and 2 only; None when no key
        gives it."""
        wanted = self.x11.XStringToKeysym(name.encode())
        if wanted == NO_SYMBOL:
            raise ValueError("no key symbol named %r" % name)
        if group is None:
            group = self.state().group
        for code in self.keycodes:
            levels = [self.x11.XkbKeycodeToKeysym(self.display, code, group, level) for level in (0, 1)]
            if levels == [NO_SYMBOL, NO_SYMBOL]:
                # A key with fewer groups (the keypad, Insert): the server
                # wraps the active group into its first.
                levels = [self.x11.XkbKeycodeToKeysym(self.display, code, 0, level) for level in (0, 1)]
            if wanted in levels:
                return code, levels.index(wanted)
        return None

    # -- keystrokes -------------------------------------------------------------

    def press(self, *combos):
        """Presses each combination, e.g. "alt+Cyrillic_che", "KP_5", "Insert"."""
        for combo in combos:
            *modifiers, name = combo.split("+")
            found = self.place(name)
            if found is None:
                raise AssertionError("no key gives %s in the active layout group" % name)
            code, level = found
            held = [self._code(MODIFIER_KEYS[m]) for m in modifiers]
            if name.startswith("KP_") and level == 1:
                self._num_lock_on()  # the keypad's second level is Num Lock's, not Shift's
            elif level == 1:
                held.append(self._code("Shift_L"))
            for modifier in held:
                self._fake(modifier, True)
            self._fake(code, True)
            self._fake(code, False)
            for modifier in reversed(held):
                self._fake(modifier, False)
            self.x11.XSync(self.display, 0)

    def _code(self, name):
        found = self.place(name)
        if found is None:
            raise AssertionError("no key gives %s" % name)
        return found[0]

    def _num_lock_on(self):
        if not self.state().locked_mods & NUM_LOCK_MASK:
            code = self._code("Num_Lock")
            self._fake(code, True)
            self._fake(code, False)
            self.x11.XSync(self.display, 0)

    def _fake(self, code, down):
        self.xtst.XTestFakeKeyEvent(self.display, code, 1 if down else 0, 0)

