#pragma once

#include <QDate>
#include <QString>

// Dates are yyyymmdd integers or texts and times of day hhmmss integers.

int DateToYMD(const QDate& date);
// An impossible yyyymmdd (0, a 13th month) gives an invalid date.
QDate YMDToDate(int ymd);
// The date n days after a yyyymmdd date; an impossible date counts from 1900-01-01.
int AddDaysYMD(int ymd, int days);

// Today's date and the time of day from the program's clock.
int CurrentDateYMD();
int TimeAsHMS();

// Whole days from the first stamp to the second; -1 when the second is earlier.
int ElapsedDays(int date1, int date2, int time1, int time2);

QString LocaleDateToYMD(const QString& text);
QString YMDToLocaleDate(const QString& ymd);
QString HMSToLocaleTime(const QString& hms);
QString SecondsToDHMS(qint64 seconds);
