/*
 * Tests the crash handler by starting a separate child program with the test root and a mode word,
 * waiting for it to die, and reading the report it appended to a file. The fixture's run returns
 * whether the child ended by a crash, how long it took and the report text. Reports accumulate in
 * one file within a test, so a later run sees the earlier ones too. The tests cover the signal and
 * stack lines, uncaught exceptions, saving the open deck's statistics, bounded side work, and
 * trimming the file to its newest whole reports.
 */
#include "shell/CrashReport.h"
#include "deck/PairStatLine.h"
#include "platform/CrashHandler.h"
#include "support/TestEnvironment.h"

#include <QElapsedTimer>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

// A crash on purpose in a program of its own, and what it left behind.
class CrashReport : public ::testing::Test {
protected:
    // What one run leaves behind: crashed is true only for a crash exit, ms is the wall time from
    // start to finish, and report is the whole file as text.
    struct Crash {
        bool crashed = false;
        qint64 ms = 0;
        QString report;
    };

    Crash run(const QString& how, const QString& reportFile = {})
    {
        QProcess child;
        // The child's standard error goes straight to the test's output, so its own messages show
        // beside a failing check.
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QElapsedTimer clock;
        clock.start();
        child.start(QStringLiteral(QV_CRASH_CHILD), {env.root(), how});
        // A hang fails this check and names the mode, but the run still goes on to read whatever
        // report was written.
        EXPECT_TRUE(child.waitForFinished(60'000)) << how.toStdString();
        Crash crash;
        crash.ms = clock.elapsed();
        // A normal exit, even with a nonzero code, counts as not crashed.
        crash.crashed = child.exitStatus() == QProcess::CrashExit;
        // An empty reportFile means the default bug report path.
        crash.report = QString::fromUtf8(TestEnvironment::readFile(reportFile.isEmpty() ? bugReport() : reportFile));
        return crash;
    }
    // The default report lives under the environment's root, so every run in one test appends to
    // the same file.
    QString bugReport() const { return env.path(QStringLiteral("CommonAppData/Palvarine Software/QVVINDALE_120/bugreport.txt")); }

    TestEnvironment env;
};

TEST_F(CrashReport, AFatalSignalAppendsTimeVersionSignalAndTheSymbolisedStack)
{
    const Crash crash = run(QStringLiteral("segv"));
    EXPECT_TRUE(crash.crashed);
    // Only the start of the four-digit year is pinned, so the check holds for any year beginning
    // with 20.
    EXPECT_TRUE(crash.report.startsWith(QStringLiteral("==== Crash report ====\nTime: 20"))) << crash.report.toStdString();
    EXPECT_TRUE(crash.report.contains(QStringLiteral(" UTC\nProgram: Quorvane Vindale v12.0 0.03\n")));
    EXPECT_TRUE(crash.report.contains(QStringLiteral("Signal: 11 SIGSEGV (invalid memory access) at address 0x0\n")));
    // The function that crashed, by its name and source line, from the binary's own symbols.
    EXPECT_TRUE(crash.report.contains(QStringLiteral(" CrashOnPurpose at ")));
    EXPECT_TRUE(crash.report.contains(QStringLiteral("CrashChild.cpp:")));
    EXPECT_TRUE(crash.report.contains(QStringLiteral("No deck's statistics were open to save.")));
    // No step of writing the report may have failed.
    EXPECT_FALSE(crash.report.contains(QStringLiteral("could not")));

    // The next crash is added after it.
    const Crash second = run(QStringLiteral("abort"));
    EXPECT_TRUE(second.crashed);
    // The report file is appended to, so the segv report from above is still there and this one is
    // the second.
    EXPECT_EQ(second.report.count(QStringLiteral("==== Crash report ====")), 2);
    EXPECT_TRUE(second.report.contains(QStringLiteral("Signal: 6 SIGABRT (abort)\n")));

    // A signal from another process names the sender instead of an address.
    const Crash sent = run(QStringLiteral("sent"));
    EXPECT_TRUE(sent.crashed);
    EXPECT_TRUE(sent.report.contains(QStringLiteral("Signal: 11 SIGSEGV (invalid memory access) sent by process ")));
}

TEST_F(CrashReport, AnUncaughtExceptionIsNamedWithItsMessage)
{
    const Crash crash = run(QStringLiteral("exception"));
    EXPECT_TRUE(crash.crashed);
    // An uncaught exception ends the child through SIGABRT, and the report adds the exception's
    // type and its message.
    EXPECT_TRUE(crash.report.contains(QStringLiteral("Signal: 6 SIGABRT")));
    EXPECT_TRUE(crash.report.contains(QStringLiteral("Uncaught exception: std::runtime_error: the deck table lost a row\n")))
        << crash.report.toStdString();
}

TEST_F(CrashReport, TheOpenDecksStatisticsAreSavedBesideItsStatisticsFile)
{
    // The same crash is made once on the main thread and once on another thread.
    for (const QString& how : {QStringLiteral("deck"), QStringLiteral("deck-thread")}) {
        SCOPED_TRACE(how.toStdString());
        const QString saved = CrashStatisticsFile(env.path(QStringLiteral("French.qzd")));
        // The file is removed first so the previous pass's file cannot satisfy this pass's checks.
        QFile::remove(saved);
        const Crash crash = run(how);
        EXPECT_TRUE(crash.crashed);
        EXPECT_TRUE(crash.report.contains(QStringLiteral("The open deck's statistics were saved to ") + saved + u'.'))
            << crash.report.toStdString();
        const QList<QByteArray> lines = TestEnvironment::readFile(saved).split('\n');
        // Six pieces: the header, LastDayUsed, three records, and the empty piece after the final
        // newline.
        ASSERT_EQ(lines.size(), 6);
        // Splitting CRLF lines on '\n' leaves each line ending in '\r'.
        EXPECT_EQ(lines[0], "[QUORVANE]\r");
        EXPECT_EQ(lines[1], "LastDayUsed=20260314\r");
        for (int n = 1; n <= 3; ++n) {
            // trimmed() drops the '\r' before the record is parsed.
            const TPairStatLine record = ParsePairStatLine(lines[n + 1].trimmed());
            EXPECT_TRUE(lines[n + 1].startsWith("Q&A" + QByteArray::number(n) + '='));
            // Record n holds n * 10 correct answers, box n and pair ID 12345670 + n; for n = 2
            // that is 20, 2 and 12345672.
            EXPECT_EQ(record.Fields[sfCorrectSLC], n * 10);
            EXPECT_EQ(record.Fields[sfLeitnerBox], n);
            EXPECT_EQ(record.Fields[sfPairID], 12345670 + n);
        }
    }
}

TEST_F(CrashReport, SideWorkThatHangsOrCrashesIsStoppedAndTheReportStillEnds)
{
    for (const QString& how : {QStringLiteral("side-hangs"), QStringLiteral("side-crashes")}) {
        SCOPED_TRACE(how.toStdString());
        // These modes write to their own report at the root, which is removed at the end of each
        // pass.
        const Crash crash = run(how, env.path(QStringLiteral("bugreport.txt")));
        EXPECT_TRUE(crash.crashed);
        // The handler must stop hung or crashed side work instead of waiting for it.
        EXPECT_LT(crash.ms, 15'000);
        EXPECT_TRUE(crash.report.contains(QStringLiteral("Program: Crash child\n")));
        EXPECT_TRUE(crash.report.contains(QStringLiteral("CrashOnPurpose")));
        EXPECT_TRUE(crash.report.contains(QStringLiteral("The open deck's data could not be saved safely.")))
            << crash.report.toStdString();
        QFile::remove(env.path(QStringLiteral("bugreport.txt")));
    }
}

TEST(CrashReports, TheFileKeepsItsNewestWholeReportsWithinItsSize)
{
    TestEnvironment env;
    QByteArray bytes;
    // Each report is 23 + 40,000 + 2 = 40,025 bytes, 120,075 in all. That is over 100,000, so the
    // oldest report goes and the two newest, 80,050 bytes, stay.
    for (char c : {'a', 'b', 'c'})
        bytes += "==== Crash report ====\n" + QByteArray(40'000, c) + "\n\n";
    const QString file = env.writeFile(QStringLiteral("bugreport.txt"), bytes);
    ASSERT_TRUE(platform::trimCrashReports(file, 100'000));
    const QByteArray kept = TestEnvironment::readFile(file);
    EXPECT_TRUE(kept.startsWith("==== Crash report ====\nbbb"));
    EXPECT_TRUE(kept.endsWith("ccc\n\n"));
    // Each header holds two "====" runs, so two whole reports give 4.
    EXPECT_EQ(kept.count("===="), 4);

    // A file within the size is left alone.
    ASSERT_TRUE(platform::trimCrashReports(file, 100'000));
    EXPECT_EQ(TestEnvironment::readFile(file), kept);
    // A file that does not exist counts as success.
    EXPECT_TRUE(platform::trimCrashReports(env.path(QStringLiteral("none.txt")), 100'000));
}

} // namespace
