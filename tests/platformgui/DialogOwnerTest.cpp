/*
 * Tests the placing and owning of dialogs: the pure helpers CentredPlace, ClearOf and
 * TitleBarWidth are checked with fixed rectangles, and ExecDialog, FitTitle and QtPrompt are
 * checked with real windows. Each live test queues a check with WhenShown before it opens a modal
 * dialog. The check then runs inside that dialog's event loop, looks at the owner and position,
 * and rejects the dialog so the call returns.
 */
#include "platform/gui/DialogOwner.h"
#include "platform/gui/QtPrompt.h"

#include <QApplication>
#include <QDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

#include <functional>

using namespace platform;

namespace {

const QRect Screen(0, 0, 1600, 1000);

TEST(DialogOwner, ADialogIsCentredOnItsWindowAndKeptOnTheScreen)
{
    // The dialog is 200 by 100. "In the middle" is placed at 400 + (600 - 200) / 2 = 600 and 300 +
    // (400 - 100) / 2 = 450. At the right edge 1400 + 200 = 1600 would end past the screen, so x
    // is pulled back to 1600 - 200 = 1400. Near the top left, -200 and -100 are lifted to 0.
    const struct {
        const char* what;
        QRect over;
        QPoint place;
    } cases[] = {
        {"in the middle", {400, 300, 600, 400}, {600, 450}},
        {"past the right edge", {1400, 300, 600, 400}, {1400, 450}},
        {"past the bottom", {400, 900, 600, 400}, {600, 900}},
        {"past the top left", {-300, -200, 400, 300}, {0, 0}},
        {"the whole screen", Screen, {700, 450}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CentredPlace({200, 100}, c.over, Screen), c.place) << c.what;
}

TEST(DialogOwner, AWindowMovesOffTheTextItHasFound)
{
    const QRect top(10, 10, 400, 250);
    const QRect low(10, 700, 400, 250);
    // Each window is 400 by 250. Under "found under it" the found text ends at 116, so the window
    // drops to there. In "low", 816 + 250 would pass the 1000-high screen, so the window goes
    // above the text instead, at 800 - 250 = 550. Text 900 high leaves room neither above nor
    // below, so the window stays put.
    const struct {
        const char* what;
        QRect window;
        QRect found;
        QPoint place;
    } cases[] = {
        {"found elsewhere", top, {600, 600, 50, 16}, {10, 10}},
        {"found under it", top, {100, 100, 50, 16}, {10, 116}},
        {"found under it near the bottom", low, {100, 800, 50, 16}, {10, 550}},
        {"found under it with no room either side", top, {100, 100, 50, 900}, {10, 10}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ClearOf(c.window, c.found, Screen), c.place) << c.what;
}

// Runs `check` on the modal dialog when it shows, then closes it.
void WhenShown(std::function<void(QWidget&)> check)
{
    // A zero-delay timer fires only once an event loop runs, and the first such loop is the one
    // the modal dialog starts. That is how the check sees the dialog while it is open.
    QTimer::singleShot(0, [check = std::move(check)] {
        QWidget* shown = QApplication::activeModalWidget();
        ASSERT_NE(shown, nullptr);
        check(*shown);
        if (auto* dialog = qobject_cast<QDialog*>(shown))
            dialog->reject();
    });
}

// Two top-level windows: main, and study, which is owned by main yet is its own window
// (Qt::Window). The constructor leaves study active; processEvents lets that activation take
// effect before the test starts.
class Windows : public ::testing::Test {
protected:
    Windows()
    {
        main.setWindowTitle(QStringLiteral("Main"));
        main.setGeometry(20, 20, 500, 100);
        main.show();
        study.setWindowTitle(QStringLiteral("Question"));
        study.setGeometry(300, 300, 700, 500);
        study.show();
        study.activateWindow();
        QCoreApplication::processEvents();
    }

    QWidget main;
    QWidget study{&main, Qt::Window};
};

TEST_F(Windows, ADialogOfTheMainWindowShownOverAnotherBelongsToThatOne)
{
    QDialog dialog(&main);
    dialog.setWindowTitle(QStringLiteral("Hint"));
    dialog.resize(300, 200);
    bool checked = false;
    WhenShown([&](QWidget& shown) {
        EXPECT_EQ(&shown, &dialog);
        ASSERT_NE(shown.windowHandle(), nullptr);
        // The dialog's parent widget is main, but it must sit over study, the window it was shown
        // over.
        EXPECT_EQ(shown.windowHandle()->transientParent(), study.windowHandle());
        EXPECT_EQ(
            shown.pos(), CentredPlace(shown.frameGeometry().size(), study.frameGeometry(), shown.screen()->availableGeometry()));
        checked = true;
    });
    ExecDialog(dialog, &study);
    EXPECT_TRUE(checked);
    QCoreApplication::processEvents();
    // Closing the dialog must hand the keyboard back to study, not to main, which is its parent.
    EXPECT_EQ(QApplication::activeWindow(), &study);
    // Without a window named, the window in use owns it.
    checked = false;
    WhenShown([&](QWidget& shown) {
        EXPECT_EQ(shown.windowHandle()->transientParent(), study.windowHandle());
        checked = true;
    });
    ExecDialog(dialog, nullptr);
    EXPECT_TRUE(checked);
}

TEST_F(Windows, APromptBelongsToTheWindowInUseAndShowsItsWholeTitle)
{
    QtPrompt prompt;
    const QString caption = QStringLiteral("Introductory Comments");
    WhenShown([&](QWidget& shown) {
        EXPECT_TRUE(qobject_cast<QMessageBox*>(&shown));
        EXPECT_EQ(shown.windowHandle()->transientParent(), study.windowHandle());
        // The box must be at least as wide as its caption needs in the title bar.
        EXPECT_GE(shown.width(), TitleBarWidth(caption));
    });
    prompt.message({caption, QStringLiteral("Hi"), MsgButtons::OK, MsgIcon::Information, {}, {}});
    const QString goTo = QStringLiteral("Enter the number of the pair to go to");
    WhenShown([&](QWidget& shown) {
        EXPECT_TRUE(qobject_cast<QInputDialog*>(&shown));
        EXPECT_EQ(shown.windowHandle()->transientParent(), study.windowHandle());
        EXPECT_GE(shown.width(), TitleBarWidth(goTo));
    });
    prompt.input({goTo, QStringLiteral("Pair:"), QString(), false, 0});
}

TEST_F(Windows, AMessageBoxRightAfterADialogBelongsToTheWindowTheKeyboardWentBackTo)
{
    QDialog dialog(&main);
    WhenShown([](QWidget&) {});
    ExecDialog(dialog, &study);
    // The window system activates the study window a moment later; meanwhile no window is active.
    QApplication::setActiveWindow(nullptr);
    bool checked = false;
    WhenShown([&](QWidget& shown) {
        EXPECT_EQ(shown.windowHandle()->transientParent(), study.windowHandle());
        EXPECT_EQ(
            shown.pos(), CentredPlace(shown.frameGeometry().size(), study.frameGeometry(), shown.screen()->availableGeometry()));
        checked = true;
    });
    QtPrompt prompt;
    prompt.message({QStringLiteral("File Already Exists"), QStringLiteral("Creating a new source file with the same name"),
        MsgButtons::OKCancel, MsgIcon::Error, {}, {}});
    EXPECT_TRUE(checked);
}

TEST(DialogOwner, AWindowNarrowerThanItsTitleIsWidened)
{
    const QString title = QStringLiteral("Copy Current Pair To...");
    QDialog loose;
    loose.setWindowTitle(title);
    loose.resize(120, 80);
    QDialog fixed;
    fixed.setWindowTitle(title);
    fixed.setFixedSize(120, 80);
    // Both a freely sized dialog and a fixed-size one must grow wide enough for the title, keep
    // that width as their minimum, and keep their height of 80.
    for (QDialog* dialog : {&loose, &fixed}) {
        FitTitle(*dialog);
        EXPECT_GE(dialog->width(), TitleBarWidth(title));
        EXPECT_GE(dialog->minimumWidth(), TitleBarWidth(title));
        EXPECT_EQ(dialog->height(), 80);
    }
    // A longer title needs more room; the frame's buttons need some beside any title.
    EXPECT_GT(TitleBarWidth(title + title), TitleBarWidth(title));
    EXPECT_GT(TitleBarWidth(QString()), 60);
}

} // namespace
