/*
 * Finds pairs of the deck table that hold a search text. FindPairInRange walks pair numbers up or
 * down and asks PairHoldsText about each one. PairHoldsText takes the pair's row of
 * DeckDocuments().DeckTable and passes over covered cells, columns past the table's width and,
 * unless IncludeCategories is set, the two category columns. It hands each remaining cell to
 * CellHoldsText, whose VisitCellTexts gives FindSubjectToConditions the cell's plain text and
 * then, recursively, the text of every cell of each table inside it, stopping at the first match.
 */
#include "deck/PairSearch.h"

#include "deck/DeckDocuments.h"
#include "deck/DeckTypes.h"
#include "rvf/Table.h"

namespace {

bool IsCategoryColumn(int column)
{
    return column == pcQCategory || column == pcACategory;
}
} // namespace

bool IsFindDelimiter(QChar c)
{
    switch (c.unicode()) {
    case u' ':
    case u'!':
    case u'$':
    case u'%':
    case u'(':
    case u')':
    case u',':
    case u'.':
    case u';':
    case u'=':
    case u'>':
    case u'?': return true;
    default: return false;
    }
}

bool FindSubjectToConditions(QStringView subject, QStringView searchText, const TFindOptions& options, int* position)
{
    if (position)
        *position = 0;
    if (searchText.isEmpty())
        return false;
    // Only the first occurrence is found; MatchCase chooses between case-sensitive and
    // case-insensitive comparison.
    const qsizetype at = subject.indexOf(searchText, 0, options.MatchCase ? Qt::CaseSensitive : Qt::CaseInsensitive);
    if (at < 0)
        return false;
    // The position is set before the whole-word test, so a false answer can still leave the
    // position of a rejected occurrence: with WholeWords on, "cat" in "concat" gives position 4
    // and false.
    if (position)
        *position = int(at + 1);
    if (!options.WholeWords)
        return true;
    const qsizetype end = at + searchText.size();
    // For "cat" in "a cat." at is 2 and end is 5; subject[1] is a blank and subject[5] a full
    // stop, so the occurrence matches as a whole word.
    return (at == 0 || IsFindDelimiter(subject[at - 1])) && (end == subject.size() || IsFindDelimiter(subject[end]));
}

bool VisitCellTexts(const rvf::Document& cell, const std::function<bool(const QString&)>& visit)
{
    if (visit(cell.plainText()))
        return true;
    for (const rvf::TCustomRVItemInfo& item : cell) {
        if (item.StyleNo != rvf::rvsTable)
            continue;
        // The cast relies on items of style rvsTable carrying a table item as their Data.
        const auto& table = static_cast<const rvf::TRVTableItemInfo&>(*item.Data);
        for (int row = 0; row < table.RowCount(); ++row) {
            for (int col = 0; col < table.ColCount(); ++col) {
                if (table.hasCell(row, col) && VisitCellTexts(table.Cell(row, col), visit))
                    return true;
            }
        }
    }
    return false;
}

bool CellHoldsText(const rvf::Document& cell, QStringView searchText, const TFindOptions& options, int* position)
{
    return VisitCellTexts(
        cell, [&](const QString& text) { return FindSubjectToConditions(text, searchText, options, position); });
}

bool PairHoldsText(int pairNo, QStringView searchText, const TFindOptions& options, int* position)
{
    const rvf::TRVTableItemInfo* table = DeckDocuments().DeckTable;
    // Pair numbers count from 1 and map to row pairNo - 1; with no table, or a number outside
    // 1..RowCount, the answer is false.
    if (!table || pairNo < 1 || pairNo > table->RowCount())
        return false;
    for (const int column : SearchedPairColumns) {
        if (column >= table->ColCount() || (IsCategoryColumn(column) && !options.IncludeCategories))
            continue;
        const rvf::TRVTableCellData& cell = std::as_const(*table).Cell(pairNo - 1, column);
        if (cell.isCovered())
            continue;
        if (CellHoldsText(cell, searchText, options, position))
            return true;
    }
    return false;
}

int FindPairInRange(int from, int to, bool forward, QStringView searchText, const TFindOptions& options)
{
    if (from > to)
        return 0;
    // The loop runs to - from + 1 times; from 3 to 5 backward tries 5, 4, 3.
    for (int i = 0; i <= to - from; ++i) {
        const int pairNo = forward ? from + i : to - i;
        if (PairHoldsText(pairNo, searchText, options))
            return pairNo;
    }
    return 0;
}
