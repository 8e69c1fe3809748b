#pragma once

#include <QString>

#include <array>
#include <memory>

struct TProgramIniDocument;

// Run-wide variables of the utilities and the program settings file access:
// one owner, one instance, reached through Globals(). Tests start from a fresh
// instance with ResetGlobals().
struct TGlobals {
    int Today = 0; // yyyymmdd, set once by the main window at start-up
    QString IniFile; // the program settings file
    QString IniSection = QStringLiteral("QUORVANE");
    // The learner has been told that the program settings file cannot be
    // written; once a run is enough, since every later write fails alike.
    bool IniWriteFailureTold = false;
    std::shared_ptr<TProgramIniDocument> ProgramIniOpen; // while a TProgramIniScope lives

    // The data folders, set once by the main window at start-up.
    QString AppDataFolder; // the program settings file
    QString SharedFolder; // shipped files, unpacked archives, statistics of read-only decks
    QString MyFilesFolder; // the user's outline, glossary and first-run copies
    QString HelpFolder;

    // Command-line switches.
    bool DebugSwitch = false;
    bool NoHistorySwitch = false;
    bool NoRetrySwitch = false;
    bool PseudoSwitch = false; // "/P": the stored automatic-choice settings take effect
    bool NoPasteCheckSwitch = false;

    // The recent-files list: slots 0-8 shown and stored, most recent first;
    // slot 9 only takes the entry that drops off the end.
    std::array<QString, 10> UsedFiles;
    int HighestUsedFileSlot = 0; // 1-9 by the last load, 0 for an empty list

    std::array<double, 198> RandomTable{}; // slots 1..197
    int ReseedRandom = 1; // 1 until the generator is seeded for the open deck
    bool RandomTableFilled = false;

    QString NewestFileFound; // side result of FindNewestFile
    QString LeitnerSummaryText; // side result of LeitnerDueSummary
    std::array<QString, 201> CategoryNames; // 0..200
    // The answer of "Handling of Newly-created Pairs" (the item chosen); kept
    // until the program ends, so that a choice for the remaining pairs lasts.
    int NewPairBoxChoice = 0;
};

TGlobals& Globals();
void ResetGlobals();
