"""Reads what a screen reader reads: the program's AT-SPI tree.

The test process must run inside the same D-Bus session as the program
(`dbus-run-session`), and the program must be started with
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1. Needs Debian's python3-pyatspi, which
only the system's /usr/bin/python3 has.
"""

import time

import pyatspi

from nubex_driver import poll

APPLICATION_NAME = "Larchwood Nubex"
# The program shows on the bus about half a second after its window maps.
APPEAR_TIMEOUT = 10.0

ACCESSIBILITY_ENV = {"QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"}


def _children(accessible):
    try:
        count = accessible.childCount
    except Exception:
        return []
    found = []
    for i in range(count):
        try:
            child = accessible.getChildAtIndex(i)
        except Exception:
            child = None
        if child is not None:
            found.append(child)
    return found


def application(pid, timeout=APPEAR_TIMEOUT):
    """The application object of the program with that process id, once it
    is on the bus."""
    def find():
        desktop = pyatspi.Registry.getDesktop(0)
        for app in _children(desktop):
            try:
                if app.name == APPLICATION_NAME and app.get_process_id() == pid:
                    return app
            except Exception:
                continue
        return None
    app = poll(find, timeout)
    if not app:
        raise AssertionError("the program did not appear on the AT-SPI bus")
    return app


def role(accessible):
    return accessible.getRoleName()


def windows(app):
    """(role, name) of each of the application's windows and open menus."""
    return [(role(w), w.name) for w in _children(app)]


def window(app, name, role_name=None, timeout=5.0):
    """The application's window (or open context menu) of that name."""
    def find():
        for w in _children(app):
            if w.name == name and (role_name is None or role(w) == role_name):
                return w
        return None
    found = poll(find, timeout)
    if not found:
        raise AssertionError("no window %r (%s) in %r" % (name, role_name, windows(app)))
    return found


def descendants(accessible):
    """Every accessible below this one, depth first."""
    out = []
    for child in _children(accessible):
        out.append(child)
        out.extend(descendants(child))
    return out


def find_all(accessible, role_name):
    return [a for a in descendants(accessible) if role(a) == role_name]


def named(accessible, role_name, name):
    for a in find_all(accessible, role_name):
        if a.name == name:
            return a
    raise AssertionError("no %s %r below %r" % (role_name, name, accessible.name))


def related(accessible, relation):
    """Names of the targets of each relation of that type."""
    names = []
    for r in accessible.getRelationSet():
        if r.getRelationType() == relation:
            names.extend(r.getTarget(i).name for i in range(r.getNTargets()))
    return names


def states(accessible):
    return set(accessible.getState().getStates())


def action_names(accessible):
    try:
        action = accessible.queryAction()
    except NotImplementedError:
        return []
    return [action.getName(i) for i in range(action.nActions)]


def key_binding(accessible):
    try:
        action = accessible.queryAction()
    except NotImplementedError:
        return ""
    return action.getKeyBinding(0) if action.nActions else ""


def menu_items(menu):
    """(name, kind) of a popup menu's items in order; kind is "check" for a
    check item, "item" for another item, "-" for a separator."""
    items = []
    for item in _children(menu):
        if role(item) == "separator":
            items.append(("-", "-"))
        else:
            kind = "check" if "Toggle" in action_names(item) else "item"
            items.append((item.name, kind))
    return items


def settle(seconds=0.3):
    """A moment for the program to tell the bus what has just changed."""
    time.sleep(seconds)
