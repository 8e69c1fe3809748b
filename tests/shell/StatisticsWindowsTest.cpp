/*
 * Tests the file statistics window, the pair statistics window and the counting behind them. The
 * decks are written straight into the deck session's per-pair arrays instead of being read from a
 * file. The fixture's deckOf fills pairs from 1 upward, and shownBoxes lists the Leitner box
 * labels a window would show. Tests that need a modal showing install the Qt prompt and close the
 * window from a zero-delay timer; the others call FormShow directly.
 */
#include "ShellTestEnvironment.h"

#include "deck/DeckStatistics.h"
#include "deck/UsedFile.h"
#include "platform/gui/QtPrompt.h"
#include "shell/TFMain.h"
#include "shell/TFProperties.h"
#include "shell/TFStats.h"
#include "support/Screenshots.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using platform::MsgAnswer;

// One pair of the fixture: its category, history state, status, Leitner box
// and the four counters.
struct PairRow {
    // Fields in the order deckOf copies them. History and status take the hs and ps constants, and
    // box is a Leitner box number.
    const char* category;
    int history, status, box;
    int correctToday, incorrectToday, correctSLC, incorrectSLC;
};

class StatisticsWindows : public ::testing::Test {
protected:
    // Members are initialised before this body runs, so env already exists when the shared folder
    // is pointed into it.
    StatisticsWindows() { Globals().SharedFolder = env.shared(); }

    // An open deck of the given pairs, straight into the per-pair arrays.
    void deckOf(std::initializer_list<PairRow> rows)
    {
        TDeckSession& deck = Deck();
        deck.SourceFile = env.myFiles() + QStringLiteral("/Spanish/verbs.qzu");
        // The arrays get PairArrayReserve entries beyond the pair count. AllocatePairArrays sizes
        // them from PairArraySize, which must therefore be set first.
        deck.PairCount = int(rows.size());
        deck.PairArraySize = deck.PairCount + PairArrayReserve;
        AllocatePairArrays(deck);
        deck.DeckOpen = true;
        // Pair numbers start at 1, so five rows fill indexes 1 to 5 and index 0 keeps its
        // allocated value.
        size_t n = 1;
        for (const PairRow& row : rows) {
            deck.PairCategory[n] = QString::fromUtf8(row.category);
            deck.HistoryState[n] = row.history;
            deck.PairStatus[n] = row.status;
            deck.LeitnerBox[n] = row.box;
            deck.CorrectToday[n] = row.correctToday;
            deck.IncorrectToday[n] = row.incorrectToday;
            deck.CorrectSLC[n] = row.correctSLC;
            deck.IncorrectSLC[n] = row.incorrectSLC;
            ++n;
        }
    }
    static QStringList shownBoxes(const TFStats& window)
    {
        QStringList shown;
        // isVisibleTo checks against the window itself, so a label counts as shown even though the
        // window is never put on screen.
        for (const QLabel* label : window.LB)
            if (label->isVisibleTo(&window))
                shown.append(label->text());
        return shown;
    }

    ShellTestEnvironment env;
    ScriptedPrompt prompt;
};

TEST_F(StatisticsWindows, FileStatisticsCountEveryPairOnce)
{
    deckOf({
        {"Verbs", hsUnlearned, 0, 1, 1, 0, 10, 2},
        {"Nouns", hsShortTerm, psPriority, 2, 0, 1, 4, 4},
        {"verbs", hsLongTerm, psDisabled, 2, 2, 2, 0, 1},
        // Priority and disabled at once counts as both.
        {"Verbs", hsShortTerm, psPriority | psDisabled, 5, 0, 0, 3, 0},
        {"0", hsUnlearned, 0, 0, 0, 0, 0, 0},
    });
    const TFileStatistics stats = CountFileStatistics();
    // Worked from the rows: Disabled counts rows three and four, and Priority counts rows two and
    // four. History is two unlearned, two short-term and one long-term. Boxes 1, 2, 2, 5 and 0
    // give box 2 two pairs. Today's correct counts add up to 1 + 2 = 3, and the long-term ones to
    // 10 + 4 + 3 = 17.
    EXPECT_EQ(stats.Pairs, 5);
    // "0" is no category; the comparison is exact.
    EXPECT_EQ(stats.Categories, 3);
    // Category names are kept in the order first met, and the list ends at an empty entry.
    EXPECT_EQ(Globals().CategoryNames[0], QStringLiteral("Verbs"));
    EXPECT_EQ(Globals().CategoryNames[2], QStringLiteral("verbs"));
    EXPECT_TRUE(Globals().CategoryNames[3].isEmpty());
    EXPECT_EQ(stats.Disabled, 2);
    EXPECT_EQ(stats.Priority, 2);
    EXPECT_EQ(stats.History, (std::array<int, 3>{2, 2, 1}));
    EXPECT_EQ(stats.LeitnerBox, (std::array<int, 10>{1, 1, 2, 0, 0, 1, 0, 0, 0, 0}));
    EXPECT_EQ(stats.CorrectToday, 3);
    EXPECT_EQ(stats.IncorrectToday, 3);
    EXPECT_EQ(stats.CorrectSLC, 17);
    EXPECT_EQ(stats.IncorrectSLC, 7);

    TFStats window;
    window.FormShow();
    // Without multi-user mode, the caption carries no student ID.
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Statistics from:"));
    EXPECT_EQ(window.LMaxNumber->text(), QStringLiteral("5"));
    EXPECT_EQ(window.LCategories->text(), QStringLiteral("3"));
    EXPECT_EQ(window.LDisabled->text(), QStringLiteral("2"));
    EXPECT_EQ(window.LPriority->text(), QStringLiteral("2"));
    EXPECT_EQ(window.LUnlearned->text(), QStringLiteral("2"));
    EXPECT_EQ(window.LShort->text(), QStringLiteral("2"));
    EXPECT_EQ(window.LLong->text(), QStringLiteral("1"));
    EXPECT_EQ(window.LCorrectSLC->text(), QStringLiteral("17"));
    EXPECT_EQ(window.LIncorrectToday->text(), QStringLiteral("3"));
    // Outside Leitner mode the history group shows and the Leitner group does not.
    EXPECT_TRUE(window.GroupBox2->isVisibleTo(&window));
    EXPECT_FALSE(window.GroupBox4->isVisibleTo(&window));
    // The window is sized to its hint so the screenshot shows it at its natural size.
    window.resize(window.sizeHint());
    EXPECT_TRUE(testsupport::saveScreenshot(window, QStringLiteral("FStats"), QStringLiteral("history")));
}

TEST_F(StatisticsWindows, LeitnerBoxesShownUpToTheDecksNumberOfBoxes)
{
    // Three pairs sit in boxes 1, 4 and 0. With the pool off, no Box 0 label appears, and the box
    // 0 pair is counted in no label.
    deckOf({{"0", 0, 0, 1, 0, 0, 0, 0}, {"0", 0, 0, 4, 0, 0, 0, 0}, {"0", 0, 0, 0, 0, 0, 0, 0}});
    ::SetUp().QAMode = qmLeitner;
    ::SetUp().LeitnerBoxes = 5;
    TFStats window;
    window.FormShow();
    EXPECT_FALSE(window.GroupBox2->isVisibleTo(&window));
    EXPECT_TRUE(window.GroupBox4->isVisibleTo(&window));
    EXPECT_EQ(shownBoxes(window),
        (QStringList{QStringLiteral("Box 1 - 1"), QStringLiteral("Box 2 - 0"), QStringLiteral("Box 3 - 0"),
            QStringLiteral("Box 4 - 1"), QStringLiteral("Box 5 - 0")}));

    // The pool shows when new pairs start in it; three boxes are always shown.
    Deck().UseBin0 = 1;
    ::SetUp().LeitnerBoxes = 2;
    // With the pool on and two boxes, the labels run from Box 0 to Box 3. With nine boxes, the
    // pool makes ten labels.
    window.FormShow();
    EXPECT_EQ(shownBoxes(window),
        (QStringList{
            QStringLiteral("Box 0 - 1"), QStringLiteral("Box 1 - 1"), QStringLiteral("Box 2 - 0"), QStringLiteral("Box 3 - 0")}));
    ::SetUp().LeitnerBoxes = 9;
    window.FormShow();
    EXPECT_EQ(shownBoxes(window).size(), 10);
    window.resize(window.sizeHint());
    EXPECT_TRUE(testsupport::saveScreenshot(window, QStringLiteral("FStats"), QStringLiteral("leitner")));
    EXPECT_TRUE(testsupport::saveScreenshot(window, QStringLiteral("FStats"), QStringLiteral("leitner-200"), 2));
}

// The one window of the program, shown by the File Statistics command for
// decks of either group in turn: every count and caption is whole each time.
TEST_F(StatisticsWindows, TheWindowFitsWhatItShowsAtEveryShowing)
{
    QWidget mainWindow;
    TFStats window(&mainWindow);
    platform::QtPrompt qtPrompt;
    platform::Prompt* previous = platform::setPrompt(&qtPrompt);
    // RegisterStatsDialog ties the "TFStats" dialog name to this one window, so every case shows
    // the same object. Its sizing after the earlier cases is part of what is checked.
    RegisterStatsDialog(qtPrompt, window);
    const struct {
        int mode, boxes, pairs;
    } cases[] = {{qmLeitner, 3, 12}, {qmEqual, 5, 354}, {qmLeitner, 9, 12}, {qmEqual, 5, 354}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        ::SetUp().QAMode = c.mode;
        ::SetUp().LeitnerBoxes = c.boxes;
        // deckOf with no rows opens an empty deck. The pair count is then set and the arrays
        // reallocated, so the window shows 12 or 354 pairs without any rows.
        deckOf({});
        Deck().PairCount = c.pairs;
        Deck().PairArraySize = c.pairs + PairArrayReserve;
        AllocatePairArrays(Deck());
        QStringList clipped;
        // The timer runs during the modal showing. It collects captions cut off by their labels,
        // saves a screenshot on the last case, where the history group follows a Leitner showing,
        // and clicks Close so dialog returns.
        QTimer::singleShot(0, [&] {
            clipped = testsupport::ClippedCaptions(window);
            if (&c == std::end(cases) - 1) {
                EXPECT_TRUE(
                    testsupport::saveScreenshot(window, QStringLiteral("FStats"), QStringLiteral("history-after-leitner")));
            }
            window.BBClose->click();
        });
        platform::prompt().dialog({QStringLiteral("TFStats"), {}});
        EXPECT_EQ(window.LMaxNumber->text(), QString::number(c.pairs));
        // An empty list means every caption fitted.
        EXPECT_EQ(clipped, QStringList());
    }
    platform::setPrompt(previous);
}

TEST_F(StatisticsWindows, TheCaptionNamesTheStudentAndThePanelTheDeckAsTheRecentFilesDo)
{
    deckOf({{"0", 0, 0, 1, 0, 0, 0, 0}});
    const QString deck = Deck().SourceFile;
    TFStats window;
    const struct {
        int style;
        QString shown;
    } cases[] = {
        {ufFileNameOnly, QStringLiteral("verbs.qzu")},
        {ufShortPath, ShortenUsedFilePath(deck)},
        {ufFullPath, deck},
    };
    // Each used-file style is tried in turn. The short form is whatever ShortenUsedFilePath gives,
    // as for the recent files.
    for (const auto& c : cases) {
        ProgramSettings().FullUsedFilePaths = c.style;
        window.FormShow();
        EXPECT_EQ(window.Panel2->text(), c.shown) << c.style;
    }
    // A student ID alone leaves the caption unchanged; it is added only once MultiUser is on.
    Deck().StudentID = QStringLiteral("AB12");
    window.FormShow();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Statistics from:"));
    ProgramSettings().MultiUser = 1;
    window.FormShow();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Statistics for Student ID AB12 from:"));
}

TEST_F(StatisticsWindows, ClearingAsksFirstAndChangesOnlyItsCounters)
{
    deckOf({{"0", 0, 0, 1, 3, 4, 5, 6}, {"0", 0, 0, 1, 7, 8, 9, 10}});
    TFStats window;
    window.FormShow();

    // Answering No leaves today's counters alone, so pair 2 still holds its 7.
    prompt.expectMessage(QStringLiteral("Reset Today's Statistics"), MsgAnswer::No,
        QStringLiteral("This will reset today's Statistics - are you sure?"));
    window.BBClearTodayClick();
    EXPECT_EQ(Deck().CorrectToday[2], 7);

    prompt.expectMessage(QStringLiteral("Reset Today's Statistics"), MsgAnswer::Yes);
    window.BBClearTodayClick();
    // Yes clears today's counters over the whole array, reserve included. The long-term ones stay:
    // 5 + 9 = 14 correct is still shown.
    EXPECT_EQ(Deck().CorrectToday, std::vector<int>(Deck().PairArraySize, 0));
    EXPECT_EQ(Deck().IncorrectToday, std::vector<int>(Deck().PairArraySize, 0));
    EXPECT_EQ(Deck().CorrectSLC[1], 5);
    EXPECT_EQ(window.LCorrectToday->text(), QStringLiteral("0"));
    EXPECT_EQ(window.LCorrectSLC->text(), QStringLiteral("14"));

    prompt.expectMessage(QStringLiteral("Reset Long Term Statistics"), MsgAnswer::Yes,
        QStringLiteral("This will reset the long term Statistics - are you sure?"));
    // This clearing zeroes both pairs' long-term counters and asks with Yes and No buttons.
    window.BBClearLongTermClick();
    EXPECT_EQ(Deck().CorrectSLC[1] + Deck().CorrectSLC[2] + Deck().IncorrectSLC[1] + Deck().IncorrectSLC[2], 0);
    EXPECT_EQ(window.LIncorrectSLC->text(), QStringLiteral("0"));
    EXPECT_EQ(prompt.seen().back().buttons, platform::MsgButtons::YesNo);
}

TEST_F(StatisticsWindows, ImpossibleValuesAreShownWithoutCountingInAGroup)
{
    // What a damaged statistics file or an older program could leave in memory.
    deckOf({{"0", 7, 9, 12, -3, 0, 0, 0}, {"0", -1, -2, -1, 1, 0, 0, 0}, {"0", hsLongTerm, psDisabled, 9, 0, 0, 0, 0}});
    const TFileStatistics stats = CountFileStatistics();
    EXPECT_EQ(stats.History, (std::array<int, 3>{0, 0, 1}));
    EXPECT_EQ(stats.LeitnerBox[9], 1);
    EXPECT_EQ(stats.Disabled, 1);
    EXPECT_EQ(stats.Priority, 0);
    EXPECT_EQ(stats.CorrectToday, -2);

    // A deck whose arrays are shorter than its pair count shows what they hold.
    Deck().PairCount = 50;
    EXPECT_EQ(CountFileStatistics().LeitnerBox[9], 1);
    Deck().CurrentPairNo = 40;
    TFProperties pair;
    pair.FormShow();
    EXPECT_EQ(pair.LLeitner->text(), QStringLiteral("0"));
    // The test ends with the two clearing calls for pair 40 and pair 0; getting past them is all
    // it checks of them.
    ClearPairModeSpecific(40);
    ClearPairToday(0);
}

TEST_F(StatisticsWindows, PairStatisticsShowTheCurrentPair)
{
    deckOf({{"0", 0, 0, 1, 0, 0, 0, 0}, {"0", hsShortTerm, psPriority | psDisabled, 4, 1, 2, 30, 40}});
    TDeckSession& deck = Deck();
    deck.CurrentPairNo = 2;
    // Times are stored as hhmmss numbers: 143005 shows as 2:30:05 PM and 90000 as 9:00:00 AM, each
    // followed by a dash and the date.
    deck.LastViewedDate[2] = 20260310;
    deck.LastViewedTime[2] = 143005;
    deck.LastEditedDate[2] = 20260102;
    deck.LastEditedTime[2] = 90000;
    deck.PairID[2] = 48213390;

    TFProperties window;
    window.FormShow();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Pair Statistics"));
    EXPECT_EQ(window.Panel2->text(), QStringLiteral("Statistics for Pair 2"));
    EXPECT_EQ(window.LLastViewed->text(), QStringLiteral("2:30:05 PM - 03/10/2026"));
    EXPECT_EQ(window.LLastEdited->text(), QStringLiteral("9:00:00 AM - 01/02/2026"));
    EXPECT_EQ(window.LPairID->text(), QStringLiteral("48213390"));
    // Box 4, the short-term history and both status bits come from pair 2's row. The long-term
    // correct count of 30 is shown inside GroupBox2.
    EXPECT_EQ(window.LLeitner->text(), QStringLiteral("4"));
    EXPECT_EQ(window.LHistory->text(), QStringLiteral("Short-term Learned"));
    EXPECT_EQ(window.LPriority->text(), QStringLiteral("Yes"));
    EXPECT_EQ(window.LDisabled->text(), QStringLiteral("Yes"));
    EXPECT_EQ(window.GroupBox2->LCorrectSLC->text(), QStringLiteral("30"));
    window.resize(window.sizeHint());
    EXPECT_TRUE(testsupport::saveScreenshot(window, QStringLiteral("FProperties"), QStringLiteral("pair")));
    EXPECT_TRUE(testsupport::saveScreenshot(window, QStringLiteral("FProperties"), QStringLiteral("pair-200"), 2));

    // With MultiUser on, the panel names the student before the pair number.
    ProgramSettings().MultiUser = 1;
    deck.StudentID = QStringLiteral("ZX90");
    window.FormShow();
    EXPECT_EQ(window.Panel2->text(), QStringLiteral("Statistics for Student ID ZX90 for Pair 2"));
}

TEST_F(StatisticsWindows, ClearingAPairChangesThatPairOnly)
{
    deckOf({{"0", hsLongTerm, psPriority, 3, 1, 1, 1, 1}, {"0", hsLongTerm, psPriority | psDisabled, 4, 5, 6, 7, 8}});
    TDeckSession& deck = Deck();
    deck.CurrentPairNo = 2;
    deck.UseBin0 = 1;
    TFProperties window;
    window.FormShow();

    const struct {
        // Member-function pointers let one loop script and press each clearing button in turn,
        // once answered No and once Yes.
        void (TFProperties::*click)();
        const char* caption;
        const char* question;
    } steps[] = {
        {&TFProperties::BBClearTodayClick, "Reset Today's Statistics",
            "This will reset today's Statistics for this pair - are you sure?"},
        {&TFProperties::BBClearLongTermClick, "Reset Long Term Statistics",
            "This will reset the long term Statistics for this pair - are you sure?"},
        {&TFProperties::BBClearModeSpecificClick, "Reset Mode-specific Data",
            "This will reset the Leitner, History, Priority and Disabled data for this pair - are you sure?"},
    };
    for (const auto& step : steps) {
        prompt.expectMessage(QString::fromUtf8(step.caption), MsgAnswer::No, QString::fromUtf8(step.question));
        (window.*step.click)();
    }
    // After the No answers, pair 2 keeps 5 correct today and 7 long-term, 12 together, and both
    // status bits.
    EXPECT_EQ(deck.CorrectToday[2] + deck.CorrectSLC[2], 12);
    EXPECT_EQ(deck.PairStatus[2], psPriority | psDisabled);

    for (const auto& step : steps) {
        prompt.expectMessage(QString::fromUtf8(step.caption), MsgAnswer::Yes);
        (window.*step.click)();
    }
    // Enabled, off the list, unlearned and in the pool.
    EXPECT_EQ(deck.PairStatus[2], 0);
    EXPECT_EQ(deck.HistoryState[2], hsUnlearned);
    // With UseBin0 set, clearing the mode-specific data puts the pair in box 0.
    EXPECT_EQ(deck.LeitnerBox[2], 0);
    EXPECT_EQ(deck.CorrectToday[2] + deck.IncorrectToday[2] + deck.CorrectSLC[2] + deck.IncorrectSLC[2], 0);
    EXPECT_EQ(window.LDisabled->text(), QStringLiteral("No"));
    EXPECT_EQ(window.LHistory->text(), QStringLiteral("Unlearned"));
    // The other pair keeps everything.
    EXPECT_EQ(deck.PairStatus[1], psPriority);
    EXPECT_EQ(deck.CorrectSLC[1], 1);

    // Without the pool a cleared pair goes to box 1.
    deck.UseBin0 = 0;
    prompt.expectMessage(QStringLiteral("Reset Mode-specific Data"), MsgAnswer::Yes);
    window.BBClearModeSpecificClick();
    EXPECT_EQ(deck.LeitnerBox[2], 1);
}

TEST_F(StatisticsWindows, TheQuestionWindowReachesThePairStatisticsThroughItsEntryPoint)
{
    deckOf({{"0", hsShortTerm, 0, 2, 0, 0, 0, 0}});
    Deck().CurrentPairNo = 1;
    QWidget mainWindow;
    QFont mainFont(QStringLiteral("DejaVu Serif"));
    mainFont.setPointSize(14);
    mainWindow.setFont(mainFont);

    platform::QtPrompt qtPrompt;
    platform::Prompt* previous = platform::setPrompt(&qtPrompt);
    // RegisterPairStatisticsDialog is given the main window. The pair window is expected to take
    // that window's font: its family and its 14-point size.
    RegisterPairStatisticsDialog(qtPrompt, &mainWindow);
    QString shownHistory;
    QFont shownFont;
    // The timer reads the modal pair window while it is shown, then closes it so
    // ShowPairStatistics returns. The values are checked after the prompt is put back.
    QTimer::singleShot(0, [&] {
        auto* window = qobject_cast<TFProperties*>(QApplication::activeModalWidget());
        ASSERT_NE(window, nullptr);
        shownHistory = window->LHistory->text();
        shownFont = window->font();
        window->BBClose->click();
    });
    ShowPairStatistics();
    platform::setPrompt(previous);
    EXPECT_EQ(shownHistory, QStringLiteral("Short-term Learned"));
    EXPECT_EQ(shownFont.family(), mainFont.family());
    EXPECT_EQ(shownFont.pointSize(), 14);
}

} // namespace

namespace {

TEST(FileStatisticsCommand, ShowsTheWindowAndLoadsTheShownSideAgain)
{
    ShellTestEnvironment env;
    env.writeSettings({QStringLiteral("EnableStartupTips=0")});
    ScriptedPrompt prompt;
    TFMain main({QStringLiteral("quorvane")});
    main.ShowMain();
    // The command stays disabled until a deck is open.
    EXPECT_FALSE(main.FileStatistics->isEnabled());
    const QString deck = env.writeFile(QStringLiteral("Decks/French.qzs"), env.plainDeck(3));
    main.OpenCommandLineDecks({QStringLiteral("quorvane"), deck});
    ASSERT_TRUE(Deck().DeckOpen);
    EXPECT_TRUE(main.FileStatistics->isEnabled());

    // Without a study window on screen nothing is loaded again.
    DeckDocuments().CurrentPair = {};
    // The current pair is emptied first, so anything found in it afterwards was loaded by the
    // command.
    prompt.expectDialog(QStringLiteral("TFStats"), {});
    main.FileStatistics->trigger();
    EXPECT_EQ(DeckDocuments().CurrentPair.TextCell, nullptr);

    // The statistics window used the shared current pair: the question shown is loaded again.
    QWidget question;
    // Any visible widget named "FQuestion" counts as the question window on screen. After the
    // command, the current pair holds "Question N" for the current pair number.
    question.setObjectName(QStringLiteral("FQuestion"));
    question.show();
    prompt.expectDialog(QStringLiteral("TFStats"), {});
    main.FileStatistics->trigger();
    ASSERT_NE(DeckDocuments().CurrentPair.TextCell, nullptr);
    EXPECT_EQ(DeckDocuments().CurrentPair.TextCell->plainText(), QStringLiteral("Question %1").arg(Deck().CurrentPairNo));
    main.FileExitQAClick();
}

} // namespace
