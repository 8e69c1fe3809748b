/*
 * Tests the main window TFMain: which menus, commands and tool buttons show for each kind of open
 * deck, the shortcut-only commands, the menu bar's titles and keys, tool button pictures when
 * disabled, the recent-files list, the open dialog's start folder, the demos, the close query and
 * a few small window states. Each test gets a fresh ShellTestEnvironment with written settings, a
 * ScriptedPrompt that supplies queued answers to message boxes, file choosers and dialogs, and a
 * shown TFMain. Tests set the shared Deck() and SetUp() state directly and call InitMenus or
 * FormShow to make the window re-evaluate it.
 */
#include "ShellTestEnvironment.h"

#include "deck/CompiledArchive.h"
#include "deck/DeckSetUp.h"
#include "deck/ProductInfo.h"
#include "deck/ProgramIni.h"
#include "deck/UsedFile.h"
#include "platform/ZipArchive.h"
#include "shell/ModalResult.h"
#include "shell/TFMain.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStyle>
#include <QTextEdit>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using platform::MsgAnswer;

class MainWindowTest : public ::testing::Test {
protected:
    // Settings are written before the window is made so it starts from them. Startup tips are
    // always off, and subclasses append further lines.
    explicit MainWindowTest(const QStringList& settings = {})
    {
        env.writeSettings(QStringList{QStringLiteral("EnableStartupTips=0")} + settings);
        // A command line holding only the program name, so no deck is opened at start.
        main = std::make_unique<TFMain>(QStringList{QStringLiteral("quorvane")});
        main->ShowMain();
    }
    // Marks a deck of the given kind as open without reading any file, then InitMenus recomputes
    // every menu and button state from Deck().
    void openDeck(int kind, const QString& source)
    {
        Deck().DeckOpen = true;
        Deck().CompiledKind = kind;
        Deck().SourceFile = source;
        main->InitMenus();
    }
    // Only DeckOpen is cleared; CompiledKind and SourceFile keep their last values until the next
    // openDeck.
    void closeDeck()
    {
        Deck().DeckOpen = false;
        main->InitMenus();
    }
    // The recent-files captions shown, in slot order.
    QStringList shownUsedFiles() const
    {
        QStringList captions;
        // Each recent-file slot is an action; unused slots are hidden rather than removed, so
        // visibility picks the filled ones.
        for (const QAction* item : main->UsedFile) {
            if (item->isVisible())
                captions.append(item->text());
        }
        return captions;
    }

    // Members are destroyed in reverse order, so the window goes first while the prompt and
    // environment it uses still exist.
    ShellTestEnvironment env;
    ScriptedPrompt prompt;
    std::unique_ptr<TFMain> main;
};

TEST_F(MainWindowTest, MenuStatesFollowTheKindOfDeck)
{
    // Field order matches the positional initialisers of the four states below.
    struct State {
        bool saveAs, statistics, printing, closeDeck, pairEditing, vindale;
        bool fileMenu, editMenu, optionsMenu, searchMenu, saveTestExit;
        bool saveButton, pairButtons, introButton, openButton;
    };
    // With no deck only the File menu and the Open button are wanted.
    const State noDeck{false, false, false, false, false, false, true, false, false, false, false, false, false, false, true};
    const State source{true, true, true, true, true, true, true, true, true, true, false, true, true, true, true};
    // A test deck hides the File menu and nearly everything else, leaving only the save-and-exit
    // command.
    const State test{false, false, false, false, false, false, false, false, false, false, true, false, false, false, false};
    // A study file allows statistics, printing, closing and the File, Edit and Options menus, but
    // no saving, pair editing or Search menu.
    const State study{false, true, true, true, false, false, true, true, true, false, false, false, false, true, true};

    // The empty French.int beside the deck is what lets the window find an introduction:
    // French.qzs gives IntroFile French.int, checked after opening.
    const QString deck = env.writeFile(QStringLiteral("Decks/French.qzs"), "");
    env.writeFile(QStringLiteral("Decks/French.int"), "");
    // Runs every expected flag against the window's current state; SCOPED_TRACE tags failures with
    // the phase name.
    const auto check = [&](const State& s, const char* what) {
        SCOPED_TRACE(what);
        EXPECT_EQ(main->ItemWanted(main->FileSaveAs), s.saveAs);
        EXPECT_EQ(main->ItemWanted(main->FileStatistics), s.statistics);
        EXPECT_EQ(main->ItemWanted(main->PrintTables), s.printing);
        EXPECT_EQ(main->ItemWanted(main->PrintCards), s.printing);
        EXPECT_EQ(main->ItemWanted(main->FileExitQA), s.closeDeck);
        for (QAction* item : {main->EditFileInQV, main->EditCurrentPair, main->CopyCurrentQAPair1, main->DeleteCurrentPair,
                 main->InsertNewPair, main->AddPairAtEnd})
            EXPECT_EQ(main->ItemWanted(item), s.pairEditing) << item->objectName().toStdString();
        EXPECT_EQ(main->ItemWanted(main->VndBackupCurrentSourceFile), s.vindale);
        EXPECT_EQ(main->File1->menuAction()->isVisible(), s.fileMenu);
        EXPECT_EQ(main->Edit1->menuAction()->isEnabled() && main->Edit1->menuAction()->isVisible(), s.editMenu);
        EXPECT_EQ(main->Options1->menuAction()->isEnabled() && main->Options1->menuAction()->isVisible(), s.optionsMenu);
        EXPECT_EQ(main->Search1->menuAction()->isEnabled() && main->Search1->menuAction()->isVisible(), s.searchMenu);
        EXPECT_EQ(main->SaveTestExit1->isVisible(), s.saveTestExit);
        EXPECT_EQ(main->ButtonWanted(main->SBFileSave), s.saveButton);
        EXPECT_EQ(main->ButtonWanted(main->SBEditCurrentPair), s.pairButtons);
        EXPECT_EQ(main->ButtonWanted(main->SBInsertAtEnd), s.pairButtons);
        EXPECT_EQ(main->ButtonWanted(main->SBReplayIntro), s.introButton);
        EXPECT_EQ(main->ButtonWanted(main->SBFileOpen), s.openButton);
    };
    check(noDeck, "at creation");
    openDeck(ckSource, deck);
    EXPECT_EQ(Deck().IntroFile, env.path(QStringLiteral("Decks/French.int")));
    check(source, "source deck");
    closeDeck();
    check(noDeck, "after closing a source deck");
    openDeck(ckTest, env.path(QStringLiteral("Decks/French.qzt")));
    check(test, "test");
    closeDeck();
    check(noDeck, "after a test");
    openDeck(ckStudy, env.path(QStringLiteral("Decks/French.qzz")));
    check(study, "study file");
    closeDeck();

    // The introduction button needs the introduction file, and no automatic pilot for a source deck.
    ::SetUp().AutoPilot = 1;
    // French.int exists, but with AutoPilot set the intro button is still not wanted.
    openDeck(ckSource, deck);
    EXPECT_FALSE(main->ButtonWanted(main->SBReplayIntro));
    closeDeck();
    ::SetUp().AutoPilot = 0;
    // Other.qzs has no Other.int beside it, so with AutoPilot off the button is still not wanted.
    openDeck(ckSource, env.path(QStringLiteral("Decks/Other.qzs")));
    EXPECT_FALSE(main->ButtonWanted(main->SBReplayIntro));
}

TEST_F(MainWindowTest, TheFileCommandsAreEnabledWithADeck)
{
    openDeck(ckSource, env.writeFile(QStringLiteral("French.qzs"), ""));
    for (QAction* print : {main->PrinterSetup1, main->PrintTables, main->PrintCards})
        EXPECT_TRUE(print->isEnabled()) << print->objectName().toStdString();
    EXPECT_TRUE(main->SBEditCurrentPair->isEnabled());
    EXPECT_TRUE(main->FileExitQA->isEnabled());
    EXPECT_TRUE(main->FileOpen->isEnabled());
    EXPECT_TRUE(main->SBFileOpen->isEnabled());
    EXPECT_TRUE(main->FileExit->isEnabled());
}

TEST_F(MainWindowTest, ShortcutOnlyCommandsActWhileTheirMenuIsEnabled)
{
    struct Case {
        QAction* item;
        const char* keys;
    };
    // Each command has a key but no Edit menu entry; it is added to the window itself so its key
    // still works while the menu is closed.
    const Case cases[] = {
        {main->EditToggleBrowse, "Ctrl+B"},
        {main->ShowMyAnswer1, "Ctrl+S"},
        {main->ClickHorCButton, "Ctrl+H"},
        {main->ResetCurrentStats1, "Ctrl+R"},
        {main->PasteSpecial1, "Ctrl+Alt+V"},
        {main->ENextPair, "Ctrl+N"},
        {main->EPreviousPair, "Ctrl+P"},
        {main->ELastPair, "Ctrl+Alt+L"},
        {main->EFirstPair, "Ctrl+Alt+F"},
        {main->MoveToMemo, "Ctrl+M"},
        {main->ToggleKeyboardLayout1, "Ctrl+K"},
        {main->ToggleKeyboardSystem, "Ctrl+Alt+K"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.item->shortcut(), QKeySequence(QLatin1String(c.keys))) << c.keys;
        EXPECT_FALSE(main->Edit1->actions().contains(c.item)) << c.keys;
        EXPECT_TRUE(main->actions().contains(c.item)) << c.keys;
        // With no deck none of these commands is wanted.
        EXPECT_FALSE(main->ItemWanted(c.item)) << c.keys;
    }
    openDeck(ckSource, env.writeFile(QStringLiteral("French.qzs"), ""));
    EXPECT_TRUE(main->ItemWanted(main->EditToggleBrowse));
    EXPECT_TRUE(main->ItemWanted(main->ClickHorCButton));
    // The keyboard keys do nothing, but are there while a deck is open.
    EXPECT_TRUE(main->ToggleKeyboardLayout1->isEnabled());
    // The editor's moves wait for the editor to enable them.
    EXPECT_FALSE(main->ItemWanted(main->ENextPair));
    EXPECT_FALSE(main->ItemWanted(main->MoveToMemo));
    closeDeck();
    // A test deck turns the browse toggle off again.
    openDeck(ckTest, env.path(QStringLiteral("French.qzt")));
    EXPECT_FALSE(main->ItemWanted(main->EditToggleBrowse));
}

TEST_F(MainWindowTest, TheMenuBarAsLaidOut)
{
    QStringList menus;
    for (const QMenu* menu : {main->File1, main->Edit1, main->Search1, main->Options1, main->Vindale1, main->Demo1, main->Help1})
        menus.append(menu->title());
    // The titles are compared exactly, including the trailing spaces in Edit and Help.
    EXPECT_EQ(menus,
        (QStringList{QStringLiteral("&File"), QStringLiteral("&Edit "), QStringLiteral("&Search"), QStringLiteral("&Options"),
            QStringLiteral("V&indale"), QStringLiteral("&Demos"), QStringLiteral("&Help  ")}));
    EXPECT_EQ(main->FileOpen->shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));
    // "&Q" makes Q the access key and "&&" shows one literal ampersand, so the menu reads "Exit
    // This Q&A File".
    EXPECT_EQ(main->FileExitQA->text(), QStringLiteral("Exit This &Q&&A File"));
    EXPECT_EQ(main->FileExitQA->shortcut(), QKeySequence(QStringLiteral("Ctrl+Q")));
    EXPECT_EQ(main->CopyCurrentQAPairtoEndofDeck1->shortcut(), QKeySequence(QStringLiteral("Shift+Ins")));
    EXPECT_EQ(main->HelpContents->shortcut(), QKeySequence(QStringLiteral("F1")));
    EXPECT_EQ(main->SaveTestExit1->text(), QStringLiteral("Save Results && E&xit Test"));
    EXPECT_EQ(main->SBFileOpen->toolTip(), QStringLiteral("Open existing Quorvane file..."));
    // The tool buttons are reached with Tab in their row's order.
    EXPECT_EQ(main->SBFileNew->nextInFocusChain(), main->SBFileSave);
    EXPECT_EQ(main->SBFileSave->nextInFocusChain(), main->SBFileOpen);
}

// The tool buttons draw the style's picture, and when disabled that picture
// greyed and faded to three tenths, at every size and at 100 % and 200 %.
TEST_F(MainWindowTest, ToolButtonsFadeTheStylesPictureWhenDisabled)
{
    // Builds the expected disabled picture: each pixel becomes its grey value with alpha cut to
    // three tenths by integer division, so alpha 255 becomes 76. Converting to non-premultiplied
    // ARGB32 first keeps the grey channels from being scaled along with alpha.
    const auto faded = [](const QPixmap& normal) {
        QImage image = normal.toImage().convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb pixel = image.pixel(x, y);
                image.setPixel(x, y, qRgba(qGray(pixel), qGray(pixel), qGray(pixel), qAlpha(pixel) * 3 / 10));
            }
        return image;
    };
    const std::pair<QToolButton*, QStyle::StandardPixmap> buttons[]
        = {{main->SBFileNew, QStyle::SP_FileIcon}, {main->SBFileOpen, QStyle::SP_DialogOpenButton}};
    for (const auto& [button, which] : buttons) {
        const QIcon style = QApplication::style()->standardIcon(which);
        for (const int side : {16, 24, 32, 48})
            for (const qreal scale : {1.0, 2.0}) {
                const QSize size(side, side);
                const QPixmap normal = style.pixmap(size, scale);
                EXPECT_EQ(button->icon().pixmap(size, scale).toImage(), normal.toImage()) << side << " " << scale;
                const QPixmap disabled = button->icon().pixmap(size, scale, QIcon::Disabled);
                // The expected image goes through a QPixmap and back, the same trip the disabled
                // pixmap has taken.
                EXPECT_EQ(disabled.toImage(), QPixmap::fromImage(faded(normal)).toImage()) << side << " " << scale;
                // The ratio must survive fading so the 200 % picture still draws at its logical
                // size.
                EXPECT_EQ(disabled.devicePixelRatio(), normal.devicePixelRatio());
            }
    }
}

// With no recent file the clear and caption-style commands and both separators are hidden, and
// adding one file shows all four.
TEST_F(MainWindowTest, AnEmptyRecentFilesListHidesItsCommands)
{
    EXPECT_TRUE(shownUsedFiles().isEmpty());
    for (const QAction* item :
        {main->ClearUsedFile, main->ShowFullUsedFilePath1, main->UsedFileSeparatorBefore, main->UsedFileSeparatorAfter})
        EXPECT_FALSE(item->isVisible());
    AddUsedFile(QStringLiteral("/decks/a.qzs"));
    main->UpdateUsedFileMenu();
    // A caption is "&", the slot number as access key, two spaces, then the path.
    EXPECT_EQ(shownUsedFiles(), QStringList{QStringLiteral("&1  /decks/a.qzs")});
    for (const QAction* item :
        {main->ClearUsedFile, main->ShowFullUsedFilePath1, main->UsedFileSeparatorBefore, main->UsedFileSeparatorAfter})
        EXPECT_TRUE(item->isVisible());
}

// Each trigger moves FullUsedFilePaths from 1 to 0, 0 to 2 and 2 to 1. The command's text always
// names the style the next trigger will switch to.
TEST_F(MainWindowTest, TheCaptionStyleCyclesFullShortNamesOnly)
{
    const QString deck = env.myFiles() + QStringLiteral("/Spanish/verbs.qzu");
    AddUsedFile(deck);
    main->UpdateUsedFileMenu();
    // FullUsedFilePaths 1: the short form under the user's folder.
    EXPECT_EQ(shownUsedFiles(), QStringList{QStringLiteral("&1  /../My Quorvane Files/Spanish/verbs.qzu")});
    EXPECT_EQ(main->ShowFullUsedFilePath1->text(), QStringLiteral("Show Only Filenames of Used Files"));

    main->ShowFullUsedFilePath1->trigger();
    EXPECT_EQ(ProgramSettings().FullUsedFilePaths, 0);
    EXPECT_EQ(shownUsedFiles(), QStringList{QStringLiteral("&1  verbs.qzu")});
    EXPECT_EQ(main->ShowFullUsedFilePath1->text(), QStringLiteral("Show Full Used File Paths"));

    main->ShowFullUsedFilePath1->trigger();
    EXPECT_EQ(ProgramSettings().FullUsedFilePaths, 2);
    EXPECT_EQ(shownUsedFiles(), QStringList{QStringLiteral("&1  ") + deck});
    EXPECT_EQ(main->ShowFullUsedFilePath1->text(), QStringLiteral("Show Short Used File Paths"));

    main->ShowFullUsedFilePath1->trigger();
    EXPECT_EQ(ProgramSettings().FullUsedFilePaths, 1);
    // The style reaches the settings file with the next deck close, not now.
    EXPECT_TRUE(env.settings().contains("FullUsedFilePaths=1\r\n"));
}

// The newest added file takes slot 0, so the missing file is first and is triggered. It is
// reported, dropped from the menu, no deck is opened, and the stored list no longer has a second
// entry.
TEST_F(MainWindowTest, ARecentFileThatIsGoneIsReportedAndRemoved)
{
    const QString gone = env.path(QStringLiteral("Decks/gone.qzs"));
    const QString kept = env.writeFile(QStringLiteral("Decks/kept.qzs"), "");
    AddUsedFile(kept);
    AddUsedFile(gone);
    main->UpdateUsedFileMenu();
    prompt.expectMessage(QStringLiteral("File Does Not Exist"), MsgAnswer::OK,
        gone
            + QStringLiteral(" no longer exists.  It was probably chosen from the \"Previous Files\" list but has been "
                             "deleted since its entry onto the list"));
    main->UsedFile[0]->trigger();
    EXPECT_EQ(shownUsedFiles(), QStringList{QStringLiteral("&1  ") + kept});
    EXPECT_TRUE(Deck().SourceFile.isEmpty());
    EXPECT_EQ(ReadIniString(QStringLiteral("UsedFilePath2")), QString());
}

TEST_F(MainWindowTest, ARecentFileOpensAndMovesToTheTop)
{
    const QString first = env.writeFile(QStringLiteral("Decks/first.qzs"), env.plainDeck(3));
    const QString second = env.writeFile(QStringLiteral("Decks/second.qzs"), env.plainDeck(3));
    AddUsedFile(first);
    AddUsedFile(second);
    main->UpdateUsedFileMenu();
    // Slot 1 holds the older file; opening it moves it to the top, ahead of the newer one.
    main->UsedFile[1]->trigger();
    EXPECT_EQ(Deck().SourceFile, first);
    EXPECT_TRUE(Deck().NewlyOpened);
    EXPECT_EQ(shownUsedFiles(), (QStringList{QStringLiteral("&1  ") + first, QStringLiteral("&2  ") + second}));
}

// Answering No leaves the entry; Yes empties the menu and writes all nine stored slots back blank.
TEST_F(MainWindowTest, ClearingTheListAsksFirst)
{
    AddUsedFile(QStringLiteral("/decks/a.qzs"));
    main->UpdateUsedFileMenu();
    const QString question
        = QStringLiteral("Are you sure you wish to clear all the entries from the Previously Used Files list?");
    prompt.expectMessage(QStringLiteral("Clear Previously Used Files List?"), MsgAnswer::No, question);
    main->ClearUsedFile->trigger();
    EXPECT_EQ(shownUsedFiles().size(), 1);
    prompt.expectMessage(QStringLiteral("Clear Previously Used Files List?"), MsgAnswer::Yes, question);
    main->ClearUsedFile->trigger();
    EXPECT_TRUE(shownUsedFiles().isEmpty());
    EXPECT_TRUE(env.settings().contains("UsedFilePath1=\r\n"));
    EXPECT_TRUE(env.settings().contains("UsedFilePath9=\r\n"));
}

TEST_F(MainWindowTest, OpenStartsInTheLastDecksFolderAndOpensTheChoice)
{
    const QString chosen = env.writeFile(QStringLiteral("Decks/French.qzs"), env.plainDeck(3));
    // A nullopt answer cancels the chooser, so no deck opens. The last prompt's text is the folder
    // the chooser was started in.
    prompt.expectFile(QStringLiteral("Open Quorvane File"), std::nullopt);
    main->FileOpen->trigger();
    // No deck used yet: the user's folder.
    EXPECT_EQ(prompt.seen().back().text, env.myFiles());
    EXPECT_TRUE(Deck().SourceFile.isEmpty());

    // Once a deck has been used, the chooser starts in that deck's folder, and the chosen file is
    // opened.
    AddUsedFile(chosen);
    prompt.expectFile(QStringLiteral("Open Quorvane File"), chosen);
    main->SBFileOpen->click();
    EXPECT_EQ(prompt.seen().back().text, env.path(QStringLiteral("Decks")));
    EXPECT_EQ(Deck().SourceFile, chosen);
    EXPECT_TRUE(Deck().NewlyOpened);
}

// Settings that turn off the last-deck folder and name a fixed start folder instead.
class OpenFromStartFolder : public MainWindowTest {
protected:
    OpenFromStartFolder()
        : MainWindowTest(
            {QStringLiteral("UseLastOpenDIR=0"), QStringLiteral("UseStartDIR=1"), QStringLiteral("StartDIR=/decks/start/")})
    {
    }
};

TEST_F(OpenFromStartFolder, UsesTheStartFolder)
{
    prompt.expectFile(QStringLiteral("Open Quorvane File"), std::nullopt);
    main->FileOpenClick();
    // The start folder is given without its trailing slash.
    EXPECT_EQ(prompt.seen().back().text, QStringLiteral("/decks/start"));
}

// The Quick Tour warns about its sound first and, with no example file, opens nothing.
TEST_F(MainWindowTest, DemosOpenTheirExampleWhenItIsThere)
{
    prompt.expectMessage(ApplicationTitle, MsgAnswer::OK,
        QStringLiteral("The opening screen of the Quick Tour plays a brief \"fanfare\" .wav audio file. Please adjust your "
                       "computer's sound level so that no one is startled when this occurs"));
    main->DemoQuickTourClick(main->DemoQuickTour);
    EXPECT_TRUE(Deck().SourceFile.isEmpty());
    // Spanish warns only when its file is there.
    main->DemoQuickTourClick(main->DemoSpanishVocabulary);
    EXPECT_TRUE(Deck().SourceFile.isEmpty());

    const QString spanish = env.writeFile(QStringLiteral("CommonDocuments/Shared Quorvane Files/EXAMPLES/SPANISH.QZZ"), "");
    prompt.expectMessage(ApplicationTitle, MsgAnswer::OK, QStringLiteral("seventeenth century Spanish music"));
    // An empty file is no archive.
    prompt.expectMessage(ApplicationTitle, MsgAnswer::OK, QStringLiteral("An error occurred opening ") + spanish);
    // Both queued messages must appear, and SourceFile is set to the example even though opening
    // it fails.
    main->DemoQuickTourClick(main->DemoSpanishVocabulary);
    EXPECT_EQ(Deck().SourceFile, spanish);
}

// Only MULTIPLY.QZZ exists, so FormShow enables just that demo. A disabled demo triggered while a
// deck is open must leave that deck open.
TEST_F(MainWindowTest, ADemoWithoutItsExampleIsDisabledAndLeavesTheOpenDeck)
{
    const QString examples = QStringLiteral("CommonDocuments/Shared Quorvane Files/EXAMPLES/");
    env.writeFile(examples + QStringLiteral("MULTIPLY.QZZ"), "");
    main->FormShow();
    EXPECT_TRUE(main->ItemWanted(main->DemoMultiplicationTable));
    for (const QAction* item :
        {main->DemoQuickTour, main->DemoStateCapitals, main->DemoSpanishVocabulary, main->DemoStateTest, main->UnicodeDemo1})
        EXPECT_FALSE(main->ItemWanted(item)) << item->objectName().toStdString();

    const QString deck = env.writeFile(QStringLiteral("Decks/French.qzs"), env.plainDeck(3));
    main->OpenCommandLineDecks({QStringLiteral("quorvane"), deck});
    ASSERT_TRUE(main->SessionOpen());
    main->DemoQuickTourClick(main->DemoStateCapitals);
    EXPECT_TRUE(main->SessionOpen());
    EXPECT_EQ(Deck().SourceFile, deck);
    // With its file the example takes the deck's place.
    const QString capitals = env.writeFile(examples + QStringLiteral("CAPITALS.QZZ"), "");
    main->FormShow();
    EXPECT_TRUE(main->ItemWanted(main->DemoStateCapitals));
    // An empty archive: the unpacking says it cannot open it.
    prompt.expectMessage(ApplicationTitle, MsgAnswer::OK, QStringLiteral("An error occurred opening ") + capitals);
    // The failed unpacking closes the previous session while SourceFile still names the example.
    main->DemoQuickTourClick(main->DemoStateCapitals);
    EXPECT_FALSE(main->SessionOpen());
    EXPECT_EQ(Deck().SourceFile, capitals);
}

// Copies the built examples into the shared folder and runs every demo on them, checking the pair
// count and, for study files, that the whole file is asked.
TEST_F(MainWindowTest, EveryDemoOpensTheExampleThatShipsWithTheProgram)
{
    // The examples as the build makes them, in the shared folder as a first start copies them.
    const QDir shipped(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/quorvane/EXAMPLES"));
    const QString examples = env.shared() + QStringLiteral("/EXAMPLES/");
    QDir().mkpath(examples);
    for (const QString& name : shipped.entryList(QDir::Files))
        QFile::copy(shipped.filePath(name), examples + name);
    // Each study file brings its initial statistics along.
    for (const QString& name : shipped.entryList({QStringLiteral("*.QZZ")}, QDir::Files)) {
        const auto archive = platform::ZipReader::openFile(shipped.filePath(name));
        ASSERT_TRUE(archive) << name.toStdString();
        // Each archive must hold an entry named like itself with its last letter replaced by G, so
        // SPANISH.QZZ must contain SPANISH.QZG.
        EXPECT_GE(archive->find(name.chopped(1) + u'G'), 0) << name.toStdString();
    }
    main->FormShow();
    const struct {
        QAction* item;
        const char* firstMessage; // shown before the deck opens
        int pairs;
    } demos[] = {
        {main->DemoQuickTour, "fanfare", 8}, {main->DemoMultiplicationTable, nullptr, 20}, {main->DemoStateCapitals, nullptr, 50},
        {main->DemoSpanishVocabulary, "Spanish music", 20}, {main->UnicodeDemo1, nullptr, 12},
        {main->DemoStateTest, nullptr, 50}, // last: a test keeps the menus until it ends
    };
    for (const auto& demo : demos) {
        const std::string name = demo.item->objectName().toStdString();
        EXPECT_TRUE(main->ItemWanted(demo.item)) << name;
        if (demo.firstMessage)
            prompt.expectMessage(ApplicationTitle, MsgAnswer::OK, QString::fromLatin1(demo.firstMessage));
        // The Quick Tour also shows the TFIntro dialog, answered with mrOk.
        if (demo.item == main->DemoQuickTour)
            prompt.expectDialog(QStringLiteral("TFIntro"), {mrOk, {}});
        // The state test first shows its introductory comments, then asks for the student's name
        // and ID, answered here with sample values.
        if (demo.item == main->DemoStateTest)
            prompt.expectMessage(QStringLiteral("Introductory Comments"), MsgAnswer::OK)
                .expectDialog(TestIDDialog,
                    {mrOk,
                        {{TestIDFirstNameValue, QStringLiteral("Ann")}, {TestIDLastNameValue, QStringLiteral("Lee")},
                            {TestIDStudentIDValue, QStringLiteral("ABL12026")}}});
        main->DemoQuickTourClick(demo.item);
        ASSERT_TRUE(main->SessionOpen()) << name;
        EXPECT_EQ(Deck().PairCount, demo.pairs) << name;
        // A study file asks the entire file, not the first three pairs.
        if (Deck().CompiledKind == ckStudy) {
            EXPECT_EQ(::SetUp().RangeMode, rmEntireFile) << name;
        }
        // Every prompt queued for this demo must have been used before the next demo runs.
        EXPECT_TRUE(prompt.allAnswered()) << name;
    }
}

TEST_F(MainWindowTest, AnAmpersandInARecentFileIsShown)
{
    // Ampersands in the path are doubled in the caption so they show literally, so R&D/Q&A.qzs
    // reads R&&D/Q&&A.qzs. Triggering still opens the real path.
    const QString deck = env.writeFile(QStringLiteral("R&D/Q&A.qzs"), env.plainDeck(3));
    AddUsedFile(deck);
    main->UpdateUsedFileMenu();
    QString shown = deck;
    EXPECT_EQ(shownUsedFiles(), QStringList{QStringLiteral("&1  ") + shown.replace(u'&', QStringLiteral("&&"))});
    main->UsedFile[0]->trigger();
    EXPECT_EQ(Deck().SourceFile, deck);
}

TEST_F(MainWindowTest, TheCloseQueryRefusesWhileBusy)
{
    struct Case {
        bool loading, editor, changed, open;
        int kind;
        bool closes;
    };
    // Closing is refused while loading, while the editor is busy, with a changed source deck open,
    // or with a test open. It is allowed with nothing open, or with an unchanged study file open.
    const Case cases[] = {
        {false, false, false, false, ckSource, true},
        {true, false, false, false, ckSource, false},
        {false, true, false, false, ckSource, false},
        {false, false, true, true, ckSource, false},
        {false, false, false, true, ckTest, false},
        {false, false, false, true, ckStudy, true},
    };
    for (const Case& c : cases) {
        Deck().LoadingDeck = c.loading;
        Deck().DeckChanged = c.changed;
        Deck().DeckOpen = c.open;
        Deck().CompiledKind = c.kind;
        main->EditorBusy = c.editor;
        EXPECT_EQ(main->FormCloseQuery(), c.closes) << c.loading << c.editor << c.changed << c.open << c.kind;
    }
}

TEST_F(MainWindowTest, TheWarningsCanBeReenabled)
{
    // One flag character per warning; re-enabling sets all ten to "1".
    ProgramSettings().WarningDlgEnable = QStringLiteral("1011111101");
    main->ReenableAllDisabledWarningDialogs1->trigger();
    EXPECT_EQ(ProgramSettings().WarningDlgEnable, QStringLiteral("1111111111"));
}

// Only an editable QTextEdit is remembered. A read-only one or a QLineEdit leaves the last editor
// in place, and null clears it.
TEST_F(MainWindowTest, RemembersTheLastFocusedEditor)
{
    QTextEdit editor;
    QTextEdit viewer;
    viewer.setReadOnly(true);
    QLineEdit line;
    main->ScreenActiveControlChange(&editor);
    EXPECT_EQ(main->LastFocusedEditor, &editor);
    main->ScreenActiveControlChange(&viewer);
    main->ScreenActiveControlChange(&line);
    EXPECT_EQ(main->LastFocusedEditor, &editor);
    main->ScreenActiveControlChange(nullptr);
    EXPECT_EQ(main->LastFocusedEditor, nullptr);
}

TEST_F(MainWindowTest, MinimisingSetsTheFlagAndRestoringClearsIt)
{
    // The Minimized flag follows the window's state each way.
    main->showMinimized();
    EXPECT_TRUE(main->Minimized);
    main->showNormal();
    EXPECT_FALSE(main->Minimized);
}

TEST_F(MainWindowTest, TheStudyClockShowsOnlyWhenAsked)
{
    // The study clock is hidden by default and shows after DisplayStudyTime is set and FormShow
    // runs.
    EXPECT_FALSE(main->STimer->isVisible());
    ProgramSettings().DisplayStudyTime = 1;
    main->FormShow();
    EXPECT_TRUE(main->STimer->isVisible());
}

// How much darker than its corner the picture is, over all its pixels.
qint64 Ink(const QImage& image)
{
    // The corner pixel's grey value is taken as background. Each pixel adds how much darker it is,
    // so background 240 and pixel 100 add 140, and lighter pixels add nothing.
    const int background = qGray(image.pixel(0, 0));
    qint64 ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ink += std::max(0, background - qGray(image.pixel(x, y)));
    return ink;
}

TEST_F(MainWindowTest, DisabledToolButtonsLookDisabled)
{
    const QList<QToolButton*> buttons{main->SBFileNew, main->SBFileSave, main->SBFileOpen, main->SBReplayIntro,
        main->SBEditCurrentPair, main->SBCopyCurrentPair, main->SBInsertPair, main->SBInsertAtEnd, main->SBSubjectOutline};
    // Screenshots of the whole window with all buttons enabled, then all disabled, are saved for
    // inspection.
    QDir().mkpath(QStringLiteral(QV_SCREENSHOTS));
    for (const bool on : {true, false}) {
        for (QToolButton* button : buttons)
            button->setEnabled(on);
        main->grab().save(QStringLiteral(QV_SCREENSHOTS "/main-buttons-%1.png").arg(on ? u"enabled" : u"disabled"));
    }
    // A disabled button shows its picture in less than half the ink.
    for (QToolButton* button : buttons) {
        // Each button is grabbed enabled, then disabled. The disabled grab must use less than half
        // the ink, so an enabled total of 1000 needs a disabled total below 500.
        button->setEnabled(true);
        const qint64 enabled = Ink(button->grab().toImage());
        button->setEnabled(false);
        const qint64 disabled = Ink(button->grab().toImage());
        EXPECT_GT(enabled, 0) << button->objectName().toStdString();
        EXPECT_LT(disabled * 2, enabled) << button->objectName().toStdString();
    }
}

} // namespace
