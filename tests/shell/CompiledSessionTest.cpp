#include "study/QuestionFixture.h"

#include "deck/CompiledArchive.h"
#include "deck/DeckLoad.h"
#include "deck/PairStatLine.h"
#include "deck/ProductInfo.h"
#include "deck/ProgramSettings.h"
#include "deck/UsedFile.h"
#include "platform/ZipArchive.h"
#include "platform/gui/QtProgress.h"
#include "shell/TFMain.h"
#include "shell/TFStats.h"
#include "study/TFWarn2Min.h"
#include "support/InfoZip.h"
#include "support/Screenshots.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QProgressDialog>
#include <QTimer>
#include <gtest/gtest.h>

// Compiled study and test files opened, run and closed by the main window,
// with its one-second timer driven tick by tick on a fake clock.

namespace {

using platform::MsgAnswer;

const QString Password = QStringLiteral("#tkW38R%");

// The main window with its question window (QuestionFixture).
class CompiledSession : public QuestionFixture {
protected:
    CompiledSession() { EXPECT_TRUE(infozip::available()) << "zip and unzip are needed (scripts/install-deps.sh)"; }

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
    void openDeck(const QString& deck) { main->OpenCommandLineDecks({QStringLiteral("quorvane"), deck}); }
    // Seconds pass on both clocks, and the timer ticks.
    void tickAfter(int seconds)
    {
        env.clock.advanceMs(qint64(seconds) * 1000);
        main->Timer2Timer();
    }
    QStringList unpacked() const { return QDir(UnpackFolder()).entryList(QDir::Files); }
};

QByteArray PlainDeck(int pairs)
{
    return ShellTestEnvironment::plainDeck(pairs);
}

// A study file's initial statistics: the settings lines given, then a record
// for each of the first three pairs, pair n with n + 4 right answers in a row.
QByteArray InitialStatistics(const QByteArray& settings)
{
    QByteArray initial = "[QUORVANE]\r\n" + settings;
    for (int pairNo = 1; pairNo <= 3; ++pairNo) {
        AppendPairStatLine(initial, pairNo,
            TPairStatLine{{20260301, 0, 1, 4 + pairNo, 0, 0, 0, 1, 0, 93005, 20260101, 120000, 50000000 + pairNo, 0}});
        initial += "\r\n";
    }
    return initial;
}

// The right answers in a row of pair 2 in a statistics file.
int CorrectSLCOfPairTwo(const QByteArray& stats)
{
    return ParsePairStatLine(stats.mid(stats.indexOf("Q&A2=")).split('\r').front()).Fields[sfCorrectSLC];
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
    const QString deck = archive(QStringLiteral("Capitals.qzz"),
        {{QStringLiteral("CAPITALS.QZS"), PlainDeck(3)},
            {QStringLiteral("CAPITALS.QZG"), InitialStatistics("NoPriority=  1\r\n")}});
    const QByteArray archived = env.readFile(deck);

    openDeck(deck);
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
    EXPECT_EQ(CorrectSLCOfPairTwo(data), 6);

    // With no deck the timer stops at its next tick.
    main->Timer2->start();
    main->Timer2Timer();
    EXPECT_FALSE(main->Timer2->isActive());
}

// A new student of a study file, with no regular statistics beside it,
// starts from the archive's initial statistics as a single learner does.
TEST_F(CompiledSession, ANewStudentStartsFromTheInitialStatisticsAsASingleLearnerDoes)
{
    const QByteArray initial = InitialStatistics("NoPriority=  1\r\nNumSeconds=  9\r\n");
    const struct {
        bool multiUser;
        const char* statsFile;
    } cases[] = {{true, "Decks/CapitalsAB12.QZD"}, {false, "Decks/Capitals.qzd"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.statsFile);
        QDir(env.path(QStringLiteral("Decks"))).removeRecursively();
        const QString deck = archive(QStringLiteral("Capitals.qzz"),
            {{QStringLiteral("CAPITALS.QZS"), PlainDeck(3)}, {QStringLiteral("CAPITALS.QZG"), initial}});
        ProgramSettings().MultiUser = c.multiUser ? 1 : 0;
        if (c.multiUser) {
            prompt.expectInput(QStringLiteral("Student ID"), QStringLiteral("ab12"));
            prompt.expectMessage(QStringLiteral("New ID Entered"), MsgAnswer::Yes);
        }
        openDeck(deck);
        ASSERT_TRUE(Deck().DeckOpen);
        EXPECT_EQ(Deck().StatsFile, env.path(QString::fromLatin1(c.statsFile)));
        EXPECT_EQ(Deck().CorrectSLC[2], 6);
        EXPECT_EQ(::SetUp().NumSeconds, 9);
        main->FileExitQA->trigger();
        EXPECT_EQ(CorrectSLCOfPairTwo(env.readFile(env.path(QString::fromLatin1(c.statsFile)))), 6);
        EXPECT_TRUE(prompt.allAnswered());
    }
}

// A study file that brings no settings starts as a new source deck does, on
// the entire file, never on a range the learner did not choose; statistics
// it brings without settings are kept.
TEST_F(CompiledSession, AStudyFileWithoutSettingsStudiesTheEntireFile)
{
    const QByteArray records = InitialStatistics("");
    const struct {
        bool multiUser;
        std::optional<QByteArray> initial; // the archive's .QZG
        int correct; // of pair 2
    } cases[] = {{false, std::nullopt, 0}, {false, records, 6}, {true, std::nullopt, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.multiUser ? "a new student" : "a single learner") + (c.initial ? ", records" : ""));
        QDir(env.path(QStringLiteral("Decks"))).removeRecursively();
        const QString deck = c.initial
            ? archive(QStringLiteral("Capitals.qzz"),
                {{QStringLiteral("CAPITALS.QZS"), PlainDeck(10)}, {QStringLiteral("CAPITALS.QZG"), *c.initial}})
            : archive(QStringLiteral("Capitals.qzz"), {{QStringLiteral("CAPITALS.QZS"), PlainDeck(10)}});
        ProgramSettings().MultiUser = c.multiUser ? 1 : 0;
        if (c.multiUser) {
            prompt.expectInput(QStringLiteral("Student ID"), QStringLiteral("ab12"));
            prompt.expectMessage(QStringLiteral("New ID Entered"), MsgAnswer::Yes);
        }
        // The last deck's choice of a range is no choice for this one.
        ::SetUp().RangeMode = rmPairRange;
        openDeck(deck);
        ASSERT_TRUE(Deck().DeckOpen);
        EXPECT_EQ(::SetUp().RangeMode, rmEntireFile);
        EXPECT_EQ(Deck().CorrectSLC[2], c.correct);
        main->FileExitQA->trigger();
        EXPECT_TRUE(env.readFile(Deck().DataFile).contains("UseNamedRange=  3\r\n"));
        EXPECT_TRUE(prompt.allAnswered());
    }
}

TEST_F(CompiledSession, TheStatisticsWindowNamesTheArchiveOpenedNotItsUnpackedSource)
{
    const QString deck = archive(QStringLiteral("Capitals.qzz"), {{QStringLiteral("CAPITALS.QZS"), PlainDeck(3)}});
    openDeck(deck);
    ASSERT_TRUE(Deck().DeckOpen);
    const struct {
        TUsedFilePathStyle style;
        QString shown;
    } cases[] = {{ufFullPath, deck}, {ufFileNameOnly, QStringLiteral("Capitals.qzz")}};
    TFStats window;
    for (const auto& c : cases) {
        ProgramSettings().FullUsedFilePaths = c.style;
        window.FormShow();
        EXPECT_EQ(window.Panel2->text(), c.shown);
    }
    main->FileExitQA->trigger();
}

// Every deck opened paints the main window in its own colour, a test in the
// colour its configuration names; the colour of the deck before does not stay.
TEST_F(CompiledSession, TheMainWindowTakesTheColourOfEachDeckOpened)
{
    const QString red = env.writeFile(QStringLiteral("Decks/Red.qzs"), PlainDeck(3));
    env.writeFile(QStringLiteral("Decks/Red.qzd"), "[QUORVANE]\r\nNoPriority=  1\r\nNoIntro=  1\r\nMWCurBkGndColor=255\r\n");
    const QString green = archive(QStringLiteral("Green.qzt"),
        {{QStringLiteral("GREEN.QZS"), PlainDeck(3)}, {QStringLiteral("GREEN.CFG"), "[QUORVANE]\r\nMWCurBkGndColor=65280\r\n"}});
    const QString white = env.writeFile(QStringLiteral("Decks/White.qzs"), PlainDeck(3));
    env.writeFile(QStringLiteral("Decks/White.qzd"), "[QUORVANE]\r\nNoPriority=  1\r\nNoIntro=  1\r\n");
    // The button face of an older deck, a system colour: the style's background.
    const QString face = env.writeFile(QStringLiteral("Decks/Face.qzs"), PlainDeck(3));
    env.writeFile(
        QStringLiteral("Decks/Face.qzd"), "[QUORVANE]\r\nNoPriority=  1\r\nNoIntro=  1\r\nMWCurBkGndColor=-16777201\r\n");
    const struct {
        QString deck;
        QColor colour;
    } cases[] = {{red, Qt::red}, {green, Qt::green}, {white, Qt::white},
        {face, QApplication::palette(main->Panel1).color(QPalette::Window)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.deck.toStdString());
        if (c.deck.endsWith(u".qzt"))
            prompt.expectDialog(TestIDDialog, JaneSignsIn());
        openDeck(c.deck);
        ASSERT_TRUE(Deck().DeckOpen);
        // The panel's margin shows the window's own background.
        EXPECT_EQ(main->Panel1->grab().toImage().pixelColor(1, 1).name(), c.colour.name());
        if (c.deck == red) {
            EXPECT_TRUE(testsupport::saveScreenshot(*main, QStringLiteral("FMain"), QStringLiteral("deck-colour")));
        }
        if (Deck().CompiledKind == ckTest) {
            prompt.expectMessage(ApplicationTitle, MsgAnswer::Yes, QStringLiteral("Are you sure you're done with the test?"));
            main->SaveTestExit1->trigger();
        } else {
            main->FileExitQA->trigger();
        }
        ASSERT_FALSE(Deck().DeckOpen);
    }
}

// A test from its archive to its result archive through the real windows:
// signed in, answered, counted down on the fake clock, ended when time runs
// out, the results stored and read back with unzip.
TEST_F(CompiledSession, ATimedTestRunsOutOfTimeAndLeavesItsResultArchive)
{
    const QString results = env.path(QStringLiteral("Results"));
    QDir().mkpath(results);
    const QString test = archive(QStringLiteral("Rivers.qzt"),
        {{QStringLiteral("RIVERS.QZS"), sampleDeck()},
            {QStringLiteral("RIVERS.CFG"),
                "[Test Options]\r\nTestName=Rivers\r\nResultDirectory=" + results.toUtf8()
                    + "\r\nTimeLimitEnabled=1\r\nTimeLimit=3\r\nMessage=Good luck!^Take your time.\r\n"}});
    main->FWarn2Min = new TFWarn2Min(main.get());
    ProgramSettings().MultiUser = 1;
    ProgramSettings().StoreLocal = 1;

    prompt.expectMessage(QStringLiteral("Introductory Comments"), MsgAnswer::OK, QStringLiteral("Good luck!\nTake your time."));
    prompt.expectDialog(TestIDDialog, JaneSignsIn());
    openDeck(test);
    ASSERT_TRUE(Deck().DeckOpen);
    EXPECT_EQ(Deck().CompiledKind, ckTest);
    ASSERT_TRUE(question->isVisible());
    EXPECT_TRUE(question->TestPanel->isVisible());
    EXPECT_TRUE(question->PTimer->isVisible());
    EXPECT_TRUE(main->SaveTestExit1->isVisible());
    EXPECT_FALSE(main->File1->menuAction()->isVisible());
    EXPECT_TRUE(main->Timer2->isActive());
    // The test keeps no data file of its own beside the archive, and its
    // source is gone from the unpacking folder.
    EXPECT_FALSE(QFileInfo::exists(env.path(QStringLiteral("Decks/Rivers.qzd"))));
    EXPECT_FALSE(unpacked().contains(QStringLiteral("RIVERS.QZS")));

    // Two answers: the river right, the fill-in wrong.
    show(Choice);
    question->BBMC[1]->click();
    question->BBMCAll->click();
    show(FillIn);
    type(question->EBFillIn, QStringLiteral("Ag"));
    question->BBCheckFI->click();

    tickAfter(1);
    EXPECT_EQ(question->PTimer->text(), QStringLiteral("00:02:59"));
    // The wall clock jumps an hour: the countdown does not.
    env.clock.set(env.clock.now().addSecs(3600));
    tickAfter(58);
    EXPECT_EQ(question->PTimer->text(), QStringLiteral("00:02:01"));
    EXPECT_FALSE(main->FWarn2Min->isVisible());
    tickAfter(1);
    EXPECT_TRUE(main->FWarn2Min->isVisible());
    tickAfter(14);
    EXPECT_TRUE(main->FWarn2Min->isVisible());
    tickAfter(1);
    EXPECT_EQ(question->PTimer->text(), QStringLiteral("00:01:45"));
    EXPECT_FALSE(main->FWarn2Min->isVisible());

    // Time is up: the message, then the main window's close query closes the
    // question window, which stores the results and closes the deck; the
    // program goes on.
    prompt.expectMessage(
        ApplicationTitle, MsgAnswer::OK, QStringLiteral("Time has expired.  Your answers will now be saved and the test closed"));
    tickAfter(105);
    EXPECT_FALSE(main->Timer2->isActive());
    EXPECT_FALSE(Deck().DeckOpen);
    EXPECT_FALSE(question->isVisible());
    EXPECT_TRUE(main->isVisible());
    EXPECT_TRUE(main->File1->menuAction()->isVisible());
    EXPECT_FALSE(main->SaveTestExit1->isVisible());
    EXPECT_EQ(ProgramSettings().MultiUser, 1);
    EXPECT_EQ(ProgramSettings().StoreLocal, 1);
    EXPECT_FALSE(QFileInfo::exists(UnpackFolder()));
    EXPECT_EQ(QDir(env.path(QStringLiteral("Decks"))).entryList(QDir::Files), QStringList{QStringLiteral("Rivers.qzt")});

    const QString stored = results + QStringLiteral("/JD123456.QZR");
    EXPECT_EQ(infozip::names(results, stored), QStringList{QStringLiteral("RESULT.QZR")});
    const infozip::Run unzipped = infozip::unzip(results, stored, Password, env.path(QStringLiteral("read")));
    ASSERT_EQ(unzipped.exitCode, 0) << unzipped.output.toStdString();
    const QByteArray result = env.readFile(env.path(QStringLiteral("read/RESULT.QZR")));
    EXPECT_TRUE(result.startsWith("[Fonts]\r\nQFontName=Arial\r\nAFontName=Tahoma\r\n[TestInfo]\r\nStudentName=Doe, Jane\r\n"
                                  "TestName=Rivers\r\nTestDate=03/14/2026\r\n"))
        << result.constData();
    EXPECT_TRUE(result.contains("\r\nR2=1Which of these rivers flows through Egypt?")) << result.constData();
    EXPECT_TRUE(result.contains("\r\nR5=0The chemical symbol for gold is ____.\r\nAu=%=%Ag\r\n")) << result.constData();
    EXPECT_TRUE(result.contains("\r\nR1=2")) << result.constData();
    EXPECT_EQ(result.count("\r\nR"), 8);

    // The same student cannot take the test again.
    prompt.expectMessage(QStringLiteral("Introductory Comments"), MsgAnswer::OK);
    prompt.expectDialog(TestIDDialog, JaneSignsIn());
    prompt.expectMessage(
        ApplicationTitle, MsgAnswer::OK, QStringLiteral("The result file for Student ID JD123456 already exists"));
    openDeck(test);
    EXPECT_FALSE(Deck().DeckOpen);
}

TEST_F(CompiledSession, AnUntimedTestLeavesTheCountdownOffAndEndsWhenTheMainWindowCloses)
{
    const QString test = archive(QStringLiteral("Rivers.qzt"), {{QStringLiteral("RIVERS.QZS"), PlainDeck(3)}});
    prompt.expectDialog(TestIDDialog, JaneSignsIn());
    openDeck(test);
    ASSERT_TRUE(Deck().DeckOpen);
    EXPECT_FALSE(main->Timer2->isActive());
    EXPECT_FALSE(question->PTimer->isVisible());
    // Closing the main window during a test closes the question window,
    // which asks first; the main window itself stays.
    prompt.expectMessage(ApplicationTitle, MsgAnswer::Yes, QStringLiteral("Are you sure you're done with the test?"));
    EXPECT_FALSE(main->close());
    EXPECT_FALSE(Deck().DeckOpen);
    EXPECT_TRUE(main->isVisible());
    EXPECT_TRUE(QFileInfo::exists(env.path(QStringLiteral("Decks/JD123456.QZR"))));
}

TEST_F(CompiledSession, ACompiledFileThatDoesNotOpenLeavesNothingUnpacked)
{
    // A test whose source holds no pairs is unpacked, loaded and dropped.
    const QString empty = archive(QStringLiteral("Empty.qzt"), {{QStringLiteral("EMPTY.QZS"), "[Quorvane]\r\n"}});
    prompt.expectDialog(TestIDDialog, JaneSignsIn());
    prompt.expectMessage(QStringLiteral("Data Error"), MsgAnswer::OK, QStringLiteral(" does not appear to contain any Pairs."));
    openDeck(empty);
    EXPECT_FALSE(Deck().DeckOpen);
    EXPECT_FALSE(QFileInfo::exists(UnpackFolder()));

    // A password the learner gives up on.
    const QString other = env.path(QStringLiteral("Decks/Other.qzz"));
    env.writeFile(QStringLiteral("stage/OTHER.QZS"), PlainDeck(3));
    ASSERT_EQ(
        infozip::zip(env.path(QStringLiteral("stage")), other, QStringLiteral("not ours"), {QStringLiteral("OTHER.QZS")}), 0);
    prompt.expectDialog(GetPassDialog, {2, {}});
    openDeck(other);
    EXPECT_FALSE(Deck().DeckOpen);
    EXPECT_TRUE(unpacked().isEmpty());
    EXPECT_TRUE(main->ItemWanted(main->FileOpen));
}

TEST_F(CompiledSession, TheArchivePasswordComesFromTheProgramSettings)
{
    main.reset();
    ShellTestEnvironment::resetState();
    env.writeSettings({QStringLiteral("EnableStartupTips=0"), QStringLiteral("ArchivePassword=our school's own")});
    main = std::make_unique<TFMain>(QStringList{QStringLiteral("quorvane")});
    main->ShowMain();
    question = new TFQuestion(main.get());
    main->FQuestion = question;
    EXPECT_EQ(ProgramSettings().ArchivePassword, QStringLiteral("our school's own"));

    env.writeFile(QStringLiteral("stage/OWN.QZS"), PlainDeck(3));
    const QString own = env.path(QStringLiteral("Decks/Own.qzz"));
    QDir().mkpath(env.path(QStringLiteral("Decks")));
    ASSERT_EQ(
        infozip::zip(env.path(QStringLiteral("stage")), own, QStringLiteral("our school's own"), {QStringLiteral("OWN.QZS")}), 0);
    openDeck(own);
    EXPECT_TRUE(Deck().DeckOpen);
    main->FileExitQA->trigger();
    // Read, never written: the settings file is not where a password is spread.
    main.reset();
    EXPECT_EQ(env.settings().count("ArchivePassword"), 1);
}

// The unpacking of an archive of many items shows in a progress dialog over
// the main window, with the item count; its Cancel ends the open and
// removes what was unpacked.
TEST_F(CompiledSession, ManyItemsUnpackUnderAProgressDialogWhoseCancelClearsThemAway)
{
    std::vector<std::pair<QString, QByteArray>> items{{QStringLiteral("CAPITALS.QZS"), PlainDeck(3)}};
    for (int n = 0; n < 3000; ++n)
        items.emplace_back(QStringLiteral("sound%1.wav").arg(n), QByteArray::number(n));
    const QString deck = env.writeFile(QStringLiteral("Decks/Capitals.qzz"), platform::makeZip(items, Password).value_or(""));
    new platform::QtProgress(main.get());
    QPointer<QProgressDialog> seen;
    QTimer watch;
    // The dialog is looked for while the open lets the windows answer.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        const auto dialogs = main->findChildren<QProgressDialog*>();
        if (dialogs.isEmpty() || seen)
            return;
        seen = dialogs.front();
        EXPECT_EQ(seen->windowTitle(), QStringLiteral("Opening Capitals.qzz"));
        EXPECT_EQ(seen->labelText(), QStringLiteral("Unpacking the 3001 items of Capitals.qzz"));
        EXPECT_EQ(seen->maximum(), 3000);
        EXPECT_EQ(seen->windowModality(), Qt::WindowModal);
        seen->setValue(1200);
        seen->show();
        EXPECT_TRUE(testsupport::saveScreenshotsAtTwoScales(*seen, QStringLiteral("UnpackProgress"), QStringLiteral("cancel")));
        seen->cancel();
    });
    watch.start(0);
    openDeck(deck);
    watch.stop();
    EXPECT_TRUE(seen.isNull()) << "the dialog goes with the unpacking";
    EXPECT_FALSE(QApplication::overrideCursor()) << "the busy cursor of the wind-down goes too";
    EXPECT_FALSE(Deck().DeckOpen);
    EXPECT_TRUE(unpacked().isEmpty());
    EXPECT_TRUE(main->ItemWanted(main->FileOpen));
}
