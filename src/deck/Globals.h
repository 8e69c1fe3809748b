#pragma once

#include <QString>

#include <array>

// Run-wide variables of the utilities and the program settings file access:
// one owner, one instance, reached through Globals(). Tests start from a fresh
// instance with ResetGlobals().
struct TGlobals {
    int Today = 0;                           // yyyymmdd, set once by the main window at start-up
    QString IniFile;                         // the program settings file
    QString IniSection = QStringLiteral("QUORVANE");
    bool IniWriteOk = true;                  // whether the last WriteIniString/WriteIniInt succeeded
    bool PseudoSwitch = false;               // "/P": the stored automatic-choice settings take effect
    QString WarningDlgEnable = QStringLiteral("1111111111"); // "0" at position n silences warning n

    std::array<double, 198> RandomTable{};   // slots 1..197
    int ReseedRandom = 1;                    // 1 until the generator is seeded for the open deck
    bool RandomTableFilled = false;

    QString NewestFileFound;                 // side result of FindNewestFile
    QString LeitnerSummaryText;              // side result of LeitnerDueSummary
    std::array<QString, 201> CategoryNames;  // 0..200
};

TGlobals& Globals();
void ResetGlobals();
