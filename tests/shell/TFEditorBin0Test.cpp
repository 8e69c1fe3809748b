/*
 * Runs the dialog for newly created pairs through the prompt interface. A queued callback acts as
 * the learner once the modal dialog is up: it tries to leave without a choice, then picks the
 * fourth item and confirms. The test checks that the dialog stayed open, that it took the main
 * window's font, and that the chosen index became both the dialog result and the stored global
 * choice.
 */
#include "editor/TFEditorBin0.h"
#include "deck/Globals.h"
#include "deck/PairEdits.h"
#include "platform/gui/QtPrompt.h"

#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <gtest/gtest.h>

TEST(TFEditorBin0, StaysUntilAnItemIsChosenAndAnswersWithIt)
{
    // Globals are reset before and after the test so that NewPairBoxChoice neither starts from nor
    // leaks into another test's value.
    ResetGlobals();
    QWidget mainWindow;
    mainWindow.setFont(QFont(QStringLiteral("DejaVu Sans"), 13));
    platform::QtPrompt prompt;
    RegisterEditorBin0Dialog(prompt, mainWindow);
    bool stayed = false;
    QString font;
    // The zero-delay timer fires inside the modal loop that prompt.dialog starts, so the callback
    // finds the dialog as the active modal widget.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<TFEditorBin0*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        font = dialog->font().family();
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Handling of Newly-created Pairs"));
        EXPECT_EQ(dialog->Items[2]->text(), QStringLiteral("Store the remaining pairs for this session in the pool (Box 0)"));
        // Neither OK, nor Escape, nor the close box ends it while nothing is chosen.
        dialog->BitBtn1->click();
        dialog->reject();
        dialog->close();
        // Read after all three attempts to leave, so it is true only if none of them closed the
        // dialog.
        stayed = dialog->isVisible();
        QDir().mkpath(QStringLiteral(QV_SCREENSHOTS));
        dialog->Items[3]->setChecked(true);
        dialog->grab().save(QStringLiteral(QV_SCREENSHOTS "/TFEditorBin0-chosen.png"));
        dialog->BitBtn1->click();
    });
    const platform::DialogResult result = prompt.dialog({EditorBin0DialogName, {}});
    EXPECT_TRUE(stayed);
    EXPECT_EQ(font, QStringLiteral("DejaVu Sans"));
    // Items[3] is checked, so both the result code and the stored choice are 3.
    EXPECT_EQ(result.code, 3);
    EXPECT_EQ(Globals().NewPairBoxChoice, 3);
    ResetGlobals();
}
