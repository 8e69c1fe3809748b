#include "platform/Clock.h"

#include <QTimeZone>

#include <gtest/gtest.h>

// The system clock keeps the zone it read at start: its readings must still
// be the local time the C library gives, date, time and offset alike.
TEST(SystemClock, ReadsTheLocalTime)
{
    const QDateTime before = QDateTime::currentDateTime();
    const QDateTime now = platform::clock().now();
    const QDateTime after = QDateTime::currentDateTime();
    EXPECT_LE(before, now);
    EXPECT_LE(now, after);
    EXPECT_EQ(now.offsetFromUtc(), after.offsetFromUtc());
    const QDateTime local = now.toLocalTime();
    EXPECT_EQ(now.date(), local.date());
    EXPECT_EQ(now.time(), local.time());
}
