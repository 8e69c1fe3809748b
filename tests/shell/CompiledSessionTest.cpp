#include "ShellTestEnvironment.h"

#include "deck/CompiledArchive.h"
#include "deck/DeckLoad.h"
#include "deck/PairStatLine.h"
#include "deck/ProductInfo.h"
#include "shell/TFMain.h"
#include "shell/TFWarn2Min.h"
#include "support/InfoZip.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMenu>
#include <QTimer>
#include <gtest/gtest.h>

// Compiled study and test files opened, run and closed by the main window,
// with its one-second timer driven tick by tick on a fake clock.

namespace {

using platform::MsgAnswer;

const QString Password = QStringLiteral("#tkW38R%");

// Stands where the question window will be: the place the countdown shows
// in and the window whose closing ends a test.
class QuestionWindowStandIn : public QWidget {
public:
    QuestionWindowStandIn()
        : PTimer(new QLabel(this))
    {
        setObjectName(QStringLiteral("FQuestion"));
        PTimer->setObjectName(QStringLiteral("PTimer"));
    }
    QLabel* PTimer;
    int closeRequests = 0;

protected:
    void closeEvent(QCloseEvent* event) override
    {
        ++closeRequests;
        event->ignore();
    }
};

class CompiledSession : public ::testing::Test {
protected:
    CompiledSession()
    {
        EXPECT_TRUE(infozip::available()) << "zip and unzip are needed (scripts/install-deps.sh)";
        env.writeSettings({QStringLiteral("EnableStartupTips=0")});
        main = std::make_unique<TFMain>(QStringList{QStringLiteral("quorvane")});
        main->ShowMain();
    }

    // An archive in the decks folder, zipped by Info-ZIP from files staged here.
    QString archive(const QString& name, const std::vector<std::pair<QString, QByteArray>>& files)
    {
        QStringList names;
        for (const auto& [file, bytes] : files) {
            env.writeFile(QStringLiteral("stage/") + file, bytes);
            names << file;
        }
        const QString path = env.path(QStringLiteral("Decks/") + name);
        QDir().mkpath(env.path(QStringLiteral("Decks")));
        EXPECT_EQ(infozip::zip(env.path(QStringLiteral("stage")), path, Password, names), 0);
        QDir(env.path(QStringLiteral("stage"))).removeRecursively();
        return path;
    }
    void open(const QString& deck) { main->OpenCommandLineDecks({QStringLiteral("quorvane"), deck}); }
    // Seconds pass on both clocks, and the timer ticks.
    void tickAfter(int seconds)
    {
        env.clock.advanceMs(qint64(seconds) * 1000);
        main->Timer2Timer();
    }
    QStringList unpacked() const { return QDir(UnpackFolder()).entryList(QDir::Files); }

    ShellTestEnvironment env;
    ScriptedPrompt prompt;
    std::unique_ptr<TFMain> main;
};

QByteArray PlainDeck(int pairs)
{
    return ShellTestEnvironment::plainDeck(pairs);
}

platform::DialogResult JaneSignsIn()
{
    return {DialogAccepted,
        {{TestIDFirstNameValue, QStringLiteral("Jane")}, {TestIDLastNameValue, QStringLiteral("Doe")},
            {TestIDStudentIDValue, QStringLiteral("JD123456")}}};
}

} // namespace

TEST_F(CompiledSession, AStudyFileRunsFromItsArchiveAndKeepsItsStatisticsBeside)
{
    QByteArray initial = "[QUORVANE]\r\nNoPriority=  1\r\n";
    for (int pairNo = 1; pairNo <= 3; ++pairNo) {
        AppendPairStatLine(initial, pairNo,
            TPairStatLine{{20260301, 0, 1, 4 + pairNo, 0, 0, 0, 1, 0, 93005, 20260101, 120000, 50000000 + pairNo, 0}});
        initial += "\r\n";
    }
    const QString deck = archive(QStringLiteral("Capitals.qzz"),
        {{QStringLiteral("CAPITALS.QZS"), PlainDeck(3)}, {QStringLiteral("CAPITALS.QZG"), initial}});
    const QByteArray archived = env.readFile(deck);

    open(deck);
    ASSERT_TRUE(Deck().DeckOpen);
    EXPECT_EQ(Deck().CompiledKind, ckStudy);
    EXPECT_EQ(Deck().CorrectSLC[2], 6);
    EXPECT_TRUE(main->Timer2->isActive());
    // The archive's deck commands: no editing of its pairs.
    EXPECT_TRUE(main->ItemWanted(main->FileExitQA));
    EXPECT_FALSE(main->ItemWanted(main->EditCurrentPair));
    EXPECT_TRUE(unpacked().isEmpty());

    tickAfter(65);
    EXPECT_EQ(main->STimer->text(), QStringLiteral("00:01:05"));
    main->FileExitQA->trigger();
    EXPECT_FALSE(Deck().DeckOpen);
    EXPECT_FALSE(main->Timer2->isActive());
    EXPECT_FALSE(QFileInfo::exists(UnpackFolder()));
    EXPECT_EQ(env.readFile(deck), archived);
    // The statistics stay beside the archive, as a source deck's do.
    const QByteArray data = env.readFile(env.path(QStringLiteral("Decks/Capitals.qzd")));
    EXPECT_TRUE(data.contains("DayStudySeconds0=   65\r\n"));
    EXPECT_EQ(ParsePairStatLine(data.mid(data.indexOf("Q&A2=")).split('\r').front()).Fields[sfCorrectSLC], 6);

    // With no deck the timer stops at its next tick.
    main->Timer2->start();
    main->Timer2Timer();
    EXPECT_FALSE(main->Timer2->isActive());
}

TEST_F(CompiledSession, ATimedTestCountsDownWarnsAndEndsThroughTheQuestionWindow)
{
    const QString test = archive(QStringLiteral("Rivers.qzt"),
        {{QStringLiteral("RIVERS.QZS"), PlainDeck(4)},
            {QStringLiteral("RIVERS.CFG"), "[Test Options]\r\nTestName=Rivers\r\nTimeLimitEnabled=1\r\nTimeLimit=3\r\n"}});
    QuestionWindowStandIn question;
    main->FWarn2Min = new TFWarn2Min(main.get());
    ProgramSettings().MultiUser = 1;
    ProgramSettings().StoreLocal = 1;

    prompt.expectDialog(TestIDDialog, JaneSignsIn());
    open(test);
    ASSERT_TRUE(Deck().DeckOpen);
    EXPECT_EQ(Deck().CompiledKind, ckTest);
    EXPECT_EQ(::SetUp().QOnly, 1);
    EXPECT_TRUE(main->SaveTestExit1->isVisible());
    EXPECT_FALSE(main->File1->menuAction()->isVisible());
    EXPECT_TRUE(main->Timer2->isActive());
    // The test made no data file of its own beside the archive.
    EXPECT_FALSE(QFileInfo::exists(env.path(QStringLiteral("Decks/Rivers.qzd"))));

    tickAfter(1);
    EXPECT_EQ(question.PTimer->text(), QStringLiteral("00:02:59"));
    // The wall clock jumps an hour: the countdown does not.
    env.clock.set(env.clock.now().addSecs(3600));
    tickAfter(58);
    EXPECT_EQ(question.PTimer->text(), QStringLiteral("00:02:01"));
    EXPECT_FALSE(main->FWarn2Min->isVisible());
    tickAfter(1);
    EXPECT_TRUE(main->FWarn2Min->isVisible());
    tickAfter(14);
    EXPECT_TRUE(main->FWarn2Min->isVisible());
    tickAfter(1);
    EXPECT_EQ(question.PTimer->text(), QStringLiteral("00:01:45"));
    EXPECT_FALSE(main->FWarn2Min->isVisible());

    // Time is up: the message, then the main window's close query closes the
    // question window, and the main window stays.
    prompt.expectMessage(
        ApplicationTitle, MsgAnswer::OK, QStringLiteral("Time has expired.  Your answers will now be saved and the test closed"));
    tickAfter(105);
    EXPECT_FALSE(main->Timer2->isActive());
    EXPECT_EQ(question.closeRequests, 1);
    EXPECT_TRUE(main->isVisible());
    EXPECT_TRUE(Deck().DeckOpen);

    // What the question window's close does at the end: the deck closes, and
    // the settings the test replaced come back.
    main->FileExitQA->setEnabled(true);
    main->FileExitQAClick();
    EXPECT_FALSE(Deck().DeckOpen);
    EXPECT_EQ(ProgramSettings().MultiUser, 1);
    EXPECT_EQ(ProgramSettings().StoreLocal, 1);
    EXPECT_TRUE(main->File1->menuAction()->isVisible());
    EXPECT_FALSE(main->SaveTestExit1->isVisible());
    EXPECT_FALSE(QFileInfo::exists(UnpackFolder()));
    EXPECT_EQ(QDir(env.path(QStringLiteral("Decks"))).entryList(QDir::Files), QStringList{QStringLiteral("Rivers.qzt")});
}

TEST_F(CompiledSession, AnUntimedTestLeavesTheTimerOff)
{
    const QString test = archive(QStringLiteral("Rivers.qzt"), {{QStringLiteral("RIVERS.QZS"), PlainDeck(3)}});
    prompt.expectDialog(TestIDDialog, JaneSignsIn());
    open(test);
    ASSERT_TRUE(Deck().DeckOpen);
    EXPECT_FALSE(main->Timer2->isActive());
    // Closing the main window during a test asks the question window to end it.
    QuestionWindowStandIn question;
    EXPECT_FALSE(main->close());
    EXPECT_EQ(question.closeRequests, 1);
}

TEST_F(CompiledSession, ACompiledFileThatDoesNotOpenLeavesNothingUnpacked)
{
    // A test whose source holds no pairs is unpacked, loaded and dropped.
    const QString empty = archive(QStringLiteral("Empty.qzt"), {{QStringLiteral("EMPTY.QZS"), "[Quorvane]\r\n"}});
    prompt.expectDialog(TestIDDialog, JaneSignsIn());
    prompt.expectMessage(QStringLiteral("Data Error"), MsgAnswer::OK, QStringLiteral(" does not appear to contain any Pairs."));
    open(empty);
    EXPECT_FALSE(Deck().DeckOpen);
    EXPECT_FALSE(QFileInfo::exists(UnpackFolder()));

    // A password the learner gives up on.
    const QString other = env.path(QStringLiteral("Decks/Other.qzz"));
    env.writeFile(QStringLiteral("stage/OTHER.QZS"), PlainDeck(3));
    ASSERT_EQ(
        infozip::zip(env.path(QStringLiteral("stage")), other, QStringLiteral("not ours"), {QStringLiteral("OTHER.QZS")}), 0);
    prompt.expectDialog(GetPassDialog, {2, {}});
    open(other);
    EXPECT_FALSE(Deck().DeckOpen);
    EXPECT_TRUE(unpacked().isEmpty());
    EXPECT_TRUE(main->ItemWanted(main->FileOpen));
}
