/*
 * Simulates typing by sending a press and a release event for each key to a widget. SendKeys walks
 * the string: "^" and "@" add Ctrl or Alt to the next key, a name in braces is looked up by
 * KeyNamed, and any other character is mapped by KeyOf and sent with itself as text. Modifiers are
 * cleared after every key. The target is watched through a QPointer, so typing stops if a key sent
 * destroys the widget.
 */
#include "platform/gui/SendKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

namespace platform {
namespace {

// Names are compared without regard to case, and each name is distinct, so order does not matter.
const struct {
    const char* name;
    Qt::Key key;
} NamedKeys[] = {
    {"INS", Qt::Key_Insert},
    {"DEL", Qt::Key_Delete},
    {"RT", Qt::Key_Return},
    {"TAB", Qt::Key_Tab},
    {"ESC", Qt::Key_Escape},
    {"BACK", Qt::Key_Backspace},
    {"UP", Qt::Key_Up},
    {"DOWN", Qt::Key_Down},
    {"LEFT", Qt::Key_Left},
    {"RIGHT", Qt::Key_Right},
    {"PGDN", Qt::Key_PageDown},
    {"PGUP", Qt::Key_PageUp},
    {"END", Qt::Key_End},
    {"HOME", Qt::Key_Home},
    {"PRTSC", Qt::Key_Print},
    {"SHIFT", Qt::Key_Shift},
};

// The key of a named key, or Key_unknown.
Qt::Key KeyNamed(QStringView name)
{
    for (const auto& named : NamedKeys) {
        if (name.compare(QLatin1String(named.name), Qt::CaseInsensitive) == 0)
            return named.key;
    }
    bool ok = false;
    // "F5" gives 5 and so Key_F1 + 4, which is Key_F5. "F13", "FX" and "F" alone give Key_unknown.
    const int function = name.size() > 1 && (name[0] == u'F' || name[0] == u'f') ? name.mid(1).toInt(&ok) : 0;
    return ok && function >= 1 && function <= 12 ? Qt::Key(Qt::Key_F1 + function - 1) : Qt::Key_unknown;
}

// The key that types the character: Qt numbers the Latin-1 keys by their upper-case character.
Qt::Key KeyOf(QChar character)
{
    // For "a" the upper case is 0x41, which is Qt::Key_A. Characters above 0xFF get Key_unknown
    // but still carry their text in Tap.
    const char16_t upper = character.toUpper().unicode();
    if (character == u'\n' || character == u'\r')
        return Qt::Key_Return;
    if (character == u'\t')
        return Qt::Key_Tab;
    return upper >= 0x20 && upper <= 0xFF ? Qt::Key(upper) : Qt::Key_unknown;
}

QString TextOf(Qt::Key key)
{
    // Only these named keys carry text. The rest are sent with empty text.
    switch (key) {
    case Qt::Key_Return: return QStringLiteral("\r");
    case Qt::Key_Tab: return QStringLiteral("\t");
    case Qt::Key_Backspace: return QStringLiteral("\b");
    case Qt::Key_Escape: return QStringLiteral("\x1b");
    default: return {};
    }
}

void Tap(QWidget* target, Qt::Key key, Qt::KeyboardModifiers held, const QString& text)
{
    // Ctrl and Alt keys carry no text, as a keyboard sends them.
    const QString typed = held & (Qt::ControlModifier | Qt::AltModifier) ? QString() : text;
    QKeyEvent press(QEvent::KeyPress, key, held, typed);
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, held, typed);
    QCoreApplication::sendEvent(target, &release);
}

} // namespace

void SendKeys(QWidget* target, QStringView keys)
{
    // The pointer becomes null if a key makes the widget delete itself, and the loop condition
    // then ends typing.
    QPointer<QWidget> to = target ? target : QApplication::focusWidget();
    Qt::KeyboardModifiers held;
    int typed = 0;
    for (qsizetype i = 0; i < keys.size() && to; ++i) {
        const QChar c = keys[i];
        // "^c" holds Ctrl and taps C. In "^^" the doubled sign is not taken as a modifier and
        // falls through to be typed.
        if ((c == u'^' || c == u'@') && !(i + 1 < keys.size() && keys[i + 1] == c)) {
            held |= c == u'^' ? Qt::ControlModifier : Qt::AltModifier;
            continue;
        }
        if (c == u'{') {
            // indexOf returns -1 when no "}" follows, which fails the test, so the "{" is typed as
            // an ordinary character.
            if (const qsizetype close = keys.indexOf(u'}', i + 1); close > i) {
                if (const Qt::Key key = KeyNamed(keys.sliced(i + 1, close - i - 1)); key != Qt::Key_unknown)
                    Tap(to, key, held, TextOf(key));
                // Modifiers are cleared even when the name was unknown and nothing was tapped.
                held = {};
                i = close;
                continue;
            }
        }
        if (c == u'^' || c == u'@')
            ++i; // "^^" and "@@" type one character
        // "A" taps Key_A with Shift held and the text "A".
        if (c.isUpper())
            held |= Qt::ShiftModifier;
        Tap(to, KeyOf(c), held, QString(c));
        held = {};
        // Only typed characters are counted, not named keys.
        if (++typed % 10 == 0)
            QCoreApplication::processEvents();
    }
}

} // namespace platform
