/*
 * Tests the options dialog as the running main window opens it, on a deck of ten question-answer
 * pairs built by Pairs. showDialog sets the main window's OptionsPage before building
 * TFOptionsDlg, so the dialog starts on that page, and FormShow fills the controls from the setup
 * and the program settings. Tests change controls and call AnyOptionOKClick or CancelBtnClick,
 * then read back the setup, the session's change flags and the main window. Colour, font and file
 * dialogs are answered by scripted prompt results, except in one test that brings up the real font
 * dialog. The second namespace checks mnemonic letters and Tab order page by page.
 */
#include "MainFixture.h"

#include "deck/DeckDocuments.h"
#include "deck/ProgramSettings.h"
#include "platform/gui/QtPrompt.h"
#include "richview/RichEdit.h"
#include "settings/OptionsEntries.h"
#include "settings/SettingsDialogs.h"
#include "settings/TFOptionsDlg.h"
#include "shell/ModalResult.h"
#include "shell/ProgramLook.h"
#include "study/StudyColours.h"
#include "study/StudyImages.h"
#include "study/TFAnswer.h"
#include "study/TFQuestion.h"
#include "support/Hints.h"
#include "support/Screenshots.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDialog>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

namespace {

using platform::MsgAnswer;

// Builds the lines of a plain deck, one question and one answer per pair. Pairs(2) gives
// "Q1=Question 1", "A1=Answer 1", "Q2=Question 2" and "A2=Answer 2", each ended by CRLF. A
// category puts "<NAM>" + category + "%" before each question's text.
QByteArray Pairs(int count, const char* category = nullptr)
{
    QByteArray lines;
    for (int n = 1; n <= count; ++n) {
        const QByteArray number = QByteArray::number(n);
        const QByteArray name = category ? QByteArray("<NAM>") + category + "%" : QByteArray();
        lines += "Q" + number + "=" + name + "Question " + number + "\r\nA" + number + "=Answer " + number + "\r\n";
    }
    return lines;
}

class OptionsDialog : public MainFixture {
protected:
    // Each test starts with a ten-pair deck open in the main window.
    OptionsDialog() { open(QStringLiteral("Options.qzs"), Pairs(10)); }
    // A dialog shown as the Options menu shows it, on the page named.
    std::unique_ptr<TFOptionsDlg> showDialog(const QString& page = QStringLiteral("&Q&&A Modes"))
    {
        // Set before construction, because the dialog takes its starting page from OptionsPage.
        main->OptionsPage = page;
        auto dialog = std::make_unique<TFOptionsDlg>(main.get());
        dialog->FormShow();
        return dialog;
    }
};

TEST_F(OptionsDialog, SixPagesAndTheOneAskedForIsOpen)
{
    auto dialog = showDialog(QStringLiteral("&Directories"));
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Quorvane Options"));
    QStringList tabs;
    for (int k = 0; k < dialog->TabbedNotebook1->count(); ++k)
        tabs.append(dialog->TabbedNotebook1->tabText(k));
    // OptionsPageCaptions must match the tabs exactly and in this order. Since "&Directories" is
    // second, asking for it opens index 1.
    EXPECT_EQ(tabs, OptionsPageCaptions());
    EXPECT_EQ(
        tabs, QStringList({"&Colors/Fonts/Kbds", "&Directories", "&Misc/Audio", "P&air Order/Size", "&Q&&A Modes", "&View"}));
    EXPECT_EQ(dialog->TabbedNotebook1->currentIndex(), 1);
    EXPECT_FALSE(dialog->BBIntColor->isVisibleTo(dialog.get()));
    EXPECT_TRUE(dialog->OKBtn->isDefault());
    EXPECT_EQ(dialog->HelpBtn->text(), QStringLiteral("&Help"));
    // One help context per page, matched to the tabs by position.
    const int contexts[] = {29, 41, 72, 3, 40, 39};
    for (int k = 0; k < tabs.size(); ++k)
        EXPECT_EQ(OptionsPageHelpContext(tabs[k]), contexts[k]);
    // Controls that are never offered.
    for (QWidget* control : std::initializer_list<QWidget*>{dialog->GBStudyTime, dialog->CBDisplayStudyTime, dialog->CBAutoSpell,
             dialog->CBQKeyboard, dialog->CBAKeyboard, dialog->CBPseudoMC, dialog->CBPopup})
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
    // All eight browse buttons carry the same tool tip text.
    for (QPushButton* browse : {dialog->BFLSDir, dialog->BGraphicsDir, dialog->BAVDir, dialog->BCJDir, dialog->BTextEditor,
             dialog->BGraphicsEditor, dialog->BAllQGraphic, dialog->BAllAGraphic})
        EXPECT_EQ(browse->toolTip(), QStringLiteral("Browse your computer for audio/video files"));
}

TEST_F(OptionsDialog, EveryMenuItemOpensItsPage)
{
    for (QAction* item :
        {main->ColorsFonts1, main->Directories1, main->MiscAudio1, main->PairOrderSize1, main->QAModes1, main->View1}) {
        ASSERT_TRUE(item->isEnabled()) << item->text().toStdString();
        // Each item's dialog is answered with mrOk before the trigger. The item's own text must
        // then be the page it asked for, and that text must be one of the page captions.
        prompt.expectDialog(QStringLiteral("TFOptionsDlg"), {mrOk, {}});
        item->trigger();
        EXPECT_EQ(main->OptionsPage, item->text());
        EXPECT_TRUE(OptionsPageCaptions().contains(main->OptionsPage));
    }
}

TEST_F(OptionsDialog, TheSettingsAreShownAndTakenBack)
{
    TDeckSetUp& s = ::SetUp();
    s.CheckCase = 1;
    s.NoScale = 1;
    s.CRate = 4;
    s.HighRange = 7;
    s.AnswerFontForStrings = 1;
    s.RandAnsFirst = 1;
    auto dialog = showDialog();
    EXPECT_TRUE(dialog->CBCheckCase->isChecked());
    EXPECT_TRUE(dialog->CBNoScale->isChecked());
    EXPECT_FALSE(dialog->CBCheckOrder->isChecked());
    EXPECT_EQ(dialog->EditCRate->text(), QStringLiteral("4"));
    EXPECT_EQ(dialog->EditHighRange->text(), QStringLiteral("7"));
    EXPECT_EQ(dialog->RGCSFont->ItemIndex(), 1);
    EXPECT_TRUE(dialog->CBAnsFirst->isChecked());
    EXPECT_TRUE(dialog->RBAtRandom->isChecked());
    EXPECT_TRUE(dialog->RBAtRandom->isEnabled());

    dialog->CBCheckOrder->setChecked(true);
    dialog->CBCheckCase->setChecked(false);
    dialog->EditCRate->setText(QStringLiteral("3"));
    dialog->RBAlways->setChecked(true);
    dialog->RGCSFont->SetItemIndex(0);
    dialog->CBEnableTips->setChecked(false);
    // OK stores each changed control. Always with Answer First ticked gives AnsFirst 1 and
    // RandAnsFirst 0, and font index 0 clears AnswerFontForStrings.
    dialog->AnyOptionOKClick();
    EXPECT_EQ(dialog->result(), mrOk);
    EXPECT_EQ(s.CheckOrder, 1);
    EXPECT_EQ(s.CheckCase, 0);
    EXPECT_EQ(s.CRate, 3);
    EXPECT_EQ(s.AnsFirst, 1);
    EXPECT_EQ(s.RandAnsFirst, 0);
    EXPECT_EQ(s.AnswerFontForStrings, 0);
    EXPECT_EQ(s.EnableTips, 0);
    // The main window's tool tips go with the deck's.
    EXPECT_FALSE(testsupport::HintShows(*main->SBFileOpen));
}

TEST_F(OptionsDialog, OkWithoutChangesAsksForNoNewPass)
{
    auto dialog = showDialog(QStringLiteral("&View"));
    dialog->TabbedNotebook1->setCurrentIndex(2);
    // OK records the tab open at that moment, tab 2, as the next OptionsPage. With nothing
    // changed, none of the new-pass flags is set.
    dialog->AnyOptionOKClick();
    EXPECT_EQ(dialog->result(), mrOk);
    const TDeckSession& deck = Deck();
    EXPECT_FALSE(deck.QAModeChanged || deck.OnePassSwitchedOn || deck.OrderSetToNumerical || deck.OrderSetToRandom
        || deck.DirectionChanged || deck.RangeModeChanged);
    EXPECT_EQ(main->OptionsPage, QStringLiteral("&Misc/Audio"));
}

TEST_F(OptionsDialog, ChangesAskThePickerForANewPass)
{
    TDeckSetUp& s = ::SetUp();
    s.Numerical = 1;
    s.RangeMode = rmEntireFile;
    auto dialog = showDialog();
    dialog->RBUseRange->click();
    dialog->RBOnePass->setChecked(true);
    dialog->RBRandomOrder->click();
    dialog->RBNotNamed->click();
    dialog->EditHighRange->setText(QStringLiteral("5"));
    // Each of the mode, one-pass, random-order and range changes raises its own flag. RBNotNamed
    // gives rmPairRange, and random order clears Numerical without setting OrderSetToNumerical.
    dialog->AnyOptionOKClick();
    ASSERT_EQ(dialog->result(), mrOk);
    const TDeckSession& deck = Deck();
    EXPECT_TRUE(deck.QAModeChanged);
    EXPECT_TRUE(deck.OnePassSwitchedOn);
    EXPECT_TRUE(deck.OrderSetToRandom);
    EXPECT_FALSE(deck.OrderSetToNumerical);
    EXPECT_TRUE(deck.RangeModeChanged);
    EXPECT_EQ(s.QAMode, qmRange);
    EXPECT_EQ(s.RangeMode, rmPairRange);
    EXPECT_EQ(s.Numerical, 0);
}

TEST_F(OptionsDialog, BrowseModeRemembersWhereItWasEntered)
{
    TDeckSetUp& s = ::SetUp();
    s.QAMode = qmPriorityList;
    Deck().CurrentPairNo = 4;
    auto dialog = showDialog();
    dialog->RBBrowseMode->click();
    // Entering browse stores the mode left and the current pair number 4, and makes the session
    // unscored.
    dialog->AnyOptionOKClick();
    EXPECT_EQ(s.QAMode, qmBrowse);
    EXPECT_EQ(s.PriorityFromBrowse, qmPriorityList);
    EXPECT_EQ(s.EnterBrowseQNumber, 4);
    EXPECT_TRUE(s.Unscored);

    // Choosing browse again while in browse stores nothing.
    Deck().CurrentPairNo = 6;
    auto again = showDialog();
    again->RBBrowseMode->click();
    again->AnyOptionOKClick();
    EXPECT_EQ(s.PriorityFromBrowse, qmPriorityList);
    EXPECT_EQ(s.EnterBrowseQNumber, 4);
}

TEST_F(OptionsDialog, RaisingThePairSizeLimitAsksAndReopens)
{
    TDeckSetUp& s = ::SetUp();
    // TwoKLimit 1 is the 2000-character limit and 0 is the 4095 one, as the messages below show.
    s.TwoKLimit = 1;
    auto dialog = showDialog();
    dialog->RBLargePairs->setChecked(true);
    prompt.expectMessage(QStringLiteral("Confirm"), MsgAnswer::No, QStringLiteral("from 2000 to 4095 characters for EACH HALF"))
        .expectMessage(
            ApplicationTitle, MsgAnswer::OK, QStringLiteral("The Pair character limit will remain at 2000 characters."));
    // No keeps the limit, and the dialog still closes with mrOk.
    dialog->AnyOptionOKClick();
    EXPECT_EQ(dialog->result(), mrOk);
    EXPECT_EQ(s.TwoKLimit, 1);

    auto raise = showDialog();
    raise->RBLargePairs->setChecked(true);
    prompt.expectMessage(QStringLiteral("Confirm"), MsgAnswer::Yes)
        .expectMessage(ApplicationTitle, MsgAnswer::OK,
            QStringLiteral("The Q or A character limit has been increased to 4095 characters per Q or A.  The file will now be "
                           "closed and reopened with this setting."));
    // Yes sets TwoKLimit to 0 and ends the dialog with mrAbort, the result the next test shows to
    // reopen the deck.
    raise->AnyOptionOKClick();
    EXPECT_EQ(raise->result(), mrAbort);
    EXPECT_EQ(s.TwoKLimit, 0);

    // Lowering it asks nothing.
    auto lower = showDialog();
    lower->RBStandardPairs->setChecked(true);
    lower->AnyOptionOKClick();
    EXPECT_EQ(lower->result(), mrOk);
    EXPECT_EQ(s.TwoKLimit, 1);
}

TEST_F(OptionsDialog, AnAbortFromTheDialogReopensTheDeckOnTheSamePair)
{
    Deck().CurrentPairNo = 7;
    Deck().SessionCorrect = 5;
    // The dialog behind the menu item is answered with mrAbort. The deck must then be open again
    // on pair 7 with the question window shown.
    prompt.expectDialog(QStringLiteral("TFOptionsDlg"), {mrAbort, {}});
    main->PairOrderSize1->trigger();
    ASSERT_TRUE(Deck().DeckOpen);
    EXPECT_EQ(Deck().CurrentPairNo, 7);
    // Opened afresh: the session's counts start again.
    EXPECT_EQ(Deck().SessionCorrect, 0);
    EXPECT_TRUE(main->FQuestion->isVisible());
}

TEST_F(OptionsDialog, BatchFontChangesReopenTheDeckAtOk)
{
    Deck().CurrentPairNo = 3;
    Deck().SessionCorrect = 2;
    auto dialog = showDialog(QStringLiteral("&Colors/Fonts/Kbds"));
    // The batch font dialog reports BatchFontApplied true through its result. The options dialog
    // keeps that flag and reopens the deck only when OK is pressed.
    prompt.expectDialog(QStringLiteral("TFBatchFont"), {mrOk, {{QStringLiteral("BatchFontApplied"), true}}});
    dialog->BBBatchFontOps->click();
    EXPECT_TRUE(dialog->BatchFontApplied);
    dialog->AnyOptionOKClick();
    EXPECT_EQ(dialog->result(), mrOk);
    ASSERT_TRUE(Deck().DeckOpen);
    EXPECT_EQ(Deck().CurrentPairNo, 3);
    EXPECT_EQ(Deck().SessionCorrect, 0);
}

TEST_F(OptionsDialog, TheTimerHidesPopupModeUntilAModeIsChosen)
{
    TDeckSetUp& s = ::SetUp();
    s.UseTimer = 1;
    s.UsePopup = 1;
    auto dialog = showDialog();
    EXPECT_TRUE(dialog->CheckBoxUseTimer->isChecked());
    EXPECT_TRUE(dialog->EditNumSeconds->isEnabled());
    // With the timer on, popup mode shows as off with its interval disabled, and OK stores
    // UsePopup 0.
    EXPECT_FALSE(dialog->CBPopup->isChecked());
    EXPECT_FALSE(dialog->EPopupInterval->isEnabled());
    dialog->AnyOptionOKClick();
    EXPECT_EQ(s.UsePopup, 0);

    s.UseTimer = 0;
    s.UsePopup = 1;
    auto off = showDialog();
    EXPECT_TRUE(off->CBPopup->isChecked());
    // With the timer off, the stored popup setting shows as checked but stays disabled until a
    // mode is picked.
    EXPECT_FALSE(off->CBPopup->isEnabled());
    // Choosing a scored mode makes the group usable.
    off->RBNoPriority->click();
    EXPECT_TRUE(off->CBPopup->isEnabled());
    EXPECT_TRUE(off->EPopupInterval->isEnabled());
    // Browse disables the timer and unchecks popup. Going back to the list mode checks popup
    // again, so OK stores UsePopup 1.
    off->RBBrowseMode->click();
    EXPECT_FALSE(off->CheckBoxUseTimer->isEnabled());
    EXPECT_FALSE(off->CBPopup->isChecked());
    EXPECT_FALSE(off->CBPopup->isEnabled());
    off->RBUseList->click();
    EXPECT_TRUE(off->BBFrequency->isEnabled());
    EXPECT_TRUE(off->CBPopup->isChecked());
    off->AnyOptionOKClick();
    EXPECT_EQ(s.UsePopup, 1);
    EXPECT_EQ(s.QAMode, qmPriorityList);
}

TEST_F(OptionsDialog, PopupModeSynchronisesTheWindows)
{
    TDeckSetUp& s = ::SetUp();
    s.UsePopup = 1;
    auto dialog = showDialog(QStringLiteral("&View"));
    dialog->CBSyncWin->setChecked(false);
    dialog->CBKeepQOpen->setChecked(true);
    // With popup mode on, OK stores SyncWin 1 and KeepQOpen 0, whatever the two boxes showed.
    dialog->AnyOptionOKClick();
    EXPECT_EQ(s.SyncWin, 1);
    EXPECT_EQ(s.KeepQOpen, 0);
}

TEST_F(OptionsDialog, EnablingRules)
{
    auto dialog = showDialog();
    dialog->RBRandomOrder->click();
    EXPECT_FALSE(dialog->RBReverse->isEnabled());
    dialog->RBNumerical->click();
    EXPECT_TRUE(dialog->RBReverse->isEnabled());
    dialog->RBUseLeitnerRange->click();
    EXPECT_TRUE(dialog->EditLowLeitner->isEnabled());
    EXPECT_FALSE(dialog->EditLowRange->isEnabled());
    EXPECT_FALSE(dialog->BBSelectRanges->isEnabled());
    dialog->RBNotNamed->click();
    EXPECT_TRUE(dialog->EditHighRange->isEnabled());
    EXPECT_FALSE(dialog->EditHighLeitner->isEnabled());

    // CBPseudoMC is disabled in the shown dialog, and click does nothing on a disabled button, so
    // the boxes are enabled by hand first.
    dialog->CBPseudoMC->setEnabled(true);
    dialog->CBPseudoFIB->setEnabled(true);
    dialog->CBPseudoFIB->setChecked(true);
    dialog->CBPseudoMC->click();
    // Ticking CBPseudoMC clears CBPseudoFIB.
    EXPECT_FALSE(dialog->CBPseudoFIB->isChecked());
    dialog->CBSyncWin->setChecked(false);
    dialog->CBKeepQOpen->click();
    dialog->CBSyncWin->click();
    // Turning CBSyncWin on clears CBKeepQOpen.
    EXPECT_FALSE(dialog->CBKeepQOpen->isChecked());

    // Toggling CBAnsFirst flips whether RBAlways is enabled, whichever way it started.
    const bool wasOn = dialog->RBAlways->isEnabled();
    dialog->CBAnsFirst->click();
    EXPECT_NE(dialog->RBAlways->isEnabled(), wasOn);
    dialog->CheckBoxUseTimer->setEnabled(true);
    dialog->CheckBoxUseTimer->click();
    EXPECT_EQ(dialog->EditNumSeconds->isEnabled(), dialog->CheckBoxUseTimer->isChecked());
}

TEST_F(OptionsDialog, ByCategoryWithoutASelectionFallsBackToTheEntireFile)
{
    Deck().SelectedCategories.clear();
    auto dialog = showDialog(QStringLiteral("P&air Order/Size"));
    // Cancelling the category dialog with no categories selected puts the choice back to the
    // entire file and disables the range button.
    prompt.expectDialog(QStringLiteral("TFCatSel"), {mrCancel, {}});
    dialog->RBUseNamedRange->click();
    EXPECT_TRUE(dialog->RBUseEntireFile->isChecked());
    EXPECT_FALSE(dialog->BBSelectRanges->isEnabled());
    EXPECT_EQ(Globals().CategoryNames[0], QStringLiteral("\"No Category\" Pairs"));
}

TEST_F(OptionsDialog, ByCategoryBeforeAnyCategoryIsChosenAsksForThemAtOnce)
{
    // As a data file whose "SelectedRangeString" is empty leaves it.
    Deck().SelectedCategories = {QStringLiteral("\"No Category\" Pairs")};
    Deck().CategoriesChosen = false;
    auto dialog = showDialog(QStringLiteral("P&air Order/Size"));
    prompt.expectDialog(QStringLiteral("TFCatSel"), {mrCancel, {}});
    dialog->RBUseNamedRange->click();
    EXPECT_TRUE(dialog->RBUseEntireFile->isChecked());

    // A choice made, even of the pairs without a category alone, is kept.
    Deck().CategoriesChosen = true;
    // With CategoriesChosen true, no dialog is scripted for the click, and the named range stays
    // chosen.
    dialog->RBUseNamedRange->click();
    EXPECT_TRUE(dialog->RBUseNamedRange->isChecked());
    EXPECT_TRUE(dialog->BBSelectRanges->isEnabled());
}

TEST_F(OptionsDialog, ModeSettingsOpenTheDialogOfTheModeChosen)
{
    auto dialog = showDialog();
    const struct {
        QRadioButton* mode;
        const char* dialog;
    } cases[] = {{dialog->RBUseList, "TFList"}, {dialog->RBUseRange, "TFRange"}, {dialog->RBUseHistory, "TFHistory"},
        {dialog->RBUseLeitner, "TFLeitner"}};
    for (const auto& c : cases) {
        c.mode->click();
        // Each mode's settings dialog is reached through both BBFrequency and BBFrequencyPOS, and
        // each is answered with mrOk.
        prompt.expectDialog(QString::fromLatin1(c.dialog), {mrOk, {}});
        dialog->BBFrequency->click();
        prompt.expectDialog(QString::fromLatin1(c.dialog), {mrOk, {}});
        dialog->BBFrequencyPOS->click();
    }
    dialog->RBNoPriority->click();
    EXPECT_FALSE(dialog->BBFrequency->isEnabled());
    // With no priority mode the button is disabled, and the direct call to its handler is scripted
    // to open no dialog.
    dialog->BBFrequencyClick();
}

TEST_F(OptionsDialog, FoldersKeepATrailingSeparator)
{
    auto dialog = showDialog(QStringLiteral("&Directories"));
    dialog->EditGraphicsDir->setText(QStringLiteral("C:\\Pictures"));
    dialog->EditSoundDir->setText(QString());
    dialog->EditCJDir->setText(QStringLiteral("/home/me/cheers/"));
    dialog->AnyOptionOKClick();
    // A backslash is added after "C:\Pictures", while a path already ending in a separator is
    // stored as it is.
    EXPECT_EQ(::SetUp().GraphicsDIR, QStringLiteral("C:\\Pictures\\"));
    // The media folder keeps its word for none.
    EXPECT_EQ(::SetUp().SoundDIR, QStringLiteral("1"));
    EXPECT_EQ(::SetUp().CJDIR, QStringLiteral("/home/me/cheers/"));
    // FolderSetting leaves an empty folder empty rather than adding a separator.
    EXPECT_EQ(FolderSetting(QString()), QString());
    EXPECT_EQ(FolderSetting(QStringLiteral("D:\\Decks")), QStringLiteral("D:\\Decks\\"));
}

TEST_F(OptionsDialog, APictureBrowsedBesideTheDeckOrInTheGraphicsFolderIsNamedAlone)
{
    TDeckSetUp& s = ::SetUp();
    const QString pictures = env.path(QStringLiteral("Pictures"));
    const struct {
        const char* what;
        QString graphicsDIR; // as the options keep it
        int useGraphicsDIR;
        QString chosen;
        QString entered;
    } cases[] = {
        {"beside the deck", pictures + u'/', 0, env.path(QStringLiteral("Decks/map.png")), QStringLiteral("map.png")},
        {"in the graphics folder", pictures + u'/', 1, pictures + QStringLiteral("/map.png"), QStringLiteral("map.png")},
        {"in the graphics folder, not in use", pictures + u'/', 0, pictures + QStringLiteral("/map.png"),
            QStringLiteral("map.png")},
        {"in the graphics folder named in another case", pictures.toUpper() + u'/', 1, pictures + QStringLiteral("/map.png"),
            QStringLiteral("map.png")},
        {"in the graphics folder without its separator", pictures, 1, pictures + QStringLiteral("/map.png"),
            QStringLiteral("map.png")},
        {"below the graphics folder", pictures + u'/', 1, pictures + QStringLiteral("/old/map.png"),
            pictures + QStringLiteral("/old/map.png")},
        {"elsewhere", pictures + u'/', 1, env.path(QStringLiteral("Elsewhere/map.png")),
            env.path(QStringLiteral("Elsewhere/map.png"))},
        {"no graphics folder", QStringLiteral("1"), 0, pictures + QStringLiteral("/map.png"),
            pictures + QStringLiteral("/map.png")},
    };
    // Each case sets the graphics folder settings, opens a fresh dialog on the View page, and
    // browses for both the question and the answer picture.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        s.GraphicsDIR = c.graphicsDIR;
        s.UseGraphicsDIR = c.useGraphicsDIR;
        auto dialog = showDialog(QStringLiteral("&View"));
        for (QLineEdit* box : {dialog->EAllQGraphic, dialog->EAllAGraphic}) {
            prompt.expectFile(QStringLiteral("Open"), c.chosen);
            (box == dialog->EAllQGraphic ? dialog->BAllQGraphic : dialog->BAllAGraphic)->click();
            // The bare file name is entered for a picture directly beside the deck, or directly in
            // the graphics folder whether or not that folder is in use, in any letter case and
            // with or without its separator. A subfolder, another folder or the "1" setting gives
            // the full path.
            EXPECT_EQ(box->text(), c.entered);
        }
    }
}

TEST_F(OptionsDialog, AStudyFileHasNoFoldersToChoose)
{
    Deck().CompiledKind = ckStudy;
    auto dialog = showDialog(QStringLiteral("&Directories"));
    for (QWidget* control : std::initializer_list<QWidget*>{dialog->GroupBox3, dialog->GroupBox5, dialog->GroupBox6})
        EXPECT_FALSE(control->isEnabled());
    EXPECT_TRUE(dialog->GroupBox12->isEnabled());
    Deck().CompiledKind = ckSource;
}

TEST_F(OptionsDialog, WrongNumbersKeepTheDialogOpen)
{
    TDeckSetUp& s = ::SetUp();
    auto dialog = showDialog(QStringLiteral("&View"));
    dialog->CBCheckCase->setChecked(true);
    dialog->EditHighRange->setText(QStringLiteral("3x"));
    prompt.expectMessage(
        QStringLiteral("Data Error"), MsgAnswer::OK, QStringLiteral("Error in High Range value - must be a whole number"));
    // "3x" is refused before anything is taken. The dialog stays open and switches to page 3,
    // where the box is, and CheckCase stays 0.
    dialog->AnyOptionOKClick();
    EXPECT_EQ(dialog->result(), mrNone);
    EXPECT_EQ(dialog->TabbedNotebook1->currentIndex(), 3);
    EXPECT_EQ(s.CheckCase, 0);

    // A number out of range is refused by the settings check, after they were taken.
    dialog->EditHighRange->setText(QStringLiteral("3"));
    dialog->EditNumSeconds->setText(QStringLiteral("99"));
    prompt.expectMessage(QStringLiteral("Data Error"), MsgAnswer::OK,
        QStringLiteral("Error in Display Answer After value - must be an integer between 1 and 60 - please re-enter"));
    // 99 seconds is stored first and then refused by the check of 1 to 60, so the wrong value is
    // already in the setup while the dialog stays open.
    dialog->AnyOptionOKClick();
    EXPECT_EQ(dialog->result(), mrNone);
    EXPECT_EQ(s.NumSeconds, 99);

    // Cancel checks the settings too.
    prompt.expectMessage(QStringLiteral("Data Error"), MsgAnswer::OK, QStringLiteral("Display Answer After"));
    dialog->CancelBtnClick();
    EXPECT_EQ(dialog->result(), mrNone);
    // Only once the stored value is back in range does Cancel close with mrCancel.
    s.NumSeconds = 5;
    dialog->CancelBtnClick();
    EXPECT_EQ(dialog->result(), mrCancel);
}

TEST_F(OptionsDialog, StudyTimersWaitWhileTheDialogIsOpen)
{
    ASSERT_TRUE(main->FQuestion->isVisible());
    main->FQuestion->Timer2->start();
    main->FAnswer->Timer1->stop();
    // Showing the dialog stops the question window's running Timer2, and Cancel starts it again.
    auto dialog = showDialog();
    EXPECT_FALSE(main->FQuestion->Timer2->isActive());
    dialog->CancelBtnClick();
    EXPECT_TRUE(main->FQuestion->Timer2->isActive());
    // A timer that was not running stays off.
    EXPECT_FALSE(main->FAnswer->Timer1->isActive());
}

TEST_F(OptionsDialog, TheImageSetTurnsRoundAndKeepsThePage)
{
    ProgramSettings().ImageSet = 5;
    auto dialog = showDialog(QStringLiteral("&Misc/Audio"));
    EXPECT_EQ(dialog->Image1->pixmap().toImage(), StudyImage(14).toImage());
    EXPECT_EQ(dialog->Image2->pixmap().toImage(), StudyImage(15).toImage());
    dialog->CBCheckCase->setChecked(!dialog->CBCheckCase->isChecked());
    // The toggle goes from set 5 to set 0 and redraws both images while staying on the same page.
    dialog->BBToggleImageList->click();
    EXPECT_EQ(ProgramSettings().ImageSet, 0);
    EXPECT_EQ(dialog->Image1->pixmap().toImage(), StudyImage(0).toImage());
    EXPECT_EQ(dialog->TabbedNotebook1->tabText(dialog->TabbedNotebook1->currentIndex()), QStringLiteral("&Misc/Audio"));
    // Entries not yet confirmed are shown from the settings again.
    EXPECT_EQ(dialog->CBCheckCase->isChecked(), ::SetUp().CheckCase == 1);
}

TEST_F(OptionsDialog, ColoursAndFontsActAtOnce)
{
    auto dialog = showDialog(QStringLiteral("&Colors/Fonts/Kbds"));
    // The colour dialog answers a colour and its custom colours. The first custom entry is kept in
    // Color[0] without its "ColorA=" name.
    prompt.expectDialog(QStringLiteral("ColorDialog"),
        {mrOk, {{QStringLiteral("Color"), 0x00FF00}, {QStringLiteral("CustomColors"), QStringList{"ColorA=123456"}}}});
    dialog->BBQColor->click();
    EXPECT_EQ(::SetUp().QCurBkGndColor, 0x00FF00);
    EXPECT_EQ(ProgramSettings().Color[0], QStringLiteral("123456"));
    // The custom colours handed to the colour dialog are read from the last call recorded by
    // prompt.
    EXPECT_EQ(
        prompt.seen().back().args.value(QStringLiteral("CustomColors")).toStringList().value(1), QStringLiteral("ColorB=227488"));
    // Cancel leaves the answer background white.
    prompt.expectDialog(QStringLiteral("ColorDialog"), {mrCancel, {}});
    dialog->BBAColor->click();
    EXPECT_EQ(::SetUp().ACurBkGndColor, ColorWhite);

    // Text formatted in the old question font follows the new one.
    rvf::StyleSheet& sheet = *DeckDocuments().RVStyleQ;
    // A red copy of the question's default style stands for text formatted in the old font. It
    // must take the new name and size yet keep its red.
    rvf::TFontInfo follower = sheet.TextStyles[1];
    follower.Color = rvf::clRed;
    sheet.TextStyles.push_back(follower);
    prompt.expectDialog(QStringLiteral("FontDialog"),
        {mrOk,
            {{QStringLiteral("Name"), QStringLiteral("Georgia")}, {QStringLiteral("Size"), 14}, {QStringLiteral("Style"), 2},
                {QStringLiteral("Color"), 0}}});
    dialog->BBQFont->click();
    EXPECT_EQ(sheet.TextStyles[1].FontName, QStringLiteral("Georgia"));
    EXPECT_EQ(sheet.TextStyles[1].Size, 14);
    EXPECT_TRUE(sheet.TextStyles[1].Style.has(rvf::fsItalic));
    EXPECT_EQ(::SetUp().QFontName, QStringLiteral("Georgia"));
    EXPECT_EQ(::SetUp().QFontSize, 14);
    EXPECT_EQ(sheet.TextStyles.back().FontName, QStringLiteral("Georgia"));
    EXPECT_EQ(sheet.TextStyles.back().Size, 14);
    EXPECT_EQ(sheet.TextStyles.back().Color, rvf::clRed);

    // The answer font made the same as the question's is asked about first.
    prompt.expectDialog(QStringLiteral("FontDialog"), {mrOk, {{QStringLiteral("Name"), QStringLiteral("Georgia")}}})
        .expectMessage(QStringLiteral("Default Font Settings Warning"), MsgAnswer::No,
            QStringLiteral("We don't recommend setting the default Answer font to be the same as the default Question font"));
    // On No to the warning, the answer style keeps its old font name.
    const QString answerFont = sheet.TextStyles[2].FontName;
    dialog->BBAFont->click();
    EXPECT_EQ(sheet.TextStyles[2].FontName, answerFont);

    // Style 1 is stored as "[fsBold]", while Style 2 above gave fsItalic. The menus' font is
    // applied to the main window at once.
    prompt.expectDialog(QStringLiteral("FontDialog"),
        {mrOk,
            {{QStringLiteral("Name"), QStringLiteral("DejaVu Sans")}, {QStringLiteral("Size"), 9},
                {QStringLiteral("Style"), 1}}});
    dialog->BBMDFont->click();
    EXPECT_EQ(ProgramSettings().WFontName, QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(ProgramSettings().WFontStyle, QStringLiteral("[fsBold]"));
    EXPECT_EQ(main->font().family(), QStringLiteral("DejaVu Sans"));
    EXPECT_TRUE(main->font().bold());
}

TEST_F(OptionsDialog, EachDefaultFontTakesAColourOfItsOwn)
{
    auto dialog = showDialog(QStringLiteral("&Colors/Fonts/Kbds"));
    rvf::StyleSheet& sheet = *DeckDocuments().RVStyleQ;
    const struct {
        QPushButton* button;
        int style;
        int TDeckSetUp::*setting; // nullptr: the menus' font, a program setting
    } cases[] = {
        {dialog->BBQFontColor, 1, &TDeckSetUp::QFontColor},
        {dialog->BBAFontColor, 2, &TDeckSetUp::AFontColor},
        {dialog->BBMDFontColor, 0, nullptr},
    };
    // The colour is shifted four bits per case, giving 0x0000C0, 0x000C00 and 0x00C000, so each
    // button stores a different value.
    int colour = 0x0000C0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        // Text drawn in the old default font and colour follows the new colour.
        rvf::TFontInfo follower = sheet.TextStyles[size_t(c.style)];
        sheet.TextStyles.push_back(follower);
        const QString name = follower.FontName;
        prompt.expectDialog(QStringLiteral("ColorDialog"), {mrOk, {{QStringLiteral("Color"), colour}}});
        c.button->click();
        // The colour dialog opens on the style's old colour.
        EXPECT_EQ(prompt.seen().back().args.value(QStringLiteral("Color")).toInt(), int(follower.Color));
        EXPECT_EQ(sheet.TextStyles[size_t(c.style)].Color, rvf::TColor(colour));
        EXPECT_EQ(sheet.TextStyles[size_t(c.style)].FontName, name);
        if (c.setting) {
            EXPECT_EQ(::SetUp().*c.setting, colour);
            EXPECT_EQ(sheet.TextStyles.back().Color, rvf::TColor(colour));
        } else {
            // The menus' colour is a program setting stored as a decimal string, and it becomes
            // the main window's text colour.
            EXPECT_EQ(ProgramSettings().WFontColor, QString::number(colour));
            EXPECT_EQ(main->palette().color(QPalette::WindowText), WindowsColor(colour));
        }
        colour <<= 4;
    }
    // A cancelled colour dialog changes nothing.
    prompt.expectDialog(QStringLiteral("ColorDialog"), {mrCancel, {}});
    dialog->BBQFontColor->click();
    // The question colour stays at the first case's 0x0000C0.
    EXPECT_EQ(::SetUp().QFontColor, 0x0000C0);
}

// The real font dialog opens on the font each button changes, as this system
// draws it (a deck's "Arial" by its substitute), and a family left as it
// opened keeps the deck's name.
TEST_F(OptionsDialog, TheFontDialogStartsFromTheDecksFontAndKeepsItsName)
{
    auto dialog = showDialog(QStringLiteral("&Colors/Fonts/Kbds"));
    rvf::StyleSheet& sheet = *DeckDocuments().RVStyleQ;
    // The scripted prompt is swapped for the Qt one so the real font dialog comes up. The scope
    // guard puts the old prompt back whenever the test returns.
    platform::QtPrompt qtPrompt;
    platform::Prompt* previous = platform::setPrompt(&qtPrompt);
    const auto restore = qScopeGuard([previous] { platform::setPrompt(previous); });
    RegisterSettingsDialogs(qtPrompt, main.get());
    const QString serif = QStringLiteral("DejaVu Serif");
    const struct {
        QPushButton* button;
        int style;
        QString family; // empty: the size alone is changed
        int size;
        QString stored;
    } cases[] = {
        {dialog->BBQFont, 1, {}, 14, QStringLiteral("Arial")},
        {dialog->BBAFont, 2, {}, 12, QStringLiteral("Tahoma")},
        {dialog->BBAFont, 2, serif, 12, serif},
        {dialog->BBMDFont, 0, {}, 11, ProgramSettings().WFontName},
    };
    // Answers the font dialog; any other window that comes up is refused and named.
    const auto* current = std::begin(cases);
    QFont opened;
    QStringList unexpected;
    QTimer answer;
    // The timer polls every 10 ms for the modal window, because the click does not return while
    // the font dialog is open.
    answer.setInterval(10);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* fonts = qobject_cast<QFontDialog*>(modal)) {
            opened = fonts->currentFont();
            QFont chosen = opened;
            // An empty family keeps the family the dialog opened with, so only the size changes.
            if (!current->family.isEmpty())
                chosen.setFamily(current->family);
            chosen.setPointSize(current->size);
            fonts->setCurrentFont(chosen);
            fonts->accept();
        } else if (auto* other = qobject_cast<QDialog*>(modal); other && other != dialog.get()) {
            unexpected << other->windowTitle();
            other->reject();
        }
    });
    answer.start();
    for (; current != std::end(cases); ++current) {
        const auto& c = *current;
        SCOPED_TRACE(c.button->objectName().toStdString());
        const rvf::TFontInfo before = sheet.TextStyles[size_t(c.style)];
        c.button->click();
        EXPECT_EQ(unexpected, QStringList());
        // The dialog opens on the family the system resolves for the deck's name, which QFontInfo
        // gives, and on the style's size.
        EXPECT_EQ(opened.family(), QFontInfo(QFont(before.FontName)).family());
        EXPECT_EQ(opened.pointSize(), before.Size);
        // A family left unchanged stores the deck's own name, not the substitute the system drew.
        // A new family is stored as chosen.
        EXPECT_EQ(sheet.TextStyles[size_t(c.style)].FontName, c.stored);
        EXPECT_EQ(sheet.TextStyles[size_t(c.style)].Size, c.size);
    }
    // The setup ends with the first case's question font name and the serif family of the third
    // case.
    EXPECT_EQ(::SetUp().QFontName, QStringLiteral("Arial"));
    EXPECT_EQ(::SetUp().AFontName, serif);
    EXPECT_EQ(ProgramSettings().WFontName, cases[3].stored);
    EXPECT_EQ(ProgramSettings().WFontSize, 11);
}

// The answer window not yet shown takes the colour chosen meanwhile at its first show.
TEST_F(OptionsDialog, TheAnswerColourChosenBeforeTheFirstAnswerIsItsColour)
{
    auto dialog = showDialog(QStringLiteral("&Colors/Fonts/Kbds"));
    prompt.expectDialog(QStringLiteral("ColorDialog"), {mrOk, {{QStringLiteral("Color"), 0x00FF00}}});
    dialog->BBAColor->click();
    dialog->AnyOptionOKClick();
    EXPECT_EQ(dialog->result(), mrOk);
    // The colour was chosen before the answer window was ever shown, so its first show must give
    // the memo that base colour.
    main->FQuestion->BBDispAns->click();
    ASSERT_TRUE(main->FAnswer->isVisible());
    EXPECT_EQ(main->FAnswer->Memo1->palette().color(QPalette::Base), WindowsColor(0x00FF00));
}

TEST_F(OptionsDialog, SkinsAreListedAndChosenAtOnce)
{
    // A skin is a style sheet file in the shared Skins folder, listed by its name without the
    // extension.
    env.writeFile(QStringLiteral("CommonDocuments/Shared Quorvane Files/Skins/Sand.skn"),
        "QMainWindow, QDialog { background-color: #e0c890; }");
    ProgramSettings().MainSkin = QStringLiteral("Sand");
    ApplyProgramSkin();
    // Later tests find no skin, whatever becomes of this one.
    const auto noSkin = qScopeGuard([] { qApp->setStyleSheet(QString()); });
    auto dialog = showDialog(QStringLiteral("&View"));
    // The list starts with "None" and holds at least the skin written above; the current entry is
    // the skin in use.
    ASSERT_GE(dialog->CBSkins->count(), 2);
    EXPECT_EQ(dialog->CBSkins->itemText(0), QStringLiteral("None"));
    EXPECT_EQ(dialog->CBSkins->currentText(), QStringLiteral("Sand"));
    // The box takes the colour of the skin in use, or the button face without one.
    const QColor sand(0xe0, 0xc8, 0x90);
    const QColor buttonFace = QApplication::palette().color(QPalette::Button);
    EXPECT_EQ(dialog->CBSkins->palette().color(QPalette::Button), sand);
    EXPECT_TRUE(testsupport::saveScreenshotsAtTwoScales(*dialog, QStringLiteral("FOptionsDlg"), QStringLiteral("view-skinned")));
    struct Case {
        QString skin;
        QColor face;
    };
    for (const Case& c : {Case{QStringLiteral("None"), buttonFace}, Case{QStringLiteral("Sand"), sand},
             Case{QStringLiteral("None"), buttonFace}}) {
        // Each choice is applied at once through CBSkinsChange, with no OK. The box's button
        // colour follows: sand with the skin, the application's button face without one.
        dialog->CBSkinsChange(dialog->CBSkins->findText(c.skin));
        EXPECT_EQ(ProgramSettings().MainSkin, c.skin);
        EXPECT_EQ(dialog->CBSkins->palette().color(QPalette::Button), c.face) << c.skin.toStdString();
    }
}

TEST_F(OptionsDialog, Screenshots)
{
    auto dialog = showDialog();
    // The names follow the tab order of the six pages.
    const char* names[] = {"colors", "directories", "misc", "order", "modes", "view"};
    for (int page = 0; page < dialog->TabbedNotebook1->count(); ++page) {
        dialog->TabbedNotebook1->setCurrentIndex(page);
        const QString name = QString::fromLatin1(names[page]);
        EXPECT_TRUE(testsupport::saveScreenshot(*dialog, QStringLiteral("FOptionsDlg"), name));
        EXPECT_TRUE(testsupport::saveScreenshot(*dialog, QStringLiteral("FOptionsDlg"), name + QStringLiteral("-200"), 2));
    }
}

} // namespace

namespace {

// The letter after a single "&" of a caption, lower case; none without one.
QChar Mnemonic(const QString& caption)
{
    // The k + 1 < size bound keeps a lone trailing "&" from being read. "&&" is a literal
    // ampersand and is stepped over, so "&Q&&A Modes" gives 'q' and "P&air Order/Size" gives 'a'.
    for (qsizetype k = 0; k + 1 < caption.size(); ++k) {
        if (caption[k] != u'&')
            continue;
        if (caption[k + 1] == u'&') {
            ++k;
            continue;
        }
        return caption[k + 1].toLower();
    }
    // A caption with no mnemonic gives a null QChar, which callers treat as none.
    return {};
}

// Returns the text a button shows or a group box's title. Any other widget has no caption and so
// no mnemonic.
QString CaptionOf(const QWidget* control)
{
    if (const auto* button = qobject_cast<const QAbstractButton*>(control))
        return button->text();
    if (const auto* group = qobject_cast<const QGroupBox*>(control))
        return group->title();
    return {};
}

TEST_F(OptionsDialog, KeyboardAccessOnEveryPage)
{
    auto dialog = showDialog();
    for (int page = 0; page < dialog->TabbedNotebook1->count(); ++page) {
        dialog->TabbedNotebook1->setCurrentIndex(page);
        QWidget* sheet = dialog->TabbedNotebook1->widget(page);
        // Every letter leads to one control of the page, a page tab or a button
        // of the dialog; the two buttons of the modes page share theirs, as
        // their captions have it, and the letter moves between them.
        QHash<QChar, QString> taken;
        // taken is rebuilt for each page. It starts with the tab letters c, d, m, a, q and v, plus
        // h for Help.
        for (int tab = 0; tab < dialog->TabbedNotebook1->count(); ++tab)
            taken.insert(Mnemonic(dialog->TabbedNotebook1->tabText(tab)), dialog->TabbedNotebook1->tabText(tab));
        taken.insert(u'h', QStringLiteral("&Help"));
        for (const QWidget* control : sheet->findChildren<QWidget*>()) {
            const QChar letter = Mnemonic(CaptionOf(control));
            if (letter.isNull() || !control->isVisibleTo(sheet))
                continue;
            // Only that caption may repeat a letter; every other caption must bring a letter not
            // yet taken on this page.
            const bool shared = CaptionOf(control) == u"Re-enable All &Pairs in this File";
            EXPECT_TRUE(shared || !taken.contains(letter))
                << dialog->TabbedNotebook1->tabText(page).toStdString() << ": " << CaptionOf(control).toStdString() << " and "
                << taken.value(letter).toStdString();
            // Each letter is recorded so later controls on the same page are checked against it.
            taken.insert(letter, CaptionOf(control));
        }
    }
}

TEST_F(OptionsDialog, TheTabKeyFollowsEachPageTopToBottom)
{
    auto dialog = showDialog();
    // RBNotNamed enables the two range edits so they take part in the pair order page's list.
    dialog->RBNotNamed->click();
    // One list per page, in tab order, names the controls Tab must visit in turn. Radio buttons
    // and disabled controls are left out.
    const std::vector<std::vector<QWidget*>> orders = {
        {dialog->BBMWColor, dialog->BBQColor, dialog->BBAColor, dialog->BBQFont, dialog->BBQFontColor, dialog->BBAFont,
            dialog->BBAFontColor, dialog->BBMDFont, dialog->BBMDFontColor, dialog->CBAllowColorCoding},
        {dialog->RBUseLastOpenDIR, dialog->EditStartDir, dialog->BFLSDir, dialog->EditGraphicsDir, dialog->BGraphicsDir},
        {dialog->CBCheckCase, dialog->CBConfirmDelete, dialog->CBClearFIB, dialog->CBRandomizeMC, dialog->CBContinueOnCorrect,
            dialog->CBCheckOrder, dialog->CBAllowMulti, dialog->CBEnableC, dialog->EditCRate, dialog->CBEnableJ},
        {dialog->EditLowRange, dialog->EditHighRange, dialog->CBGoToMode},
        {dialog->BBReEnableList, dialog->CBAnsFirst, dialog->CheckBoxUseTimer, dialog->CBResume, dialog->CBIncludeDisabled,
            dialog->CBMultiUser},
        {dialog->CBEnableHints, dialog->CBEnableComments, dialog->CBEnableTips, dialog->CBEnableGraphics, dialog->CBNoComment,
            dialog->CBShowForAllQ, dialog->EAllQGraphic, dialog->BAllQGraphic, dialog->CBShowForAllA},
    };
    for (size_t page = 0; page < orders.size(); ++page) {
        dialog->TabbedNotebook1->setCurrentIndex(int(page));
        const std::vector<QWidget*>& order = orders[page];
        for (size_t k = 0; k + 1 < order.size(); ++k) {
            // The next control that takes the keyboard focus by Tab.
            QWidget* next = order[k]->nextInFocusChain();
            while (next != order[k]
                && (!(next->focusPolicy() & Qt::TabFocus) || !next->isEnabled() || !next->isVisibleTo(dialog.get())
                    || qobject_cast<QRadioButton*>(next) != nullptr))
                next = next->nextInFocusChain();
            EXPECT_EQ(next, order[k + 1]) << page << ": " << order[k]->objectName().toStdString() << " goes to "
                                          << next->objectName().toStdString();
        }
    }
}

} // namespace
