// Content far larger than a pair usually holds, and tables whose sizes are
// absurd (a damaged or crafted deck): shown, read back and printed in time,
// with all their text, their sizes kept in the document as they were read.
#include "RichBoxes.h"
#include "richview/RichEdit.h"
#include "richview/RichPrint.h"
#include "richview/TextDocumentBridge.h"
#include "rvf/RVFStream.h"
#include "rvf/Table.h"
#include "support/RichDocuments.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QUrl>

#include <gtest/gtest.h>

#include <climits>
#include <ctime>
#include <functional>

namespace {

using namespace rvf;
using richtest::studySheet;
using testsupport::describe;

// A table of words, each cell its row and column.
std::unique_ptr<TRVTableItemInfo> wordTable(int rows, int cols, const Document& owner)
{
    auto table = std::make_unique<TRVTableItemInfo>(rows, cols, owner);
    testsupport::fillCells(*table, 0);
    table->BorderWidth = table->CellBorderWidth = 1;
    return table;
}

void addTable(Document& doc, std::unique_ptr<TRVTableItemInfo> table)
{
    doc.addParagraph(u"Above the table", 0);
    doc.appendItem(TCustomRVItemInfo::makeNonText(std::move(table), 0));
    doc.addParagraph(u"Below the table", 0);
}

// Tables nested levels deep, each a word and the next level.
std::unique_ptr<TRVTableItemInfo> nestedTable(int levels, const Document& owner)
{
    auto table = std::make_unique<TRVTableItemInfo>(1, 2, owner);
    table->setCellText(0, 0, QStringLiteral("level%1").arg(levels), 0);
    if (levels > 1) {
        TRVTableCellData& inner = table->Cell(0, 1);
        inner.clear();
        inner.appendItem(TCustomRVItemInfo::makeNonText(nestedTable(levels - 1, inner), 0));
    }
    return table;
}

struct SizeCase {
    const char* name;
    std::function<void(TRVTableItemInfo&)> spoil;
    int columns = 3;
};

// Sizes a deck's table can carry when it was damaged or crafted; each survives
// a save and a reopening of the deck as it is.
const SizeCase absurdSizes[] = {
    {"cell padding of a billion", [](TRVTableItemInfo& t) { t.CellHPadding = 1000000000; }},
    {"vertical cell padding of a billion", [](TRVTableItemInfo& t) { t.CellVPadding = 1000000000; }},
    {"vertical cell padding taller than the page", [](TRVTableItemInfo& t) { t.CellVPadding = 600; }},
    {"cell spacing of a billion", [](TRVTableItemInfo& t) { t.CellHSpacing = 1000000000; }},
    {"vertical cell spacing of a billion", [](TRVTableItemInfo& t) { t.CellVSpacing = 1000000000; }},
    {"border spacing of a billion", [](TRVTableItemInfo& t) { t.BorderHSpacing = t.BorderVSpacing = 1000000000; }},
    {"borders of a billion", [](TRVTableItemInfo& t) { t.BorderWidth = t.CellBorderWidth = 1000000000; }},
    {"cell width of the largest int", [](TRVTableItemInfo& t) { t.Cell(0, 0).BestWidth = INT_MAX; }},
    {"cell width of the smallest int", [](TRVTableItemInfo& t) { t.Cell(0, 0).BestWidth = INT_MIN; }},
    {"cell height of a billion", [](TRVTableItemInfo& t) { t.Cell(0, 0).BestHeight = 1000000000; }},
    {"table width of a billion", [](TRVTableItemInfo& t) { t.BestWidth = 1000000000; }},
    {"table width of the smallest int", [](TRVTableItemInfo& t) { t.BestWidth = INT_MIN; }},
    {"3000 columns merged in pairs of a million pixels",
        [](TRVTableItemInfo& t) {
            for (int c = 0; c + 1 < t.ColCount(); c += 2) {
                t.MergeCells(0, c, 2, 1);
                t.Cell(0, c).BestWidth = 1000000;
            }
        },
        3000},
};

Document absurdDocument(const SizeCase& c)
{
    Document doc(studySheet());
    auto table = wordTable(2, c.columns, doc);
    c.spoil(*table);
    addTable(doc, std::move(table));
    return doc;
}

QByteArray SmallPicture()
{
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

double threadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

} // namespace

TEST(LargeContent, ShowingADocumentIsOneChangeOfTheBox)
{
    // Laying a box out again after each of a table's cells made its cost
    // grow with the square of what it holds.
    const struct {
        const char* name;
        std::function<void(Document&)> fill;
    } cases[] = {
        {"a table of 400 cells", [](Document& d) { addTable(d, wordTable(100, 4, d)); }},
        {"tables nested eight deep", [](Document& d) { d.appendItem(TCustomRVItemInfo::makeNonText(nestedTable(8, d), 0)); }},
        {"500 paragraphs",
            [](Document& d) {
                for (int i = 0; i < 500; ++i)
                    d.addParagraph(QStringLiteral("Paragraph %1").arg(i), i % 2, i % 2);
            }},
    };
    for (const auto& c : cases) {
        Document doc(studySheet());
        c.fill(doc);
        richview::RichView view;
        view.resize(500, 300);
        int changes = 0;
        QObject::connect(view.document(), &QTextDocument::contentsChange, [&changes] { ++changes; });
        view.loadDocument(doc);
        EXPECT_LE(changes, 3) << c.name; // emptied, filled, its direction set
        EXPECT_EQ(describe(view.readDocument()), describe(doc)) << c.name;
    }
}

TEST(LargeContent, AViewShowsALongDocumentFromItsTop)
{
    Document doc(studySheet());
    addTable(doc, wordTable(100, 4, doc));
    richview::RichView view;
    view.resize(300, 200);
    view.show();
    view.loadDocument(doc);
    QApplication::processEvents();
    EXPECT_EQ(view.verticalScrollBar()->value(), 0);
    EXPECT_EQ(view.textCursor().position(), 0);
}

TEST(LargeContent, TablesOfAbsurdSizesShowAtOnceAndKeepTheirSizes)
{
    for (const SizeCase& c : absurdSizes) {
        const Document doc = absurdDocument(c);
        richview::RichView view;
        view.resize(500, 300);
        QElapsedTimer clock;
        clock.start();
        view.loadDocument(doc);
        QImage shown(view.size(), QImage::Format_RGB32);
        view.render(&shown);
        EXPECT_LT(clock.elapsed(), 5000) << c.name;
        // What was shown is read back with the sizes the document gave.
        const Document back = view.readDocument();
        EXPECT_EQ(describe(back), describe(doc)) << c.name;
        const TRVTableItemInfo* table = back.firstTable();
        ASSERT_NE(table, nullptr) << c.name;
        const TRVTableItemInfo& given = *doc.firstTable();
        EXPECT_EQ(table->CellHPadding, given.CellHPadding) << c.name;
        EXPECT_EQ(table->CellVPadding, given.CellVPadding) << c.name;
        EXPECT_EQ(table->CellHSpacing, given.CellHSpacing) << c.name;
        EXPECT_EQ(table->BorderWidth, given.BorderWidth) << c.name;
        EXPECT_EQ(table->BestWidth, given.BestWidth) << c.name;
        EXPECT_EQ(table->Cell(0, 0).BestWidth, given.Cell(0, 0).BestWidth) << c.name;
    }
}

TEST(LargeContent, TablesOfAbsurdSizesPrintOnPagesWithEveryCell)
{
    for (const SizeCase& c : absurdSizes) {
        for (const int rowsPerPage : {0, 4}) {
            const Document doc = absurdDocument(c);
            richview::RichPrint print;
            print.AssignSource(&doc);
            print.FixedRowsPerPage = rowsPerPage;
            QElapsedTimer clock;
            clock.start();
            const int pages = print.FormatPages(QSizeF(8.5, 11));
            ASSERT_LE(pages, 20) << c.name << " " << rowsPerPage;
            QImage page(816, 1056, QImage::Format_RGB32);
            QPainter painter(&page);
            size_t placed = 0;
            for (int p = 1; p <= pages; ++p) {
                print.DrawPage(painter, p);
                for (const auto& cell : print.PageCells(p)) {
                    placed += !cell.Continued;
                    EXPECT_GE(cell.Rect.width(), 0) << c.name;
                    EXPECT_GE(cell.Rect.height(), 0) << c.name;
                    // Nothing lies further out than the layout's arithmetic
                    // holds, nor further down than a page's height below the page's top.
                    EXPECT_LT(cell.Rect.right(), 1 << 26) << c.name;
                    EXPECT_LT(cell.Rect.bottom(), 2 * 1056) << c.name;
                }
            }
            EXPECT_LT(clock.elapsed(), 10000) << c.name << " " << rowsPerPage;
            // Every cell of the two rows has its place on a page.
            const TRVTableItemInfo& table = *doc.firstTable();
            size_t cells = 0;
            for (int r = 0; r < table.RowCount(); ++r)
                for (int col = 0; col < table.ColCount(); ++col)
                    cells += !table.Cell(r, col).isCovered();
            EXPECT_EQ(placed, cells) << c.name << " " << rowsPerPage;
        }
    }
}

TEST(LargeContent, PrintingATallPairCostsWhatItHolds)
{
    // A cell of many pages, printed whole: the time per page stays the same
    // however many pages there are (a cell used to be laid out again for
    // each page it is on).
    const auto secondsFor = [](int paragraphs) {
        Document doc(studySheet());
        auto table = std::make_unique<TRVTableItemInfo>(1, 1, doc);
        TRVTableCellData& cell = table->Cell(0, 0);
        cell.clear();
        for (int i = 0; i < paragraphs; ++i)
            cell.addParagraph(QStringLiteral("Paragraph %1 of a long answer.").arg(i), 0);
        table->PrintOptions = {rvtoRowsSplit};
        doc.appendItem(TCustomRVItemInfo::makeNonText(std::move(table), 0));
        richview::RichPrint print;
        print.AssignSource(&doc);
        const double start = threadSeconds();
        const int pages = print.FormatPages(QSizeF(8.5, 11));
        QImage page(816, 1056, QImage::Format_RGB32);
        QPainter painter(&page);
        for (int p = 1; p <= pages; ++p)
            print.DrawPage(painter, p);
        return std::pair(pages, threadSeconds() - start);
    };
    const auto [fewPages, few] = secondsFor(1000);
    const auto [manyPages, many] = secondsFor(4000);
    ASSERT_GE(manyPages, 3 * fewPages);
    // Four times the pages in at most eight times the time; laying the cell
    // out again for each page took sixteen times.
    EXPECT_LT(many, 8 * few) << few << " s for " << fewPages << " pages, " << many << " s for " << manyPages;
}

TEST(LargeContent, TablesNestedDeeperThanADeckHoldsShowAsASaveWritesThem)
{
    for (const int levels : {rvf::MaxNesting, rvf::MaxNesting + 1, rvf::MaxNesting + 5}) {
        Document doc(studySheet());
        doc.appendItem(TCustomRVItemInfo::makeNonText(nestedTable(levels, doc), 0));
        richview::TextDocumentBridge bridge(doc.context().Sheet);
        QTextDocument shown;
        bridge.show(doc, shown);
        // Qt's tables nest no deeper than a stream holds them.
        int deepest = 0;
        for (QTextBlock block = shown.begin(); block.isValid(); block = block.next()) {
            int depth = 0;
            for (const QTextFrame* frame = QTextCursor(block).currentFrame(); frame; frame = frame->parentFrame())
                depth += qobject_cast<const QTextTable*>(frame) != nullptr;
            deepest = std::max(deepest, depth);
        }
        EXPECT_EQ(deepest, std::min(levels, rvf::MaxNesting)) << levels;
        // Read back, the document is what a save and a reopening make of it.
        Document back(doc.context().Sheet);
        bridge.read(shown, back);
        QBuffer stream;
        stream.open(QIODevice::ReadWrite);
        ASSERT_TRUE(WriteRVFStream(doc, stream));
        stream.seek(0);
        Document reopened(doc.context().Sheet);
        ASSERT_TRUE(ReplaceWithRVFStream(reopened, stream));
        EXPECT_EQ(describe(back), describe(reopened)) << levels;
        EXPECT_TRUE(describe(back).contains(QStringLiteral("\"level1\""))) << levels;
    }
}

TEST(LargeContent, PicturesOfAbsurdSizesShowNoLargerThanAWindowCanHold)
{
    const struct {
        const char* name;
        QByteArray bytes;
        int width, height; // as the document asks
        QSize shown;
    } cases[] = {
        {"bytes that are no picture, 20000 pixels square", "not a picture", 20000, 20000, QSize(8192, 8192)},
        {"a small picture stretched a billion wide", SmallPicture(), 1000000000, 10, QSize(8192, 1)},
        {"a small picture at the size asked", SmallPicture(), 300, 200, QSize(300, 200)},
    };
    for (const auto& c : cases) {
        Document doc(studySheet());
        auto picture = std::make_unique<TRVGraphicItemInfo>();
        picture->Image = Picture{QByteArrayLiteral("TBitmap"), c.bytes};
        picture->ImageWidth = c.width;
        picture->ImageHeight = c.height;
        doc.appendItem(TCustomRVItemInfo::makeNonText(std::move(picture), 0));
        richview::TextDocumentBridge bridge(doc.context().Sheet);
        QTextDocument shown;
        bridge.show(doc, shown);
        const QTextBlock block = shown.begin();
        ASSERT_TRUE(block.begin() != block.end()) << c.name;
        const QTextImageFormat format = block.begin().fragment().charFormat().toImageFormat();
        EXPECT_EQ(QSize(int(format.width()), int(format.height())), c.shown) << c.name;
        // The picture drawn is no larger than the one read (a grey pixel for none).
        const QImage image = shown.resource(QTextDocument::ImageResource, QUrl(format.name())).value<QImage>();
        EXPECT_LE(qint64(image.width()) * image.height(), 16 * 16) << c.name;
        // The document keeps the size it gave.
        Document back(doc.context().Sheet);
        bridge.read(shown, back);
        ASSERT_EQ(back.ItemCount(), 1) << c.name;
        EXPECT_EQ(back.item(0).as<TRVGraphicItemInfo>()->ImageWidth, c.width) << c.name;
    }
}
