#!/usr/bin/python3
"""Prints what the accessibility bus shows of one application, as a screen reader sees it.

usage: accessible_tree.py APPLICATION

One object a line: ROLE|NAME|STATES, the name's line breaks written as \\n, the states
(enabled, checked, showing, ...) comma-separated. Nothing when the application is not on the
bus (yet).
"""
import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

WANTED = {
    Atspi.StateType.ENABLED: "enabled",
    Atspi.StateType.SENSITIVE: "sensitive",
    Atspi.StateType.CHECKED: "checked",
    Atspi.StateType.SHOWING: "showing",
    Atspi.StateType.ACTIVE: "active",
}


def line(obj):
    states = obj.get_state_set()
    names = [nick for state, nick in WANTED.items() if states.contains(state)]
    name = (obj.get_name() or "").replace("\n", "\\n")
    return f"{obj.get_role_name()}|{name}|{','.join(names)}"


def walk(obj, depth=0):
    if depth > 30:
        return
    print(line(obj))
    for i in range(obj.get_child_count()):
        child = obj.get_child_at_index(i)
        if child is not None:
            walk(child, depth + 1)


def main():
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is not None and app.get_name() == sys.argv[1]:
            walk(app)


try:
    main()
except gi.repository.GLib.Error:
    pass  # the application went away while we looked
sys.stdout.flush()
