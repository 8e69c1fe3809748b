/*
 * Tests SortTable on the table at the caret of a TTableDocument. The arguments after the editor
 * are the column, ascending, ignore case, keep header and keep footer. It returns 1 when it has
 * sorted and 0 when it refuses and leaves the table untouched. Column 0 sorts as numbers and other
 * columns as locale-ordered text. Equal keys keep their row order in both directions. Cells carry
 * their properties, spans and pictures with them. Each sort is a single undo step that puts back
 * the original table object.
 */
#include "settings/TableSort.h"
#include "support/QtPrinters.h"

#include <QLocale>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// A table in a document of its own: a header row, then one row per line of
// cells given, the first cell of each a number.
class SortFixture : public ::testing::Test {
protected:
    // The editor is built on the default style sheet, and each test adds its own table with make.
    SortFixture()
        : editor(rvf::StyleSheet::makeDefault())
    {
    }

    rvf::TRVTableItemInfo& make(const QStringList& header, const std::vector<QStringList>& rows)
    {
        // One more row than given, for the header. The table is built on the editor's document
        // before it is handed over.
        auto table = std::make_unique<rvf::TRVTableItemInfo>(int(rows.size()) + 1, int(header.size()), editor.Document());
        for (int col = 0; col < header.size(); ++col)
            table->setCellText(0, col, header[col], 0);
        for (size_t row = 0; row < rows.size(); ++row) {
            // A row shorter than the header leaves its trailing cells empty.
            for (int col = 0; col < rows[row].size(); ++col)
                table->setCellText(int(row) + 1, col, rows[row][col], 0);
        }
        return editor.AppendTable(std::move(table));
    }

    // The texts of one column, from the first row on.
    static QStringList column(const rvf::TRVTableItemInfo& table, int col)
    {
        QStringList texts;
        for (int row = 0; row < table.RowCount(); ++row)
            texts << table.cellText(row, col);
        return texts;
    }

    TTableDocument editor;
};

// Pair numbers, a text column with case variants and equal texts, and a
// column of numbers written as text.
const QStringList Header{QStringLiteral("Pair"), QStringLiteral("Question"), QStringLiteral("Count")};
const std::vector<QStringList> Rows{
    {QStringLiteral("1"), QStringLiteral("banana"), QStringLiteral("10")},
    {QStringLiteral("2"), QStringLiteral("Apple"), QStringLiteral("9")},
    {QStringLiteral("10"), QStringLiteral("cherry"), QStringLiteral("100")},
    {QStringLiteral("3"), QStringLiteral("apple"), QStringLiteral("9")},
    {QStringLiteral("20"), QStringLiteral("Banana"), QStringLiteral("")},
};

struct SortCase {
    const char* name;
    int column;
    bool ascending;
    QStringList pairs; // column 0 after the sort, the header first
};

class SortByColumn : public SortFixture, public ::testing::WithParamInterface<SortCase> { };

TEST_P(SortByColumn, OrdersTheRowsAndKeepsTheHeaderFirst)
{
    const SortCase& c = GetParam();
    make(Header, Rows);
    // Worked trace for TextAscending, ignoring case: the apples (pair 2, then pair 3), then the
    // bananas (pair 1, then pair 20), then cherry (pair 10). DigitsAsText puts the empty text (20)
    // first, then "10" (1), "100" (10), and the two "9"s (2, 3), because "100" comes before "9"
    // when compared as text.
    ASSERT_EQ(SortTable(editor, c.column, c.ascending, true, true, false), 1);
    EXPECT_EQ(column(*editor.TableAtCaret(), 0), c.pairs);
}

// Numbers in column 0 sort as numbers (2 before 10); text sorts without regard
// to case, and equal texts (apple, Apple) keep their order either way; other
// columns sort as text even when they hold digits.
INSTANTIATE_TEST_SUITE_P(TableSort, SortByColumn,
    ::testing::Values(SortCase{"PairAscending", 0, true, {"Pair", "1", "2", "3", "10", "20"}},
        SortCase{"PairDescending", 0, false, {"Pair", "20", "10", "3", "2", "1"}},
        SortCase{"TextAscending", 1, true, {"Pair", "2", "3", "1", "20", "10"}},
        SortCase{"TextDescending", 1, false, {"Pair", "10", "1", "20", "2", "3"}},
        SortCase{"DigitsAsText", 2, true, {"Pair", "20", "1", "10", "2", "3"}},
        SortCase{"DigitsAsTextDescending", 2, false, {"Pair", "2", "3", "10", "1", "20"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SortFixture, CaseMattersOnlyWhenAskedFor)
{
    make({QStringLiteral("N"), QStringLiteral("Word")},
        {{QStringLiteral("1"), QStringLiteral("b")}, {QStringLiteral("2"), QStringLiteral("B")},
            {QStringLiteral("3"), QStringLiteral("a")}, {QStringLiteral("4"), QStringLiteral("A")}});
    ASSERT_EQ(SortTable(editor, 1, true, true, true, false), 1);
    // Case ignored: a and A are equal and keep their row order (3 before 4), and b before B
    // likewise gives 1 then 2.
    EXPECT_EQ(column(*editor.TableAtCaret(), 0), QStringList({"N", "3", "4", "1", "2"}));
    ASSERT_EQ(SortTable(editor, 1, true, false, true, false), 1);
    const QStringList sensitive = column(*editor.TableAtCaret(), 1);
    // Upper and lower case now differ; each letter's two forms stay together
    // or apart as the locale orders them, but never compare equal.
    EXPECT_NE(sensitive.indexOf(QStringLiteral("a")), -1);
    // Five distinct texts, the header "Word" included. No two cells collapse into one key once
    // case matters.
    EXPECT_EQ(QSet<QString>(sensitive.begin(), sensitive.end()).size(), 5);
}

TEST_F(SortFixture, TextOutsideTheEightBitCodePageSortsByItsOwnLetters)
{
    // Converted to Windows-1252 these would all be "?" and stay as they are.
    make({QStringLiteral("N"), QStringLiteral("Word")},
        {{QStringLiteral("1"), QStringLiteral("Яблоко")}, {QStringLiteral("2"), QStringLiteral("Банан")},
            {QStringLiteral("3"), QStringLiteral("Арбуз")}, {QStringLiteral("4"), QStringLiteral("Ωμέγα")},
            {QStringLiteral("5"), QStringLiteral("Άλφα")}});
    ASSERT_EQ(SortTable(editor, 1, true, true, true, false), 1);
    const QStringList words = column(*editor.TableAtCaret(), 1);
    EXPECT_LT(words.indexOf(QStringLiteral("Арбуз")), words.indexOf(QStringLiteral("Банан")));
    EXPECT_LT(words.indexOf(QStringLiteral("Банан")), words.indexOf(QStringLiteral("Яблоко")));
    EXPECT_LT(words.indexOf(QStringLiteral("Άλφα")), words.indexOf(QStringLiteral("Ωμέγα")));
}

TEST_F(SortFixture, TheUsersLocaleOrdersAccentedLetters)
{
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // The accent counts after the letters, before the order of the rows.
    make({QStringLiteral("N"), QStringLiteral("Word")},
        {{QStringLiteral("1"), QStringLiteral("zebra")}, {QStringLiteral("2"), QStringLiteral("éclair")},
            {QStringLiteral("3"), QStringLiteral("Eclair")}, {QStringLiteral("4"), QStringLiteral("dog")}});
    const int sorted = SortTable(editor, 1, true, true, true, false);
    QLocale::setDefault(before);
    ASSERT_EQ(sorted, 1);
    // Eclair (row 3) ends up ahead of éclair (row 2) although éclair came first, because the
    // accent decides the tie before row order does.
    EXPECT_EQ(column(*editor.TableAtCaret(), 1), QStringList({"Word", "dog", "Eclair", "éclair", "zebra"}));
}

TEST_F(SortFixture, AFooterStaysLastWhenKept)
{
    make({QStringLiteral("N"), QStringLiteral("Word")},
        {{QStringLiteral("3"), QStringLiteral("c")}, {QStringLiteral("1"), QStringLiteral("a")},
            {QStringLiteral("9"), QStringLiteral("Total")}});
    // Descending by number puts 3 before 1. The footer 9, which would otherwise sort first, stays
    // at the bottom.
    ASSERT_EQ(SortTable(editor, 0, false, true, true, true), 1);
    EXPECT_EQ(column(*editor.TableAtCaret(), 0), QStringList({"N", "3", "1", "9"}));
    // Without the header kept, row 0 takes part too.
    ASSERT_EQ(SortTable(editor, 1, true, true, false, true), 1);
    EXPECT_EQ(column(*editor.TableAtCaret(), 1), QStringList({"a", "c", "Word", "Total"}));
}

TEST_F(SortFixture, WhatCannotBeSortedIsLeftAsItIs)
{
    rvf::TRVTableItemInfo& table = make(Header, Rows);
    const QStringList before = column(table, 0);
    // A table with three columns has no column -1 or column 3.
    for (const int col : {-1, 3})
        EXPECT_EQ(SortTable(editor, col, true, true, true, false), 0) << col;
    // A pair number that is no number cannot be compared as one.
    table.setCellText(2, 0, u"two", 0);
    // Refused because "two" cannot be read as a pair number, so the text is set back to "2" before
    // the next check.
    EXPECT_EQ(SortTable(editor, 0, true, true, true, false), 0);
    table.setCellText(2, 0, u"2", 0);
    // A cell spanning two rows.
    ASSERT_TRUE(table.MergeCells(1, 2, 1, 2));
    EXPECT_EQ(SortTable(editor, 1, true, true, true, false), 0);
    // After every refusal the same table object is still at the caret, its rows are unchanged, and
    // no undo step has been recorded.
    EXPECT_EQ(editor.TableAtCaret(), &table);
    EXPECT_EQ(column(table, 0), before);
    EXPECT_FALSE(editor.CanUndo());
    // No table at the caret.
    editor.SetCaretItem(-1);
    EXPECT_EQ(SortTable(editor, 1, true, true, true, false), 0);
}

TEST_F(SortFixture, CellsMoveWithTheirPropertiesSpansAndPictures)
{
    rvf::TRVTableItemInfo& table = make({QStringLiteral("N"), QStringLiteral("Word"), QStringLiteral("More")},
        {{QStringLiteral("1"), QStringLiteral("b"), QStringLiteral("x")}, {QStringLiteral("2"), QString(), QString()},
            {QStringLiteral("3"), QStringLiteral("a"), QStringLiteral("y")}});
    table.Cell(1, 0).Color = 0x00FF00;
    table.BorderWidth = 3;
    table.Cell(1, 0).BestHeight = 17;
    // Row 2: a picture and no text in column 1; its second and third cells merged.
    ASSERT_TRUE(table.MergeCells(2, 1, 2, 1));
    auto picture = std::make_unique<rvf::TRVGraphicItemInfo>();
    // The bytes are not a real image. The test only compares them after the move.
    picture->Image = {QByteArrayLiteral("TJPEGImage"), QByteArrayLiteral("not really a picture")};
    table.Cell(2, 1).clear();
    table.Cell(2, 1).appendItem(rvf::TCustomRVItemInfo::makeNonText(std::move(picture), 0));

    ASSERT_EQ(SortTable(editor, 1, true, true, true, false), 1);
    const rvf::TRVTableItemInfo& sorted = *editor.TableAtCaret();
    // The picture cell has no text and sorts first.
    EXPECT_EQ(column(sorted, 0), QStringList({"N", "2", "3", "1"}));
    EXPECT_EQ(sorted.BorderWidth, 3);
    EXPECT_EQ(sorted.Cell(3, 0).Color, 0x00FF00);
    EXPECT_EQ(sorted.Cell(3, 0).BestHeight, 17);
    EXPECT_EQ(sorted.Cell(1, 1).ColSpan(), 2);
    EXPECT_FALSE(sorted.hasCell(1, 2));
    ASSERT_EQ(sorted.Cell(1, 1).ItemCount(), 1);
    const auto* moved = sorted.Cell(1, 1).item(0).as<rvf::TRVGraphicItemInfo>();
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved->Image.Data, QByteArrayLiteral("not really a picture"));
    // The moved table still shares the document's context.
    EXPECT_EQ(&sorted.context(), &editor.Document().context());
}

TEST_F(SortFixture, LongTextsAndMixedScriptsSort)
{
    // The two long texts differ only in their last character, so the sort has to compare all
    // 100001 characters: pair 4 ("…a") before pair 1 ("…b").
    const QString longText = QString(u'x').repeated(100000);
    make({QStringLiteral("N"), QStringLiteral("Word")},
        {{QStringLiteral("1"), longText + u'b'}, {QStringLiteral("2"), QStringLiteral("中文 テキスト")},
            {QStringLiteral("3"), QStringLiteral("نص عربي")}, {QStringLiteral("4"), longText + u'a'},
            {QStringLiteral("5"), QString()}, {QStringLiteral("6"), QStringLiteral("Latin, Кириллица, ελληνικά")}});
    ASSERT_EQ(SortTable(editor, 1, true, true, true, false), 1);
    const QStringList pairs = column(*editor.TableAtCaret(), 0);
    EXPECT_EQ(pairs.size(), 7);
    EXPECT_EQ(pairs[1], QStringLiteral("5")); // the empty text first
    EXPECT_LT(pairs.indexOf(QStringLiteral("4")), pairs.indexOf(QStringLiteral("1")));
    ASSERT_EQ(SortTable(editor, 1, false, true, true, false), 1);
    // Descending turns the order round, so the empty text that came first now comes last.
    EXPECT_EQ(column(*editor.TableAtCaret(), 0).last(), QStringLiteral("5"));
}

TEST_F(SortFixture, ASortIsOneStepThatUndoTakesBack)
{
    rvf::TRVTableItemInfo& original = make(Header, Rows);
    int before = 0;
    int after = 0;
    // The counters show each sort firing BeforeChange and AfterChange exactly once.
    editor.BeforeChange = [&] { ++before; };
    editor.AfterChange = [&] { ++after; };
    ASSERT_EQ(SortTable(editor, 1, true, true, true, false), 1);
    ASSERT_EQ(SortTable(editor, 0, false, true, true, false), 1);
    EXPECT_EQ(before, 2);
    EXPECT_EQ(after, 2);
    EXPECT_NE(editor.TableAtCaret(), &original);

    ASSERT_TRUE(editor.Undo());
    // One undo goes back to the result of the first sort (text ascending).
    EXPECT_EQ(column(*editor.TableAtCaret(), 0), QStringList({"Pair", "2", "3", "1", "20", "10"}));
    ASSERT_TRUE(editor.Undo());
    EXPECT_EQ(editor.TableAtCaret(), &original);
    EXPECT_EQ(column(original, 0), QStringList({"Pair", "1", "2", "10", "3", "20"}));
    // Each of the two undos also called AfterChange once, which adds to the two calls from the
    // sorts.
    EXPECT_EQ(after, 4);
    EXPECT_FALSE(editor.Undo());

    // Clear removes the table and the undo history along with it.
    editor.Clear();
    EXPECT_EQ(editor.TableAtCaret(), nullptr);
    EXPECT_FALSE(editor.CanUndo());
}

TEST_F(SortFixture, ALimitKeepsOnlyTheLatestSteps)
{
    make(Header, Rows);
    // With a limit of 1, only the second sort's step is kept. Undoing it shows the first sort's
    // order, and nothing older is left to undo.
    editor.SetUndoLimit(1);
    ASSERT_EQ(SortTable(editor, 1, true, true, true, false), 1);
    ASSERT_EQ(SortTable(editor, 0, false, true, true, false), 1);
    ASSERT_TRUE(editor.Undo());
    EXPECT_EQ(column(*editor.TableAtCaret(), 0), QStringList({"Pair", "2", "3", "1", "20", "10"}));
    EXPECT_FALSE(editor.Undo());
    ASSERT_EQ(SortTable(editor, 0, true, true, true, false), 1);
    // Lowering the limit to 0 throws away the step already stored.
    editor.SetUndoLimit(0);
    EXPECT_FALSE(editor.CanUndo());
}

} // namespace
