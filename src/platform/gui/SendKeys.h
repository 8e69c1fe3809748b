#pragma once

#include <QStringView>

class QWidget;

namespace platform {

// Types the text into the widget (the one with the keyboard focus when none is
// given) as key presses. "^" holds Ctrl and "@" holds Alt for the next key
// ("^^" and "@@" type the character itself); a key name in braces taps that
// key: INS, DEL, RT (Enter), TAB, ESC, BACK, UP, DOWN, LEFT, RIGHT, PGDN,
// PGUP, END, HOME, PRTSC, F1-F12, SHIFT; an unknown name taps nothing, and a
// "{" without "}" is typed. Pending events run every tenth character.
void SendKeys(QWidget* target, QStringView keys);

} // namespace platform
