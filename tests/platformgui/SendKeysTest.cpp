/*
 * Tests SendKeys on a QLineEdit. One test checks what text ends up in the box. Another uses KeyLog
 * to check which keys, with which modifiers, arrive. The last checks that with no target the keys
 * go to the focused widget.
 */
#include "platform/gui/SendKeys.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

// Notes every key that reaches the box, with the modifiers held.
class KeyLog : public QObject {
public:
    QStringList keys;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            // A tap of Shift alone is named by its key only.
            keys.append(key->key() == Qt::Key_Shift ? QStringLiteral("Shift") : QKeySequence(key->keyCombination()).toString());
        }
        // Returning false lets each key through, so the box still acts on it.
        return false;
    }
};

TEST(SendKeys, TypesTextAndHeldKeysIntoTheBox)
{
    // A doubled ^ or @ types that character. A { with no closing brace is typed as it is. Key
    // names in braces ignore case and move or delete as the keys would. In "ab{left}{BACK}c" the
    // cursor sits between a and b, Backspace removes a, and c goes in before b. Unknown names type
    // nothing.
    const struct {
        const char* keys;
        const char* typed;
    } cases[] = {
        {"Abc 12!", "Abc 12!"},
        {"a^^b", "a^b"},
        {"a@@b", "a@b"},
        {"x{y", "x{y"},
        {"ab{LEFT}c", "acb"},
        {"ab{left}{BACK}c", "cb"},
        {"abc{HOME}{DEL}", "bc"},
        {"a{NOSUCHKEY}b", "ab"},
        {"caf\xC3\xA9 \xE2\x82\xAC", "café €"},
    };
    for (const auto& c : cases) {
        QLineEdit box;
        platform::SendKeys(&box, QString::fromUtf8(c.keys));
        EXPECT_EQ(box.text(), QString::fromUtf8(c.typed)) << c.keys;
    }
}

TEST(SendKeys, ControlAndAltHoldForTheNextKeyOnly)
{
    QLineEdit box;
    KeyLog log;
    box.installEventFilter(&log);
    platform::SendKeys(&box, u"^a@x{F5}^{END}{SHIFT}{PRTSC}");
    // Each ^ or @ holds its modifier for the next key only: x arrives with Alt alone, and F5 with
    // none.
    EXPECT_EQ(log.keys, (QStringList{"Ctrl+A", "Alt+X", "F5", "Ctrl+End", "Shift", "Print"}));

    QGuiApplication::clipboard()->setText(QStringLiteral("pasted"));
    box.clear();
    // Ctrl+V reaches the box as a real key, so it pastes the clipboard between the brackets.
    platform::SendKeys(&box, u"[^v]");
    EXPECT_EQ(box.text(), QStringLiteral("[pasted]"));
}

TEST(SendKeys, GoesToTheFocusedBoxWhenNoneIsGiven)
{
    QLineEdit box;
    box.show();
    box.activateWindow();
    box.setFocus();
    QApplication::setActiveWindow(&box);
    if (QApplication::focusWidget() != &box)
        GTEST_SKIP() << "this platform gives no widget the focus";
    platform::SendKeys(nullptr, u"typed");
    EXPECT_EQ(box.text(), QStringLiteral("typed"));
    // Nothing to type into: nothing happens.
    box.hide();
    QApplication::setActiveWindow(nullptr);
    // This only has to return; the hidden box must not gain the text.
    platform::SendKeys(nullptr, u"lost");
}

} // namespace
