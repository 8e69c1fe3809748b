#include "deck/StudyClock.h"
#include "DeckTestEnvironment.h"

#include <gtest/gtest.h>

namespace {

// A deck opened at the clock's present moment, with the clock counters fresh.
void OpenDeckNow(const TestEnvironment& env)
{
    TDeckSession& deck = Deck();
    deck.OpenTime = env.clock.now();
    deck.TestStartMs = env.clock.monotonicMs();
    deck.TwoMinuteWarningDue = true;
}

} // namespace

TEST(TestClock, AThreeMinuteTestWarnsAtTwoMinutesHidesAtOneFortyFiveAndEnds)
{
    DeckTestEnvironment env;
    Deck().TimeLimit = 3;
    OpenDeckNow(env);
    const struct {
        int elapsed; // seconds since the test loaded
        const char* remaining;
        bool show;
        bool hide;
    } ticks[] = {
        {1, "00:02:59", false, false},
        {59, "00:02:01", false, false},
        {60, "00:02:00", true, false},
        {61, "00:01:59", false, false},
        {74, "00:01:46", false, false},
        {75, "00:01:45", false, true},
        {179, "00:00:01", false, true},
    };
    for (const auto& t : ticks) {
        env.clock.advanceMs(qint64(t.elapsed) * 1000 - env.clock.monotonicMs());
        const TTestClockTick tick = TestClockTick();
        EXPECT_FALSE(tick.Expired) << t.elapsed;
        EXPECT_EQ(tick.Remaining, QString::fromLatin1(t.remaining)) << t.elapsed;
        EXPECT_EQ(tick.ShowWarning, t.show) << t.elapsed;
        EXPECT_EQ(tick.HideWarning, t.hide) << t.elapsed;
    }
    env.clock.advanceMs(1000);
    EXPECT_TRUE(TestClockTick().Expired);
}

TEST(TestClock, ChangingTheWallClockNeitherEndsNorExtendsATest)
{
    DeckTestEnvironment env;
    Deck().TimeLimit = 90;
    OpenDeckNow(env);
    env.clock.advanceMs(10 * 60 * 1000);
    EXPECT_EQ(TestClockTick().Remaining, QStringLiteral("01:20:00"));
    env.clock.set(env.clock.now().addDays(1));
    EXPECT_EQ(TestClockTick().Remaining, QStringLiteral("01:20:00"));
    env.clock.set(env.clock.now().addSecs(-5 * 3600));
    const TTestClockTick tick = TestClockTick();
    EXPECT_FALSE(tick.Expired);
    EXPECT_EQ(tick.Remaining, QStringLiteral("01:20:00"));
    // A long test shows its hours whole.
    Deck().TimeLimit = 1500;
    EXPECT_EQ(TestClockTick().Remaining, QStringLiteral("24:50:00"));
}

TEST(StudyClock, IdleTimeIsLeftOutOnceTheLearnerPausesLongerThanThePeriod)
{
    DeckTestEnvironment env;
    ::SetUp().AutoPause = 1;
    ::SetUp().AutoPausePeriod = 3;
    OpenDeckNow(env);
    QStringList shown;
    for (int second = 1; second <= 6; ++second) {
        env.clock.advanceMs(1000);
        shown << StudyClockTick();
    }
    // Ticks 4 to 6 are idle; each counts from the next tick on.
    EXPECT_EQ(shown,
        (QStringList{QStringLiteral("00:00:01"), QStringLiteral("00:00:02"), QStringLiteral("00:00:03"),
            QStringLiteral("00:00:04"), QStringLiteral("00:00:04"), QStringLiteral("00:00:04")}));
    EXPECT_EQ(Deck().IdleSeconds, 3);
    EXPECT_EQ(Deck().IdleSecondsToday, 3);

    // Without the pause every second counts.
    ::SetUp().AutoPause = 0;
    env.clock.advanceMs(1000);
    StudyClockTick();
    EXPECT_EQ(Deck().IdleSeconds, 3);
    // A day and more is shown as days, hours and minutes (the midnights
    // are taken as passed already).
    Deck().MidnightsPassed = 2;
    env.clock.advanceMs(qint64(86400 + 3600) * 1000);
    EXPECT_EQ(StudyClockTick(), QStringLiteral("1:01:00"));
}

TEST(StudyClock, ASessionAcrossTwoMidnightsKeepsEachDaysStudyTime)
{
    DeckTestEnvironment env;
    TDeckSetUp& s = ::SetUp();
    s.AutoPause = 0;
    s.DayStudySeconds[0] = 100; // studied earlier that day
    s.DayStudySeconds[28] = 28;
    s.DayStudySeconds[29] = 29;
    s.AllTimeSeconds = 1000;
    env.clock.set(QDateTime(QDate(2026, 3, 14), QTime(22, 0, 0)));
    OpenDeckNow(env);

    env.clock.set(QDateTime(QDate(2026, 3, 14), QTime(23, 59, 59)));
    StudyClockTick();
    EXPECT_EQ(Deck().MidnightsPassed, 0);

    // First midnight: the whole session so far goes to the day just ended.
    env.clock.set(QDateTime(QDate(2026, 3, 15), QTime(0, 0, 1)));
    Deck().IdleSecondsToday = 40;
    StudyClockTick();
    EXPECT_EQ(Deck().MidnightsPassed, 1);
    EXPECT_EQ(s.DayStudySeconds[0], 0);
    EXPECT_EQ(s.DayStudySeconds[1], 100 + 2 * 3600 + 1);
    EXPECT_EQ(s.DayStudySeconds[29], 28);
    EXPECT_EQ(s.AllTimeSeconds, 1029);
    EXPECT_EQ(Deck().IdleSecondsToday, 0);

    // Second midnight: a full day less that day's idle time.
    env.clock.set(QDateTime(QDate(2026, 3, 16), QTime(0, 0, 2)));
    Deck().IdleSecondsToday = 500;
    StudyClockTick();
    EXPECT_EQ(Deck().MidnightsPassed, 2);
    EXPECT_EQ(s.DayStudySeconds[1], 86400 - 500);
    EXPECT_EQ(s.DayStudySeconds[2], 100 + 2 * 3600 + 1);
    EXPECT_EQ(s.AllTimeSeconds, 1029 + 28);
}
