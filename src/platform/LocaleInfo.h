#pragma once

#include <QString>

namespace platform {

// The user's date and time conventions as the program's date texts need them.
struct LocaleInfo {
    int dateOrder = 0; // 0 month-day-year, 1 day-month-year, 2 year-month-day
    QString dateSeparator = QStringLiteral("/");
    QString timeSeparator = QStringLiteral(":");
    bool clock24 = false;
    QString amDesignator = QStringLiteral("AM");
    QString pmDesignator = QStringLiteral("PM");
};

LocaleInfo localeInfo();
// Tests fix the conventions; nullptr returns to the system's.
void setLocaleInfo(const LocaleInfo* info);

} // namespace platform
