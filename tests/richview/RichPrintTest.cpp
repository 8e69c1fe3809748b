/*
 * Tests RichPrint's page layout of tables. AssignSource points it at a document, and FormatPages
 * lays the document out on paper given in inches and returns the page count. PageCells(page),
 * counting pages from 1, then lists each cell's rectangle, row, column, whether it continues from
 * the page before, its scale and whether it was cut. DrawPage paints a page onto a QPainter, and
 * Print sends chosen pages to a QPrinter. Layout is in pixels at 96 per inch, so Letter is 816 by
 * 1056; margins are in millimetres and DocumentMargins in pixels.
 */
#include "richview/RichPrint.h"
#include "rvf/Table.h"
#include "support/TestEnvironment.h"

#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace rvf;

// A document of one table: a heading row and numbered rows of two cells
// whose text is the row's number, repeated lines times in its second cell.
struct TableDocument {
    // Builds a table of rows by columns in doc. Column 0 holds the row number, column 1 holds the
    // given number of lines, and any further columns stay as created.
    explicit TableDocument(int rows, int lines = 1, int columns = 3)
    {
        auto made = std::make_unique<TRVTableItemInfo>(rows, columns, doc);
        // Negative widths are percentages: the table takes the full width, column 0 takes 6 %, and
        // the remaining 94 % is split evenly, 47 % each when there are three columns.
        made->BestWidth = -100;
        made->BorderWidth = 1;
        made->CellBorderWidth = 1;
        // Rows may split across pages and are printed on white.
        made->PrintOptions = {rvtoRowsSplit, rvtoWhiteBackground};
        for (int r = 0; r < rows; ++r) {
            made->setCellText(r, 0, QString::number(r), 0);
            QStringList text;
            for (int line = 0; line < lines; ++line)
                text.append(QStringLiteral("Row %1 line %2").arg(r).arg(line));
            made->setCellText(r, 1, text.join(u'\n'), 0);
            made->Cell(r, 0).BestWidth = -6;
            for (int c = 1; c < columns; ++c)
                made->Cell(r, c).BestWidth = -(94 / (columns - 1));
        }
        // The raw pointer stays valid after the document takes ownership, so tests can change
        // print options afterwards.
        table = made.get();
        doc.appendItem(TCustomRVItemInfo::makeNonText(std::move(made), 0));
    }
    Document doc;
    TRVTableItemInfo* table = nullptr;
};

// Paper size in inches.
const QSizeF Letter(8.5, 11);

} // namespace

TEST(RichPrint, TableRowsFlowDownThePagesAtTheirPercentWidths)
{
    TableDocument source(120);
    richview::RichPrint print;
    print.AssignSource(&source.doc);
    print.LeftMarginMM = print.TopMarginMM = 13;
    print.RightMarginMM = print.BottomMarginMM = 20;
    const int pages = print.FormatPages(Letter);
    EXPECT_GT(pages, 2);
    // At 96 pixels per inch, 8.5 by 11 inches is 816 by 1056.
    EXPECT_EQ(print.PageSize(), QSizeF(816, 1056));

    const auto first = print.PageCells(1);
    ASSERT_GE(first.size(), 6u);
    // Left margin 13 mm = 49 pixels, spacing 2 around; the columns 6 % and 47 %
    // of what the spacing leaves of the page between the margins.
    const int inner = 816 - 49 - 76 - 4 - 4;
    EXPECT_EQ(first[0].Rect.left(), 49 + 2);
    EXPECT_EQ(first[0].Rect.width(), int(std::lround(0.06 * inner)));
    EXPECT_EQ(first[1].Rect.width(), int(std::lround(0.47 * inner)));
    // QRect::right is left plus width minus 1, so right + 1 is the next free pixel, followed by 2
    // of spacing.
    EXPECT_EQ(first[1].Rect.left(), first[0].Rect.right() + 1 + 2);
    EXPECT_EQ(first[0].Rect.top(), 49 + 2);
    // Every row lies within the page's content and each page continues the rows.
    int lastRow = -1;
    for (int page = 1; page <= pages; ++page) {
        for (const auto& cell : print.PageCells(page)) {
            // No cell reaches into the bottom margin, which starts at 1056 − 76 = 980.
            EXPECT_LE(cell.Rect.bottom(), 1056 - 76) << page;
            EXPECT_GE(cell.Row, lastRow);
            lastRow = cell.Row;
            // Each row here is one line, so no row is split.
            EXPECT_FALSE(cell.Continued);
        }
    }
    EXPECT_EQ(lastRow, 119);
}

TEST(RichPrint, ARowTallerThanThePageSplitsBetweenLines)
{
    // Three rows of 120 lines each are far taller than a page, so with rvtoRowsSplit some row
    // continues on a later page.
    TableDocument source(3, 120);
    richview::RichPrint print;
    print.AssignSource(&source.doc);
    const int pages = print.FormatPages(Letter);
    EXPECT_GE(pages, 3);
    bool sawContinued = false;
    for (int page = 2; page <= pages; ++page)
        for (const auto& cell : print.PageCells(page))
            sawContinued = sawContinued || cell.Continued;
    EXPECT_TRUE(sawContinued);

    // Without splitting, a row that fits on a fresh page moves there whole.
    TableDocument small(3, 40);
    // Without rvtoRowsSplit, a 40-line row that fits on a fresh page must not be split.
    small.table->PrintOptions = {};
    // The same RichPrint is reused: AssignSource replaces the source, and FormatPages lays it out
    // anew.
    print.AssignSource(&small.doc);
    const int whole = print.FormatPages(Letter);
    for (int page = 1; page <= whole; ++page)
        for (const auto& cell : print.PageCells(page))
            EXPECT_FALSE(cell.Continued);
}

TEST(RichPrint, FixedCellsKeepTheirSizeAndCentreTheirText)
{
    Document doc;
    auto made = std::make_unique<TRVTableItemInfo>(4, 2, doc);
    // With no spacing, each 300 by 180 cell plus 10 of padding on every side gives 320 by 200
    // cards, placed edge to edge from the document margin.
    made->CellHSpacing = made->CellVSpacing = made->BorderHSpacing = made->BorderVSpacing = 0;
    made->CellHPadding = made->CellVPadding = 10;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 2; ++c) {
            made->setCellText(r, c, QStringLiteral("Card"), 0);
            made->Cell(r, c).BestWidth = 300;
            made->Cell(r, c).BestHeight = 180;
            made->Cell(r, c).VAlign = rvcMiddle;
        }
    // Row 1's two cells become one card 640 wide, which leaves 7 cells.
    made->MergeCells(1, 0, 2, 1);
    doc.appendItem(TCustomRVItemInfo::makeNonText(std::move(made), 0));
    richview::RichPrint print;
    print.AssignSource(&doc);
    print.LeftMarginMM = print.TopMarginMM = print.RightMarginMM = print.BottomMarginMM = 0;
    print.DocumentMargins = QMargins(24, 112, 0, 0);
    EXPECT_EQ(print.FormatPages(Letter), 1);
    const auto cells = print.PageCells(1);
    ASSERT_EQ(cells.size(), 7u);
    EXPECT_EQ(cells[0].Rect, QRect(24, 112, 320, 200));
    EXPECT_EQ(cells[1].Rect, QRect(344, 112, 320, 200));
    EXPECT_EQ(cells[2].Rect, QRect(24, 312, 640, 200)) << "two cells merged into one card";
    // Row 3 starts at 112 + 3 × 200 = 712, and column 1 at 24 + 320 = 344.
    EXPECT_EQ(cells[6].Rect, QRect(344, 712, 320, 200));

    // The text is drawn in the middle of its card.
    QImage page(816, 1056, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    print.DrawPage(painter, 1);
    painter.end();
    int inkTop = -1;
    int inkBottom = -1;
    // Scans the first card for dark pixels; the midpoint of the ink should lie near the card's
    // centre, 112 + 100 = 212.
    for (int y = 112; y < 312; ++y)
        for (int x = 24; x < 344; ++x)
            if (qGray(page.pixel(x, y)) < 128) {
                inkTop = inkTop < 0 ? y : inkTop;
                inkBottom = y;
            }
    ASSERT_GE(inkTop, 0);
    EXPECT_NEAR((inkTop + inkBottom) / 2.0, 212, 6);
}

// Columns that only merged cells cover take their widths from what those
// cells ask for; a column a cell of its own sets keeps its width.
TEST(RichPrint, MergedCellsGiveTheirColumnsTheirWidths)
{
    // A cell to set: its row, first column, columns spanned and width asked for.
    struct Cell {
        int row;
        int col;
        int span;
        int width; // asked for; 0 for none
    };
    struct Case {
        const char* what;
        std::vector<Cell> cells; // in a table of 2 rows and 4 columns; the rest ask for nothing
        std::vector<QRect> placed; // cell rectangles in reading order, padding 10 included
    };
    // Widths gain 20 of padding, so 280 gives 300, 130 gives 150 and 80 gives 100; rows are 30 +
    // 20 = 50 high. In the third case, column 1 sets nothing, so the row-1 card's 300 less column
    // 0's 100 gives it 200. In the fourth case, the card's 100 is less than its columns' 300, so
    // they keep 150 each.
    const Case cases[] = {
        {"every card merged", {{0, 0, 2, 280}, {0, 2, 2, 280}, {1, 0, 2, 280}, {1, 2, 2, 280}},
            {{0, 0, 300, 50}, {300, 0, 300, 50}, {0, 50, 300, 50}, {300, 50, 300, 50}}},
        {"one card of its own, the other merged in every row",
            {{0, 0, 1, 130}, {0, 1, 1, 130}, {0, 2, 2, 280}, {1, 0, 2, 280}, {1, 2, 2, 280}},
            {{0, 0, 150, 50}, {150, 0, 150, 50}, {300, 0, 300, 50}, {0, 50, 300, 50}, {300, 50, 300, 50}}},
        {"a merged cell gives an unset column what its set neighbour leaves",
            {{0, 0, 1, 80}, {1, 0, 2, 280}, {0, 2, 1, 130}, {0, 3, 1, 130}},
            {{0, 0, 100, 50}, {100, 0, 200, 50}, {300, 0, 150, 50}, {450, 0, 150, 50}, {0, 50, 300, 50}, {300, 50, 150, 50},
                {450, 50, 150, 50}}},
        {"a merged cell asks for less than its set columns hold",
            {{0, 0, 1, 130}, {0, 1, 1, 130}, {1, 0, 2, 80}, {0, 2, 1, 130}, {0, 3, 1, 130}},
            {{0, 0, 150, 50}, {150, 0, 150, 50}, {300, 0, 150, 50}, {450, 0, 150, 50}, {0, 50, 300, 50}, {300, 50, 150, 50},
                {450, 50, 150, 50}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Document doc;
        auto made = std::make_unique<TRVTableItemInfo>(2, 4, doc);
        made->CellHSpacing = made->CellVSpacing = made->BorderHSpacing = made->BorderVSpacing = 0;
        made->CellHPadding = made->CellVPadding = 10;
        for (int r = 0; r < 2; ++r)
            for (int col = 0; col < 4; ++col)
                made->Cell(r, col).BestHeight = 30;
        for (const Cell& cell : c.cells) {
            if (cell.span > 1) {
                // The third MergeCells argument is the number of columns spanned; the merge must
                // succeed for the case to mean anything.
                ASSERT_TRUE(made->MergeCells(cell.row, cell.col, cell.span, 1));
            }
            made->Cell(cell.row, cell.col).BestWidth = cell.width;
        }
        doc.appendItem(TCustomRVItemInfo::makeNonText(std::move(made), 0));
        richview::RichPrint print;
        print.AssignSource(&doc);
        print.LeftMarginMM = print.TopMarginMM = print.RightMarginMM = print.BottomMarginMM = 0;
        // Both rows go on one page.
        print.FixedRowsPerPage = 2;
        EXPECT_EQ(print.FormatPages(Letter), 1);
        std::vector<QRect> placed;
        for (const auto& cell : print.PageCells(1))
            placed.push_back(cell.Rect);
        EXPECT_EQ(placed, c.placed);
    }
}

TEST(RichPrint, FixedRowsKeepTheirGridWhateverTheirCellsHold)
{
    // Twelve cards, two across and five down a page, 180 + 2 x 10 pixels high;
    // the card of row 1, column 1 holds far more than fits, the one of row 7 a
    // little more.
    constexpr int Rows = 12;
    constexpr int RowsPerPage = 5;
    Document doc;
    auto made = std::make_unique<TRVTableItemInfo>(Rows, 2, doc);
    made->CellHSpacing = made->CellVSpacing = made->BorderHSpacing = made->BorderVSpacing = 0;
    made->CellHPadding = made->CellVPadding = 10;
    made->PrintOptions = {rvtoRowsSplit, rvtoWhiteBackground};
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < 2; ++c) {
            // Cell 1,1 gets 200 lines, far more than a card holds, and cell 7,0 gets 14, a little
            // more; every other cell gets one line.
            const int lines = r == 1 && c == 1 ? 200 : r == 7 && c == 0 ? 14 : 1;
            QStringList text;
            for (int line = 0; line < lines; ++line)
                text.append(QStringLiteral("Card %1 %2 line %3").arg(r).arg(c).arg(line));
            made->setCellText(r, c, text.join(u'\n'), 0);
            made->Cell(r, c).BestWidth = 300;
            made->Cell(r, c).BestHeight = 180;
            made->Cell(r, c).VAlign = rvcMiddle;
        }
    doc.appendItem(TCustomRVItemInfo::makeNonText(std::move(made), 0));
    richview::RichPrint print;
    print.AssignSource(&doc);
    print.LeftMarginMM = print.TopMarginMM = print.RightMarginMM = print.BottomMarginMM = 0;
    print.DocumentMargins = QMargins(24, 48, 0, 0);
    print.FixedRowsPerPage = RowsPerPage;
    // Twelve rows at five per page make pages of 5, 5 and 2 rows.
    ASSERT_EQ(print.FormatPages(Letter), 3);
    for (int page = 1; page <= 3; ++page) {
        const auto cells = print.PageCells(page);
        // Two cells per row on the page give 10, 10 and 4 cells.
        ASSERT_EQ(cells.size(), size_t(2 * std::min(RowsPerPage, Rows - (page - 1) * RowsPerPage))) << page;
        for (const auto& cell : cells) {
            EXPECT_EQ(cell.Row / RowsPerPage, page - 1) << cell.Row;
            const int place = cell.Row % RowsPerPage;
            // The grid is fixed: place counts rows from the top of the page, and each card is 200
            // high whatever its text.
            EXPECT_EQ(cell.Rect, QRect(24 + 320 * cell.Col, 48 + 200 * place, 320, 200)) << cell.Row << " " << cell.Col;
            EXPECT_FALSE(cell.Continued);
            const bool overlong = (cell.Row == 1 && cell.Col == 1) || (cell.Row == 7 && cell.Col == 0);
            // Only the overlong cells shrink, and only the far-too-long one is also cut.
            EXPECT_EQ(cell.Scale < 1, overlong) << cell.Row << " " << cell.Col;
            EXPECT_EQ(cell.Cut, cell.Row == 1 && cell.Col == 1) << cell.Row << " " << cell.Col;
        }
    }
    // A little too much is shrunk to fit; far too much is shrunk as far as is
    // readable and cut below.
    const auto scaleOf = [&print](int page, int row, int col) {
        for (const auto& cell : print.PageCells(page))
            if (cell.Row == row && cell.Col == col)
                return cell.Scale;
        return 0.0;
    };
    // Row 7 is on page 2; its small excess is met by a scale above the minimum.
    EXPECT_GT(scaleOf(2, 7, 0), richview::RichPrint::MinimumCellScale);
    // Row 1's cell stops at the minimum scale and is cut instead of shrinking further.
    EXPECT_EQ(scaleOf(1, 1, 1), richview::RichPrint::MinimumCellScale);

    // Nothing is drawn outside its card: the row below the long card is white
    // where no text of its own stands.
    QImage page(816, 1056, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    print.DrawPage(painter, 1);
    painter.end();
    int inkBelow = 0;
    // The band from 448 to 507 is the top 60 pixels of row 2, column 1, right below the long card
    // (48 + 2 × 200 = 448 and 24 + 320 = 344). That card's own single line is centred lower, so
    // any ink here would have spilled from the card above.
    for (int y = 448; y < 448 + 60; ++y)
        for (int x = 344; x < 664; ++x)
            inkBelow += qGray(page.pixel(x, y)) < 128;
    EXPECT_EQ(inkBelow, 0);
}

TEST(RichPrint, PrintsTheChosenPagesAndCopiesToAPdf)
{
    // Provides a scratch directory for the PDF.
    TestEnvironment env;
    TableDocument source(120);
    richview::RichPrint print;
    print.AssignSource(&source.doc);
    const int pages = print.FormatPages(Letter);
    ASSERT_GE(pages, 3);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::Letter));
    const QString file = env.path(QStringLiteral("table.pdf"));
    printer.setOutputFileName(file);
    // The given file name is expected in the PDF's metadata, and the chosen pages and copies must
    // produce four sheets.
    ASSERT_TRUE(print.Print(printer, QStringLiteral("C:\\Decks\\Rivers.qzu"), 2, 2, 3));

    QProcess info;
    // pdfinfo and pdftotext must be on the path; they report the sheet count and the text of the
    // first sheet.
    info.start(QStringLiteral("pdfinfo"), {file});
    ASSERT_TRUE(info.waitForFinished());
    const QString details = QString::fromUtf8(info.readAllStandardOutput());
    EXPECT_TRUE(details.contains(QRegularExpression(QStringLiteral("Pages:\\s+4\\b")))) << details.toStdString();
    EXPECT_TRUE(details.contains(QStringLiteral("Rivers.qzu"))) << details.toStdString();
    QProcess text;
    text.start(QStringLiteral("pdftotext"),
        {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), file, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished());
    const QString firstSheet = QString::fromUtf8(text.readAllStandardOutput());
    const int firstRowOfPage2 = print.PageCells(2).front().Row;
    // The first sheet printed holds page 2: its first row is there, and row 1 of page 1 is not.
    EXPECT_TRUE(firstSheet.contains(QStringLiteral("Row %1 line 0").arg(firstRowOfPage2))) << firstSheet.toStdString();
    EXPECT_FALSE(firstSheet.contains(QStringLiteral("Row 1 line 0")));
}
