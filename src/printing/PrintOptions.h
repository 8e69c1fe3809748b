#pragma once

#include <QString>

// The options of the card and table dialogs, kept in the deck's 16-digit
// "PrintResult". Positions from 1: 1 two times the table style plus the card
// style, 2 reserved, 3 card sides, 4 card material, 5-6 card stock layout,
// 7-8 table margin, 9-10 and 11-12 card offsets, 13-14 card margin, 15 card
// outlines, 16 randomized table order.

inline const QString DefaultPrintResult = QStringLiteral("0201000500002000");
inline constexpr int PrintResultLength = 16;

enum TTableStyle : int { tsQuestionsAndAnswers = 0, tsQuestionsOnly = 1, tsAnswersOnly = 2 };
enum TCardStyle : int { csTextOnly = 0, csWithGraphics = 1 };

inline constexpr int StockLayoutCount = 6;
inline constexpr int MaxTableMargin = 15; // tenths of an inch
inline constexpr int MaxCardOffset = 49; // hundredths of an inch, either way
inline constexpr int MaxCardMargin = 50; // hundredths of an inch

struct TPrintOptions {
    int TableStyle = tsQuestionsAndAnswers;
    int CardStyle = csTextOnly;
    bool TwoPasses = false; // both sides of the sheet
    bool CardStock = false; // several cards per page, else one per page
    int StockLayout = 0;
    int TableMargin = 5;
    int XOffset = 0;
    int YOffset = 0;
    int CardMargin = 20;
    bool CardOutlines = false;
    bool RandomizeTable = false;

    bool operator==(const TPrintOptions&) const = default;
};

// The stored string, or the default when it is not 16 characters long.
QString CheckedPrintResult(const QString& stored);

// The options a string holds. A character other than a digit in positions 1,
// 3 or 4 reads as "0"; positions 5-14 are read in order, and the first that is
// not a digit stops the reading, the options not yet read keeping the values
// of a fresh TPrintOptions. Numbers out of their range are brought into it.
TPrintOptions ReadPrintOptions(const QString& printResult);

// The string after the card dialog: the card positions from the options, the
// table style in position 1 and positions 7-8 and 16 as they were in opened.
QString CardPrintResult(const QString& opened, const TPrintOptions& chosen);

// The string after the table dialog: position 1 from the table style and the
// card style as it was in opened, positions 7-8 and 16 from the options, the
// rest as it was.
QString TablePrintResult(const QString& opened, const TPrintOptions& chosen);

// A card offset as stored: 0-49 as they are, -1 to -49 as 51 to 99; the
// stored value v above 49 means 50 - v.
int EncodeCardOffset(int offset);
int DecodeCardOffset(int stored);
