/*
 * Runs the new-pair dialog and the copy-target dialog for real through a QtPrompt registered on a
 * main window. A test first queues its user action with whenShown and then calls qtPrompt.dialog,
 * which runs the dialog modally. The zero-delay timer fires inside that modal loop, finds the
 * active modal dialog and acts on it, and the result the dialog ends with is what dialog returns.
 * Globals are reset before and after each test, since the new-pair dialog stores its choice there.
 * The last test checks which window owns a dialog and has the keyboard afterwards.
 */
#include "deck/Globals.h"
#include "deck/PairEdits.h"
#include "editor/PairStore.h"
#include "editor/TFCopyPair.h"
#include "editor/TFEditorBin0.h"
#include "platform/gui/DialogOwner.h"
#include "platform/gui/QtPrompt.h"
#include "support/Screenshots.h"
#include "support/ScriptedPrompt.h"

#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

#include <functional>

namespace {

// The real dialogs behind the prompt interface; the learner's part runs once the dialog is up.
class PairDialogs : public ::testing::Test {
protected:
    // Registers both dialogs under their names so qtPrompt.dialog can build them. The font set on
    // the main window is the one the dialogs are expected to carry.
    PairDialogs()
    {
        ResetGlobals();
        mainWindow.setFont(QFont(QStringLiteral("DejaVu Sans"), 11));
        RegisterEditorBin0Dialog(qtPrompt, mainWindow);
        RegisterCopyPairDialog(qtPrompt, mainWindow);
    }
    ~PairDialogs() override { ResetGlobals(); }

    // Must be called before the dialog call, because singleShot(0) fires only once an event loop
    // runs, and that loop is the dialog's modal one. If no modal widget of type Dialog is active
    // at that point, the ASSERT fails the test and act is skipped.
    template <typename Dialog> void whenShown(std::function<void(Dialog&)> act)
    {
        QTimer::singleShot(0, [act = std::move(act)] {
            auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            act(*dialog);
        });
    }
    // Passes whether the pair is being moved and how many pairs the deck has. The count bounds the
    // location that may be typed.
    platform::DialogResult copyDialog(bool moving, int pairCount)
    {
        return qtPrompt.dialog({CopyPairDialogName, {{CopyPairMovingArg, moving}, {CopyPairCountArg, pairCount}}});
    }

    QWidget mainWindow;
    platform::QtPrompt qtPrompt;
};

} // namespace

TEST_F(PairDialogs, NewPairBoxStaysUntilAnItemIsChosenAndAnswersWithIt)
{
    bool stayed = false;
    QString font;
    whenShown<TFEditorBin0>([&](TFEditorBin0& dialog) {
        font = dialog.font().family();
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Handling of Newly-created Pairs"));
        EXPECT_EQ(dialog.Items[2]->text(), QStringLiteral("Store the remaining pairs for this session in the pool (Box 0)"));
        // Neither OK, nor Escape, nor the close box ends it while nothing is chosen.
        dialog.BitBtn1->click();
        dialog.reject();
        dialog.close();
        // Read after the three attempts and before an item is chosen, so it records whether any
        // attempt closed the dialog.
        stayed = dialog.isVisible();
        // Items[3] is the fourth item. The result code is that index, and the same value is stored
        // in Globals.
        dialog.Items[3]->setChecked(true);
        EXPECT_TRUE(testsupport::saveScreenshot(dialog, QStringLiteral("TFEditorBin0"), QStringLiteral("chosen")));
        EXPECT_TRUE(testsupport::saveScreenshot(dialog, QStringLiteral("TFEditorBin0"), QStringLiteral("chosen-200"), 2));
        dialog.BitBtn1->click();
    });
    const platform::DialogResult result = qtPrompt.dialog({EditorBin0DialogName, {}});
    EXPECT_TRUE(stayed);
    EXPECT_EQ(font, QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(result.code, 3);
    EXPECT_EQ(Globals().NewPairBoxChoice, 3);
}

TEST_F(PairDialogs, CopyTargetButtonsAndALocationTypedIn)
{
    whenShown<TFCopyPair>([](TFCopyPair& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Move Current Pair To..."));
        // The location button is disabled while the location box is empty; setting text later
        // enables it.
        EXPECT_FALSE(dialog.BCopyToDeckLocation->isEnabled());
        dialog.BCopyToEnd->click();
    });
    // moving true gives the Move title and false the Copy title; the button clicked becomes the
    // result code.
    EXPECT_EQ(copyDialog(true, 10).code, int(TCopyChoice::EndOfDeck));

    whenShown<TFCopyPair>([](TFCopyPair& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Copy Current Pair To..."));
        dialog.BCopyToNextPosition->click();
    });
    EXPECT_EQ(copyDialog(false, 10).code, int(TCopyChoice::NextPosition));

    // A location out of range is told and the dialog stays; one in range is taken.
    ScriptedPrompt messages;
    messages.expectMessage(QStringLiteral("Quorvane Vindale"), platform::MsgAnswer::OK,
        QStringLiteral("Please enter a numerical location greater than 0 and less than 10"));
    bool stayed = false;
    whenShown<TFCopyPair>([&](TFCopyPair& dialog) {
        // With 10 pairs, 12 is refused and the dialog stays open. 11, one past the last pair, is
        // accepted and comes back under CopyPairTargetValue.
        dialog.Edit1->setText(QStringLiteral("12"));
        EXPECT_TRUE(dialog.BCopyToDeckLocation->isEnabled());
        dialog.BCopyToDeckLocation->click();
        stayed = dialog.isVisible();
        dialog.Edit1->setText(QStringLiteral("11"));
        EXPECT_TRUE(testsupport::saveScreenshot(dialog, QStringLiteral("TFCopyPair"), QStringLiteral("location")));
        EXPECT_TRUE(testsupport::saveScreenshot(dialog, QStringLiteral("TFCopyPair"), QStringLiteral("location-200"), 2));
        dialog.BCopyToDeckLocation->click();
    });
    const platform::DialogResult located = copyDialog(false, 10);
    EXPECT_TRUE(stayed);
    EXPECT_EQ(located.code, int(TCopyChoice::DeckLocation));
    EXPECT_EQ(located.values.value(CopyPairTargetValue).toInt(), 11);

    // Rejecting the dialog maps to TCopyChoice::Cancel.
    whenShown<TFCopyPair>([](TFCopyPair& dialog) { dialog.reject(); });
    EXPECT_EQ(copyDialog(false, 10).code, int(TCopyChoice::Cancel));
}

TEST_F(PairDialogs, EnterInTheLocationBoxGoesToTheLocationTyped)
{
    // Sends a real key press and release to the box, so the dialog's own Enter handling runs
    // instead of a button click.
    const auto pressEnter = [](QWidget* box) {
        box->setFocus();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(box, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(box, &release);
    };
    whenShown<TFCopyPair>([&](TFCopyPair& dialog) {
        dialog.activateWindow();
        dialog.Edit1->setText(QStringLiteral("5"));
        pressEnter(dialog.Edit1);
    });
    const platform::DialogResult located = copyDialog(false, 10);
    EXPECT_EQ(located.code, int(TCopyChoice::DeckLocation));
    EXPECT_EQ(located.values.value(CopyPairTargetValue).toInt(), 5);

    // A number out of range is told, and the dialog stays for another.
    ScriptedPrompt messages;
    messages.expectMessage(QStringLiteral("Quorvane Vindale"), platform::MsgAnswer::OK,
        QStringLiteral("Please enter a numerical location greater than 0 and less than 10"));
    bool stayed = false;
    whenShown<TFCopyPair>([&](TFCopyPair& dialog) {
        dialog.activateWindow();
        // 0 is below the range and is refused the same way 12 was.
        dialog.Edit1->setText(QStringLiteral("0"));
        pressEnter(dialog.Edit1);
        stayed = dialog.isVisible();
        dialog.reject();
    });
    const platform::DialogResult refused = copyDialog(true, 10);
    EXPECT_TRUE(stayed);
    EXPECT_EQ(refused.code, int(TCopyChoice::Cancel));

    // With nothing typed, Enter takes the next position.
    whenShown<TFCopyPair>([&](TFCopyPair& dialog) {
        dialog.activateWindow();
        pressEnter(dialog.Edit1);
    });
    EXPECT_EQ(copyDialog(false, 10).code, int(TCopyChoice::NextPosition));
}

TEST_F(PairDialogs, TheWindowThatOpenedADialogIsActiveAgainAfterIt)
{
    // The editor opens a dialog made by the main window: it belongs to the
    // editor, which the window manager keeps it over, and the editor has the
    // keyboard back when it closes.
    QWidget editor;
    mainWindow.show();
    editor.show();
    editor.activateWindow();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow(), &editor);
    QWidget* parent = nullptr;
    QWindow* owner = nullptr;
    // The factory receives the window that was active when dialog was called. It builds a QDialog
    // on the main window and runs it through ExecDialog with that window. The timer records the
    // dialog's transient parent and then accepts.
    qtPrompt.registerDialog(QStringLiteral("MainWindowsDialog"), [&](const platform::DialogRequest&, QWidget* activeWindow) {
        parent = activeWindow;
        QDialog dialog(&mainWindow);
        QTimer::singleShot(0, &dialog, [&] {
            owner = dialog.windowHandle()->transientParent();
            dialog.accept();
        });
        return platform::DialogResult{platform::ExecDialog(dialog, activeWindow), {}};
    });
    EXPECT_EQ(qtPrompt.dialog({QStringLiteral("MainWindowsDialog"), {}}).code, QDialog::Accepted);
    QApplication::processEvents();
    // The editor, not the main window the dialog was built on, must be the parent, the owner and
    // the active window afterwards.
    EXPECT_EQ(parent, &editor);
    EXPECT_EQ(owner, editor.windowHandle());
    EXPECT_EQ(QApplication::activeWindow(), &editor);

    // The copy-target dialog itself.
    whenShown<TFCopyPair>([&](TFCopyPair& dialog) {
        // The same ownership and return of focus must hold for the registered copy-target dialog.
        owner = dialog.windowHandle()->transientParent();
        dialog.BCopyToEnd->click();
    });
    EXPECT_EQ(copyDialog(false, 10).code, int(TCopyChoice::EndOfDeck));
    QApplication::processEvents();
    EXPECT_EQ(owner, editor.windowHandle());
    EXPECT_EQ(QApplication::activeWindow(), &editor);
}
