#pragma once

#include <QtGlobal>

// The deck store's enumerations. Every value is stored as a plain integer in
// the settings, the statistics records or the deck table, so the enumerations
// are unscoped with fixed values and compare directly with stored integers.

// Study mode (key "NoPriority"); modes below qmBrowse are scored.
enum TQAMode : int {
    qmEqual = 1,
    qmPriorityList = 2,
    qmRange = 3,
    qmHistory = 4,
    qmLeitner = 5,
    qmBrowse = 6,
    qmFastTimed = 7,
};

// Which pairs the range mode asks (key "UseNamedRange").
enum TRangeMode : int {
    rmCategories = 1,
    rmPairRange = 2,
    rmEntireFile = 3,
    rmLeitnerBoxes = 4,
};

enum THistoryState : int {
    hsUnlearned = 0,
    hsShortTerm = 1,
    hsLongTerm = 2,
};

// Flag bits of a pair's status; a pair counts as disabled from 2 upwards.
enum TPairStatus : int {
    psPriority = 1,
    psDisabled = 2,
};

enum TPassMark : int {
    pmNotAsked = 0,
    pmAsked = 1,
    pmMissed = 2,
};

// The 29 columns of the deck table: question side, answer side, pair identifier.
enum TPairColumn : int {
    pcQCategory = 0,
    pcQText = 1,
    pcQGraphic = 2,
    pcQMedia = 3,
    pcHint1 = 4,
    pcHint2 = 5,
    pcHint3 = 6,
    pcMC1 = 7,
    pcMC2 = 8,
    pcMC3 = 9,
    pcMC4 = 10,
    pcMC5 = 11,
    pcMC6 = 12,
    pcQType = 13,
    pcACategory = 14,
    pcAText = 15,
    pcAGraphic = 16,
    pcAMedia = 17,
    pcComment1 = 18,
    pcComment2 = 19,
    pcComment3 = 20,
    pcFIB1 = 21,
    pcFIB2 = 22,
    pcFIB3 = 23,
    pcFIB4 = 24,
    pcFIB5 = 25,
    pcFIB6 = 26,
    pcAnswerCode = 27,
    pcPairID = 28,
};
inline constexpr int PairColumnCount = 29;

enum TCompiledKind : int {
    ckSource = 0,
    ckTest = 1,
    ckStudy = 2,
};

// Outcome of a deck load. The type is 16 bits wide and also holds 2 and 5,
// which nothing produces.
enum TLoadResult : qint16 {
    lrSetUpError = 0,
    lrLoaded = 1,
    lrNoPairs = 3,
    lrInvalidEntries = 4,
};

// Derived from a pair's columns, never stored; in the order the editor offers them.
enum TPairKind : int {
    pkStandard = 0,
    pkMultipleChoice = 1,
    pkFillIn = 2,
    pkTrueFalse = 3,
    pkYesNo = 4,
    pkConjugate = 5,
};
