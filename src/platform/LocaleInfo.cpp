/*
 * Gives the program the user's date and time conventions, read once from the system locale's short
 * formats, unless a test has fixed its own set through setLocaleInfo. systemInfo derives the date
 * order and the separators from the short date and time format strings, and localeInfo returns the
 * fixed set while one is held, else the cached system set.
 */
#include "platform/LocaleInfo.h"

#include <QLocale>

#include <optional>

namespace platform {
namespace {

std::optional<LocaleInfo>& fixed()
{
    static std::optional<LocaleInfo> info;
    return info;
}

// Ordered by the first position of 'd', 'M' and 'y': "yyyy-MM-dd" has year 0 < month 5 < day 8, so
// 2. "dd.MM.yyyy" has day 0 < month 3, so 1. "M/d/yy" falls through to 0, as does a format lacking
// 'd'.
int dateOrderOf(const QString& format)
{
    const qsizetype day = format.indexOf(u'd');
    const qsizetype month = format.indexOf(u'M');
    const qsizetype year = format.indexOf(u'y');
    if (year >= 0 && year < month && month < day)
        return 2;
    if (day >= 0 && day < month)
        return 1;
    return 0;
}

// The first field character's run of repeats is skipped and the next character is taken when it is
// neither a letter nor a blank: "dd.MM.yyyy" gives "." and "h:mm" gives ":". A field followed by a
// letter, a blank or the end gives empty, so the default separator stays.
QString separatorAfter(const QString& format, QStringView fields)
{
    for (qsizetype i = 0; i < format.size(); ++i) {
        if (fields.contains(format[i])) {
            qsizetype j = i;
            while (j < format.size() && format[j] == format[i])
                ++j;
            if (j < format.size() && !format[j].isLetter() && !format[j].isSpace())
                return QString(format[j]);
            return {};
        }
    }
    return {};
}

LocaleInfo systemInfo()
{
    const QLocale locale = QLocale::system();
    LocaleInfo info;
    info.localeName = locale.bcp47Name();
    const QString date = locale.dateFormat(QLocale::ShortFormat);
    info.dateOrder = dateOrderOf(date);
    if (const QString sep = separatorAfter(date, u"dMy"); !sep.isEmpty())
        info.dateSeparator = sep;
    const QString time = locale.timeFormat(QLocale::ShortFormat);
    if (const QString sep = separatorAfter(time, u"hH"); !sep.isEmpty())
        info.timeSeparator = sep;
    // Any 'a' or 'A' (the AM/PM marker) in the time format means a 12-hour clock.
    info.clock24 = !time.contains(u'a', Qt::CaseInsensitive);
    info.amDesignator = locale.amText();
    info.pmDesignator = locale.pmText();
    return info;
}

} // namespace

LocaleInfo localeInfo()
{
    // The system's conventions do not change while the program runs.
    static const LocaleInfo system = systemInfo();
    return fixed() ? *fixed() : system;
}

void setLocaleInfo(const LocaleInfo* info)
{
    if (info)
        fixed() = *info;
    else
        fixed().reset();
}

} // namespace platform
