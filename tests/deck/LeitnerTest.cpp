/*
 * Checks the Leitner box intervals and the due summary read from a deck's statistics file. The
 * summary returns the earliest due date and leaves the number of pairs due on that date in
 * Globals().LeitnerSummaryText. The statistics records are built field by field so that each one's
 * date, box, status and time are under the test's control.
 */
#include "deck/Leitner.h"
#include "DeckTestEnvironment.h"
#include "deck/LeitnerSummary.h"

#include <gtest/gtest.h>

TEST(Leitner, BoxIntervals)
{
    struct Case {
        int interval, ratio;
        std::array<int, 10> expected;
    } cases[] = {
        {3, 20, {0, 0, 3, 6, 12, 24, 48, 96, 192, 384}},
        {1, 15, {0, 0, 1, 2, 2, 3, 5, 8, 11, 17}}, // 1.5 -> 2 and 2.25 -> 2, 3.375 -> 3, 5.0625 -> 5
        {2, 25, {0, 0, 2, 5, 12, 31, 78, 195, 488, 1221}}, // 5.0, 12.5 -> 12 (halves to even), 31.25 -> 31
        {5, 10, {0, 0, 5, 5, 5, 5, 5, 5, 5, 5}},
    };
    // Boxes 0 and 1 are 0 and box 2 is the interval. Each later box multiplies the unrounded
    // previous value by ratio / 10 and then rounds: for 1 and 15, box 9 is 1 * 1.5^5 = 7.59, which
    // gives 8.
    for (const Case& c : cases)
        EXPECT_EQ(ComputeBoxIntervals(c.interval, c.ratio), c.expected) << c.interval << "/" << c.ratio;
}

namespace {

// A statistics record: date, box, status and time at their offsets.
QByteArray Record(int pairNo, int date, int box, int status, int time)
{
    // The fields are fixed width: the date right-justified to 8 characters, the box after " 0",
    // the status digit, then the time right-justified to 6, followed by a fixed tail.
    QByteArray fields = QByteArray::number(date).rightJustified(8) + " 0" + QByteArray::number(box) + "   0" + " 0" + " 0" + "0"
        + "0" + QByteArray::number(status) + QByteArray::number(time).rightJustified(6) + "20260101" + "120000" + "12345678"
        + "       0";
    return "Q&A" + QByteArray::number(pairNo) + "=" + fields + "\r\n";
}

} // namespace

TEST(LeitnerDueSummary, EarliestDueDateAndCount)
{
    DeckTestEnvironment env;
    env.clock.set(QDateTime(QDate(2026, 3, 14), QTime(12, 0, 0)));
    Globals().Today = 20260314;
    const QByteArray settings
        = "[QUORVANE]\r\nUseNamedRange=  3\r\nLeitnerInterval=  3\r\nLeitnerRatio= 20\r\nLastDayUsed=20260314\r\n";
    const QString file = env.writeFile(QStringLiteral("deck.qzd"),
        settings + Record(1, 20260320, 2, 0, 90000) // due 20260323
            + Record(2, 20260318, 1, 0, 90000) // due 20260318
            + Record(3, 20260318, 1, 2, 90000) // disabled
            + Record(4, 20260317, 1, 4, 130000) // due 20260318 (viewed later in the day)
            + Record(5, 20260301, 0, 0, 90000)); // the pool: never due
    // Pair 1 in box 2 is due three days after its record date, the box-2 interval for interval 3.
    // Box-1 pairs are due on their record date, so two pairs share the earliest date. The disabled
    // pair and the box-0 pair are not counted.
    EXPECT_EQ(LeitnerDueSummary(file), "20260318");
    EXPECT_EQ(Globals().LeitnerSummaryText, "2");
}

TEST(LeitnerDueSummary, OverdueCountsEveryPairDueByToday)
{
    DeckTestEnvironment env;
    env.clock.set(QDateTime(QDate(2026, 3, 14), QTime(12, 0, 0)));
    // The named range limits counting to pairs 1 to 3, so pair 4 is ignored.
    const QByteArray settings = "[QUORVANE]\r\nUseNamedRange=  2\r\nLowRange=  1\r\nHighRange=  3\r\n";
    const QString file = env.writeFile(QStringLiteral("deck.qzd"),
        settings + Record(1, 20260301, 2, 0, 90000) // due 20260304
            + Record(2, 20260310, 2, 1, 90000) // due 20260313
            + Record(3, 20260314, 1, 0, 90000) // due today
            + Record(4, 20260201, 2, 0, 90000)); // out of range
    EXPECT_EQ(LeitnerDueSummary(file), "20260304");
    // Every pair due on or before today is counted, yet the returned text is still the earliest
    // due date.
    EXPECT_EQ(Globals().LeitnerSummaryText, "3");
}

TEST(LeitnerDueSummary, FilesWithoutRecords)
{
    DeckTestEnvironment env;
    for (const QByteArray& content : {QByteArray("[QUORVANE]\r\nQAMode=1\r\n"), QByteArray(), QByteArray("xQ&A1=\r\n")}) {
        const QString file = env.writeFile(QStringLiteral("student.qzd"), content);
        // A file with settings but no records, an empty file and a malformed record line all give
        // the same fallback texts.
        EXPECT_EQ(LeitnerDueSummary(file), "Multi-User: N/A");
        EXPECT_EQ(Globals().LeitnerSummaryText, "N/A");
    }
    // A file that does not exist gives the fallback too.
    EXPECT_EQ(LeitnerDueSummary(env.path(QStringLiteral("missing.qzd"))), "Multi-User: N/A");
}
