/*
 * Checks the table component stream: a TPF0 signature, class and name strings, the C collection of
 * cells each with spans and a TD item, and properties, ended by zero bytes. The fixture appends
 * tables to a document on the deck sheet, writes a table with writeTableComponent and reads one
 * with readTableComponent in a fresh ReadSession. Reading into tables of other sizes shows that
 * the size comes from the stream, and a full document round trip is followed by editing.
 */
#include "RVFTestSupport.h"
#include "rvf/detail/TableStream.h"
#include "support/QtPrinters.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace rvf;
using namespace rvftest;
using namespace Qt::Literals::StringLiterals;

namespace {

// Builds a short string: one length byte, then the bytes.
QByteArray name(QByteArrayView text)
{
    return char(text.size()) + text.toByteArray();
}

// A single zero byte ends a property list or collection.
const QByteArray end(1, '\0');
const QByteArray version = "-8 1 3\r\n";

struct Tables : testing::Test {
    std::shared_ptr<StyleSheet> sheet = deckSheet();
    Document doc{sheet};

    TRVTableItemInfo& addTable(int rows, int cols)
    {
        doc.appendItem(TCustomRVItemInfo::makeNonText(std::make_unique<TRVTableItemInfo>(rows, cols, doc), 0));
        return *doc.item(doc.ItemCount() - 1).as<TRVTableItemInfo>();
    }
    QByteArray component(const TRVTableItemInfo& table)
    {
        QByteArray bytes;
        detail::writeTableComponent(table, bytes);
        return bytes;
    }
    bool readComponent(TRVTableItemInfo& table, const QByteArray& bytes)
    {
        detail::ReadSession session;
        return detail::readTableComponent(table, bytes, session);
    }
};

} // namespace

// Reading a 0 by 0 component into a 3 by 3 table empties it. Inside a document the table is a -60
// record with an empty tag, whose lines end with the component as a length-prefixed block.
TEST_F(Tables, EmptyTableIsOneZero)
{
    TRVTableItemInfo& table = addTable(0, 0);
    const QByteArray stream = component(table);
    EXPECT_EQ(stream, "TPF0" + name("TRVTableSW") + name("") + name("C") + "\x02" + end + end + end);
    TRVTableItemInfo back(3, 3, doc);
    ASSERT_TRUE(readComponent(back, stream));
    EXPECT_EQ(back.RowCount(), 0);
    EXPECT_EQ(back.ColCount(), 0);
    EXPECT_TRUE(written(doc).endsWith("-60 3 0 0 2 0 \r\n\r\n1\r\n" + int32(stream.size()) + stream));
}

// Cell (0,0) spans two columns and is written once with its spans; the covered position (0,1) gets
// no entry, so only three cells appear. Reading marks (0,1) covered again, and the table writes
// the same bytes.
TEST_F(Tables, SpansAreWrittenPerCellAndCoveredPositionsSkipped)
{
    TRVTableItemInfo& table = addTable(2, 2);
    ASSERT_TRUE(table.MergeCells(0, 0, 2, 1));
    const QByteArray emptyCell = name("TD") + name("") + end + end;
    const QByteArray stream = component(table);
    EXPECT_EQ(stream,
        "TPF0" + name("TRVTableSW") + name("") + name("C") + "\x02\x02\x02\x02\x01" + "\x02\x02\x02\x01" + emptyCell
            + "\x02\x01\x02\x01" + emptyCell + "\x02\x01\x02\x01" + emptyCell + end + end + end);
    TRVTableItemInfo back(0, 0, doc);
    ASSERT_TRUE(readComponent(back, stream));
    EXPECT_EQ(back.Cell(0, 0).ColSpan(), 2);
    EXPECT_TRUE(back.Cell(0, 1).isCovered());
    EXPECT_FALSE(back.Cell(1, 1).isCovered());
    EXPECT_EQ(component(back), stream);
}

// C.Data is left out only for a cell holding just the default item. Cell (0,1) has text of style
// 1, so it gets a binary C.Data holding a cell stream, as total size then stream size then bytes.
// The cleared cell (0,2) ends up default too, so only one C.Data appears.
TEST_F(Tables, CellDataIsLeftOutForTheDefaultItemOnly)
{
    TRVTableItemInfo& table = addTable(1, 3);
    table.setCellText(0, 1, u"", 1);
    table.clearCell(0, 2);
    const QByteArray stream = component(table);
    const QByteArray data = version + "1 1 0 8 0 0\r\n" + unicodeLine(u"");
    EXPECT_EQ(stream.count("C.Data"), 1);
    EXPECT_TRUE(stream.contains(name("C.Data") + "\x0a" + int32(data.size() + 4) + int32(data.size()) + data));
    TRVTableItemInfo back(0, 0, doc);
    ASSERT_TRUE(readComponent(back, stream));
    EXPECT_EQ(back.Cell(0, 1).item(0).StyleNo, 1);
    // An emptied cell reads back as a new one.
    EXPECT_TRUE(back.Cell(0, 2).holdsOnlyDefaultItem());
    EXPECT_EQ(back.Cell(0, 2).ItemCount(), 1);
}

// Equal paddings are written as one T.CellPadding. Otherwise each padding that differs from 1 is
// written as its own property, and when both are 1 no padding property is written.
TEST_F(Tables, PaddingsAndOtherProperties)
{
    struct Case {
        int h;
        int v;
        const char* present;
        const char* absent;
    };
    const Case cases[] = {
        {3, 3, "T.CellPadding", "T.CellHPadding"},
        {3, 5, "T.CellHPadding", "T.CellPadding"},
        {1, 5, "T.CellVPadding", "T.CellHPadding"},
        {1, 1, nullptr, "Padding"},
    };
    for (const Case& c : cases) {
        TRVTableItemInfo table(1, 1, doc);
        table.CellHPadding = c.h;
        table.CellVPadding = c.v;
        const QByteArray stream = component(table);
        if (c.present) {
            EXPECT_TRUE(stream.contains(name(c.present))) << c.h << ' ' << c.v;
        }
        EXPECT_FALSE(stream.contains(c.absent)) << c.h << ' ' << c.v;
        TRVTableItemInfo back(0, 0, doc);
        ASSERT_TRUE(readComponent(back, stream));
        EXPECT_EQ(back.CellHPadding, c.h);
        EXPECT_EQ(back.CellVPadding, c.v);
    }

    // Sets many non-default properties and checks a few encodings: a false border flag as value
    // byte 08, a color by its identifier, and a background image as a binary value of a
    // length-prefixed class and length-prefixed bytes. The read table must match and write the
    // same bytes.
    TRVTableItemInfo table(2, 1, doc);
    table.Options = {rvtoRowSizing};
    table.BestWidth = 1000;
    table.Color = clNone;
    table.BorderWidth = 1;
    table.CellBorderWidth = 1;
    table.BorderStyle = rvtbColor;
    table.VisibleBorders.Left = false;
    table.TextColSeparator = u";"_s;
    table.HOutermostRule = true;
    table.RowVAlign = {0, 2};
    table.RowPageBreakBefore = {true, false};
    table.BackgroundImage.ensure() = {"TBitmap", "BMbytes"};
    TRVTableCellData& cell = table.Cell(1, 0);
    cell.Color = clWhite;
    cell.VAlign = rvcBottom;
    cell.Hint = u"tip"_s;
    cell.VisibleBorders.Bottom = false;
    cell.BackgroundImage.ensure() = {"TJPEGImage", "jpg"};
    const QByteArray stream = component(table);
    EXPECT_TRUE(stream.contains(name("T.VisibleBorders.Left") + "\x08"));
    EXPECT_TRUE(stream.contains(name("T.Color") + "\x07" + name("clNone")));
    EXPECT_TRUE(
        stream.contains(name("T.BackgroundImg") + "\x0a" + int32(4 + 7 + 4 + 7) + int32(7) + "TBitmap" + int32(7) + "BMbytes"));
    TRVTableItemInfo back(0, 0, doc);
    ASSERT_TRUE(readComponent(back, stream));
    EXPECT_EQ(back.Options, table.Options);
    EXPECT_EQ(back.BestWidth, 1000);
    EXPECT_EQ(back.Color, clNone);
    EXPECT_EQ(back.BorderStyle, rvtbColor);
    EXPECT_FALSE(back.VisibleBorders.Left);
    EXPECT_EQ(back.TextColSeparator, u";");
    EXPECT_TRUE(back.HOutermostRule);
    EXPECT_EQ(back.RowVAlign, table.RowVAlign);
    EXPECT_EQ(back.RowPageBreakBefore, table.RowPageBreakBefore);
    EXPECT_EQ(*back.BackgroundImage, *table.BackgroundImage);
    EXPECT_TRUE(back.Cell(1, 0).samePropertiesAs(cell));
    EXPECT_EQ(component(back), stream);
}

// head declares a size that needs exactly two cells. One or three cells fail with the list-end
// message; a wrong signature, another class, an unknown property, a child component, a huge size
// or negative rows also fail, but leave ReadError empty.
TEST_F(Tables, CellListsThatDoNotMatchTheSizeFail)
{
    const QByteArray cell = "\x02\x01\x02\x01" + name("TD") + name("") + end + end;
    const QByteArray head = "TPF0" + name("TRVTableSW") + name("") + name("C") + "\x02\x01\x02\x02\x01";
    struct Case {
        const char* name;
        QByteArray stream;
        bool ok;
        const char* error;
    };
    const Case cases[] = {
        {"two cells", head + cell + cell + end + end + end, true, ""},
        {"one cell", head + cell + end + end + end, false, "Wrong end of cells list"},
        {"three cells", head + cell + cell + cell + end + end + end, false, "Wrong end of cells list"},
        {"bad signature", "TPF1" + (head + cell + cell + end + end + end).mid(4), false, ""},
        {"other class", "TPF0" + name("TForm") + (head + cell + cell + end + end + end).mid(15), false, ""},
        {"unknown property", head + cell + cell + end + name("T.Nothing") + "\x02\x01" + end + end, false, ""},
        {"a child component", head + cell + cell + end + end + name("TD") + name("") + end + end + end, false, ""},
        {"huge size", "TPF0" + name("TRVTableSW") + name("") + name("C") + "\x04\xff\xff\xff\x7f\x04\xff\xff\xff\x7f\x01", false,
            ""},
        {"negative rows", "TPF0" + name("TRVTableSW") + name("") + name("C") + "\x02\xff" + end + end, false, ""},
    };
    for (const Case& c : cases) {
        TRVTableItemInfo table(0, 0, doc);
        // ReadError is cleared for each case because table reads report into doc's context.
        doc.context().ReadError.clear();
        EXPECT_EQ(readComponent(table, c.stream), c.ok) << c.name;
        EXPECT_EQ(doc.context().ReadError, QString::fromLatin1(c.error)) << c.name;
    }
}

// A 3 by 28 table with text in column 1 survives a document round trip, then takes a column
// insert, a row delete and a row insert. Text must stay in the right cells, and cells added by
// InsertRows start empty.
TEST_F(Tables, DeckOperationsOnAReadTable)
{
    TRVTableItemInfo& table = addTable(3, 28);
    for (int r = 0; r < 3; ++r)
        table.setCellText(r, 1, u"Q"_s + QString::number(r), 1);
    Document back(deckSheet());
    ASSERT_TRUE(replaceWith(back, written(doc)));
    TRVTableItemInfo* read = back.firstTable();
    ASSERT_NE(read, nullptr);
    read->InsertCols(28, 1);
    read->setCellText(2, 28, u"12345678", 0);
    read->DeleteRows(0, 1);
    EXPECT_EQ(read->RowCount(), 2);
    EXPECT_EQ(read->ColCount(), 29);
    EXPECT_EQ(read->cellText(0, 1), u"Q1");
    EXPECT_EQ(read->cellText(1, 28), u"12345678");
    read->InsertRows(2, 1);
    // std::as_const picks the const Cell overload.
    EXPECT_TRUE(std::as_const(*read).Cell(2, 5).isEmptyOrOneEmptyText());
}
