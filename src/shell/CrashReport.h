#pragma once

#include <QByteArray>
#include <QString>

// The program's crash report: "bugreport.txt" in the program data folder, and
// a copy of the open deck's statistics saved beside its statistics file.

// Installs the report; the program calls it first thing.
void InstallCrashReport();

// The name the statistics of a crashed session are saved under.
QString CrashStatisticsFile(const QString& statsFile);

// What the report saves after a crash: the statistics of a deck that is open
// and not in the middle of loading or closing, and not a test's. The line the
// report gets.
QByteArray SaveStatisticsAfterCrash();
