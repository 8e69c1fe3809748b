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
    EXPECT_TRUE(cell.holdsOnlyDefaultItem());
    EXPECT_TRUE(cell.item(0).isUnicode());
    EXPECT_EQ(&cell.styleSheet(), &doc.styleSheet());
    EXPECT_EQ(cell.VAlign, rvcVDefault);
    EXPECT_EQ(cell.Color, clNone);
}

TEST_F(TableFixture, ZeroRowsOrColumnsGiveAnEmptyTable)
{
    TRVTableItemInfo& table = add(0, 29);
    EXPECT_EQ(table.RowCount(), 0);
    EXPECT_EQ(table.ColCount(), 0);
}

TEST_F(TableFixture, CellsAreSetAndReadByRowAndColumn)
{
    TRVTableItemInfo& table = add(3, 29);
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
    table.InsertCols(2, 1);
    EXPECT_EQ(layout(table), u"0,0 0,1  | 1,0 1,1 ");
    table.InsertCols(0, 1);
    EXPECT_EQ(layout(table), u" 0,0 0,1  |  1,0 1,1 ");
}

TEST_F(TableFixture, InsertAndDeleteRows)
{
    TRVTableItemInfo& table = add(3, 2);
    label(table);
    table.RowVAlign[2] = 1;
    table.InsertRows(1, 2);
    EXPECT_EQ(layout(table), u"0,0 0,1 |   |   | 1,0 1,1 | 2,0 2,1");
    EXPECT_EQ(table.RowVAlign[4], 1);
    table.DeleteRows(1, 3);
    EXPECT_EQ(layout(table), u"0,0 0,1 | 2,0 2,1");
    EXPECT_EQ(table.RowVAlign[1], 1);
    table.DeleteRows(0, 5);
    EXPECT_EQ(table.RowCount(), 0);
    EXPECT_EQ(table.ColCount(), 0);
}

TEST_F(TableFixture, MergeCoversNeighboursAndRefusesOverlaps)
{
    TRVTableItemInfo& table = add(3, 3);
    label(table);
    EXPECT_TRUE(table.MergeCells(0, 0, 2, 1));
    EXPECT_EQ(layout(table), u"0,0[2x1] - 0,2 | 1,0 1,1 1,2 | 2,0 2,1 2,2");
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
    table.DeleteRows(0, 1);
    EXPECT_EQ(layout(table), u"0,0[1x2] 1,1 | - 2,1");
    table.DeleteRows(1, 1);
    EXPECT_EQ(layout(table), u"0,0 1,1");
}
