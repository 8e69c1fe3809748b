/*
 * Checks the table item: creation, cell access, inserting and deleting rows and columns, merging,
 * and whether cells filled by setCellTextItem match cells built item by item. Most checks print
 * the table as text through label and layout, so each cell's moves can be followed by the
 * "row,column" text it was given. The fixture appends every table to a document, so its cells
 * share that document's style sheet.
 */
#include "rvf/Table.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <utility>

using namespace rvf;
using namespace Qt::Literals::StringLiterals;

namespace {

// Fills every cell with "r,c" so moves can be followed.
void label(TRVTableItemInfo& table)
{
    for (int r = 0; r < table.RowCount(); ++r) {
        for (int c = 0; c < table.ColCount(); ++c) {
            if (table.hasCell(r, c))
                table.Cell(r, c).setParagraph(QString::number(r) + u',' + QString::number(c), 0);
        }
    }
}

// The table as text: a cell's text, "-" for a covered position, "" for a fresh cell.
QString layout(const TRVTableItemInfo& table)
{
    QStringList rows;
    for (int r = 0; r < table.RowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < table.ColCount(); ++c) {
            const TRVTableCellData& cell = table.Cell(r, c);
            QString text = cell.isCovered() ? u"-"_s : cell.plainText();
            // Spans print as columns x rows, so a merge two wide and one high shows as [2x1].
            if (cell.ColSpan() > 1 || cell.RowSpan() > 1)
                text += u'[' + QString::number(cell.ColSpan()) + u'x' + QString::number(cell.RowSpan()) + u']';
            cells << text;
        }
        rows << cells.join(u' ');
    }
    return rows.join(u" | ");
}

struct TableFixture : testing::Test {
    Document doc;
    TRVTableItemInfo& add(int rows, int cols)
    {
        // Returns the document's first table, which is the new one only while a test adds a single
        // table.
        doc.appendItem(TCustomRVItemInfo::makeNonText(std::make_unique<TRVTableItemInfo>(rows, cols, doc), 0));
        return *doc.firstTable();
    }
};

} // namespace

TEST_F(TableFixture, FreshCellsHoldOneEmptyItemOfStyleZero)
{
    TRVTableItemInfo& table = add(2, 3);
    EXPECT_EQ(table.RowCount(), 2);
    EXPECT_EQ(table.ColCount(), 3);
    const TRVTableCellData& cell = table.Cell(1, 2);
    ASSERT_EQ(cell.ItemCount(), 1);
    // A fresh cell is not empty: it holds one Unicode default item. By contrast, clearCell leaves
    // a cell that isEmpty reports as empty.
    EXPECT_TRUE(cell.holdsOnlyDefaultItem());
    EXPECT_TRUE(cell.item(0).isUnicode());
    EXPECT_EQ(&cell.styleSheet(), &doc.styleSheet());
    EXPECT_EQ(cell.VAlign, rvcVDefault);
    EXPECT_EQ(cell.Color, clNone);
}

TEST_F(TableFixture, ZeroRowsOrColumnsGiveAnEmptyTable)
{
    // With no rows, the column count drops to 0 as well.
    TRVTableItemInfo& table = add(0, 29);
    EXPECT_EQ(table.RowCount(), 0);
    EXPECT_EQ(table.ColCount(), 0);
}

TEST_F(TableFixture, CellsAreSetAndReadByRowAndColumn)
{
    TRVTableItemInfo& table = add(3, 29);
    // Column 28 is the last of 29. Text that is set, cleared and set again reads back only as the
    // second text.
    table.setCellText(2, 28, u"12345678", 0);
    table.clearCell(2, 28);
    EXPECT_TRUE(std::as_const(table).Cell(2, 28).isEmpty());
    table.setCellText(2, 28, u"87654321", 0);
    EXPECT_EQ(table.cellText(2, 28), u"87654321");
    EXPECT_EQ(table.cellText(1, 28), u"");
    table.clearCell(1, 28);
    EXPECT_TRUE(table.Cell(1, 28).isEmpty());
    table.Cell(1, 28).addParagraph(u"x", 0);
    EXPECT_EQ(table.cellText(1, 28), u"x");
    EXPECT_TRUE(std::as_const(table).Cell(0, 0).holdsOnlyDefaultItem());
}

TEST_F(TableFixture, InsertColsAddsFreshCellsAtThePosition)
{
    TRVTableItemInfo& table = add(2, 2);
    label(table);
    // Inserting at position 2 of 2 columns appends a column. The new cell's empty text leaves a
    // trailing space in the layout.
    table.InsertCols(2, 1);
    EXPECT_EQ(layout(table), u"0,0 0,1  | 1,0 1,1 ");
    table.InsertCols(0, 1);
    EXPECT_EQ(layout(table), u" 0,0 0,1  |  1,0 1,1 ");
}

TEST_F(TableFixture, InsertAndDeleteRows)
{
    TRVTableItemInfo& table = add(3, 2);
    label(table);
    // Row alignments move with their rows: the value of row 2 is at row 4 after two rows go in at
    // 1, and back at row 1 after rows 1 to 3 are deleted.
    table.RowVAlign[2] = 1;
    table.InsertRows(1, 2);
    EXPECT_EQ(layout(table), u"0,0 0,1 |   |   | 1,0 1,1 | 2,0 2,1");
    EXPECT_EQ(table.RowVAlign[4], 1);
    table.DeleteRows(1, 3);
    EXPECT_EQ(layout(table), u"0,0 0,1 | 2,0 2,1");
    EXPECT_EQ(table.RowVAlign[1], 1);
    // Deleting more rows than exist empties the table, its columns included.
    table.DeleteRows(0, 5);
    EXPECT_EQ(table.RowCount(), 0);
    EXPECT_EQ(table.ColCount(), 0);
}

TEST_F(TableFixture, MergeCoversNeighboursAndRefusesOverlaps)
{
    TRVTableItemInfo& table = add(3, 3);
    label(table);
    // MergeCells takes row, column, column span and row span, as the [2x1] in the layout shows.
    EXPECT_TRUE(table.MergeCells(0, 0, 2, 1));
    EXPECT_EQ(layout(table), u"0,0[2x1] - 0,2 | 1,0 1,1 1,2 | 2,0 2,1 2,2");
    // Refused here are a merge starting on a covered position, one reaching past the last column
    // (1 + 3 > 3), and a larger merge at a cell that is already merged.
    EXPECT_FALSE(table.MergeCells(0, 1, 1, 2));
    EXPECT_FALSE(table.MergeCells(1, 1, 3, 1));
    EXPECT_FALSE(table.MergeCells(0, 0, 2, 2));
    EXPECT_TRUE(table.hasMergedCells());
}

TEST_F(TableFixture, SpansGrowOverInsertedPositions)
{
    TRVTableItemInfo& table = add(2, 3);
    label(table);
    ASSERT_TRUE(table.MergeCells(0, 0, 2, 2));
    // A column inserted inside the span widens it from 2 to 3. A row inserted inside it deepens it
    // to 3, and the new row's cell outside the span is fresh.
    table.InsertCols(1, 1);
    EXPECT_EQ(layout(table), u"0,0[3x2] - - 0,2 | - - - 1,2");
    table.InsertRows(1, 1);
    EXPECT_EQ(layout(table), u"0,0[3x3] - - 0,2 | - - -  | - - - 1,2");
}

TEST_F(TableFixture, DeletingTheFirstRowOfASpanMovesTheCellDown)
{
    TRVTableItemInfo& table = add(3, 2);
    label(table);
    ASSERT_TRUE(table.MergeCells(0, 0, 1, 3));
    // The cell spanning rows 0 to 2 keeps its text and moves into the new row 0 with a row span of
    // 2. Deleting a spanned row below it shrinks it to a plain cell.
    table.DeleteRows(0, 1);
    EXPECT_EQ(layout(table), u"0,0[1x2] 1,1 | - 2,1");
    table.DeleteRows(1, 1);
    EXPECT_EQ(layout(table), u"0,0 1,1");
}

namespace {

// Every cell as the table hands it out: text, colour, spans and items.
QString cells(const TRVTableItemInfo& table)
{
    QStringList out;
    for (int r = 0; r < table.RowCount(); ++r) {
        for (int c = 0; c < table.ColCount(); ++c) {
            const TRVTableCellData& cell = table.Cell(r, c);
            // Also prints the colour, the spans and each item's style, paragraph and Unicode flag,
            // so differences that plain text would hide still show.
            QString text = cell.plainText() + u' ' + QString::number(cell.Color) + u' ' + QString::number(cell.ColSpan()) + u'x'
                + QString::number(cell.RowSpan());
            for (const TCustomRVItemInfo& item : cell)
                text += u' ' + QString::number(item.StyleNo) + u'/' + QString::number(item.ParaNo)
                    + (item.isUnicode() ? u"u"_s : QString());
            out << text;
        }
    }
    return out.join(u" | ");
}

// What a table reads without looking a cell up.
QString texts(const TRVTableItemInfo& table)
{
    QStringList out;
    for (int r = 0; r < table.RowCount(); ++r) {
        for (int c = 0; c < table.ColCount(); ++c)
            out << (table.hasCell(r, c) ? table.cellText(r, c) : u"-"_s);
    }
    return out.join(u' ');
}

// The same read without copying the table's texts.
QString transientTexts(const TRVTableItemInfo& table)
{
    QStringList out;
    for (int r = 0; r < table.RowCount(); ++r) {
        for (int c = 0; c < table.ColCount(); ++c)
            out << (table.hasCell(r, c) ? table.transientCellText(r, c) : u"-"_s);
    }
    return out.join(u' ');
}

} // namespace

// Cells given their text by setCellTextItem read, change and copy as cells
// made one by one with the same item.
TEST_F(TableFixture, TextItemCellsBehaveAsCellsMadeWhole)
{
    // Each edit runs on both tables, and the results must match. The edits cover row and column
    // changes, a merge, clearing, rewriting, writing into a looked-up cell, and copies whose
    // changes must not reach their source.
    const std::pair<const char*, void (*)(TRVTableItemInfo&)> edits[] = {
        {"none", [](TRVTableItemInfo&) {}},
        {"insert rows", [](TRVTableItemInfo& t) { t.InsertRows(1, 2); }},
        {"insert cols", [](TRVTableItemInfo& t) { t.InsertCols(1, 1); }},
        {"delete rows", [](TRVTableItemInfo& t) { t.DeleteRows(0, 1); }},
        {"merge", [](TRVTableItemInfo& t) { t.MergeCells(1, 0, 2, 2); }},
        {"clear", [](TRVTableItemInfo& t) { t.clearCell(0, 0); }},
        {"rewrite", [](TRVTableItemInfo& t) { t.setCellTextItem(0, 0, u"again"_s, 2, false); }},
        {"write a looked-up cell", [](TRVTableItemInfo& t) { t.Cell(2, 2).addParagraph(u"more", 1); }},
        {"copy", [](TRVTableItemInfo& t) { t = TRVTableItemInfo(t); }},
        {"clear a text shared below", [](TRVTableItemInfo& t) { t.clearCell(1, 0); }},
        {"rewrite a text shared below", [](TRVTableItemInfo& t) { t.setCellTextItem(1, 0, u"1,0 changed"_s, 0, true); }},
        {"rewrite a copy",
            [](TRVTableItemInfo& t) {
                TRVTableItemInfo copy(t);
                copy.setCellTextItem(2, 0, u"copied"_s, 1, true);
                t.setCellTextItem(1, 0, u"kept"_s, 2, false);
            }},
    };
    for (const auto& [name, edit] : edits) {
        SCOPED_TRACE(name);
        TRVTableItemInfo lean(3, 3, doc);
        TRVTableItemInfo whole(3, 3, doc);
        // Both tables colour cell (2,1) before its text is set, so setting the text must keep the
        // cell's colour.
        for (TRVTableItemInfo* table : {&lean, &whole})
            table->Cell(2, 1).Color = clWhite;
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < 3; ++c) {
                // Fills the positions whose row plus column is odd, and the centre. The four
                // corners are set separately below.
                if ((r + c) % 2 == 0 && !(r == 1 && c == 1))
                    continue;
                const QString text = QString::number(r) + u',' + QString::number(c);
                // Each text uses its row as the style and paragraph 0, and is Unicode only in
                // column 0.
                lean.setCellTextItem(r, c, text, r, c == 0);
                whole.emptiedCell(r, c).appendText(text, r, 0, c == 0);
            }
        }
        lean.setCellTextItem(0, 0, u"first"_s, 1, true);
        whole.emptiedCell(0, 0).appendText(u"first"_s, 1, 0, true);
        // The text of the row above in another style; a text and a style too
        // large to keep as a slot's text.
        const QString large(70000, u'x');
        // Cell (2,0) repeats the text of (1,0) but with style 2 instead of 1. The edits that clear
        // or rewrite (1,0) check that (2,0) keeps its own text.
        lean.setCellTextItem(2, 0, u"1,0"_s, 2, false);
        lean.setCellTextItem(0, 2, large, 1, false);
        lean.setCellTextItem(2, 2, u"styled"_s, 9000, true);
        whole.emptiedCell(2, 0).appendText(u"1,0"_s, 2, 0, false);
        whole.emptiedCell(0, 2).appendText(large, 1, 0, false);
        whole.emptiedCell(2, 2).appendText(u"styled"_s, 9000, 0, true);
        EXPECT_EQ(texts(lean), texts(whole));
        EXPECT_EQ(transientTexts(lean), texts(whole));
        edit(lean);
        edit(whole);
        EXPECT_EQ(texts(lean), texts(whole));
        EXPECT_EQ(cells(lean), cells(whole));
        EXPECT_EQ(lean.hasMergedCells(), whole.hasMergedCells());
    }
}
