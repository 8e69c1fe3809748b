/*
 * Checks the print card, print table and print filter dialogs against a deck of five pairs whose
 * source file is FRENCH.QZS. Each dialog is shown with FormShow, read back through its controls,
 * changed, and closed. The tests then check what closing wrote to the deck setup from ::SetUp()
 * and to the shared PrintState(). The fixture resets the print state before and after each test,
 * so one test's flags and filter never reach the next.
 */
#include "settings/CategoryListTesting.h"
#include "settings/SettingsFixture.h"

#include "printing/PrintState.h"
#include "printing/TFFilterP.h"
#include "printing/TFQVPrintCards.h"
#include "printing/TFQVPrintTables.h"
#include "settings/CategoryLists.h"
#include "settings/SettingsDialogs.h"
#include "shell/ModalResult.h"
#include "support/Screenshots.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>

namespace {

using platform::MsgAnswer;
using testsupport::Select;

class PrintDialogs : public SettingsFixture {
protected:
    PrintDialogs()
    {
        ResetPrintState();
        // These categories feed the filter list, which later shows the duplicate Verbs once,
        // sorted without regard to case.
        openDeck({{"Verbs"}, {"0"}, {"nouns"}, {"Verbs"}, {"Adjectives"}});
        // The file name of this path, in upper case, is what both print dialogs put in their
        // window titles.
        Deck().SourceFile = env.path(QStringLiteral("Decks/French.qzs"));
    }
    ~PrintDialogs() override { ResetPrintState(); }
};

TEST_F(PrintDialogs, TheCardDialogShowsAndWritesItsPositions)
{
    TDeckSetUp& s = ::SetUp();
    // A string of the wrong length gives way to the default.
    s.PrintResult = QStringLiteral("12345");
    // Values the dialog should show unchanged. CenterV of 1 is read as a checked box, and
    // OriginalFontSize of 0 keeps the forced size edit disabled.
    s.XScale = 80;
    s.CenterV = 1;
    s.OriginalFontSize = 0;
    TFQVPrintCards dialog;
    dialog.FormShow();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Print Cards from File FRENCH.QZS"));
    EXPECT_EQ(dialog.RGStyle->ItemIndex(), 0);
    EXPECT_EQ(dialog.RGCardOptions->ItemIndex(), 0);
    EXPECT_TRUE(dialog.RBFullSheet->isChecked());
    EXPECT_TRUE(dialog.CBSize->isEnabled());
    EXPECT_EQ(dialog.CBSize->currentText(), QStringLiteral("1 x 2 Card Stock - Avery 5389 or Equivalent"));
    EXPECT_EQ(dialog.SECardMargin->value(), 20);
    EXPECT_EQ(dialog.SEXScale->value(), 80);
    EXPECT_TRUE(dialog.CBCenterV->isChecked());
    EXPECT_FALSE(dialog.EQPFont->isEnabled()) << "sizes are the original ones";
    EXPECT_TRUE(testsupport::saveScreenshot(dialog, QStringLiteral("FQVPrintCards"), QStringLiteral("shown")));
    // The trailing 2 takes the same screenshot at twice the scale, named shown-200.
    EXPECT_TRUE(testsupport::saveScreenshot(dialog, QStringLiteral("FQVPrintCards"), QStringLiteral("shown-200"), 2));

    // Choosing a single card takes away the stock size choice, and the second showing below checks
    // that this is remembered.
    dialog.RBSingle->click();
    EXPECT_FALSE(dialog.CBSize->isEnabled());
    dialog.RGStyle->Item(1)->setChecked(true);
    dialog.RGCardOptions->Item(1)->setChecked(true);
    dialog.SEXOffset->setValue(-3);
    dialog.SEYOffset->setValue(12);
    dialog.CBCutLines->setChecked(true);
    dialog.RGFontSize->Item(1)->setChecked(true);
    dialog.EQPFont->setText(QStringLiteral("14"));
    // The changes made above are written only when OK is clicked.
    dialog.OKBtn->click();

    EXPECT_EQ(dialog.result(), mrOk);
    EXPECT_FALSE(PrintState().PrintDialogAgain);
    // Every choice above is packed into this one string, including the single card choice, the two
    // offsets and the cut lines.
    EXPECT_EQ(s.PrintResult, QStringLiteral("1010000553122010"));
    // Picking the second font size option turns OriginalFontSize from 0 to 1, and the 14 typed in
    // the edit becomes QPTFontSize.
    EXPECT_EQ(s.OriginalFontSize, 1);
    EXPECT_EQ(s.QPTFontSize, 14);
    EXPECT_EQ(s.XScale, 80);

    // Shown again, the offset reads back as it was chosen.
    TFQVPrintCards again;
    again.FormShow();
    EXPECT_EQ(again.SEXOffset->value(), -3);
    EXPECT_EQ(again.SEYOffset->value(), 12);
    EXPECT_TRUE(again.RBSingle->isChecked());
    EXPECT_FALSE(again.CBSize->isEnabled());
    EXPECT_TRUE(again.EQPFont->isEnabled());
}

TEST_F(PrintDialogs, PreviewAsksForTheDialogAgainAndCancelDoesNot)
{
    struct Case {
        // A pointer to a button member, so that one loop can click Preview, OK and Cancel on a
        // fresh dialog each time.
        QPushButton* TPrintOptionsDialog::*button;
        int result;
        bool dialogAgain;
    };
    for (const Case& c : {Case{&TPrintOptionsDialog::BBPreview, TPrintOptionsDialog::PreviewResult, true},
             Case{&TPrintOptionsDialog::OKBtn, mrOk, false}, Case{&TPrintOptionsDialog::BBCancel, mrCancel, false}}) {
        // The flag is set to the opposite of what is expected, so each pass shows that the click
        // wrote it.
        PrintState().PrintDialogAgain = !c.dialogAgain;
        TFQVPrintTables dialog;
        dialog.FormShow();
        (dialog.*c.button)->click();
        EXPECT_EQ(dialog.result(), c.result);
        EXPECT_EQ(PrintState().PrintDialogAgain, c.dialogAgain) << c.result;
    }
}

TEST_F(PrintDialogs, ARefusedPreviewWarningKeepsTheDialogButNeverHoldsBackOK)
{
    // A deck large enough to be warned about, with the warning on.
    Deck().PairCount = 201;
    ProgramSettings().WarningDlgEnable = QStringLiteral("1111111111");
    TFQVPrintCards dialog;
    dialog.FormShow();
    // With more than 200 pairs and every warning enabled, Preview brings up the warning dialog,
    // which answers Cancel here.
    prompt.expectDialog(WarningDialogName, {WarningResultCancel, {}});
    dialog.BBPreview->click();
    // A result of 0 means the dialog did not close when Preview was refused.
    EXPECT_EQ(dialog.result(), 0) << "still open for other options";
    dialog.OKBtn->click();
    EXPECT_EQ(dialog.result(), mrOk);
    // OK closes the dialog with no warning, even after the refused preview.
    EXPECT_FALSE(PrintState().PrintDialogAgain);
}

TEST_F(PrintDialogs, EachDialogKeepsTheOthersChoices)
{
    TDeckSetUp& s = ::SetUp();
    // Cards with graphics, two passes, 2 x 5 stock; table margin 7, randomized.
    s.PrintResult = QStringLiteral("1011050700002001");
    // The orientation is stored apart from PrintResult, so the test checks both after OK.
    s.PrintOrient = 0;
    TFQVPrintTables tables;
    tables.FormShow();
    EXPECT_EQ(tables.windowTitle(), QStringLiteral("Print Tables from File FRENCH.QZS"));
    EXPECT_EQ(tables.RGStyle->ItemIndex(), 0);
    EXPECT_EQ(tables.SEBottomMargin->value(), 7);
    EXPECT_TRUE(tables.CBTableRandom->isChecked());
    EXPECT_TRUE(testsupport::saveScreenshot(tables, QStringLiteral("FQVPrintTables"), QStringLiteral("shown")));
    EXPECT_TRUE(testsupport::saveScreenshot(tables, QStringLiteral("FQVPrintTables"), QStringLiteral("shown-200"), 2));
    tables.RGStyle->Item(2)->setChecked(true);
    tables.SEBottomMargin->setValue(12);
    tables.CBTableRandom->setChecked(false);
    tables.RGOrient->Item(1)->setChecked(true);
    // A forced size that is not a number leaves the size as it was.
    tables.RGFontSize->Item(1)->setChecked(true);
    tables.EQPFont->setText(QStringLiteral("big"));
    tables.OKBtn->click();
    // Only the fields this dialog changed differ from the string it was given: the margin 07
    // becomes 12 and the last digit drops from 1 to 0 for randomizing.
    EXPECT_EQ(s.PrintResult, QStringLiteral("5011051200002000"));
    EXPECT_EQ(s.PrintOrient, 1);
    EXPECT_EQ(s.QPTFontSize, 10);

    TFQVPrintCards cards;
    cards.FormShow();
    // The style picked as item 2 in the tables dialog reads back as item 1 here, because both
    // dialogs read the same PrintResult string.
    EXPECT_EQ(cards.RGStyle->ItemIndex(), 1);
    cards.RGStyle->Item(0)->setChecked(true);
    cards.OKBtn->click();
    // The cards dialog writes its own style into the first character and leaves the tables
    // dialog's fields as they were.
    EXPECT_EQ(s.PrintResult, QStringLiteral("4011051200002000"));
}

TEST_F(PrintDialogs, CardFontSizesAboveFiftyAreBroughtDownOnClosing)
{
    TDeckSetUp& s = ::SetUp();
    s.QPCFontSize = 72;
    s.APCFontSize = 12;
    TFQVPrintCards dialog;
    dialog.FormShow();
    // Closing with a question font size above 50 shows a message ending in this text, which the
    // prompt answers with OK.
    prompt.expectMessage(ApplicationTitle, MsgAnswer::OK, QStringLiteral("is now 50."));
    dialog.OKBtn->click();
    EXPECT_EQ(dialog.result(), mrOk);
    EXPECT_EQ(s.QPCFontSize, 50);
    // A size that is already 50 or less is not changed.
    EXPECT_EQ(s.APCFontSize, 12);
}

TEST_F(PrintDialogs, TheFilterListsCategoriesAndSwitchesTypes)
{
    TFFilterP filter;
    filter.FormShow();
    EXPECT_EQ(filter.windowTitle(), QStringLiteral("Test Print Filter Settings"));
    EXPECT_EQ(ListTexts(filter.LBInclude), QStringList({"\"No Category\" Pairs", "Adjectives", "nouns", "Verbs"}));
    // The grid lists 21 pair types, from unlearned pairs down to Leitner box 9, and each one
    // starts as Included.
    EXPECT_EQ(filter.SGTypeScreen->rowCount(), 21);
    EXPECT_EQ(filter.SGTypeScreen->horizontalHeaderItem(0)->text(), QStringLiteral("Status"));
    EXPECT_EQ(filter.SGTypeScreen->item(0, 1)->text(), QStringLiteral("Unlearned Pairs"));
    EXPECT_EQ(filter.SGTypeScreen->item(20, 1)->text(), QStringLiteral("Leitner Box 9 Pairs"));
    EXPECT_EQ(filter.SGTypeScreen->item(20, 0)->text(), QStringLiteral("Included"));

    Select(filter.LBInclude, {"\"No Category\" Pairs", "Verbs"});
    filter.BBExcludeCats->click();
    EXPECT_EQ(ListTexts(filter.LBExclude), QStringList({"\"No Category\" Pairs", "Verbs"}));
    // A click anywhere in a row toggles its status.
    emit filter.SGTypeScreen->cellClicked(3, 1);
    // An empty status cell marks the type as excluded.
    EXPECT_TRUE(filter.SGTypeScreen->item(3, 0)->text().isEmpty());
    EXPECT_TRUE(testsupport::saveScreenshot(filter, QStringLiteral("FFilterP"), QStringLiteral("shown")));
    EXPECT_TRUE(testsupport::saveScreenshot(filter, QStringLiteral("FFilterP"), QStringLiteral("shown-200"), 2));
    filter.BBClose->click();

    const TPrintFilter& chosen = PrintState().Filter;
    // Grid row 3 is switch 4, so switches count from 1 while rows count from 0. Switch 22 stands
    // for the pairs with no category.
    EXPECT_FALSE(chosen.Switch(4)) << "priority pairs";
    EXPECT_TRUE(chosen.Switch(5));
    EXPECT_FALSE(chosen.Switch(22)) << "pairs without a category";
    EXPECT_EQ(chosen.ExcludedCategories, QStringList({"\"No Category\" Pairs", "Verbs"}));

    // Opened again in the same command, the lists are as they were left.
    filter.FormShow();
    EXPECT_EQ(ListTexts(filter.LBExclude), QStringList({"\"No Category\" Pairs", "Verbs"}));
    // Called directly rather than through a button click, this excludes every type, so switches 1
    // and 21 both read false below.
    filter.BBExcludeTypesClick();
    filter.BBIncludeCats->click();
    // Rejecting the dialog still stores the filter.
    filter.reject();
    EXPECT_FALSE(PrintState().Filter.Switch(1)) << "any close takes the choices";
    EXPECT_FALSE(PrintState().Filter.Switch(21));
}

} // namespace
