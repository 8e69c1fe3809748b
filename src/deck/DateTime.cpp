/*
 * Converts between QDate and dates packed as yyyymmdd integers, with times as hhmmss, reads the
 * clock through platform::clock, and formats dates and times in the order and separators
 * platform::localeInfo reports. Where days are counted, an invalid packed date counts as 1 January
 * 1900.
 */
#include "deck/DateTime.h"

#include "platform/Clock.h"
#include "platform/LocaleInfo.h"

namespace {

// Impossible dates in statistics records (0, a damaged field) count as long ago.
QDate DateOrEpoch(int ymd)
{
    const QDate date = YMDToDate(ymd);
    return date.isValid() ? date : QDate(1900, 1, 1);
}

QString Chars(const QString& text, int first, int count)
{
    // Positions count from 1: Chars("31/12/2024", 7, 4) gives "2024".
    return text.mid(first - 1, count);
}

QString TwoDigits(int value)
{
    return QString::number(value).rightJustified(2, u'0');
}

} // namespace

int DateToYMD(const QDate& date)
{
    // 5 March 2024 packs to 2024*10000 + 3*100 + 5 = 20240305.
    return date.year() * 10000 + date.month() * 100 + date.day();
}

QDate YMDToDate(int ymd)
{
    // 20240305 splits into 2024, 3 and 5; 0 gives an invalid date.
    return QDate(ymd / 10000, (ymd / 100) % 100, ymd % 100);
}

int AddDaysYMD(int ymd, int days)
{
    return DateToYMD(DateOrEpoch(ymd).addDays(days));
}

int CurrentDateYMD()
{
    return DateToYMD(platform::clock().now().date());
}

int TimeAsHMS()
{
    const QTime time = platform::clock().now().time();
    return time.hour() * 10000 + time.minute() * 100 + time.second();
}

int ElapsedDays(int date1, int date2, int time1, int time2)
{
    // -1 when the second moment comes before the first.
    if (date2 < date1 || (date2 == date1 && time2 < time1))
        return -1;
    qint64 days = DateOrEpoch(date1).daysTo(DateOrEpoch(date2));
    // Only a full day counts: 20240101 at 120000 to 20240102 at 110000 is one calendar day less
    // one, so 0.
    if (time2 < time1)
        --days;
    // A negative count, possible when the later date is invalid and reads as 1900, becomes 0.
    return int(std::max<qint64>(days, 0));
}

QString LocaleDateToYMD(const QString& text)
{
    // "N/A" becomes 30000000, which sorts after any real yyyymmdd.
    if (text == u"N/A")
        return QStringLiteral("30000000");
    // Order 1 is day-month-year, 2 year-month-day, any other month-day-year; the fixed positions
    // take two-digit fields and one-character separators, so "12/31/2024" gives "20241231".
    switch (platform::localeInfo().dateOrder) {
    case 1: return Chars(text, 7, 4) + Chars(text, 4, 2) + Chars(text, 1, 2);
    case 2: return Chars(text, 1, 4) + Chars(text, 6, 2) + Chars(text, 9, 2);
    default: return Chars(text, 7, 4) + Chars(text, 1, 2) + Chars(text, 4, 2);
    }
}

QString YMDToLocaleDate(const QString& ymd)
{
    const platform::LocaleInfo locale = platform::localeInfo();
    const QString& sep = locale.dateSeparator;
    // Any text not eight characters long shows as xx placeholders in the locale's order.
    const bool valid = ymd.size() == 8;
    const QString year = valid ? ymd.first(4) : QStringLiteral("xxxx");
    const QString month = valid ? ymd.sliced(4, 2) : QStringLiteral("xx");
    const QString day = valid ? ymd.sliced(6, 2) : QStringLiteral("xx");
    switch (locale.dateOrder) {
    case 1: return day + sep + month + sep + year;
    case 2: return year + sep + month + sep + day;
    default: return month + sep + day + sep + year;
    }
}

QString HMSToLocaleTime(const QString& hms)
{
    const platform::LocaleInfo locale = platform::localeInfo();
    // Padding to five digits leaves one or two hour digits: "93005" is 9, 30 and 5, and "5"
    // becomes "00005", or 0:00:05.
    const QString digits = hms.rightJustified(5, u'0');
    const qsizetype hourDigits = digits.size() - 4;
    int hour = digits.first(hourDigits).toInt();
    const int minute = digits.sliced(hourDigits, 2).toInt();
    const int second = digits.sliced(hourDigits + 2, 2).toInt();
    QString designator;
    if (!locale.clock24) {
        // Noon and the afternoon are PM; midnight reads 12 AM.
        designator = hour >= 12 ? locale.pmDesignator : locale.amDesignator;
        if (hour > 12)
            hour -= 12;
        else if (hour == 0)
            hour = 12;
    }
    return QString::number(hour) + locale.timeSeparator + TwoDigits(minute) + locale.timeSeparator + TwoDigits(second) + u' '
        + designator;
}

QString SecondsToDHMS(qint64 seconds)
{
    // At least a day shows days:hh:mm without seconds, so 90061 gives "1:01:01"; under a day it is
    // hh:mm:ss, so 3661 gives "01:01:01".
    constexpr qint64 Day = 86400;
    const qint64 days = seconds / Day;
    const qint64 rest = seconds % Day;
    const int hours = int(rest / 3600);
    const int minutes = int(rest % 3600 / 60);
    if (days >= 1)
        return QString::number(days) + u':' + TwoDigits(hours) + u':' + TwoDigits(minutes);
    return TwoDigits(hours) + u':' + TwoDigits(minutes) + u':' + TwoDigits(int(rest % 60));
}
