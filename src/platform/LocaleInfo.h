#pragma once

#include <QString>

namespace platform {

// The user's locale as the program's date texts and code page need it.
struct LocaleInfo {
    QString localeName = QStringLiteral("en_US"); // as QLocale takes it: "ru_RU", "zh-TW", "sr-Latn"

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
