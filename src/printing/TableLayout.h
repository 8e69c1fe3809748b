#pragma once

#include <QStringList>

#include <vector>

// The printed table of pairs: its heading row, its column widths, its margin
// and the shuffled order of a randomized table.

// "Pair" and the side columns of the table style.
QStringList TableHeadings(int tableStyle);
// Each column's width in percent of the table's.
std::vector<int> TableColumnPercents(int tableStyle);
// The left and top print margin in millimetres for a margin in tenths of an inch.
int TableMarginMillimetres(int tenthsOfInch);
// Shuffles the list with the run-time random generator so that every entry
// moves (two entries always swap).
void ShufflePairList(std::vector<int>& list);
