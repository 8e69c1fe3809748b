/*
 * Drives whole deck sessions through the main window: opening from the menus, the command line and
 * the recent-files list; studying, closing and saving; and the failures along the way. Each
 * Session test builds a TFMain on a throw-away test environment and answers every message box,
 * file chooser, input box and dialog through a ScriptedPrompt. The answers must be queued before
 * the action that shows them, in the order they appear. The helpers at the top turn folders, data
 * files and the open deck into plain values, so a test can snapshot them and compare them after a
 * close, a reopen or a failed save. Derived fixtures add a save that cannot write, the MultiUser
 * setting, unreadable program settings and Leitner decks.
 */
#include "ShellTestEnvironment.h"

#include "deck/AnswerRecording.h"
#include "deck/CompiledArchive.h"
#include "deck/DeckDocuments.h"
#include "deck/DeckFileSet.h"
#include "deck/PairStatLine.h"
#include "deck/Picker.h"
#include "deck/ProductInfo.h"
#include "deck/SaveJournal.h"
#include "deck/UsedFile.h"
#include "deck/Warnings.h"
#include "editor/EditorPanel.h"
#include "editor/TFEditor.h"
#include "platform/SaveFile.h"
#include "platform/gui/QtPrompt.h"
#include "settings/TFOptionsDlg.h"
#include "shell/DeckFileNames.h"
#include "shell/MainBlock.h"
#include "shell/ModalResult.h"
#include "shell/TFMain.h"
#include "shell/TFWarningDlg.h"
#include "study/StudyState.h"
#include "study/TFTimPromo.h"
#include "support/Hints.h"

#include <QCheckBox>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <numeric>

namespace {

using platform::MsgAnswer;

// Some expectations give only this opening sentence of the close question, and others the full
// question that follows it.
const QString UnsavedEdits = QStringLiteral("Some unsaved edits have been made during this session.");

// Every file under a folder with its bytes; the lock of an open deck, which
// comes and goes with its session, aside.
std::map<QString, QByteArray> FilesUnder(const QString& folder)
{
    // Keyed by full path, so two snapshots compare equal only when the same files exist with the
    // same bytes. A file added, removed or changed anywhere below makes them differ.
    std::map<QString, QByteArray> files;
    // Hidden files count too, and subfolders are walked. Folders are not entries themselves, so a
    // folder made or removed without files in it leaves the map unchanged.
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        // Any path ending in .lock is skipped, wherever it sits.
        if (!file.endsWith(QStringLiteral(".lock")))
            files[file] = TestEnvironment::readFile(file);
    }
    return files;
}

// The settings part of a .qzd and its statistics records apart.
QByteArray SettingsPart(const QByteArray& qzd)
{
    QByteArray out;
    // Splitting on '\n' leaves each '\r' on its line, and appending '\n' restores the ending. The
    // empty piece after a final newline adds one extra '\n' to both sides alike, so two results
    // still compare fairly.
    for (const QByteArray& line : qzd.split('\n'))
        if (!line.startsWith("Q&A"))
            out += line + '\n';
    return out;
}

// The records with the marks of the current pass taken off, which a reopen
// without "Resume" drops by design.
std::vector<TPairStatLine> Records(const QByteArray& qzd)
{
    std::vector<TPairStatLine> records;
    for (const QByteArray& line : qzd.split('\n')) {
        if (!line.startsWith("Q&A"))
            continue;
        // The trimming removes the '\r' and any spaces before the line is parsed.
        TPairStatLine record = ParsePairStatLine(line.trimmed());
        // Only these two fields lose the marks. For a non-negative value, 5 becomes 1 and 6
        // becomes 2, while 0 to 3 stay as they are. So a record saved mid-pass and the same record
        // reread later compare equal.
        for (const int field : {sfHistoryState, sfPairStatus})
            record.Fields[size_t(field)] %= 4;
        records.push_back(record);
    }
    return records;
}

// The per-pair statistics of the open deck, pass marks aside.
std::vector<std::vector<int>> Statistics()
{
    // The result is read from the session of the deck that is open now, so this is called only
    // while a deck is open.
    const TDeckSession& d = Deck();
    std::vector<std::vector<int>> arrays;
    // Fourteen arrays in a fixed order, so two results compare array by array and pair by pair.
    for (const std::vector<int>* array :
        {&d.LastViewedDate, &d.CorrectToday, &d.LeitnerBox, &d.CorrectSLC, &d.IncorrectToday, &d.IncorrectSLC, &d.LongDayCount,
            &d.HistoryState, &d.PairStatus, &d.LastViewedTime, &d.LastEditedDate, &d.LastEditedTime, &d.PairID, &d.ReservedStat})
        arrays.emplace_back(array->begin(), array->begin() + d.PairCount + 1);
    return arrays;
}

// A .qzd holding a few settings and one record per given Leitner box.
QByteArray LeitnerData(const QStringList& settings, const std::vector<int>& boxes)
{
    // The header and every line end in CRLF, as the program's own data files do.
    QByteArray out = "[QUORVANE]\r\n";
    for (const QString& line : settings)
        out += line.toLatin1() + "\r\n";
    for (size_t i = 0; i < boxes.size(); ++i) {
        // Every field of the default record is overwritten on the next line.
        TPairStatLine line;
        // The third value is the pair's Leitner box, as the tests that read LeitnerBox back
        // confirm. The thirteenth is a different number for each pair: 10000001 for the first,
        // 10000002 for the second. The other values are the same in every record.
        line.Fields = {20260301, 0, boxes[i], 0, 0, 0, 0, 0, 0, 120000, 20260301, 120000, int(10000001 + i), 0};
        // Records are numbered from 1, so boxes[0] becomes record 1.
        AppendPairStatLine(out, int(i) + 1, line);
        out += "\r\n";
    }
    return out;
}

// Each test gets a fresh environment and a main window already showing. Members are declared env,
// prompt, main, so the environment and the script exist before the constructor body builds the
// window.
class Session : public ::testing::Test {
protected:
    // The settings file is written before the window exists, so its first read sees them. Start-up
    // tips are always switched off, and a subclass's extra lines come after that.
    explicit Session(const QStringList& settings = {})
    {
        env.writeSettings(QStringList{QStringLiteral("EnableStartupTips=0")} + settings);
        start();
    }
    void start()
    {
        // The argument list starts with the program name, as a real command line does.
        main = std::make_unique<TFMain>(QStringList{QStringLiteral("quorvane")});
        main->ShowMain();
    }
    // The program ends and starts again on the same files.
    void restart()
    {
        // The window is destroyed before the shared state is reset, and only then is a new one
        // built. Nothing the new window reads is left from the old one, and the files on disk stay
        // as the old session left them.
        main.reset();
        ShellTestEnvironment::resetState();
        start();
    }
    QString writeDeck(const QString& name, const QByteArray& bytes) const
    {
        // Returns the full path of the written file, which tests then pass to open or compare with
        // deck fields.
        return env.writeFile(QStringLiteral("Decks/") + name, bytes);
    }
    // Opens by the command-line route, with the program name as the first item as in a real
    // argument list.
    void open(const QString& deck) { main->OpenCommandLineDecks({QStringLiteral("quorvane"), deck}); }
    // True only when both hold: the close command is wanted and the Edit menu is enabled.
    bool deckMenusOn() const { return main->ItemWanted(main->FileExitQA) && main->Edit1->menuAction()->isEnabled(); }
    bool noDeck() const
    {
        // All five must hold. A close that leaves any one behind fails every test that checks
        // noDeck(): the deck flag, the session, the close item, the deck table, or an Open item
        // that is not wanted.
        return !Deck().DeckOpen && !main->SessionOpen() && !main->ItemWanted(main->FileExitQA) && !DeckDocuments().DeckTable
            && main->ItemWanted(main->FileOpen);
    }

    ShellTestEnvironment env;
    ScriptedPrompt prompt;
    std::unique_ptr<TFMain> main;
};

// A plain source opens as itself. An unpacked study (.QZZ) or test (.qzt) source opens as the
// archive in the data file's folder, not as the scratch copy under TEMP.
TEST(DeckFileNames, TheFileOpenedIsTheSourceOrTheArchiveBesideTheDataFile)
{
    ShellTestEnvironment env;
    // The archives are written empty; only their name and place matter to the lookup.
    const QString study = env.writeFile(QStringLiteral("Decks/Capitals.QZZ"), "");
    const QString test = env.writeFile(QStringLiteral("Decks/rivers.qzt"), "");
    const QString unpacked = env.path(QStringLiteral("Shared/TEMP/QV/CAPITALS.QZS"));
    const struct {
        QString source, data;
        int kind;
        QString opened;
    } cases[] = {
        {env.path(QStringLiteral("Decks/French.qzs")), env.path(QStringLiteral("Decks/French.qzd")), ckSource,
            env.path(QStringLiteral("Decks/French.qzs"))},
        {unpacked, env.path(QStringLiteral("Decks/Capitals.QZD")), ckStudy, study},
        // Found without case, as the data file may be named otherwise than the archive.
        {unpacked, env.path(QStringLiteral("Decks/CAPITALS.qzd")), ckStudy, study},
        {env.path(QStringLiteral("Shared/TEMP/QV/RIVERS.QZS")), env.path(QStringLiteral("Decks/rivers.qzd")), ckTest, test},
    };
    // On failure the data path is printed, which tells the cases apart.
    for (const auto& c : cases)
        EXPECT_EQ(OpenedDeckFile(c.source, c.data, c.kind), c.opened) << c.data.toStdString();
}

// Stem and the first two extension letters keep their case, and the last letter becomes D when the
// middle letter is a capital, d otherwise. Demo.qZs has a capital Z, so it becomes Demo.qZD;
// Demo.Qzs has a small z, so it becomes Demo.Qzd.
TEST(DeckFileNames, TheExtensionsMiddleLetterDecidesTheDataFilesLastLetter)
{
    const struct {
        const char* source;
        const char* data;
    } cases[] = {
        {"/d/Demo.QZS", "/d/Demo.QZD"},
        {"/d/demo.qzs", "/d/demo.qzd"},
        {"/d/Demo.qZs", "/d/Demo.qZD"},
        {"/d/Demo.Qzs", "/d/Demo.Qzd"},
        {"/d/French.qzu", "/d/French.qzd"},
        {"/d/Test.QZT", "/d/Test.QZD"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DeckDataFileName(QString::fromLatin1(c.source)), QString::fromLatin1(c.data)) << c.source;
}

TEST(DeckFileNames, StudentFiles)
{
    // The two flags after the shared folder are ReadOnly and StoreLocal; both start off.
    TStudentFileNaming deck{
        QStringLiteral("/decks/French.qzs"), QStringLiteral("/decks/French.qzd"), QStringLiteral("/shared"), false, false};
    // The ID follows the deck's stem, and the extension is .QZD in capitals whatever the source's
    // case.
    EXPECT_EQ(StudentStatsFileName(deck, QStringLiteral("ABCD")), QStringLiteral("/decks/FrenchABCD.QZD"));
    deck.ReadOnly = true;
    EXPECT_EQ(StudentStatsFileName(deck, QStringLiteral("ABCD")), QStringLiteral("/shared/QVStats/FrenchABCD.QZD"));
    // StoreLocal is set while ReadOnly stays true, so the Data folder is checked only for that
    // pair of flags.
    deck.StoreLocal = true;
    EXPECT_EQ(StudentStatsFileName(deck, QStringLiteral("AB12")), QStringLiteral("/shared/Data/FrenchAB12.QZD"));

    // Exactly four characters, letters of either case, digits, a hyphen, an inner space and a
    // non-ASCII letter pass. Three or five characters fail. So do separators, characters Windows
    // file names reject, a newline, a leading dot and a trailing space.
    const struct {
        const char* id;
        bool usable;
    } ids[] = {{"ABCD", true}, {"ab12", true}, {"JD-1", true}, {"A BC", true}, {"ÄBCD", true}, {"ABC", false}, {"ABCDE", false},
        {"../A", false}, {"A\\BC", false}, {"AB:C", false}, {"A*BC", false}, {"AB?C", false}, {"A\"BC", false}, {"<ABC", false},
        {"ABC>", false}, {"A|BC", false}, {"AB\nC", false}, {".ABC", false}, {"ABC ", false}};
    for (const auto& c : ids)
        EXPECT_EQ(IsStudentIDUsable(QString::fromUtf8(c.id)), c.usable) << c.id;
}

TEST_F(Session, OpenPickCloseAndReopenKeepEveryStatisticAndSetting)
{
    const QString deck = writeDeck(QStringLiteral("French.qzs"), env.plainDeck(5));
    const QString data = env.path(QStringLiteral("Decks/French.qzd"));
    // A stray file in the scratch folder before the open, so the later check that TEMP/QV is gone
    // covers a folder that held something this session did not make.
    env.writeFile(QStringLiteral("CommonDocuments/Shared Quorvane Files/TEMP/QV/left.qzs"), "x");
    const QString displayName = QGuiApplication::applicationDisplayName();

    // Queued before the trigger: the open command's file chooser takes this answer.
    prompt.expectFile(QStringLiteral("Open Quorvane File"), deck);
    main->FileOpen->trigger();
    ASSERT_TRUE(Deck().DeckOpen);
    EXPECT_TRUE(main->SessionOpen());
    EXPECT_TRUE(deckMenusOn());
    // The main window names the deck; other windows' captions stay as they are.
    EXPECT_EQ(main->windowTitle(), QStringLiteral("French.qzs"));
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), displayName);
    EXPECT_EQ(Globals().UsedFiles[0], deck);
    // The working folder follows the opened deck's folder.
    EXPECT_EQ(QDir::currentPath(), env.path(QStringLiteral("Decks")));
    // The open itself picks a first pair, and marks it asked in this pass.
    const int picked = Deck().CurrentPairNo;
    ASSERT_GE(picked, 1);
    ASSERT_LE(picked, 5);
    // PassMark is indexed by pair number, like the statistics arrays.
    EXPECT_EQ(Deck().PassMark[size_t(picked)], pmAsked);
    // A fresh data file: every setting and a record for each pair.
    EXPECT_TRUE(env.readFile(data).contains("NoPriority="));
    EXPECT_EQ(Records(env.readFile(data)).size(), 5u);

    // One right answer for the picked pair, and 90 seconds of study time on the test clock.
    RecordCorrectAnswer();
    env.clock.advanceMs(90'000);
    // Snapshot taken before the close, to compare with what the reopen reads back.
    const auto studied = Statistics();
    main->FileExitQA->trigger();
    EXPECT_TRUE(noDeck());
    // The study timer stops with the session.
    EXPECT_FALSE(main->Timer2->isActive());
    EXPECT_EQ(main->windowTitle(), ProductTitle);
    EXPECT_FALSE(QFileInfo::exists(env.shared() + QStringLiteral("/TEMP/QV")));
    const QByteArray savedData = env.readFile(data);
    const QByteArray savedSource = env.readFile(deck);
    // The study seconds are written padded to a fixed width, hence the spaces before 90.
    EXPECT_TRUE(savedData.contains("DayStudySeconds0=   90\r\n"));
    EXPECT_TRUE(savedData.contains("LastDayUsed=20260314\r\n"));
    // Records are counted from 0 and pairs from 1, so the picked pair's record is at picked - 1.
    EXPECT_EQ(Records(savedData)[size_t(picked - 1)].Fields[sfCorrectSLC], 1);

    restart();
    // The first recent-files entry is the deck opened before the restart, as UsedFiles[0] showed.
    main->UsedFile[0]->trigger();
    ASSERT_TRUE(Deck().DeckOpen);
    // Reopening reads what the close wrote and writes nothing itself.
    EXPECT_EQ(env.readFile(data), savedData);
    EXPECT_EQ(Statistics(), studied);
    // Inside a test body a plain SetUp names the fixture's gtest method, so the global accessor
    // needs the :: prefix.
    EXPECT_EQ(::SetUp().DayStudySeconds[0], 90);

    main->FileExitQA->trigger();
    // A close after a session with no answers rewrites neither the source nor, pass marks aside,
    // the data file.
    EXPECT_EQ(env.readFile(deck), savedSource);
    EXPECT_EQ(SettingsPart(env.readFile(data)), SettingsPart(savedData));
    EXPECT_EQ(Records(env.readFile(data)), Records(savedData));
}

TEST_F(Session, ANewlyOpenedDeckStartsWithNothingOfTheLastDecksStudyLeft)
{
    const QString first = writeDeck(QStringLiteral("First.qzs"), env.plainDeck(5));
    const QString second = writeDeck(QStringLiteral("Second.qzs"), env.plainDeck(5));
    open(first);
    ASSERT_TRUE(Deck().DeckOpen);
    // What the last deck's study can leave set when its session ends.
    TStudyState& study = Study();
    study.SnoozeRequested = true;
    study.PopupPairsShown = 4;
    study.EditorPreview = true;
    study.TryAgainPending = true;
    study.AllAnsweredNoticeShown = true;

    open(second);
    ASSERT_TRUE(Deck().DeckOpen);
    EXPECT_EQ(Deck().SourceFile, second);
    EXPECT_FALSE(study.SnoozeRequested);
    EXPECT_EQ(study.PopupPairsShown, 0);
    EXPECT_FALSE(study.EditorPreview);
    EXPECT_FALSE(study.TryAgainPending);
    EXPECT_FALSE(study.AllAnsweredNoticeShown);
}

TEST_F(Session, ClosingWithNoWritesNothingAndCancelStays)
{
    const QString deck = writeDeck(QStringLiteral("French.qzs"), env.plainDeck(4));
    open(deck);
    ASSERT_TRUE(Deck().DeckOpen);
    RecordCorrectAnswer();
    Deck().DeckChanged = true; // an edit not yet saved
    // Snapshot of every file after an answer and an unsaved edit, before either close is tried.
    const auto before = FilesUnder(env.root());

    // Cancel must leave the deck, its session, its menus and its unsaved flag as they were, and
    // write nothing.
    prompt.expectMessage(ApplicationTitle, MsgAnswer::Cancel, UnsavedEdits);
    main->FileExitQA->trigger();
    EXPECT_TRUE(Deck().DeckOpen);
    EXPECT_TRUE(main->SessionOpen());
    EXPECT_TRUE(deckMenusOn());
    EXPECT_TRUE(Deck().DeckChanged);
    EXPECT_EQ(FilesUnder(env.root()), before);

    // The second close answers No to the full question; the session ends and the files still match
    // the snapshot, so the recorded answer is dropped with the edits.
    prompt.expectMessage(ApplicationTitle, MsgAnswer::No,
        UnsavedEdits
            + QStringLiteral(" Click \"Yes\" to save the edits, \"No\" to exit without saving the edits AND ANY "
                             "Q&&A STATUS CHANGES SINCE THE LAST FILE SAVE OPERATION, or \"Cancel\" to return to "
                             "the currently-open file"));
    main->FileExitQA->trigger();
    EXPECT_TRUE(noDeck());
    EXPECT_EQ(FilesUnder(env.root()), before);
}

TEST_F(Session, ClosingWithYesSavesTheEdits)
{
    const QString deck = writeDeck(QStringLiteral("French.qzs"), env.plainDeck(4));
    open(deck);
    // Row 0 is pair 1, so the saved source must hold Q1 with the new text.
    DeckDocuments().DeckTable->Cell(0, pcQText).setParagraph(u"Edited question", 1);
    Deck().DeckChanged = true;
    // Even a source that has gone meanwhile is asked about, and written again.
    QFile::remove(deck);
    prompt.expectMessage(ApplicationTitle, MsgAnswer::Yes, UnsavedEdits);
    main->FileExitQA->trigger();
    EXPECT_TRUE(noDeck());
    EXPECT_TRUE(env.readFile(deck).contains("Q1=Edited question\r\n"));
}

TEST_F(Session, TheCloseTheSessionEndsWithFromThePickerCanBeCancelled)
{
    open(writeDeck(QStringLiteral("French.qzs"), env.plainDeck(4)));
    // The picker sets DeckOpen false itself before calling the close hook; the test does the same
    // to reach that path.
    Deck().DeckChanged = true;
    // The picker lets the deck go first, then asks for the close.
    Deck().DeckOpen = false;
    // Cancel from the hook puts DeckOpen back to true and keeps the session.
    prompt.expectMessage(ApplicationTitle, MsgAnswer::Cancel, UnsavedEdits);
    PickerHooks().CloseDeck();
    EXPECT_TRUE(Deck().DeckOpen);
    EXPECT_TRUE(main->SessionOpen());

    // With nothing unsaved no question is queued, and the hook ends the session at once.
    Deck().DeckChanged = false;
    Deck().DeckOpen = false;
    PickerHooks().CloseDeck();
    EXPECT_TRUE(noDeck());
}

TEST_F(Session, ThePickerReachesTheRealMenus)
{
    TPickerHooks& hooks = PickerHooks();
    // Menus are found by object name. With no deck open, File1 is on and the deck menus are off.
    EXPECT_TRUE(hooks.MenuEnabled(QStringLiteral("File1")));
    EXPECT_FALSE(hooks.MenuEnabled(QStringLiteral("Edit1")));
    EXPECT_FALSE(hooks.MenuEnabled(QStringLiteral("Marrowel1")));
    // Switching the whole File1 menu off takes its items with it, and back on restores them.
    hooks.SetMenuEnabled(QStringLiteral("File1"), false);
    EXPECT_FALSE(main->File1->menuAction()->isEnabled());
    EXPECT_FALSE(main->FileOpen->isEnabled());
    hooks.SetMenuEnabled(QStringLiteral("File1"), true);
    EXPECT_TRUE(main->FileOpen->isEnabled());
    // Once the window is gone the close hook is empty, so the picker can no longer call into it.
    main.reset();
    EXPECT_FALSE(PickerHooks().CloseDeck);
}

// A session whose data file cannot be written: something that cannot be
// replaced by a file stands where it goes.
class FailingSave : public Session {
protected:
    // The deck and data members are filled by their initializers after Session's constructor and
    // before this body, so the window exists when the deck is written and opened here.
    FailingSave()
    {
        open(deck);
        RecordCorrectAnswer();
        env.clock.advanceMs(30'000);
        // A folder where the data file goes makes every write of it fail until the folder is
        // removed.
        QFile::remove(data);
        QDir().mkpath(data);
        // Snapshot of the Decks folder with the blocking folder in place, for tests that expect
        // nothing written there.
        before = FilesUnder(env.path(QStringLiteral("Decks")));
    }
    // The failed save and the question that follows it, answered.
    void expectFailure(MsgAnswer choice)
    {
        // The first failure always shows Save Error naming the data file, then the choice; a
        // repeated choice after a confirmation shows only the choice.
        prompt.expectMessage(QStringLiteral("Save Error"), MsgAnswer::OK, data);
        expectChoice(choice);
    }
    // The four answers used below: Retry tries again, Cancel keeps the deck open, Ignore saves
    // elsewhere and Abort asks to close without saving.
    void expectChoice(MsgAnswer choice)
    {
        // The file that failed is named, not the deck.
        prompt.expectMessage(QStringLiteral("Save Failed"), choice,
            deck + QStringLiteral(" could not be saved: ") + data
                + QStringLiteral(" could not be written. The file has been left as it was. Try again, save its statistics and "
                                 "the deck in another folder, or close it without saving."));
    }
    // No returns to the Save Failed choice, and Yes ends the session without writing.
    void expectConfirmation(MsgAnswer answer)
    {
        prompt.expectMessage(QStringLiteral("Close Without Saving?"), answer,
            QStringLiteral("Close ") + deck
                + QStringLiteral(" without saving? What this session changed is lost; the files on disk stay as they were."));
    }

    QString deck = writeDeck(QStringLiteral("French.qzs"), env.plainDeck(4));
    QString data = env.path(QStringLiteral("Decks/French.qzd"));
    std::map<QString, QByteArray> before;
};

TEST_F(FailingSave, TheLearnerTriesAgainOrKeepsTheDeckOpen)
{
    // Retry fails the same way and shows both messages again, which is why a second failure is
    // queued before the Cancel.
    expectFailure(MsgAnswer::Retry);
    expectFailure(MsgAnswer::Cancel);
    main->FileExitQA->trigger();
    EXPECT_TRUE(Deck().DeckOpen);
    EXPECT_TRUE(deckMenusOn());
    // Neither failed save folded the session's time into the day total.
    EXPECT_EQ(::SetUp().DayStudySeconds[0], 0);
    EXPECT_EQ(FilesUnder(env.path(QStringLiteral("Decks"))), before);

    // Once the file can be written, the close saves.
    QDir().rmdir(data);
    main->FileExitQA->trigger();
    EXPECT_TRUE(noDeck());
    EXPECT_EQ(Records(env.readFile(data)).size(), 4u);
    // The session's time counts once.
    EXPECT_TRUE(env.readFile(data).contains("DayStudySeconds0=   30\r\n"));
}

TEST_F(FailingSave, ClosingWithoutSavingIsConfirmedAndLeavesTheFiles)
{
    // A No to the confirmation brings back the Save Failed choice without another Save Error, then
    // Abort and Yes close.
    expectFailure(MsgAnswer::Abort);
    expectConfirmation(MsgAnswer::No);
    expectChoice(MsgAnswer::Abort);
    expectConfirmation(MsgAnswer::Yes);
    main->FileExitQA->trigger();
    EXPECT_TRUE(noDeck());
    EXPECT_EQ(FilesUnder(env.path(QStringLiteral("Decks"))), before);
}

TEST_F(FailingSave, TheProgramCanEndWithoutSaving)
{
    expectFailure(MsgAnswer::Abort);
    expectConfirmation(MsgAnswer::Yes);
    // Closing the main window runs the same save and confirmation, and the window accepts the
    // close.
    EXPECT_TRUE(main->close());
    EXPECT_FALSE(main->isVisible());
    EXPECT_FALSE(main->SessionOpen());
    EXPECT_EQ(FilesUnder(env.path(QStringLiteral("Decks"))), before);
}

TEST_F(FailingSave, TheStatisticsAndTheDeckCanBeSavedElsewhere)
{
    const QString elsewhere = env.path(QStringLiteral("Elsewhere"));
    const QString otherDeck = env.writeFile(QStringLiteral("Elsewhere/French.qzs"), "another deck");
    // Ignore asks for a folder. The first holds a deck of the same name, and a No to replacing it
    // returns to the choice.
    expectFailure(MsgAnswer::Ignore);
    prompt.expectFile(QStringLiteral("Save Elsewhere"), elsewhere);
    // Another deck of the same name is replaced only when the learner says so.
    prompt.expectMessage(QStringLiteral("Replace Files?"), MsgAnswer::No, otherDeck + QStringLiteral(" already exist."));
    expectChoice(MsgAnswer::Ignore);
    // A cancelled folder chooser also returns to the choice.
    prompt.expectFile(QStringLiteral("Save Elsewhere"), std::nullopt);
    expectChoice(MsgAnswer::Ignore);
    prompt.expectFile(QStringLiteral("Save Elsewhere"), elsewhere);
    // The second time, replacing is accepted and the save goes to the new folder.
    prompt.expectMessage(QStringLiteral("Replace Files?"), MsgAnswer::Yes);
    prompt.expectMessage(QStringLiteral("Saved Elsewhere"), MsgAnswer::OK,
        QStringLiteral("The statistics and the deck were saved in ") + elsewhere
            + QStringLiteral(". The files they came from stay as they were."));
    main->FileExitQA->trigger();
    EXPECT_TRUE(noDeck());
    EXPECT_EQ(FilesUnder(env.path(QStringLiteral("Decks"))), before);
    const QByteArray saved = env.readFile(elsewhere + QStringLiteral("/French.qzd"));
    EXPECT_EQ(Records(saved).size(), 4u);
    EXPECT_TRUE(saved.contains("DayStudySeconds0=   30\r\n"));
    // The other deck's bytes are replaced by this deck's source.
    EXPECT_EQ(env.readFile(otherDeck), env.readFile(deck));
}

// Nothing is left as it was when the deck's folder went during the session:
// the messages say so instead.
TEST_F(Session, ASaveIntoADeletedFolderSaysTheFolderIsGone)
{
    const QString folder = env.path(QStringLiteral("Gone"));
    const QString deck = env.writeFile(QStringLiteral("Gone/French.qzs"), env.plainDeck(4));
    const QString data = folder + QStringLiteral("/French.qzd");
    // This sentence replaces the "left as it was" wording in each of the three messages below.
    const QString gone = QStringLiteral("Its folder ") + folder + QStringLiteral(" does not exist.");
    open(deck);
    ASSERT_TRUE(Deck().DeckOpen);
    RecordCorrectAnswer();
    // The whole folder, deck and data included, is removed while the deck is open.
    ASSERT_TRUE(QDir(folder).removeRecursively());
    prompt.expectMessage(QStringLiteral("Save Error"), MsgAnswer::OK,
        QStringLiteral("The settings could not be written to ") + data + QStringLiteral(". ") + gone);
    prompt.expectMessage(QStringLiteral("Save Failed"), MsgAnswer::Abort,
        deck + QStringLiteral(" could not be saved: ") + data + QStringLiteral(" could not be written. ") + gone
            + QStringLiteral(" Try again, save its statistics and the deck in another folder, or close it without saving."));
    prompt.expectMessage(QStringLiteral("Close Without Saving?"), MsgAnswer::Yes,
        QStringLiteral("Close ") + deck + QStringLiteral(" without saving? What this session changed is lost. ") + gone);
    main->FileExitQA->trigger();
    EXPECT_TRUE(noDeck());
    // Closing without saving does not create the folder again.
    EXPECT_FALSE(QFileInfo::exists(folder));
}

// The program settings are the program's, not the deck's: a file that cannot
// take them is told once a run, and every deck still saves and reopens.
TEST_F(Session, ProgramSettingsThatCannotBeWrittenKeepNoDeckFromBeingSaved)
{
    const QString deck = writeDeck(QStringLiteral("French.qzs"), env.plainDeck(4));
    const QString data = env.path(QStringLiteral("Decks/French.qzd"));
    const QString ini = env.iniFile();
    const struct {
        const char* what;
        // Each case puts the program's settings file in a state the program cannot write, then
        // mends it for the next case.
        std::function<void()> spoil, mend;
    } cases[] = {
        {"a folder in its place",
            [&] {
                QFile::remove(ini);
                QDir().mkpath(ini);
            },
            [&] { QDir().rmdir(ini); }},
        {"a file the user may neither read nor write", [&] { QFile::setPermissions(ini, {}); },
            [&] { QFile::setPermissions(ini, QFile::ReadOwner | QFile::WriteOwner); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Fresh settings and a restart before each spoil, so every case starts from a settings
        // file that could be written.
        env.writeSettings({QStringLiteral("EnableStartupTips=0")});
        restart();
        // Held to the end of the loop body, around the spoil, both sessions and the mend.
        const PlainUserRights rights(env.root());
        c.spoil();
        // Queued once for the two sessions of the case: the settings file's failure is told once a
        // run.
        prompt.expectMessage(QStringLiteral("Settings Not Saved"), MsgAnswer::OK,
            QStringLiteral("The program settings could not be written to ") + ini);
        // Two sessions on the same deck with one right answer each.
        for (int session = 1; session <= 2; ++session) {
            open(deck);
            ASSERT_TRUE(Deck().DeckOpen);
            RecordCorrectAnswer();
            main->FileExitQA->trigger();
            EXPECT_TRUE(noDeck());
            const std::vector<TPairStatLine> records = Records(env.readFile(data));
            ASSERT_EQ(records.size(), 4u);
            // Both sessions' answers are in the statistics.
            EXPECT_EQ(std::accumulate(records.begin(), records.end(), 0,
                          [](int sum, const TPairStatLine& r) { return sum + r.Fields[size_t(sfCorrectSLC)]; }),
                session);
        }
        EXPECT_TRUE(prompt.allAnswered());
        c.mend();
        // Removing the data file gives the next case a deck with no statistics.
        QFile::remove(data);
    }
}

// A save that failed half way may have written some files: the messages that
// follow it say which, and do not claim that the files stay as they were.
TEST_F(Session, TheMessagesAfterAFailedSaveNameTheFilesItWrote)
{
    const QString deck = writeDeck(QStringLiteral("French.qzs"), env.plainDeck(4));
    const QString data = env.path(QStringLiteral("Decks/French.qzd"));
    const QString elsewhere = env.path(QStringLiteral("Elsewhere"));
    // With writes to the deck refused, the data file is written first, and each later message
    // names it.
    const QString written = data + QStringLiteral(" was written");
    const struct {
        MsgAnswer choice;
        QString caption, text;
    } cases[] = {
        {MsgAnswer::Abort, QStringLiteral("Close Without Saving?"),
            QStringLiteral("Close ") + deck + QStringLiteral(" without saving? ") + written
                + QStringLiteral("; what else this session changed is lost, and the other files on disk stay as they were.")},
        {MsgAnswer::Ignore, QStringLiteral("Saved Elsewhere"),
            QStringLiteral("The statistics and the deck were saved in ") + elsewhere + QStringLiteral(". ") + written
                + QStringLiteral(" by a save that failed; the other files they came from stay as they were.")},
    };
    const QByteArray source = env.readFile(deck);
    // The folder exists before the Ignore case chooses it.
    QDir().mkpath(elsewhere);
    for (const auto& c : cases) {
        open(deck);
        ASSERT_TRUE(Deck().DeckOpen);
        RecordCorrectAnswer();
        Deck().DeckChanged = true; // an edit
        // Only writes to the deck's own path fail; every other file writes normally.
        platform::setWriteFault([&deck](const QString& path) { return path == deck; });
        prompt.expectMessage(ApplicationTitle, MsgAnswer::Yes, UnsavedEdits)
            .expectMessage(
                QStringLiteral("Save Error"), MsgAnswer::OK, QStringLiteral("The deck could not be written to ") + deck)
            .expectMessage(QStringLiteral("Save Failed"), c.choice,
                deck + QStringLiteral(" could not be saved: ") + deck
                    + QStringLiteral(" could not be written. The file has been left as it was. ") + written
                    + QStringLiteral(". Try again"));
        // Ignore asks for a folder before its report; Abort goes straight to its confirmation.
        if (c.choice == MsgAnswer::Ignore)
            prompt.expectFile(QStringLiteral("Save Elsewhere"), elsewhere);
        // Abort's confirmation takes Yes to close; the Saved Elsewhere report takes OK.
        prompt.expectMessage(c.caption, c.choice == MsgAnswer::Abort ? MsgAnswer::Yes : MsgAnswer::OK, c.text);
        main->FileExitQA->trigger();
        // The fault is cleared after the close, so the next case's open and the checks read and
        // write as usual.
        platform::setWriteFault({});
        EXPECT_TRUE(noDeck());
        EXPECT_EQ(env.readFile(deck), source);
        EXPECT_EQ(Records(env.readFile(data)).size(), 4u);
    }
}

// A save stopped half way is undone before the open reads anything, once;
// statistics that cannot be put back keep the deck closed until they can be.
TEST_F(Session, ADeckWhoseLastSaveStoppedHalfWayOpensAsBeforeThatSave)
{
    const QString deck = writeDeck(QStringLiteral("French.qzs"), env.plainDeck(4));
    const QString data = env.path(QStringLiteral("Decks/French.qzd"));
    open(deck);
    RecordCorrectAnswer();
    main->FileExitQA->trigger();
    const QByteArray saved = env.readFile(data);
    TSaveJournal journal;
    // A save of deck and data is begun and never finished, so the next open finds it unfinished.
    journal.Begin(deck, {data, deck});
    // The data file is overwritten with a half-written record, as a save cut short could leave it.
    env.writeFile(QStringLiteral("Decks/French.qzd"), "[QUORVANE]\r\nQ&A1=half written\r\n");

    // Something no file can replace stands where the statistics go.
    QFile::remove(data);
    // A folder with content in it stands where the data file must be restored, so the restore
    // fails and the deck stays closed.
    QDir().mkpath(data + QStringLiteral("/in the way"));
    prompt.expectMessage(QStringLiteral("Interrupted Save"), MsgAnswer::OK, QStringLiteral(" its files could not be put back"));
    open(deck);
    EXPECT_TRUE(noDeck());

    // With the obstacle gone, the next open restores the files first.
    QDir(data).removeRecursively();
    prompt.expectMessage(QStringLiteral("Interrupted Save"), MsgAnswer::OK,
        QStringLiteral(" Its files have been put back as they were before that save."));
    open(deck);
    ASSERT_TRUE(Deck().DeckOpen);
    // The restored records match the last full save, so the journal kept the earlier bytes when
    // Begin ran.
    EXPECT_EQ(Records(env.readFile(data)), Records(saved));
    EXPECT_FALSE(QFileInfo::exists(SaveJournalName(deck)));
}

TEST_F(Session, AFolderMadeReadOnlyDuringTheSessionStillTakesTheSave)
{
    const QString deck = writeDeck(QStringLiteral("French.qzs"), env.plainDeck(4));
    const QString folder = env.path(QStringLiteral("Decks"));
    const QString data = folder + QStringLiteral("/French.qzd");
    {
        const PlainUserRights rights(env.root());
        open(deck);
        RecordCorrectAnswer();
        // Write right taken from the folder while the deck is open; only read and enter remain.
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
        main->FileExitQA->trigger();
        EXPECT_TRUE(noDeck());
        // The owner's write right is given back inside the scope, before the checks read the
        // folder.
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    EXPECT_EQ(Records(env.readFile(data)).size(), 4u);
    // Exactly two files remain: no temporary or backup file is left beside the deck.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), (QStringList{QStringLiteral("French.qzd"), QStringLiteral("French.qzs")}));
    // The old bytes kept aside during the writes are gone once the writes were checked.
    EXPECT_TRUE(QDir(env.appData() + QStringLiteral("/Recovery")).isEmpty());
}

TEST_F(Session, AReadOnlyDeckKeepsItsStatisticsInTheSharedFolder)
{
    const QString deck = writeDeck(QStringLiteral("French.qzs"), env.plainDeck(3));
    const QByteArray source = env.readFile(deck);
    // The source is made read-only for everyone.
    QFile::setPermissions(deck, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    // Both the settings and the statistics of a read-only deck go to this copy.
    const QString copy = env.shared() + QStringLiteral("/QVStats/French.qzd");
    prompt.expectMessage(QStringLiteral("Q&A Read-Only Warning"), MsgAnswer::OK,
        deck
            + QStringLiteral(" is a read-only file.  The file will operate properly, but the Option settings, file statistics, "
                             "etc. will be stored in the ")
            + env.shared() + QStringLiteral("/QVStats directory"));
    open(deck);
    ASSERT_TRUE(Deck().DeckOpen);
    EXPECT_TRUE(Deck().ReadOnlyDeck);
    EXPECT_EQ(Deck().DataFile, copy);
    EXPECT_EQ(Deck().StatsFile, copy);
    RecordCorrectAnswer();
    main->FileExitQA->trigger();
    // Nothing is created beside the read-only source.
    EXPECT_FALSE(QFileInfo::exists(env.path(QStringLiteral("Decks/French.qzd"))));
    EXPECT_EQ(Records(env.readFile(copy)).size(), 3u);
    EXPECT_EQ(env.readFile(deck), source);

    // The next open goes on from the copy.
    const QByteArray saved = env.readFile(copy);
    prompt.expectMessage(QStringLiteral("Q&A Read-Only Warning"), MsgAnswer::OK);
    open(deck);
    // The second open reads the copy and writes nothing to it.
    EXPECT_EQ(env.readFile(copy), saved);
}

TEST_F(Session, ADeckInAWriteProtectedFolder)
{
    const QString deck = writeDeck(QStringLiteral("French.qzs"), env.plainDeck(3));
    const QString folder = env.path(QStringLiteral("Decks"));
    // The folder loses its write right, and a probe checks whether that actually stops writing.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
    QFile probe(folder + QStringLiteral("/probe"));
    if (probe.open(QIODevice::WriteOnly)) {
        // Rights that ignore folder permissions: the folder's write test is
        // made to fail the way a protected folder fails it, by a folder
        // standing where its scratch file would go.
        probe.remove();
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // With the right back, a folder under the scratch file's name makes the program's own
        // write test fail.
        QDir(folder).mkdir(QStringLiteral("X2Y3Z1A4.ZZZ"));
    }
    prompt.expectMessage(QStringLiteral("Q&A Write-Protected Disk Warning"), MsgAnswer::OK,
        deck
            + QStringLiteral(
                " Is located on a write-protected or read-only disk (perhaps a CDROM). The file will operate properly, "
                "but the option settings, file statistics, etc. will be stored in the QVSTATS subdirectory of the "
                "local Windows directory"));
    open(deck);
    EXPECT_TRUE(Deck().DeckOpen);
    EXPECT_TRUE(Deck().ReadOnlyDeck);
    EXPECT_EQ(Deck().DataFile, env.shared() + QStringLiteral("/QVStats/French.qzd"));
    main->FileExitQA->trigger();
    EXPECT_EQ(Records(env.readFile(env.shared() + QStringLiteral("/QVStats/French.qzd"))).size(), 3u);
    // Only files are listed, so a folder made by the probe path does not count here.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("French.qzs")});

    // The statistics go on from there next time.
    const QByteArray saved = env.readFile(env.shared() + QStringLiteral("/QVStats/French.qzd"));
    prompt.expectMessage(QStringLiteral("Q&A Write-Protected Disk Warning"), MsgAnswer::OK);
    open(deck);
    EXPECT_EQ(env.readFile(env.shared() + QStringLiteral("/QVStats/French.qzd")), saved);
    // The owner's write right is given back at the end.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

class MultiUserSession : public Session {
protected:
    // MultiUser is on from the first settings read.
    MultiUserSession()
        : Session({QStringLiteral("MultiUser=1")})
    {
    }
};

TEST_F(MultiUserSession, TheStudentIDIsCheckedAndNamesTheStudentsFile)
{
    const QString deck = writeDeck(QStringLiteral("French.qzs"), env.plainDeck(3));
    const QString student = env.path(QStringLiteral("Decks/FrenchABCD.QZD"));
    // Three characters: refused with the length message, and the ID is asked again.
    prompt.expectInput(QStringLiteral("Student ID"), QStringLiteral("abc"));
    prompt.expectMessage(QStringLiteral("Student ID Error"), MsgAnswer::OK,
        QStringLiteral("Please enter a Student ID that is EXACTLY four characters long"));
    // Four characters but with a separator: refused with the character message.
    prompt.expectInput(QStringLiteral("Student ID"), QStringLiteral("../x"));
    prompt.expectMessage(QStringLiteral("Student ID Error"), MsgAnswer::OK, StudentIDCharactersMessage);
    prompt.expectInput(QStringLiteral("Student ID"), QStringLiteral("abcd"));
    // No to the new-ID question goes back to the ID prompt rather than ending the open.
    prompt.expectMessage(QStringLiteral("New ID Entered"), MsgAnswer::No,
        QStringLiteral("No personalized statistics file exists associated with the study file ") + deck
            + QStringLiteral(" for the Student ID ABCD. Click \"Yes\""));
    prompt.expectInput(QStringLiteral("Student ID"), QStringLiteral("abcd"));
    prompt.expectMessage(QStringLiteral("New ID Entered"), MsgAnswer::Yes);
    open(deck);
    ASSERT_TRUE(Deck().DeckOpen);
    // The ID typed as abcd is kept in capitals, and names the student's file.
    EXPECT_EQ(Deck().StudentID, QStringLiteral("ABCD"));
    EXPECT_EQ(Deck().StatsFile, student);
    EXPECT_EQ(Deck().DataFile, student);
    // The deck keeps a data file of its own as well.
    EXPECT_TRUE(env.readFile(env.path(QStringLiteral("Decks/French.qzd"))).contains("NoPriority="));
    RecordCorrectAnswer();
    main->FileExitQA->trigger();
    EXPECT_EQ(Records(env.readFile(student)).size(), 3u);
    // Any file other than these three in the deck's folder fails the check.
    for (const QString& file : QDir(env.path(QStringLiteral("Decks"))).entryList(QDir::Files))
        EXPECT_TRUE(file == u"French.qzs" || file == u"French.qzd" || file == u"FrenchABCD.QZD") << file.toStdString();

    // The same student next time: no further question.
    prompt.expectInput(QStringLiteral("Student ID"), QStringLiteral("ABCD"));
    // A known ID opens with its file and asks nothing more.
    open(deck);
    EXPECT_EQ(Deck().StatsFile, student);
}

TEST_F(MultiUserSession, AnIDOfAnyCharactersAFileNameCanHoldNamesTheStudentsFile)
{
    const QString deck = writeDeck(QStringLiteral("French.qzs"), env.plainDeck(3));
    for (const QString& id : {QStringLiteral("jd-1"), QStringLiteral("jä 1")}) {
        SCOPED_TRACE(id.toStdString());
        // The ID is put in capitals in the file name, "jd-1" giving FrenchJD-1.QZD.
        const QString student = env.path(QStringLiteral("Decks/French") + id.toUpper() + QStringLiteral(".QZD"));
        prompt.expectInput(QStringLiteral("Student ID"), id);
        prompt.expectMessage(
            QStringLiteral("New ID Entered"), MsgAnswer::Yes, QStringLiteral(" for the Student ID ") + id.toUpper());
        // This question comes only once a regular data file exists, which an earlier iteration's
        // open can have made.
        if (QFileInfo::exists(env.path(QStringLiteral("Decks/French.qzd"))))
            prompt.expectMessage(QStringLiteral("Use Current Statistics?"), MsgAnswer::No);
        open(deck);
        ASSERT_TRUE(Deck().DeckOpen);
        EXPECT_EQ(Deck().StatsFile, student);
        main->FileExitQA->trigger();
        EXPECT_TRUE(QFileInfo::exists(student));
        // The deck's own file set holds it, as it does every student's file.
        EXPECT_TRUE(StudentFiles(deck).contains(student));
    }
}

TEST_F(MultiUserSession, NoIDOpensWithTheRegularFileOrNothing)
{
    const QString deck = writeDeck(QStringLiteral("French.qzs"), env.plainDeck(3));
    const QString noID = QStringLiteral(
        "You have not entered a valid Student ID. If you wish to continue, your statistics will be saved in the regular "
        ".QZD file. Press \"Yes\" to continue, \"No\" to return to the Main menu");
    // A cancelled ID prompt; No to continuing opens nothing and creates no file.
    prompt.expectInput(QStringLiteral("Student ID"), std::nullopt);
    prompt.expectMessage(QStringLiteral("No ID Entered"), MsgAnswer::No, noID);
    open(deck);
    EXPECT_TRUE(noDeck());
    EXPECT_TRUE(QDir(env.path(QStringLiteral("Decks"))).entryList(QDir::Files) == QStringList{QStringLiteral("French.qzs")});

    // An empty ID; Yes opens with the regular data file.
    prompt.expectInput(QStringLiteral("Student ID"), QString());
    prompt.expectMessage(QStringLiteral("No ID Entered"), MsgAnswer::Yes, noID);
    open(deck);
    EXPECT_TRUE(Deck().DeckOpen);
    EXPECT_EQ(Deck().StatsFile, env.path(QStringLiteral("Decks/French.qzd")));
}

TEST_F(MultiUserSession, ANewStudentMayStartFromTheRegularStatistics)
{
    const QString deck = writeDeck(QStringLiteral("French.qzs"), env.plainDeck(3));
    // The regular statistics put every pair in Leitner box 4.
    const QString data
        = env.writeFile(QStringLiteral("Decks/French.qzd"), LeitnerData({QStringLiteral("NoPriority=  1")}, {4, 4, 4}));
    const QString student = env.path(QStringLiteral("Decks/FrenchAB12.QZD"));
    for (const MsgAnswer use : {MsgAnswer::Yes, MsgAnswer::No}) {
        // Removing the student's file makes the ID new again, so both rounds ask the same
        // questions.
        QFile::remove(student);
        prompt.expectInput(QStringLiteral("Student ID"), QStringLiteral("ab12"));
        prompt.expectMessage(QStringLiteral("New ID Entered"), MsgAnswer::Yes);
        prompt.expectMessage(QStringLiteral("Use Current Statistics?"), use,
            QStringLiteral("A regular (non-MultiUser) statistics file already exists for ") + deck);
        open(deck);
        ASSERT_TRUE(Deck().DeckOpen);
        // Yes starts the student from the regular file's box 4; No gives box 1.
        EXPECT_EQ(Deck().LeitnerBox[1], use == MsgAnswer::Yes ? 4 : 1);
        main->FileExitQA->trigger();
    }
    // The regular data file keeps its own first setting line after both sessions.
    EXPECT_TRUE(env.readFile(data).startsWith("[QUORVANE]\r\nNoPriority=  1\r\n"));
}

TEST_F(Session, DecksThatCannotOpenAreReportedAndTheProgramGoesOn)
{
    const QString missing = env.path(QStringLiteral("Decks/gone.qzs"));
    const QString wrongKind = writeDeck(QStringLiteral("notes.txt"), env.plainDeck(2));
    const QString empty = writeDeck(QStringLiteral("Empty.qzs"), "[Quorvane]\r\nIntroAudio=\r\n");
    const QString damaged = writeDeck(QStringLiteral("Damaged.qzu"), "this is no rich document");
    const QString good = writeDeck(QStringLiteral("Good.qzs"), env.plainDeck(3));
    prompt.expectMessage(QStringLiteral("No Source File"), MsgAnswer::OK,
        missing + QStringLiteral(" no longer exists.  It was probably deleted since its entry onto the list"));
    prompt.expectMessage(QStringLiteral("Q&A File Extension Error"), MsgAnswer::OK,
        wrongKind
            + QStringLiteral(
                " does not have a .QZS, .QZU, .QZT or .QZZ extension.  All Q&A files must use one of these extensions"));
    prompt.expectMessage(QStringLiteral("Data Error"), MsgAnswer::OK,
        empty
            + QStringLiteral(" does not appear to contain any Pairs.  Please check that the data format is correct.  See the "
                             "Help Topic \"Creating and Editing Q&A Files\" for additional information"));
    prompt.expectMessage(QStringLiteral("Q&A File Format Error"), MsgAnswer::OK, damaged);
    // Queued in the order of the list. "/d" has no message of its own, and only the last entry
    // opens.
    main->OpenCommandLineDecks({QStringLiteral("quorvane"), missing, QStringLiteral("/d"), wrongKind, empty, damaged, good});
    EXPECT_TRUE(Deck().DeckOpen);
    EXPECT_EQ(Deck().SourceFile, good);
    // A deck that no longer exists is not remembered.
    EXPECT_EQ(std::count(Globals().UsedFiles.begin(), Globals().UsedFiles.end(), missing), 0);
    main->FileExitQA->trigger();

    // The same from the recent-files list: each has its message, then the program is as before.
    for (const QString& deck : {wrongKind, empty}) {
        // Each added entry becomes the first recent file, so UsedFile[0] opens the one just added.
        AddUsedFile(deck);
        main->UpdateUsedFileMenu();
        prompt.expectMessage(
            deck == wrongKind ? QStringLiteral("Q&A File Extension Error") : QStringLiteral("Data Error"), MsgAnswer::OK, deck);
        main->UsedFile[0]->trigger();
        EXPECT_TRUE(noDeck());
    }
    // The two failing entries stay ahead of the good deck, which the third entry opens.
    main->UsedFile[2]->trigger();
    EXPECT_EQ(Deck().SourceFile, good);
    EXPECT_TRUE(Deck().DeckOpen);
}

// The larger pair limit the learner agrees to outlasts the open that asked,
// so the reopen takes the deck; a No leaves the data file as it was.
TEST_F(Session, ALargerPairLimitAgreedToLetsTheDeckReopen)
{
    // Pair 2's question and answer are 1000 and 1093 characters. Neither passes 2000 alone, but
    // together they make 2093.
    const QByteArray source
        = env.plainDeck(1) + "Q2=" + QByteArray(1000, 'q') + "\r\nA2=" + QByteArray(1093, 'a') + "\r\nQ3=c\r\nA3=d\r\n";
    // TwoKLimit=1 sets the 2000-character limit this deck is opened under.
    const QByteArray data = "[QUORVANE]\r\nNoPriority=  1\r\nTwoKLimit=  1\r\n";
    const struct {
        MsgAnswer answer;
        const char* followUp;
        QByteArray dataAfter;
    } cases[] = {
        {MsgAnswer::Yes, "The Pair character limit has been increased to 4095 characters per Q AND/OR A.",
            "[QUORVANE]\r\nNoPriority=  1\r\nTwoKLimit=0\r\n"},
        {MsgAnswer::No, "The Q&&A Pair 2 exceeds the currently-set character limit of 2000 characters.", data},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.followUp);
        // Source and data written afresh for each case, so the No case starts from the same files.
        const QString deck = writeDeck(QStringLiteral("Long.qzs"), source);
        const QString dataFile = writeDeck(QStringLiteral("Long.qzd"), data);
        prompt.expectMessage(ApplicationTitle, c.answer, QStringLiteral("Cannot load this file. Q&&A Pair 2 exceeds"));
        prompt.expectMessage(ApplicationTitle, MsgAnswer::OK, QString::fromLatin1(c.followUp));
        open(deck);
        // Even after Yes, this open ends without a deck; only the reopen below uses the new limit.
        EXPECT_TRUE(noDeck());
        EXPECT_EQ(env.readFile(dataFile), c.dataAfter);
        // A No leaves the limit as it was, so there is nothing to reopen.
        if (c.answer != MsgAnswer::Yes)
            continue;
        open(deck);
        ASSERT_TRUE(Deck().DeckOpen);
        EXPECT_EQ(Deck().PairCount, 3);
        main->FileExitQA->trigger();
    }
    EXPECT_TRUE(prompt.allAnswered());
}

TEST_F(Session, ADeckThatMayNotBeReadIsSaidSoAndNotRemembered)
{
    const QString deck = writeDeck(QStringLiteral("Locked.qzs"), env.plainDeck(3));
    const QString good = writeDeck(QStringLiteral("Good.qzs"), env.plainDeck(3));
    // The deck gets no permissions at all.
    QFile::setPermissions(deck, QFileDevice::Permissions());
    const QByteArray settings = env.settings();
    {
        const PlainUserRights rights(env.root());
        const QString cannotRead
            = deck + QStringLiteral(" cannot be read. Check that you are allowed to read it, then open it again.");
        prompt.expectMessage(QStringLiteral("Cannot Read File"), MsgAnswer::OK, cannotRead);
        open(deck);
        EXPECT_TRUE(noDeck());
        // From the recent files and the open command alike.
        prompt.expectFile(QStringLiteral("Open Quorvane File"), deck);
        prompt.expectMessage(QStringLiteral("Cannot Read File"), MsgAnswer::OK, cannotRead);
        main->FileOpen->trigger();
        EXPECT_TRUE(noDeck());
        open(good);
        EXPECT_TRUE(Deck().DeckOpen);
        main->FileExitQA->trigger();
    }
    // A deck that could not be read stays off the recent files, out of the settings file, and gets
    // no data file.
    EXPECT_EQ(std::count(Globals().UsedFiles.begin(), Globals().UsedFiles.end(), deck), 0);
    EXPECT_FALSE(env.settings().contains("Locked.qzs"));
    EXPECT_FALSE(QFileInfo::exists(env.path(QStringLiteral("Decks/Locked.qzd"))));
}

TEST_F(Session, InvalidDeckSettingsOpenTheDataFileForCorrection)
{
    // The text editor is a program that exits at once, so the open goes on straight after it.
    env.writeSettings({QStringLiteral("EnableStartupTips=0"), QStringLiteral("TextEditor=/bin/true")});
    const QString deck = writeDeck(QStringLiteral("French.qzs"), env.plainDeck(3));
    // NumSeconds=999 is out of the 1 to 60 range the message names.
    const QString data = env.writeFile(QStringLiteral("Decks/French.qzd"),
        LeitnerData({QStringLiteral("NoPriority=  1"), QStringLiteral("NumSeconds=999")}, {1, 1, 1}));
    const QString rangeError
        = QStringLiteral("Error in Display Answer After value - must be an integer between 1 and 60 - please re-enter");
    prompt.expectMessage(QStringLiteral("Data Error"), MsgAnswer::OK, rangeError);
    prompt.expectMessage(QStringLiteral("Q&A SetUp Data Error"), MsgAnswer::OK,
        deck
            + QStringLiteral(
                " has invalid or corrupted entries in the data stored in its associated .QZD file.  This file cannot "
                "be used in its current state.  NotePad (or the specified text editor) will now be opened with ")
            + data
            + QStringLiteral(" loaded to allow you to correct the indicated error.  After correcting the error, reopen the file "
                             "to continue"));
    // The settings are read again once the editor ends; still wrong, they say so once more.
    prompt.expectMessage(QStringLiteral("Data Error"), MsgAnswer::OK, rangeError);
    open(deck);
    EXPECT_TRUE(noDeck());
    // The data file is not left marked as open in the editor.
    EXPECT_FALSE(Deck().DataFileInTextEditor);
}

class GarbageSettings : public Session {
protected:
    // Each value here is one the settings reader cannot take as given.
    GarbageSettings()
        : Session({QStringLiteral("MainLeft=left"), QStringLiteral("MultiUser=many"), QStringLiteral("AllowMulti=?"),
            QStringLiteral("WarningDlgEnable=all"), QStringLiteral("FullUsedFilePaths=one"),
            QStringLiteral("DisplayStudyTime=-x")})
    {
    }
};

TEST_F(GarbageSettings, StartWithDefaultsAndStillOpenAndCloseDecks)
{
    const TProgramSettings defaults;
    // MultiUser falls back to 0, and WarningDlgEnable to what a default-built TProgramSettings
    // holds.
    EXPECT_EQ(ProgramSettings().MultiUser, 0);
    EXPECT_EQ(ProgramSettings().WarningDlgEnable, defaults.WarningDlgEnable);
    const QString deck = writeDeck(QStringLiteral("French.qzs"), env.plainDeck(3));
    open(deck);
    ASSERT_TRUE(Deck().DeckOpen);
    main->FileExitQA->trigger();
    EXPECT_TRUE(noDeck());
    // The close writes the fallbacks back in the program's padded form.
    EXPECT_TRUE(env.settings().contains("MultiUser=  0\r\n"));
    EXPECT_TRUE(env.settings().contains("AllowMulti=  0\r\n"));
}

class LeitnerSession : public Session {
protected:
    // A deck of due pairs in box 1 and pairs in the pool (box 0), last used some days ago.
    QString writeLeitnerDeck(int due, int inPool) const
    {
        // The deck has one pair per record, due pairs first.
        const QString deck = writeDeck(QStringLiteral("Boxes.qzs"), env.plainDeck(due + inPool));
        // The first due entries are box 1, the rest box 0.
        std::vector<int> boxes(size_t(due), 1);
        boxes.resize(size_t(due + inPool), 0);
        // The pool is on with Bin0Max 10 and Bin0TotalMax 50. LastDayUsed is earlier than the test
        // clock's day, so the open counts as the first of a day.
        env.writeFile(QStringLiteral("Decks/Boxes.qzd"),
            LeitnerData({QStringLiteral("NoPriority=  5"), QStringLiteral("UseBin0=  1"), QStringLiteral("Bin0Max= 10"),
                            QStringLiteral("Bin0TotalMax= 50"), QStringLiteral("LastDayUsed=20260310")},
                boxes));
        return deck;
    }
    void openLeitnerDeck(int due, int inPool) { open(writeLeitnerDeck(due, inPool)); }
    int inBoxOne() const
    {
        // Counts pairs 1 to PairCount in box 1; slot 0 is left out.
        return int(std::count(Deck().LeitnerBox.begin() + 1, Deck().LeitnerBox.begin() + Deck().PairCount + 1, 1));
    }
};

TEST_F(LeitnerSession, TheFirstOpenOfADayFillsBoxOneUpToTheTotal)
{
    // The warning dialog is answered OK with its "don't show" box ticked.
    prompt.expectDialog(WarningDialogName, {WarningResultOK, {{WarningDontShowValue, true}}});
    // 45 due is 5 short of 50, and 5 is within Bin0Max 10, so 5 pairs move from the pool of 30.
    openLeitnerDeck(45, 30);
    ASSERT_TRUE(Deck().DeckOpen);
    EXPECT_EQ(inBoxOne(), 50);
    const ScriptedPrompt::Seen& warning = prompt.seen().back();
    EXPECT_EQ(warning.args.value(WarningTitleArg).toString(), QStringLiteral("5 Pairs Have Been Transferred To Box 1"));
    EXPECT_EQ(warning.args.value(WarningTextArg).toString(),
        QStringLiteral("5 pairs have been transferred from the pool (Leitner Box 0) to Leitner Box 1 and are now active. "));
    EXPECT_FALSE(warning.args.value(WarningShowCancelArg).toBool());
    // The ticked box is stored in WarningDlgEnable, which now reads 1111111011.
    EXPECT_EQ(ProgramSettings().WarningDlgEnable, QStringLiteral("1111111011"));
}

TEST_F(LeitnerSession, OnePairIsTransferredInTheSingular)
{
    prompt.expectDialog(WarningDialogName, {WarningResultOK, {}});
    // 49 due needs one more pair, and the three in the pool can give it.
    openLeitnerDeck(49, 3);
    EXPECT_EQ(inBoxOne(), 50);
    EXPECT_EQ(
        prompt.seen().back().args.value(WarningTitleArg).toString(), QStringLiteral("1 Pair Has Been Transferred To Box 1"));
    EXPECT_EQ(prompt.seen().back().args.value(WarningTextArg).toString(),
        QStringLiteral("1 pair has been transferred from the pool (Leitner Box 0) to Leitner Box 1 and is now active. "));
}

TEST_F(LeitnerSession, NothingMovesWhenEnoughAreDueOrTheDayIsTheSame)
{
    // 60 due already reach the 50 total, so nothing moves.
    openLeitnerDeck(60, 30);
    EXPECT_EQ(inBoxOne(), 60);
    main->FileExitQA->trigger();
    // Today's close wrote today as the last day used: no transfer at the next open.
    open(env.path(QStringLiteral("Decks/Boxes.qzs")));
    EXPECT_EQ(inBoxOne(), 60);
}

TEST_F(LeitnerSession, ASilencedWarningStillTransfers)
{
    // The string the ticked box leaves; no dialog is queued, yet the open still fills box 1.
    ProgramSettings().WarningDlgEnable = QStringLiteral("1111111011");
    openLeitnerDeck(45, 30);
    EXPECT_EQ(inBoxOne(), 50);
}

TEST_F(LeitnerSession, TheWarningDialogIsThereBeforeTheCommandLineDecksOpen)
{
    const QString deck = writeLeitnerDeck(45, 30);
    // Real dialogs stand in for the script, and the script returned here is restored after the
    // open.
    platform::QtPrompt dialogs;
    platform::Prompt* const scripted = platform::setPrompt(&dialogs);
    // The opening lets pending events run before the warning shows: wait for it.
    QWidget* shown = nullptr;
    QTimer answer;
    // The timer polls every 5 ms until a modal widget shows. It clicks the warning's BitBtn1, or
    // closes any other modal widget, and records which one it was.
    QObject::connect(&answer, &QTimer::timeout, [&shown, &answer] {
        shown = QApplication::activeModalWidget();
        if (!shown)
            return;
        answer.stop();
        if (auto* warning = qobject_cast<TFWarningDlg*>(shown))
            warning->BitBtn1->click();
        else
            shown->close();
    });
    answer.start(5);
    // The windows are built and the command-line deck opened in one call, as at program start.
    CreateLongLivedWindows(*main, {QStringLiteral("quorvane"), deck});
    platform::setPrompt(scripted);
    ASSERT_NE(main->FWarningDlg, nullptr);
    // The modal widget that showed was the main window's own warning dialog, so it existed before
    // the deck opened.
    EXPECT_EQ(shown, main->FWarningDlg);
    EXPECT_EQ(main->FTimPromo->parentWidget(), main.get());
    EXPECT_TRUE(Deck().DeckOpen);
    EXPECT_EQ(inBoxOne(), 50);
}

TEST_F(Session, BrowseModeStartsWhereItLeftOffWithoutAPick)
{
    const struct {
        int exitPair;
        int expected;
    } cases[] = {{3, 3}, {0, 1}, {9, 1}};
    for (const auto& c : cases) {
        const QString deck = writeDeck(QStringLiteral("Browse.qzs"), env.plainDeck(4));
        env.writeFile(QStringLiteral("Decks/Browse.qzd"),
            LeitnerData({QStringLiteral("NoPriority=  6"), QStringLiteral("Resume=  1"),
                            QStringLiteral("ExitBrowseQNumber=") + QString::number(c.exitPair)},
                {1, 1, 1, 1}));
        open(deck);
        ASSERT_TRUE(Deck().DeckOpen);
        EXPECT_EQ(Deck().CurrentPairNo, c.expected) << c.exitPair;
        EXPECT_EQ(::SetUp().QAMode, qmBrowse);
        // No pair carries an asked mark, so browse mode made no pick.
        EXPECT_EQ(std::count(Deck().PassMark.begin(), Deck().PassMark.end(), int(pmAsked)), 0);
        main->FileExitQA->trigger();
    }
}

TEST_F(Session, TheIntroductionShowsUnlessSwitchedOff)
{
    const QString deck = writeDeck(QStringLiteral("French.qzs"), env.plainDeck(3));
    // An empty .int file beside the deck is enough for the introduction to show.
    const QString intro = env.writeFile(QStringLiteral("Decks/French.int"), "");
    prompt.expectDialog(QStringLiteral("TFIntro"), {});
    open(deck);
    EXPECT_EQ(prompt.seen().back().args.value(QStringLiteral("IntroFile")).toString(), intro);
    main->FileExitQA->trigger();

    // Not for a deck opened for editing, nor for one whose settings switch it off.
    Deck().OpenForEditing = true;
    open(deck);
    main->FileExitQA->trigger();
    Deck().OpenForEditing = false;
    const QString data = env.path(QStringLiteral("Decks/French.qzd"));
    // The data file's NoIntro setting is turned on for the last open.
    env.writeFile(QStringLiteral("Decks/French.qzd"), env.readFile(data).replace("NoIntro=  0", "NoIntro=  1"));
    open(deck);
    EXPECT_EQ(::SetUp().NoIntro, 1);
    // The introduction dialog of the first open is the only prompt seen in the whole test.
    EXPECT_EQ(prompt.seen().size(), 1u);
}

TEST_F(Session, TheMainWindowsHintsFollowTheDecksTipsSetting)
{
    QToolButton& button = *main->SBFileNew;
    // Before any deck is read the hints are on.
    EXPECT_TRUE(testsupport::HintShows(button));
    // Writes the deck's data file with the given tips setting before opening the deck.
    const auto openWithTips = [this](const QString& name, const QByteArray& tips) {
        env.writeFile(QStringLiteral("Decks/") + name + QStringLiteral(".qzd"),
            "[QUORVANE]\r\nNoPriority=1\r\nEnableTips=" + tips + "\r\n");
        open(writeDeck(name + QStringLiteral(".qzs"), env.plainDeck(3)));
    };
    // Takes the options dialog's OK with the tips box set as given.
    const auto takeOptions = [this](bool tips) {
        TFOptionsDlg dialog(main.get());
        dialog.FormShow();
        dialog.CBEnableTips->setChecked(tips);
        dialog.AnyOptionOKClick();
    };
    const struct {
        const char* what;
        std::function<void()> step;
        bool shown;
    } steps[] = {
        {"a deck with tips off", [&] { openWithTips(QStringLiteral("Quiet"), "0"); }, false},
        {"a deck with tips on", [&] { openWithTips(QStringLiteral("Helpful"), "1"); }, true},
        {"the options switch them off", [&] { takeOptions(false); }, false},
        // Like its other settings, the closed deck's holds until the next deck is read.
        {"the deck closed", [&] { main->FileExitQA->trigger(); }, false},
        {"another deck with tips on", [&] { openWithTips(QStringLiteral("Chatty"), "1"); }, true},
        {"a deck with tips off again", [&] { openWithTips(QStringLiteral("Quiet"), "0"); }, false},
        {"the options switch them on", [&] { takeOptions(true); }, true},
    };
    // Each step runs in table order, and the button's hint is checked after each one.
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        s.step();
        EXPECT_EQ(testsupport::HintShows(button), s.shown);
    }
}

TEST_F(Session, OpenInEditorOffersSourcesClosesTheOpenDeckAndEditsWithoutTheIntroduction)
{
    const QString caption = QStringLiteral("Open Quorvane Source File in Editor");
    const QString other = writeDeck(QStringLiteral("Spanish.qzs"), env.plainDeck(3));
    const QString deck = writeDeck(QStringLiteral("French.qzs"), env.plainDeck(4));
    env.writeFile(QStringLiteral("Decks/French.int"), "");
    open(other);
    ASSERT_TRUE(Deck().DeckOpen);

    // Cancelled: the open deck stays open.
    prompt.expectFile(caption, std::nullopt);
    main->FileOpenInEditor->trigger();
    // The request arguments of the cancelled chooser limit it to .qzu and .qzs sources.
    const QVariantMap request = prompt.seen().back().args;
    EXPECT_EQ(request.value(QStringLiteral("filters")).toStringList(), QStringList{QStringLiteral("Source files (*.qzu;*.qzs)")});
    EXPECT_EQ(request.value(QStringLiteral("selectedFilter")).toString(), QStringLiteral("Source files (*.qzu;*.qzs)"));
    EXPECT_EQ(Deck().SourceFile, other);
    EXPECT_TRUE(Deck().DeckOpen);

    // Chosen: the other deck closes, no introduction shows and the editor opens on the deck.
    prompt.expectFile(caption, deck);
    // A warning dialog shows on this open, answered OK.
    prompt.expectDialog(QStringLiteral("TFWarningDlg"), {mrOk, {}});
    main->FileOpenInEditor->trigger();
    ASSERT_TRUE(Deck().DeckOpen);
    EXPECT_EQ(Deck().SourceFile, deck);
    EXPECT_TRUE(Deck().OpenForEditing);
    ASSERT_NE(main->FEditor, nullptr);
    EXPECT_TRUE(main->FEditor->isVisible());
    EXPECT_TRUE(prompt.allAnswered());
}

TEST_F(Session, AfterOpenInEditorTheDeckAndLaterOnesAreStudiedAsAnyOther)
{
    const QString deck = writeDeck(QStringLiteral("French.qzs"), env.plainDeck(4));
    env.writeFile(QStringLiteral("Decks/French.int"), "");
    const QString intro = QStringLiteral("TFIntro");
    prompt.expectFile(QStringLiteral("Open Quorvane Source File in Editor"), deck);
    prompt.expectDialog(QStringLiteral("TFWarningDlg"), {mrOk, {}});
    main->FileOpenInEditor->trigger();
    ASSERT_TRUE(main->FEditor->isVisible());
    // Closing the editor panel keeps the deck open and clears the editing flag.
    main->FEditor->TPanel1->BBClose->click();
    ASSERT_TRUE(Deck().DeckOpen);
    EXPECT_FALSE(Deck().OpenForEditing);

    // What a deck opened for editing goes without: its introduction, on
    // request and at the next open, and in Leitner mode the question when no
    // pair can be asked.
    prompt.expectDialog(intro, {});
    // The replay button shows the introduction now that editing is over.
    main->SBReplayIntro->click();
    main->FileExitQA->trigger();
    prompt.expectDialog(intro, {});
    open(deck);
    main->FileExitQA->trigger();
    const QString boxes = writeDeck(QStringLiteral("Boxes.qzs"), env.plainDeck(3));
    // Every pair is in box 1 while the named range asks for box 5, so no pair can be asked.
    env.writeFile(QStringLiteral("Decks/Boxes.qzd"),
        LeitnerData({QStringLiteral("NoPriority=  5"), QStringLiteral("UseNamedRange=  4"), QStringLiteral("LowLeitner=  5"),
                        QStringLiteral("HighLeitner=  5")},
            {1, 1, 1}));
    // No to the question closes the deck.
    prompt.expectMessage(QStringLiteral("Leitner Pair Status"), MsgAnswer::No);
    open(boxes);
    EXPECT_TRUE(noDeck());
    EXPECT_TRUE(prompt.allAnswered());
}

TEST_F(Session, OpenInEditorOfAReadOnlyDeckStudiesItAsAnyOther)
{
    const QString deck = writeDeck(QStringLiteral("French.qzs"), env.plainDeck(3));
    QFile::setPermissions(deck, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    prompt.expectFile(QStringLiteral("Open Quorvane Source File in Editor"), deck);
    prompt.expectMessage(QStringLiteral("Q&A Read-Only Warning"), MsgAnswer::OK);
    // The read-only deck is also refused for editing, and opens for study without the editor.
    prompt.expectMessage(QStringLiteral("Write-Protected Disk Warning"), MsgAnswer::OK, QStringLiteral(" It cannot be edited"));
    main->FileOpenInEditor->trigger();
    ASSERT_TRUE(Deck().DeckOpen);
    EXPECT_TRUE(main->FEditor == nullptr || !main->FEditor->isVisible());
    EXPECT_FALSE(Deck().OpenForEditing);
    EXPECT_TRUE(prompt.allAnswered());
}

TEST_F(Session, OpenInEditorOfADeckThatFailsToOpenOpensNoEditor)
{
    const QString deck = writeDeck(QStringLiteral("Broken.qzu"), "not a rich deck");
    prompt.expectFile(QStringLiteral("Open Quorvane Source File in Editor"), deck);
    prompt.expectMessage(QStringLiteral("Q&A File Format Error"), MsgAnswer::OK, deck + QStringLiteral(" cannot be opened"));
    main->FileOpenInEditor->trigger();
    EXPECT_TRUE(noDeck());
    EXPECT_FALSE(Deck().OpenForEditing);
    EXPECT_TRUE(main->FEditor == nullptr || !main->FEditor->isVisible());
}

TEST_F(Session, ADamagedDeckThatFailsToOpenLeavesItsFolderAsItWas)
{
    const QByteArray kept = "[Quorvane]\r\nNoPriority=  1\r\nkept as it was\r\n";
    const struct Case {
        const char* name;
        QByteArray bytes;
        bool withDataFile;
        const char* caption; // of the message that tells why
    } cases[] = {
        {"Garbage.qzu", "not a rich deck", false, "Q&A File Format Error"},
        {"Garbage.qzu", "not a rich deck", true, "Q&A File Format Error"},
        {"Truncated.qzu", "-8 1 0\r\n", false, "Data Error"},
        {"Garbage.qzs", "\x01\x02 no pairs here", false, "Data Error"},
        {"Truncated.qzs", "[Quorvane]\r\nIntro", true, "Data Error"},
        {"Garbage.qzz", "PK\x03\x04 cut short", false, "Quorvane Vindale"},
        {"Garbage.qzt", "PK\x03\x04 cut short", false, "Quorvane Vindale"},
        {"Garbage.qzt", "PK\x03\x04 cut short", true, "Quorvane Vindale"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.withDataFile ? " with its data file" : ""));
        // The Decks folder is emptied for each case.
        QDir(env.path(QStringLiteral("Decks"))).removeRecursively();
        const QString deck = writeDeck(QString::fromLatin1(c.name), c.bytes);
        if (c.withDataFile)
            writeDeck(QString::fromLatin1(c.name).chopped(1) + u'd', kept);
        const auto before = FilesUnder(env.root());
        // Each message names the deck, with a caption that depends on what is wrong with the file.
        prompt.expectMessage(QString::fromLatin1(c.caption), MsgAnswer::OK, deck);
        open(deck);
        EXPECT_TRUE(prompt.allAnswered());
        EXPECT_TRUE(noDeck());
        auto after = FilesUnder(env.root());
        // The recent-files list is the program's own and may change.
        after.erase(env.iniFile());
        auto expected = before;
        expected.erase(env.iniFile());
        EXPECT_EQ(after, expected);
    }
}

} // namespace
