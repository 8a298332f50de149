#!/usr/bin/python3
"""A Qt 5 window that selects its words one after another, for capture by selection.

usage: qt5_select_window.py WORD...

As select_window.py, with Qt 5's line edit: each key pressed in it selects the next word and
puts it in the primary selection, as Qt's text boxes do when the user selects with the keyboard
or the mouse. Prints "ready" once shown and "selected WORD" for each selection.
"""
import sys

from PyQt5.QtGui import QClipboard
from PyQt5.QtWidgets import QApplication, QLineEdit

app = QApplication(sys.argv)
words = sys.argv[1:]


class Entry(QLineEdit):
    chosen = -1

    def keyPressEvent(self, event):
        if self.chosen + 1 < len(words):
            self.chosen += 1
            start = sum(len(word) + 1 for word in words[: self.chosen])
            self.setSelection(start, len(words[self.chosen]))
            QApplication.clipboard().setText(words[self.chosen], QClipboard.Selection)
            print("selected", words[self.chosen], flush=True)


entry = Entry(" ".join(words) + " ")
entry.setWindowTitle("qt selection test")
entry.resize(400, 40)
entry.show()
print("ready", flush=True)
app.exec_()
