/*
 * Tests of the editor window's lifetime over a session: opening it from the main window, closing
 * it by its button or its title bar, the place and splitters it writes on hiding and reads back,
 * the warnings it raises, and how it hands the focus, the question window and the help page back
 * and forth. Each test writes a deck with writeDeck, opens it through the fixture's open or edit,
 * drives the editor's buttons and tabs, then checks Deck(), EditorState(), ProgramSettings() or
 * the settings file. The prompt object answers dialogs from a script, so each expectDialog or
 * expectMessage is set up before the action that raises the box.
 */
#include "EditorFixture.h"

#include "deck/ProgramIni.h"
#include "deck/Warnings.h"
#include "editor/FilesPage.h"
#include "editor/HintsPage.h"
#include "shell/HelpWindow.h"
#include "shell/ProgramWindows.h"
#include "shell/StartupFolders.h"
#include "study/TFQuestion.h"
#include "support/SourceTree.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabBar>
#include <QTextBrowser>

namespace {

using platform::MsgAnswer;

// Every test here starts from these two settings lines. Tests that need the plain-source warning
// set WarningDlgEnable back to all ones, since the fixture's value is the one that ticking Don't
// show produces below.
class EditorLifetime : public EditorFixture {
protected:
    EditorLifetime()
        : EditorFixture({QStringLiteral("WarningDlgEnable=1011111111"), QStringLiteral("OpenToQuickDeck=0")})
    {
    }
    // True only when the File and Search menus and SBFileOpen are enabled, EditCurrentPair is
    // wanted, and ENextPair and MoveToMemo are disabled.
    bool mainCommandsBack() const
    {
        return main->File1->menuAction()->isEnabled() && main->Search1->menuAction()->isEnabled()
            && main->ItemWanted(main->EditCurrentPair) && !main->ENextPair->isEnabled() && !main->MoveToMemo->isEnabled()
            && main->SBFileOpen->isEnabled();
    }
};

// The session sits on pair 4 when editing starts and the editor is moved to pair 5. Closing puts
// the session back on pair 4, the pair editing began from, not the one the editor left.
TEST_F(EditorLifetime, CloseReturnsTheSessionToItsPairAndTheMainWindowItsCommands)
{
    open(writeDeck(QStringLiteral("Close.qzs"), NumberedPairs(5)));
    Deck().CurrentPairNo = 4;
    main->EditFileInQVClick();
    TFEditor* editor = main->FEditor;
    editor->TPanel1->BBEnd->click();
    // An assert, because the later check of pair 4 only means something if the editor really moved
    // away from it.
    ASSERT_EQ(Deck().CurrentPairNo, 5);
    editor->TPanel1->BBClose->click();
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(Deck().CurrentPairNo, 4);
    EXPECT_FALSE(main->EditorBusy);
    EXPECT_FALSE(EditorState().EditorShown);
    // EditorClosing stays set after the button's close; the next showing clears it, as checked
    // after the reopen.
    EXPECT_TRUE(EditorState().EditorClosing);
    EXPECT_TRUE(mainCommandsBack());
    EXPECT_TRUE(Deck().DeckOpen);

    // The same window opens again, and its title bar's close runs Close.
    main->EditFileInQVClick();
    // The main window keeps the one TFEditor and shows it again rather than building a new one.
    EXPECT_EQ(main->FEditor, editor);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_FALSE(EditorState().EditorClosing);
    EXPECT_FALSE(main->ItemWanted(main->EditFileInQV));
    // QWidget::close goes through the window's close event, which must end in the same state as
    // the Close button.
    editor->close();
    EXPECT_FALSE(editor->isVisible());
    EXPECT_TRUE(mainCommandsBack());
}

// HideEditor writes the window's size, position and the PGRes spin box into the settings file;
// without the hide none of these keys would be read back.
TEST_F(EditorLifetime, TheHideWritesTheWindowsPlaceAndItsSplitters)
{
    TFEditor* editor = edit(writeDeck(QStringLiteral("Place.qzs"), NumberedPairs(3)));
    editor->resize(760, 520);
    editor->move(40, 30);
    editor->Files->SEPGRes->setValue(80);
    editor->HideEditor();
    EXPECT_EQ(ReadIniInt(QStringLiteral("EditorWidth")), 760);
    EXPECT_EQ(ReadIniInt(QStringLiteral("EditorHeight")), 520);
    EXPECT_EQ(ReadIniInt(QStringLiteral("EditorLeft")), 40);
    EXPECT_EQ(ReadIniInt(QStringLiteral("EditorTop")), 30);
    EXPECT_EQ(ReadIniInt(QStringLiteral("PGRes")), 80);
    const int splitterTop = ReadIniInt(QStringLiteral("EdSplitterQTop"));
    // The test never sets the splitter, so it only checks that a positive value was written and
    // that the key is present.
    EXPECT_GT(splitterTop, 0);
    EXPECT_NE(splitterTop, IniAbsent);
    // The next showing takes them back as they were left.
    main->EditFileInQVClick();
    EXPECT_EQ(editor->size(), QSize(760, 520));
    EXPECT_EQ(editor->pos(), QPoint(40, 30));
    editor->HideEditor();
    EXPECT_EQ(ReadIniInt(QStringLiteral("EdSplitterQTop")), splitterTop);
    EXPECT_EQ(ReadIniInt(QStringLiteral("EdSplitterQDTop")), 196);
}

// Stored values far off the desktop are corrected on showing: a left of -400 comes back to 0 and a
// top of 99999 to 10.
TEST_F(EditorLifetime, AWindowPlaceOffTheDesktopAndAnOversizeWindowAreBroughtBack)
{
    env.writeSettings({QStringLiteral("EnableStartupTips=0"), QStringLiteral("EditorLeft=-400"),
        QStringLiteral("EditorTop=99999"), QStringLiteral("EditorWidth=100000"), QStringLiteral("EditorHeight=10")});
    TFEditor* editor = edit(writeDeck(QStringLiteral("Far.qzs"), NumberedPairs(3)));
    EXPECT_EQ(editor->pos(), QPoint(0, 10));
    const QRect desktop = editor->screen()->virtualGeometry();
    // The width is capped at the desktop's width, but never below the minimum of 673, so on a
    // desktop narrower than 673 the cap is 673.
    EXPECT_LE(editor->width(), std::max(desktop.width(), 673));
    EXPECT_GE(editor->height(), 456);
    // The window is not made smaller than its rows need.
    editor->resize(200, 100);
    EXPECT_GE(editor->width(), 673);
    EXPECT_GE(editor->height(), 456);
}

// With every warning enabled, editing a .qzs deck raises the plain-source warning once. Only one
// answer is scripted, so moving a pair, closing and reopening must raise no second one.
TEST_F(EditorLifetime, APlainSourceIsWarnedAboutOncePerRun)
{
    ProgramSettings().WarningDlgEnable = QStringLiteral("1111111111");
    prompt.expectDialog(WarningDialogName, {WarningResultOK, {}});
    TFEditor* editor = edit(writeDeck(QStringLiteral("Plain.qzs"), NumberedPairs(3)));
    ASSERT_FALSE(prompt.seen().empty());
    EXPECT_EQ(prompt.seen().back().args.value(WarningTitleArg).toString(), QStringLiteral("Editing .QZS Files"));
    EXPECT_TRUE(prompt.seen()
                    .back()
                    .args.value(WarningTextArg)
                    .toString()
                    .endsWith(QStringLiteral(
                        "(bold, underline, etc.). \r\n\r\nIf you wish to be able to use these capabilities with this file, "
                        "exit the Editor and save the file as a .qzu file using the File|Save As main menu selection.")));
    editor->TPanel1->BBUp->click();
    editor->TPanel1->BBClose->click();
    main->EditFileInQVClick();
    EXPECT_TRUE(prompt.allAnswered());
    // The Don't show box was left clear, so the settings string stays as it was.
    EXPECT_EQ(ProgramSettings().WarningDlgEnable, QStringLiteral("1111111111"));
}

// Ticking Don't show clears the second character of WarningDlgEnable, giving the value the fixture
// starts from.
TEST_F(EditorLifetime, TickingDontShowSilencesThePlainSourceWarning)
{
    ProgramSettings().WarningDlgEnable = QStringLiteral("1111111111");
    prompt.expectDialog(WarningDialogName, {WarningResultOK, {{WarningDontShowValue, true}}});
    edit(writeDeck(QStringLiteral("Plain.qzs"), NumberedPairs(3)));
    EXPECT_EQ(ProgramSettings().WarningDlgEnable, QStringLiteral("1011111111"));
}

// A read-only deck is refused before any editor is built: FEditor stays null and the main window
// keeps its commands.
TEST_F(EditorLifetime, ADeckOnAWriteProtectedDiskCannotBeEdited)
{
    const QString deck = writeDeck(QStringLiteral("Protected.qzs"), NumberedPairs(3));
    open(deck);
    // The flag is set directly on the open deck, so no real protected disk is needed.
    Deck().ReadOnlyDeck = true;
    prompt.expectMessage(QStringLiteral("Write-Protected Disk Warning"), MsgAnswer::OK,
        Deck().SourceFile
            + QStringLiteral(" is located on a write-protected or read-only disk (perhaps a CDROM). It cannot be edited"));
    main->EditFileInQVClick();
    EXPECT_EQ(main->FEditor, nullptr);
    EXPECT_TRUE(main->File1->menuAction()->isEnabled());
}

// MoveToMemo moves the focus to the question box on the Question page and to the answer box on the
// Answer page. On any other page, such as Files, it leaves the focus where it was.
TEST_F(EditorLifetime, MoveToMemoFocusesTheBoxOfTheQuestionOrAnswerPage)
{
    TFEditor* editor = edit(writeDeck(QStringLiteral("Memo.qzs"), NumberedPairs(3)));
    // The focus is put elsewhere first, so that a move to the memo can be seen.
    editor->TPanel1->EGoToPair->setFocus(Qt::MouseFocusReason);
    main->MoveToMemo->trigger();
    EXPECT_EQ(QApplication::focusWidget(), editor->Question->QMemo);
    editor->TabSet->setCurrentIndex(epAnswer);
    EXPECT_EQ(editor->PageIndex(), epAnswer);
    editor->TPanel1->EGoToPair->setFocus(Qt::MouseFocusReason);
    main->MoveToMemo->trigger();
    EXPECT_EQ(QApplication::focusWidget(), editor->Answer->AMemo);
    editor->TabSet->setCurrentIndex(epFiles);
    editor->TPanel1->EGoToPair->setFocus(Qt::MouseFocusReason);
    main->MoveToMemo->trigger();
    EXPECT_EQ(QApplication::focusWidget(), editor->TPanel1->EGoToPair);
}

// Pictures and sounds named in the pair's text are shown by name. Companion files on disk, named
// from the deck, a side letter and the pair number in mixed letter case, disable the matching box
// instead.
TEST_F(EditorLifetime, TheFilesPageShowsWhereEachSidesPictureComesFrom)
{
    env.writeFile(QStringLiteral("Decks/FilesQ2.JPG"), "jpeg");
    env.writeFile(QStringLiteral("Decks/FILESQ3.WAV"), "riff");
    env.writeFile(QStringLiteral("Decks/filesa1.rtf"), "{\\rtf1}");
    // A <WAV> or <BMP> tag names a file and the text after % is the side's words, so Q1 names both
    // a sound and a picture.
    TFEditor* editor = edit(writeDeck(QStringLiteral("Files.qzs"),
        "Q1=<WAV>song.mp3<BMP>pic.jpg%With files\r\nA1=With a document\r\nQ2=Pasted\r\nA2=<BMP>other.bmp%Named\r\n"
        "Q3=Recorded\r\nA3=<WAV>talk.wav%Answer\r\n"));
    const TSideFileControls& q = editor->Files->Question;
    const TSideFileControls& a = editor->Files->Answer;
    EXPECT_EQ(q.MediaBox->text(), QStringLiteral("song.mp3"));
    EXPECT_TRUE(q.MediaBox->isEnabled());
    EXPECT_EQ(q.GraphicBox->text(), QStringLiteral("pic.jpg"));
    EXPECT_TRUE(q.GraphicBox->isEnabled());
    // The answer's RTF companion takes the picture area.
    EXPECT_TRUE(a.GraphicBox->text().isEmpty());
    EXPECT_FALSE(a.GraphicBox->isEnabled());

    // BBUp moves to the next pair, here pair 2, whose question has the FilesQ2.JPG companion.
    editor->TPanel1->BBUp->click();
    // A pasted picture leaves no name to type.
    EXPECT_TRUE(q.GraphicBox->text().isEmpty());
    EXPECT_FALSE(q.GraphicBox->isEnabled());
    EXPECT_EQ(a.GraphicBox->text(), QStringLiteral("other.bmp"));
    EXPECT_TRUE(a.GraphicBox->isEnabled());

    // Pair 3: FILESQ3.WAV on disk disables the question's media box, while the answer still shows
    // its tagged talk.wav.
    editor->TPanel1->BBUp->click();
    // A recorded question sound takes the question's media box; the answer has no such test.
    EXPECT_FALSE(q.MediaBox->isEnabled());
    EXPECT_TRUE(q.GraphicBox->isEnabled());
    EXPECT_EQ(a.MediaBox->text(), QStringLiteral("talk.wav"));
    EXPECT_TRUE(a.MediaBox->isEnabled());
    // The companion is kept by its full path with the case it has on disk.
    EXPECT_TRUE(EditorState().QuestionWAVFile.endsWith(QStringLiteral("FILESQ3.WAV")));
}

// Decks of a chosen number of numbered pairs, for testing where the Table View warning starts.
class TableViewWarning : public EditorLifetime {
protected:
    TFEditor* editPairs(int pairs) { return edit(writeDeck(QStringLiteral("Large.qzs"), NumberedPairs(pairs))); }
};

// At 201 pairs, opening the Table View first warns about load times with a Cancel button. Cancel
// puts both the page and the tab bar back on Question and leaves TableViewReload set, since the
// table was not built.
TEST_F(TableViewWarning, ALargeDeckWarnsBeforeTheTableIsBuiltAndCancelStaysOnTheQuestions)
{
    TFEditor* editor = editPairs(201);
    // Scripted before the tab change, because the dialog is raised from inside setCurrentIndex.
    prompt.expectDialog(WarningDialogName, {WarningResultCancel, {}});
    editor->TabSet->setCurrentIndex(epTableView);
    EXPECT_EQ(editor->PageIndex(), epQuestion);
    EXPECT_EQ(editor->TabSet->currentIndex(), epQuestion);
    ASSERT_FALSE(prompt.seen().empty());
    EXPECT_EQ(prompt.seen().back().args.value(WarningTitleArg).toString(), QStringLiteral("Table View Load Times"));
    EXPECT_TRUE(prompt.seen().back().args.value(WarningShowCancelArg).toBool());
    EXPECT_TRUE(EditorState().TableViewReload);

    // A second try answered OK builds the table and clears TableViewReload.
    prompt.expectDialog(WarningDialogName, {WarningResultOK, {}});
    editor->TabSet->setCurrentIndex(epTableView);
    EXPECT_EQ(editor->PageIndex(), epTableView);
    EXPECT_FALSE(EditorState().TableViewReload);
    // Built once per opened deck: no second warning.
    editor->TabSet->setCurrentIndex(epHints);
    editor->TabSet->setCurrentIndex(epTableView);
    EXPECT_EQ(editor->PageIndex(), epTableView);
    EXPECT_TRUE(prompt.allAnswered());
}

// 200 pairs is the largest deck that raises no warning: no dialog is scripted here, and the table
// is built at once.
TEST_F(TableViewWarning, TwoHundredPairsOpenTheTableWithoutAWarning)
{
    TFEditor* editor = editPairs(200);
    editor->TabSet->setCurrentIndex(epTableView);
    EXPECT_EQ(editor->PageIndex(), epTableView);
    EXPECT_FALSE(EditorState().TableViewReload);
}

} // namespace

namespace {

// EditorShown is still set after a plain hide, so OnRestore shows the window again. The title
// carries the pair number, the pair count and the deck's file name in capitals.
TEST_F(EditorLifetime, RestoringTheProgramShowsTheEditorAgain)
{
    TFEditor* editor = edit(writeDeck(QStringLiteral("Restore.qzs"), NumberedPairs(3)));
    // Minimising took the window off the screen without hiding it for the program.
    editor->hide();
    ASSERT_TRUE(EditorState().EditorShown);
    main->OnRestore();
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Quorvane Q&A Editor - Editing Pair 1 Of 3 In RESTORE.QZS"));
}

// When EditorClosing is already set before close, the close goes through and clears both
// EditorClosing and EditorShown.
TEST_F(EditorLifetime, ACloseTheProgramAsksForGoesThroughOnce)
{
    TFEditor* editor = edit(writeDeck(QStringLiteral("Asked.qzs"), NumberedPairs(3)));
    EditorState().EditorClosing = true;
    editor->close();
    EXPECT_FALSE(editor->isVisible());
    EXPECT_FALSE(EditorState().EditorClosing);
    EXPECT_FALSE(EditorState().EditorShown);
}

// 250 pairs each name their own category with <NAM>, but the category list and CategoryCount stop
// at 200.
TEST_F(EditorLifetime, HundredsOfCategoriesFillTheListUpToItsRoom)
{
    QByteArray lines;
    for (int n = 1; n <= 250; ++n) {
        const QByteArray number = QByteArray::number(n);
        lines += "Q" + number + "=<NAM>Topic " + number + "%Question " + number + "\r\nA" + number + "=Answer\r\n";
    }
    TFEditor* editor = edit(writeDeck(QStringLiteral("Topics.qzs"), lines));
    EXPECT_EQ(EditorState().CategoryCount, 200);
    EXPECT_EQ(editor->TPanel1->ECategory->count(), 200);
    // A pair whose category found no room still shows its own.
    editor->TPanel1->EGoToPair->setText(QStringLiteral("250"));
    editor->BBGoToPairClick();
    EXPECT_EQ(editor->TPanel1->ECategory->currentText(), QStringLiteral("Topic 250"));
}

// Ten thousand characters are written straight into row 1, which is pair 2, for the question and
// the first hint. Moving to pair 2 shows both whole, and loading them does not count as an edit.
TEST_F(EditorLifetime, TextLongerThanASideMayHoldIsShownWhole)
{
    TFEditor* editor = edit(writeDeck(QStringLiteral("Long.qzs"), NumberedPairs(3)));
    const QString longText(10000, u'w');
    DeckDocuments().DeckTable->setCellText(1, pcQText, longText, 1);
    DeckDocuments().DeckTable->setCellText(1, pcHint1, longText, 1);
    editor->TPanel1->BBUp->click();
    EXPECT_EQ(editor->Question->QMemo->toPlainText(), longText);
    EXPECT_EQ(editor->Question->QMemo->toPlainText(), editor->Hints->Hints.Boxes[0]->toPlainText());
    EXPECT_FALSE(EditorState().PairEdited);
}

// Switching to the Question page focuses its memo. A fill-in pair (pair 5) focuses the first
// fill-in box on the Answer page, while a multiple-choice pair (pair 2) leaves the focus where it
// was.
TEST_F(EditorLifetime, PageChangesPutTheFocusWhereTheTypingGoes)
{
    TFEditor* editor = edit(writeDeck(QStringLiteral("Pages.qzs"), KindsDeck()));
    editor->TabSet->setCurrentIndex(epFiles);
    editor->TabSet->setCurrentIndex(epQuestion);
    EXPECT_EQ(QApplication::focusWidget(), editor->Question->QMemo);
    // A fill-in pair's answers are typed in the fill-in boxes.
    editor->TPanel1->EGoToPair->setText(QStringLiteral("5"));
    editor->BBGoToPairClick();
    editor->TabSet->setCurrentIndex(epAnswer);
    EXPECT_EQ(QApplication::focusWidget(), editor->Answer->EFIB[0]);
    // A multiple-choice pair leaves the focus where it was.
    editor->TPanel1->EGoToPair->setText(QStringLiteral("2"));
    editor->BBGoToPairClick();
    editor->TPanel1->EGoToPair->setFocus(Qt::MouseFocusReason);
    editor->TabSet->setCurrentIndex(epQuestion);
    EXPECT_EQ(QApplication::focusWidget(), editor->TPanel1->EGoToPair);
}

} // namespace

namespace {

// The question window is created before the deck opens, so the study session shows it. Editing
// hides it, and closing the editor shows it again with the studied pair restored, even after the
// editor moved to the last pair.
TEST_F(EditorLifetime, TheEditorTakesThePlaceOfTheQuestionWindowAndGivesItBack)
{
    main->FQuestion = new TFQuestion(main.get());
    open(writeDeck(QStringLiteral("Study.qzs"), NumberedPairs(4)));
    ASSERT_TRUE(main->FQuestion->isVisible());
    const int studied = Deck().CurrentPairNo;
    main->EditFileInQVClick();
    EXPECT_FALSE(main->FQuestion->isVisible());
    EXPECT_TRUE(Deck().DeckOpen);
    main->FEditor->TPanel1->BBEnd->click();
    main->FEditor->TPanel1->BBClose->click();
    EXPECT_TRUE(main->FQuestion->isVisible());
    EXPECT_EQ(Deck().CurrentPairNo, studied);
}

} // namespace

namespace {

// The help pages are copied into the shared folder from the source tree. Help opens the help
// window on editor.html and leaves the process's current directory as it was before.
TEST_F(EditorLifetime, HelpOpensTheEditorsPageAndLeavesTheDecksFolderCurrent)
{
    // The pages as the program installs them.
    SeedSharedFolder(SourceTreePath(QStringLiteral("packaging/shared")), env.shared());
    TFEditor* editor = edit(writeDeck(QStringLiteral("Help.qzs"), NumberedPairs(3)));
    const QString folder = QDir::currentPath();
    ASSERT_TRUE(editor->TPanel1->BBHelp->isEnabled());
    editor->TPanel1->BBHelp->click();
    auto* help = qobject_cast<THelpWindow*>(ProgramWindow(u"FHelp"));
    ASSERT_TRUE(help);
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(help->Browser->source().fileName(), QStringLiteral("editor.html"));
    EXPECT_EQ(QDir::currentPath(), folder);
}

} // namespace
