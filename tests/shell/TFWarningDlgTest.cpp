/*
 * Drives the warning dialog through ShowWarning, with a fixture-owned dialog registered behind a
 * Qt prompt. The learner's part is a callback queued before each call, which runs in the dialog's
 * modal loop. The tests check which buttons are shown, what each way of closing returns, and that
 * the "don't display" tick clears that warning's flag in WarningDlgEnable. A silenced warning
 * returns OK without showing anything. A single dialog instance serves every warning, and each
 * showing starts unticked.
 */
#include "shell/TFWarningDlg.h"
#include "deck/Globals.h"
#include "deck/ProgramSettings.h"
#include "deck/Warnings.h"
#include "platform/gui/QtPrompt.h"
#include "support/QtPrinters.h"
#include "support/Screenshots.h"

#include <QApplication>
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace {

// The real dialog behind the prompt interface; the learner's part is played
// by a callback that runs once the dialog is up.
class WarningDialogTest : public ::testing::Test {
protected:
    // Globals and settings are reset before the prompt is installed, so each test starts with
    // every warning enabled. The previous global prompt is kept so that it can be restored.
    WarningDialogTest()
    {
        ResetGlobals();
        ResetProgramSettings();
        RegisterWarningDialog(m_prompt, m_dialog);
        m_previous = platform::setPrompt(&m_prompt);
    }
    // This undoes the constructor in reverse order: the earlier prompt goes back before the
    // settings and globals are cleared.
    ~WarningDialogTest() override
    {
        platform::setPrompt(m_previous);
        ResetProgramSettings();
        ResetGlobals();
    }

    // Must be called before the ShowWarning it answers, because the timer only fires once that
    // call's modal loop runs. A failed ASSERT returns from the callback alone, not from the test.
    void whenShown(std::function<void(TFWarningDlg&)> act)
    {
        QTimer::singleShot(0, [this, act = std::move(act)] {
            auto* dialog = qobject_cast<TFWarningDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            // Every showing must be this fixture's own dialog, which is what lets one test see
            // state carried from one showing to the next.
            EXPECT_EQ(dialog, &m_dialog);
            act(*dialog);
        });
    }

private:
    // Registered with m_prompt in the constructor and reused for every warning shown during a
    // test.
    TFWarningDlg m_dialog;
    platform::QtPrompt m_prompt;
    platform::Prompt* m_previous = nullptr;
};

} // namespace

TEST_F(WarningDialogTest, ShowsTitleTextAndOnlyTheButtonsAskedFor)
{
    bool cancelVisible = true;
    QString title;
    QString text;
    whenShown([&](TFWarningDlg& dialog) {
        title = dialog.windowTitle();
        text = dialog.Memo1->toPlainText();
        cancelVisible = dialog.CancelBtn->isVisible();
        EXPECT_EQ(dialog.CBDisable->text(), QStringLiteral("Don't display this information again"));
        EXPECT_FALSE(dialog.CBDisable->isChecked());
        EXPECT_EQ(dialog.BitBtn1->text(), QStringLiteral("OK"));
        EXPECT_TRUE(testsupport::saveScreenshot(dialog, QStringLiteral("FWarningDlg"), QStringLiteral("ok-only")));
        dialog.BitBtn1->click();
    });
    // Called without the fourth argument, which leaves Cancel hidden.
    EXPECT_EQ(ShowWarning(wpTableViewLoad, QStringLiteral("Table View Load Times"), QStringLiteral("Loading takes a while.")),
        WarningResultOK);
    EXPECT_EQ(title, QStringLiteral("Table View Load Times"));
    EXPECT_EQ(text, QStringLiteral("Loading takes a while."));
    EXPECT_FALSE(cancelVisible);
    // The box was left unticked, so every flag stays at 1.
    EXPECT_EQ(ProgramSettings().WarningDlgEnable, QStringLiteral("1111111111"));
}

TEST_F(WarningDialogTest, CancelIsTheResultWhereItIsOffered)
{
    whenShown([](TFWarningDlg& dialog) {
        EXPECT_TRUE(dialog.CancelBtn->isVisible());
        dialog.CancelBtn->click();
    });
    // The trailing true offers Cancel, and clicking it gives WarningResultCancel.
    EXPECT_EQ(
        ShowWarning(wpPrintPreview, QStringLiteral("Generating Print Preview"), QStringLiteral("t"), true), WarningResultCancel);
}

TEST_F(WarningDialogTest, TheTickSilencesTheWarningHowEverTheDialogCloses)
{
    whenShown([](TFWarningDlg& dialog) {
        dialog.CBDisable->setChecked(true);
        dialog.reject(); // Escape or the close box
    });
    ShowWarning(wpGraphicsPasting, QStringLiteral("Direct Graphics Pasting Into Q's and A's"), QStringLiteral("t"));
    // The tick is recorded even though the dialog was closed by reject rather than OK, and only
    // one flag changes to 0.
    EXPECT_EQ(ProgramSettings().WarningDlgEnable, QStringLiteral("1111011111"));

    // Silenced: nothing is shown; a dialog that did appear would be closed here and counted.
    bool shown = false;
    QTimer::singleShot(0, [&shown] {
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            shown = true;
            dialog->close();
        }
    });
    EXPECT_EQ(ShowWarning(wpGraphicsPasting, QStringLiteral("Direct Graphics Pasting Into Q's and A's"), QStringLiteral("t")),
        WarningResultOK);
    // ShowWarning returned without running a loop, so the queued check is still pending.
    // Processing events runs it now, and it finds no modal dialog.
    QCoreApplication::processEvents();
    EXPECT_FALSE(shown);
}

TEST_F(WarningDialogTest, TheOneDialogStartsEveryWarningUnticked)
{
    whenShown([](TFWarningDlg& dialog) {
        dialog.CBDisable->setChecked(true);
        dialog.BitBtn1->click();
    });
    ShowWarning(wpTableViewLoad, QStringLiteral("Table View Load Times"), QStringLiteral("t"));
    bool tickedAtShow = true;
    whenShown([&tickedAtShow](TFWarningDlg& dialog) {
        tickedAtShow = dialog.CBDisable->isChecked();
        dialog.BitBtn1->click();
    });
    // The first warning was ticked, the second was not; the expected string shows that only one
    // flag was cleared.
    ShowWarning(wpLeitnerTransfer, QStringLiteral("2 Pairs Have Been Transferred To Box 1"), QStringLiteral("t"));
    EXPECT_FALSE(tickedAtShow);
    EXPECT_EQ(ProgramSettings().WarningDlgEnable, QStringLiteral("1111110111"));
}
