/*
 * Tests the sign-in dialog, the password dialog and the two-minute warning. Some tests build a
 * dialog directly; others go through a Qt prompt, where a queued callback plays the learner inside
 * the modal loop and the test reads back the result code and returned values. The sign-in dialog
 * stays open on OK, with a message, until both names and an eight-character ID with no forbidden
 * characters are entered. The password dialog takes its caption and label from the request and
 * returns no password on Cancel. The warning shows without being modal, in its parent's font.
 */
#include "deck/CompiledArchive.h"
#include "deck/ProductInfo.h"
#include "platform/gui/QtPrompt.h"
#include "shell/ModalResult.h"
#include "shell/TFGetPass.h"
#include "shell/TFTestID.h"
#include "study/TFWarn2Min.h"
#include "support/Screenshots.h"
#include "support/ScriptedPrompt.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

// The sign-in, the password box and the two-minute warning of a test.

namespace {

using platform::MsgAnswer;

// Runs the learner's part once the modal dialog is up.
template <typename Dialog> void WhenShown(std::function<void(Dialog&)> act)
{
    // Must be queued before the prompt call it answers; the zero-delay timer fires once that
    // call's modal loop is running. A dialog of another type makes the cast null and fails the
    // ASSERT.
    QTimer::singleShot(0, [act = std::move(act)] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        act(*dialog);
    });
}

// The real dialogs behind the prompt interface.
class RealDialogs : public ::testing::Test {
protected:
    // m_prompt is declared before m_previous, so it is already built when its address is installed
    // here. The old prompt is kept for the destructor.
    RealDialogs()
        : m_previous(platform::setPrompt(&m_prompt))
    {
        RegisterTestIDDialog(m_prompt, &mainWindow);
        RegisterGetPassDialog(m_prompt, &mainWindow);
        // The font is set after the dialogs are registered, and the sign-in test still expects the
        // dialog to carry this family.
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPointSize(11);
        mainWindow.setFont(font);
    }
    ~RealDialogs() override { platform::setPrompt(m_previous); }

    QWidget mainWindow;

private:
    platform::QtPrompt m_prompt;
    platform::Prompt* m_previous;
};

} // namespace

// The dialog is built directly, and messages go to a scripted prompt that must be told each
// expected message before the click that raises it.
TEST(TFTestID, OKKeepsTheDialogOpenWithTheMessageUntilNamesAndIDWillDo)
{
    ScriptedPrompt prompt;
    TFTestID dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Please Enter Your Name And Student ID"));
    EXPECT_EQ(dialog.BitBtn1->text(), QStringLiteral("OK"));
    EXPECT_EQ(dialog.BitBtn2->text(), QStringLiteral("&Help"));
    const struct {
        const char* first;
        const char* last;
        const char* id;
        const char* message; // nothing: the dialog closes
    } steps[] = {
        {"Jane", "Doe", "JD12345", "Please enter both your first and last name AND an eight-character Student ID."},
        {"Jane", "Doe", "JD1234567", "Please enter both your first and last name AND an eight-character Student ID."},
        {"", "Doe", "JD123456", "Please enter both your first and last name"},
        {"Jane", "Doe", "JD/23456", "Please enter a Student ID without \\ / : * ? \" < > | or control characters"},
        {"Jane", "Doe", "JD-10314", nullptr},
    };
    // Each step rewrites all three fields, so no value carries over. A result of 0 means OK left
    // the dialog open after its message.
    for (const auto& step : steps) {
        dialog.EFirstName->setText(QString::fromLatin1(step.first));
        dialog.ELastName->setText(QString::fromLatin1(step.last));
        dialog.EStudentID->setText(QString::fromLatin1(step.id));
        if (step.message)
            prompt.expectMessage(ApplicationTitle, MsgAnswer::OK, QString::fromLatin1(step.message));
        dialog.BitBtn1->click();
        EXPECT_EQ(dialog.result(), step.message ? 0 : int(QDialog::Accepted)) << step.id;
    }

    prompt.expectMessage(ApplicationTitle, MsgAnswer::OK,
        QStringLiteral("Enter your first name in the top box, your last name in the second box and your eight-character "
                       "Student ID in the bottom box."));
    dialog.BitBtn2->click();
    // The help text shown goes on past the expected opening, and that further part must mention
    // asking the teacher.
    EXPECT_TRUE(prompt.seen().back().text.contains(QStringLiteral("ask your teacher")));
}

TEST_F(RealDialogs, TheSignInAnswersWhatWasTyped)
{
    WhenShown<TFTestID>([this](TFTestID& dialog) {
        EXPECT_EQ(dialog.font().family(), mainWindow.font().family());
        // The test passes if the first-name box has focus, or if no widget has focus at all.
        EXPECT_TRUE(dialog.EFirstName->hasFocus() || !QApplication::focusWidget());
        dialog.EFirstName->setText(QStringLiteral("Jane"));
        dialog.ELastName->setText(QStringLiteral("Doe"));
        dialog.EStudentID->setText(QStringLiteral("JD123456"));
        EXPECT_TRUE(testsupport::saveScreenshot(dialog, QStringLiteral("TFTestID"), QStringLiteral("filled")));
        // The second screenshot is taken at a scale of 2.
        EXPECT_TRUE(testsupport::saveScreenshot(dialog, QStringLiteral("TFTestID"), QStringLiteral("filled-200"), 2));
        dialog.BitBtn1->click();
    });
    const platform::DialogResult signedIn = platform::prompt().dialog({TestIDDialog, {}});
    // The typed fields come back as named values in the result, not read from the dialog.
    EXPECT_EQ(signedIn.code, DialogAccepted);
    EXPECT_EQ(signedIn.values.value(TestIDFirstNameValue).toString(), QStringLiteral("Jane"));
    EXPECT_EQ(signedIn.values.value(TestIDLastNameValue).toString(), QStringLiteral("Doe"));
    EXPECT_EQ(signedIn.values.value(TestIDStudentIDValue).toString(), QStringLiteral("JD123456"));

    // Escape or the close box: no sign-in.
    WhenShown<TFTestID>([](TFTestID& dialog) { dialog.reject(); });
    // Rejecting returns mrCancel, so the caller gets no sign-in.
    EXPECT_EQ(platform::prompt().dialog({TestIDDialog, {}}).code, mrCancel);
}

TEST_F(RealDialogs, ThePasswordBoxStartsEmptyMasksAndTakesItsCaptionAndLabel)
{
    // The caption and label travel as arguments of the request and become the dialog's title and
    // label text.
    const platform::DialogRequest request{GetPassDialog,
        {{GetPassCaptionArg, QStringLiteral("File Password")},
            {GetPassLabelArg, QStringLiteral("Please Enter the Password for this File")}}};
    WhenShown<TFGetPass>([](TFGetPass& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("File Password"));
        EXPECT_EQ(dialog.Label1->text(), QStringLiteral("Please Enter the Password for this File"));
        EXPECT_EQ(dialog.Password->echoMode(), QLineEdit::Password);
        EXPECT_TRUE(dialog.Password->text().isEmpty());
        EXPECT_TRUE(dialog.BBOK->isDefault());
        dialog.Password->setText(QStringLiteral("#tkW38R%"));
        EXPECT_TRUE(testsupport::saveScreenshot(dialog, QStringLiteral("TFGetPass"), QStringLiteral("typed")));
        EXPECT_TRUE(testsupport::saveScreenshot(dialog, QStringLiteral("TFGetPass"), QStringLiteral("typed-200"), 2));
        dialog.BBOK->click();
    });
    const platform::DialogResult typed = platform::prompt().dialog(request);
    EXPECT_EQ(typed.code, DialogAccepted);
    EXPECT_EQ(typed.values.value(GetPassPasswordValue).toString(), QStringLiteral("#tkW38R%"));

    WhenShown<TFGetPass>([](TFGetPass& dialog) {
        dialog.Password->setText(QStringLiteral("half typed"));
        dialog.BBCancel->click();
    });
    const platform::DialogResult cancelled = platform::prompt().dialog(request);
    EXPECT_EQ(cancelled.code, mrCancel);
    // Cancel drops the text already typed: the returned password is empty.
    EXPECT_TRUE(cancelled.values.value(GetPassPasswordValue).toString().isEmpty());

    // The dialog's own caption and label when none are asked for.
    TFGetPass plain;
    EXPECT_EQ(plain.windowTitle(), QStringLiteral("Password Dialog"));
    EXPECT_EQ(plain.Label1->text(), QStringLiteral("Enter Password:"));
}

TEST(TFWarn2Min, ShowsWithTheMainWindowsFontUntilOK)
{
    QWidget mainWindow;
    QFont font(QStringLiteral("DejaVu Serif"));
    font.setPointSize(14);
    mainWindow.setFont(font);
    // The parent's 14-point font is expected to show up in the warning once it is shown.
    TFWarn2Min warning(&mainWindow);
    EXPECT_EQ(warning.windowTitle(), QStringLiteral("Two Minute Warning!"));
    EXPECT_EQ(warning.Label1->text(), QStringLiteral("Two Minutes Left !!!"));
    warning.ShowWarning();
    EXPECT_TRUE(warning.isVisible());
    // It is shown without being modal, so the test can go on and click OK without a timer.
    EXPECT_FALSE(warning.isModal());
    EXPECT_EQ(warning.font().pointSize(), 14);
    EXPECT_TRUE(testsupport::saveScreenshot(warning, QStringLiteral("TFWarn2Min"), QStringLiteral("shown")));
    EXPECT_TRUE(testsupport::saveScreenshot(warning, QStringLiteral("TFWarn2Min"), QStringLiteral("shown-200"), 2));
    warning.BBOK->click();
    // Clicking OK hides the warning.
    EXPECT_FALSE(warning.isVisible());
}
