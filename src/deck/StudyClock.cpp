/*
 * Runs two one-second tickers over the shared deck session and set-up. StudyClockTick shows the
 * time since OpenTime less IdleSeconds, counts idle seconds while auto-pause finds no new pair,
 * and hands each passed midnight to passMidnight, which shifts the per-day study seconds.
 * TestClockTick measures what is left of TimeLimit minutes from TestStartMs on the monotonic clock
 * and raises the two-minute warning only once, through TwoMinuteWarningDue.
 */
#include "deck/StudyClock.h"

#include "deck/DateTime.h"
#include "deck/DeckSession.h"
#include "deck/DeckSetUp.h"
#include "platform/Clock.h"

#include <algorithm>

namespace {

constexpr int SecondsPerDay = 86400;
constexpr qint64 WarningSeconds = 120;
constexpr qint64 WarningEndSeconds = 105;

QString twoDigits(qint64 value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

// The first midnight closes the day the deck was opened on with the whole
// session so far; every later one closes a full day less its idle time.
void passMidnight(TDeckSession& deck, TDeckSetUp& s, const QDateTime& now)
{
    ++deck.MidnightsPassed;
    if (deck.MidnightsPassed == 1)
        s.DayStudySeconds[0] += int(deck.OpenTime.secsTo(now));
    else
        s.DayStudySeconds[0] = SecondsPerDay - deck.IdleSecondsToday;
    // The last slot is the oldest day, so its seconds go into the all-time total before the shift
    // below pushes them out.
    s.AllTimeSeconds += s.DayStudySeconds[StudyDayCount - 1];
    std::move_backward(s.DayStudySeconds.begin(), s.DayStudySeconds.end() - 1, s.DayStudySeconds.end());
    // move_backward leaves slot 0 holding its old value, so it must be zeroed for the new day.
    s.DayStudySeconds[0] = 0;
    deck.IdleSecondsToday = 0;
}

} // namespace

QString StudyClockTick()
{
    TDeckSession& deck = Deck();
    TDeckSetUp& s = SetUp();
    const QDateTime now = platform::clock().now();
    // The text is taken before this second's idle count, so a second counted idle leaves the shown
    // time only on the next tick; the clamp keeps it from going below zero.
    const QString shown = SecondsToDHMS(std::max<qint64>(deck.OpenTime.secsTo(now) - deck.IdleSeconds, 0));
    if (s.AutoPause == 1 && ++deck.SecondsSincePair > s.AutoPausePeriod) {
        ++deck.IdleSeconds;
        ++deck.IdleSecondsToday;
    }
    // Only one midnight is handled per tick, so after several missed midnights the later ones are
    // caught up one per second.
    if (now >= QDateTime(deck.OpenTime.date().addDays(deck.MidnightsPassed + 1), QTime(0, 0)))
        passMidnight(deck, s, now);
    return shown;
}

TTestClockTick TestClockTick()
{
    TDeckSession& deck = Deck();
    TTestClockTick tick;
    // The 64-bit cast keeps long limits from overflowing: 30 minutes gives 1800000 ms.
    const qint64 remainingMs = qint64(deck.TimeLimit) * 60000 - (platform::clock().monotonicMs() - deck.TestStartMs);
    if (remainingMs <= 0) {
        tick.Expired = true;
        return tick;
    }
    const qint64 seconds = remainingMs / 1000;
    tick.Remaining = twoDigits(seconds / 3600) + u':' + twoDigits(seconds / 60 % 60) + u':' + twoDigits(seconds % 60);
    if (deck.TwoMinuteWarningDue && seconds <= WarningSeconds) {
        deck.TwoMinuteWarningDue = false;
        tick.ShowWarning = true;
    }
    // With whole-second ticks the warning stays up from 120 down to 105 seconds left.
    tick.HideWarning = seconds <= WarningEndSeconds;
    return tick;
}
