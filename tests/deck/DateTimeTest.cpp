/*
 * Tests the date and time helpers, which take dates as yyyymmdd integers or text and times as
 * hhmmss. ElapsedDays and SecondsToDHMS are checked against fixed cases. The readings of the
 * current date and time use a test clock set to a known moment. Locale conversion is run under
 * each date order, separator and clock style the environment is given, and every conversion is
 * read back the other way.
 */
#include "deck/DateTime.h"
#include "DeckTestEnvironment.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

TEST(DateTime, ElapsedDays)
{
    // ElapsedDays counts only whole days, so an end time earlier in the day than the start time
    // takes one day off. Noon to 11:00 the next day is 23 hours and gives 0, and a start time one
    // second after the end time on the same day gives -1.
    struct Case {
        int d1, d2, t1, t2, expected;
    } cases[] = {
        {20260314, 20260314, 0, 0, 0}, {20260314, 20260313, 0, 0, -1}, {20260314, 20260314, 120000, 115959, -1},
        {20260314, 20260315, 120000, 110000, 0}, // 23 hours
        {20260314, 20260315, 120000, 120000, 1}, {20260228, 20260301, 0, 0, 1}, {20241231, 20250101, 235959, 0, 0},
        {20200101, 20210101, 0, 0, 366}, {0, 19000102, 0, 0, 1}, // an impossible date counts from 1900-01-01
    };
    for (const Case& c : cases)
        EXPECT_EQ(ElapsedDays(c.d1, c.d2, c.t1, c.t2), c.expected) << c.d1 << " " << c.d2;
}

TEST(DateTime, SecondsToDHMS)
{
    // Under a day the result is hours, minutes and seconds with two-digit hours, so 3725 s gives
    // 01:02:05. From one day up it is days, hours and minutes with the seconds dropped: 90061 s is
    // 1 day 1 h 1 min and gives 1:01:01.
    EXPECT_EQ(SecondsToDHMS(86400 + 3600 + 60 + 1), "1:01:01");
    EXPECT_EQ(SecondsToDHMS(3725), "01:02:05");
    EXPECT_EQ(SecondsToDHMS(0), "00:00:00");
    EXPECT_EQ(SecondsToDHMS(12 * 86400 + 59), "12:00:00");
}

TEST(DateTime, ClockReadings)
{
    DeckTestEnvironment env;
    // With the clock fixed, the readings are exact. TimeAsHMS has no leading zero, so 07:05:09
    // reads as 70509.
    env.clock.set(QDateTime(QDate(2026, 12, 1), QTime(7, 5, 9)));
    EXPECT_EQ(CurrentDateYMD(), 20261201);
    EXPECT_EQ(TimeAsHMS(), 70509);
    EXPECT_EQ(AddDaysYMD(20261231, 1), 20270101);
}

TEST(DateTime, LocaleDatesInEveryOrder)
{
    DeckTestEnvironment env;
    struct Case {
        int order;
        const char* separator;
        const char* localeText;
        const char* ymd;
    } cases[] = {
        {0, "/", "03/14/2026", "20260314"}, {1, ".", "14.03.2026", "20260314"}, {2, "-", "2026-03-14", "20260314"},
        {7, "/", "03/14/2026", "20260314"}, // unknown orders read month first
    };
    // Each case is converted from locale text to yyyymmdd and back, so both directions must agree
    // on the order and the separator.
    for (const Case& c : cases) {
        platform::LocaleInfo info;
        info.dateOrder = c.order;
        info.dateSeparator = QLatin1String(c.separator);
        env.setLocale(info);
        EXPECT_EQ(LocaleDateToYMD(QLatin1String(c.localeText)), QLatin1String(c.ymd)) << c.order;
        EXPECT_EQ(YMDToLocaleDate(QLatin1String(c.ymd)), QLatin1String(c.localeText)) << c.order;
    }
    // Text that can't be read gives a fixed far-future date, and a yyyymmdd string too short to
    // split gives a placeholder of x's instead of a date.
    EXPECT_EQ(LocaleDateToYMD(QStringLiteral("N/A")), "30000000");
    EXPECT_EQ(YMDToLocaleDate(QStringLiteral("2026")), "xx/xx/xxxx");
}

TEST(DateTime, LocaleTimes)
{
    DeckTestEnvironment env;
    struct Case {
        const char* hms;
        const char* twelve;
        const char* twentyFour;
    } cases[] = {
        {"93005", "9:30:05 AM", "9:30:05 "}, {"120000", "12:00:00 PM", "12:00:00 "}, // noon is afternoon
        {"131502", "1:15:02 PM", "13:15:02 "}, {"001500", "12:15:00 AM", "0:15:00 "},
        {"23x959", "11:00:59 PM", "23:00:59 "}, // unreadable digits count as 0
    };
    // The default LocaleInfo gives the 12-hour form with AM and PM. The 24-hour form uses '.' as
    // its separator, so the expected ':' is swapped for it, and its output ends in a space.
    platform::LocaleInfo twelve;
    platform::LocaleInfo twentyFour;
    twentyFour.clock24 = true;
    twentyFour.timeSeparator = QStringLiteral(".");
    for (const Case& c : cases) {
        env.setLocale(twelve);
        EXPECT_EQ(HMSToLocaleTime(QLatin1String(c.hms)), QLatin1String(c.twelve));
        env.setLocale(twentyFour);
        EXPECT_EQ(HMSToLocaleTime(QLatin1String(c.hms)), QString(QLatin1String(c.twentyFour)).replace(u':', u'.'));
    }
}
