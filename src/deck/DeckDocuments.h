#pragma once

#include "deck/DeckSetUp.h"
#include "deck/PlainSource.h"
#include "rvf/Table.h"

#include <QByteArray>
#include <QHash>

#include <array>
#include <memory>
#include <vector>

// The side of the current pair being shown, bound to the cells of the work
// table: the side's text, its three hints or comments and its six choices or
// fill-in answers. Filled by LoadPairSide.
struct TCurrentPair {
    QString Category;
    rvf::TRVTableCellData* TextCell = nullptr;
    QString GraphicFile;
    QString MediaFile;
    std::array<rvf::TRVTableCellData*, 3> NoteCells{};
    std::array<rvf::TRVTableCellData*, 6> OptionCells{};
    QString AnswerCode;
};

// The fourteen scratch cells of the work table that the study windows use.
using TWorkCells = std::array<rvf::TRVTableCellData*, 14>;

inline constexpr int WorkTableCellCount = 24;
inline constexpr int WorkCellsFirst = 10;
inline constexpr int TestTableColCount = 9;

enum TTestResult : int {
    trWrong = 0,
    trRight = 1,
    trNotAnswered = 2,
};

// One row of the test answer table: its nine cells (the question as shown,
// the stored answer, the right answer, the stored blanks 1-6) and the verdict.
struct TTestResultRec {
    rvf::TRVTableItemInfo* Table = nullptr;
    int Row = 0;
    int Result = trNotAnswered;
    rvf::TRVTableCellData& Cells(int col) const { return Table->Cell(Row, col); }
};

// The styles every deck's sheet starts with (TDeckDocuments::RVStyleQ),
// which stay in the sheet whether a cell uses them or not.
inline constexpr int DeckFixedTextStyles = 3;
inline constexpr int DeckFixedParaStyles = 2;

// The documents of the open deck, which the old program kept in hidden
// editors: the shared style sheet, the deck table in its root document, the
// work table (and a test's answer table) in a second document, the current
// pair bound to the work table, and what only a plain source's load needs.
// One instance, reached through DeckDocuments(); ResetDeckDocuments() starts
// afresh (tests).
struct TDeckDocuments {
    TDeckDocuments();

    // Text styles 0 "Normal text", 1 "Default Question Text", 2 "Default
    // Answer Text", paragraph styles 0 "Paragraph Style", 1 "Centered"; every
    // view of deck content shares it.
    std::shared_ptr<rvf::StyleSheet> RVStyleQ;
    rvf::Document RichViewEdit1; // holds DeckTable
    rvf::Document RichViewEdit2; // holds WorkTable and, for a test, TestTable
    rvf::Document RichViewEdit3; // the last pair rendered for the clipboard or printing

    rvf::TRVTableItemInfo* DeckTable = nullptr;
    rvf::TRVTableItemInfo* WorkTable = nullptr;
    rvf::TRVTableItemInfo* TestTable = nullptr;

    TCurrentPair CurrentPair;
    TWorkCells WorkCells{};
    TPlainPairFields PlainPairFields;
    std::unique_ptr<TAbstractQZSDataObj> PlainStore;
    std::vector<TTestResultRec> TestResults;

    // The lines of a plain source past its MaxPairCount-th pair, written back
    // unchanged so that opening and closing an oversize deck loses nothing.
    QByteArray OversizeTail;

    // While a plain source loads: the RTF companions beside it, by pair number
    // times two plus 1 for an answer's, so that each pair's companion check is
    // a look-up; and the source's folder joined with the upper-case stem the
    // companion files are named from.
    QHash<int, QString> RTFCompanions;
    QString CompanionPrefix;
    // While the deck table is built from a plain source: the code page its
    // lines are read in, looked up once for all of them (0: look it up).
    int SourceCodePage = 0;
};

// The main window's font ("WFontName", "WFontSize", "WFontStyle",
// "WFontColor"), which text style 0 of a plain deck takes.
TFontSpec MainWindowFont();

// Text styles 0-2 take the main, question and answer fonts when the settings
// just read ask for it (a plain source, not a new data file).
void ApplySettingsTextStyles();

TDeckDocuments& DeckDocuments();
void ResetDeckDocuments();

// A style sheet with the deck's standard text and paragraph styles.
std::shared_ptr<rvf::StyleSheet> MakeDeckStyleSheet();

// Text styles 0, 1 and 2 of the sheet become the main, question and answer
// fonts; the sheet then holds exactly those three text styles, all Unicode.
void SetDeckTextStyles(rvf::StyleSheet& sheet, const TFontSpec& main, const TFontSpec& question, const TFontSpec& answer);

// Empties the documents that hold the deck, work and test tables, after
// FreeQZSFile, when a deck closes.
void ClearDeckDocuments();
