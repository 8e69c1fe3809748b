#pragma once

#include <QString>

#include <array>
#include <functional>

namespace rvf {
class Document;
}

// Which pairs hold a text: the deck table's cells are read as they are
// stored. The search text is always taken literally.

struct TFindOptions {
    bool MatchCase = false; // else letters compare without case
    bool WholeWords = false; // the occurrence must stand between word delimiters
    bool IncludeCategories = false; // the category cells are searched too
};

// The columns searched in column order: the text, hints or comments and
// choices or fill-in answers of both sides; the categories (first of each
// side) only with IncludeCategories. Never the picture and media file names,
// the fill-in mark, the answer code or the pair identifier.
inline constexpr std::array<int, 22> SearchedPairColumns{
    0, 1, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 15, 18, 19, 20, 21, 22, 23, 24, 25, 26};

// Word delimiters of whole-word matching: the start and the end of the text
// and these twelve characters; nothing else (no tab, no line end, no
// character above 255).
bool IsFindDelimiter(QChar c);

// Whether the search text occurs in the subject under the options. Only the
// first occurrence is tested for whole words, so a subject whose first
// occurrence is inside a word does not match even when a later one would.
// position receives the 1-based position of the occurrence tested (0 when none).
bool FindSubjectToConditions(QStringView subject, QStringView searchText, const TFindOptions& options, int* position = nullptr);

// Visits the cell's text and then the text of each cell of a table inside it,
// each on its own, until the visitor answers true; true then.
bool VisitCellTexts(const rvf::Document& cell, const std::function<bool(const QString&)>& visit);

// Whether the cell's text holds the search text, or the text of a cell of a
// table inside it (each tested on its own).
bool CellHoldsText(const rvf::Document& cell, QStringView searchText, const TFindOptions& options, int* position = nullptr);

// Whether a searched cell of the pair (from 1) holds the text; the cells are
// tried in column order and the first match ends the test.
bool PairHoldsText(int pairNo, QStringView searchText, const TFindOptions& options, int* position = nullptr);

// The first pair of from..to (ascending, or from to down to from when forward
// is false) holding the text; 0 when none does or from > to.
int FindPairInRange(int from, int to, bool forward, QStringView searchText, const TFindOptions& options);
