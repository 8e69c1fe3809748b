#pragma once

#include "rvf/Table.h"

#include <QFontMetrics>
#include <QString>

#include <vector>

class TTableDocument;

// The editor's table view holds a copy of the deck table reduced to a few
// columns: a header row, then one row per pair in pair order. Its cells are
// copies, so the deck itself is never touched by what happens to the view.

enum TTableViewColumn : int {
    tvcPair = 0,
    tvcType = 1,
    tvcFiles = 2, // "Y" when the pair names or has files
    tvcNotes = 3, // "Y" when the first hint or comment holds something
    tvcCategory = 4,
    tvcQuestion = 5,
    tvcAnswer = 6,
    tvcLeitnerBox = 7, // in Leitner mode only
};
inline constexpr int TableViewColumnCount = 7;
inline constexpr int LeitnerTableViewColumnCount = 8;

// The button face: header cells and cells of pairs with no mark.
inline constexpr rvf::TColor clBtnFace = rvf::TColor(0xFF00000F);

struct TPairTypeMark {
    QString Text; // "STD", "MC", "T/F", "Y/N", "FIB", "MFIB"
    rvf::TColor Color = clBtnFace;
};

// The type a pair's row of the deck table shows: a true/false, yes/no or
// other first choice makes a choice type; without one the answer kind (its
// type cell) tells fill-in pairs from standard ones.
TPairTypeMark PairTypeMark(const rvf::TRVTableItemInfo& deckTable, int row);

// Builds the view: the deck's style sheet with every text style at the font
// size, a header row and a row per pair; in Leitner mode a column of boxes.
// The document's earlier tables and undo steps go.
void BuildTableViewCopy(TTableDocument& view, int fontSize);

// Every text style of the sheet takes the size.
void SetTableViewFontSize(rvf::StyleSheet& sheet, int size);

// Room a cell leaves on either side of its text.
inline constexpr int TableViewTextMargin = 4;

// Widths of the columns for a view of the given width: the narrow columns
// fixed, but wide enough for their texts in the table's font; question and
// answer share the rest between them, each at least as wide as its heading.
std::vector<int> TableViewColumnWidths(int viewWidth, bool leitner, const QFontMetrics& font);

// The least height of a row: the font size + 4 after a build, the size x 17
// div 10 once the user has changed the size.
int TableViewRowHeight(int fontSize, bool sizeChanged);

// The lowest and highest box a pair can be moved to: box 0 only when new
// pairs start in the pool.
struct TLeitnerBoxBounds {
    int Lowest = 1;
    int Highest = 5;
};
TLeitnerBoxBounds LeitnerBoxBounds();

enum TLeitnerBoxCheck : int {
    lbcValid = 0,
    lbcBelowLowest = 1,
    lbcAboveHighest = 2,
    lbcNotANumber = 3,
};
// Checks a typed box number; number is set when it is one.
int CheckLeitnerBoxInput(const QString& text, const TLeitnerBoxBounds& bounds, int& number);
