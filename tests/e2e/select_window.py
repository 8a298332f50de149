#!/usr/bin/python3
"""A GTK 3 window that selects its words one after another, for capture by selection.

usage: select_window.py WORD...

Shows the words in a text entry. Each key pressed in it selects the next word, as a user
double-clicking it would: the toolkit hands each selection to the desktop as the primary
selection. Prints "ready" once shown
and "selected WORD" for each selection.
"""
import sys

import gi

gi.require_version("Gtk", "3.0")
from gi.repository import GLib, Gtk  # noqa: E402

words = sys.argv[1:]
starts = []
text = ""
for word in words:
    starts.append(len(text))
    text += word + " "

window = Gtk.Window(title="selection test")
window.set_default_size(400, 60)
entry = Gtk.Entry()
entry.set_text(text)
window.add(entry)
window.connect("destroy", Gtk.main_quit)
chosen = -1


def select_next(*_):
    global chosen
    if chosen + 1 < len(words):
        chosen += 1
        entry.select_region(starts[chosen], starts[chosen] + len(words[chosen]))
        print("selected", words[chosen], flush=True)
    return False


window.connect("key-press-event", lambda *_: GLib.idle_add(select_next) and False)
window.show_all()
print("ready", flush=True)
Gtk.main()
