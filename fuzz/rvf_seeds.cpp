// Writes a seed corpus for fuzz_rvf and fuzz_rvf_render into the folder
// given: streams holding every record kind, in binary and in hex form, and
// tables of extreme sizes, each behind its mode byte.
#include "FuzzSheet.h"
#include "rvf/Notes.h"
#include "rvf/RVFStream.h"
#include "rvf/Table.h"

#include <QBuffer>
#include <QDir>
#include <QFile>

#include <algorithm>
#include <climits>
#include <cstdio>

using namespace rvf;

namespace {

// Wraps item data as a non-text item and stores options as its ItemOptions; the fixed Text gives
// every seeded item a non-empty name.
TCustomRVItemInfo nonText(std::unique_ptr<TRVNonTextItemInfo> data, quint8 options = 0)
{
    TCustomRVItemInfo item = TCustomRVItemInfo::makeNonText(std::move(data), 0);
    item.ItemOptions = options;
    item.Text = QStringLiteral("name");
    return item;
}

// Appends one item of each kind in a fixed order: two text paragraphs, every non-text kind, then a
// table with a merged block and a nested table, then document-wide records.
void fillEveryKind(Document& doc)
{
    doc.addParagraph(u"Plain paragraph\r\nwith a line break", 1);
    // Style 3 is the sheet's only text style with a charset but no name or font, and é puts a
    // character outside ASCII in it.
    doc.addParagraph(u"caf\u00e9", 3, 1);
    doc.item(doc.ItemCount() - 1).Tag = QStringLiteral("tag");
    doc.item(doc.ItemCount() - 1).Hint = QStringLiteral("hint");
    doc.item(doc.ItemCount() - 1).Checkpoint.ensure() = {QStringLiteral("cp"), {}, true, true};
    doc.appendItem(nonText(std::make_unique<TRVBreakItemInfo>()));
    doc.appendItem(nonText(std::make_unique<TRVTabItemInfo>(), rvioSameAsPrev));
    auto picture = std::make_unique<TRVGraphicItemInfo>();
    // A 2 by 2 picture given 12 data bytes, three per pixel, run through the JPEG encoder so the
    // record holds encoded data.
    picture->Image = {"TJPEGImage", TJPEGImage::Encode({2, 2, QByteArray(12, '\x20')}, 50)};
    picture->ImageWidth = 10;
    doc.appendItem(nonText(std::move(picture), rvioSameAsPrev));
    auto hot = std::make_unique<TRVHotGraphicItemInfo>();
    hot->Image = {"TBitmap", "BM"};
    doc.appendItem(nonText(std::move(hot)));
    doc.appendItem(nonText(std::make_unique<TRVBulletItemInfo>()));
    doc.appendItem(nonText(std::make_unique<TRVHotspotItemInfo>()));
    auto control = std::make_unique<TRVControlItemInfo>();
    control->ClassName = "TButton";
    control->ComponentData = "TPF0";
    doc.appendItem(nonText(std::move(control)));
    doc.appendItem(nonText(std::make_unique<TRVMarkerItemInfo>()));
    doc.appendItem(nonText(std::make_unique<TRVLabelItemInfo>(), rvioSameAsPrev));
    doc.appendItem(nonText(std::make_unique<TRVSeqItemInfo>(), rvioSameAsPrev));
    auto note = std::make_unique<TRVEndnoteItemInfo>(doc);
    note->NoteText().setParagraph(u"note", 2);
    doc.appendItem(nonText(std::move(note), rvioSameAsPrev));
    doc.appendItem(nonText(std::make_unique<TRVNoteReferenceItemInfo>(), rvioSameAsPrev));

    auto table = std::make_unique<TRVTableItemInfo>(3, 4, doc);
    // Joins a 2 by 2 block at the top-left corner, so (0, 0) is the merged cell that gets the
    // text.
    table->MergeCells(0, 0, 2, 2);
    table->setCellText(0, 0, u"merged", 1);
    table->setCellText(2, 3, u"answer", 2);
    // (1, 2) and (2, 3) lie outside the merged block, so their own cells take the background and
    // the text.
    table->Cell(1, 2).BackgroundImage.ensure() = {"TBitmap", "BM"};
    table->RowVAlign[1] = 2;
    auto inner = std::make_unique<TRVTableItemInfo>(1, 2, doc);
    inner->setCellText(0, 1, u"inner", 0);
    // The inner 1 by 2 table goes into cell (2, 0), giving a table record nested in a cell.
    table->Cell(2, 0).appendItem(nonText(std::move(inner)));
    doc.appendItem(nonText(std::move(table)));
    // The trailing checkpoint and the context's properties and parameters belong to the document
    // rather than to an item.
    doc.TrailingCheckpoint.ensure().Name = QStringLiteral("end");
    doc.context().DocProperties = {QStringLiteral("Author=me")};
    doc.context().DocParameters.ensure().LeftMargin = 2;
}

// Sizes a broken or hostile deck may give a table, for the search to start
// near what the layout must survive.
struct SizeSeed {
    const char* Name;
    int Rows;
    int Cols;
    // Runs after the borders are set to 1 and before the corner text, so border seeds override the
    // 1.
    void (*Set)(TRVTableItemInfo& table);
};

// One billion fits an int, and so do two, but three add up past INT_MAX (2 147 483 647); -Huge
// fits as well.
constexpr int Huge = 1'000'000'000;

// Each level sets huge widths and paddings, then nests a 2 by 2 table in cell (0, 1) and repeats
// on it; depth 3 gives four tables.
void nest(TRVTableItemInfo& table, int depth)
{
    table.BestWidth = Huge;
    table.CellHPadding = table.CellVPadding = 100'000;
    table.Cell(0, 0).BestWidth = INT_MAX;
    if (depth == 0)
        return;
    TRVTableCellData& cell = table.Cell(0, 1);
    auto inner = std::make_unique<TRVTableItemInfo>(2, 2, cell);
    inner->setCellText(1, 1, u"inner", 0);
    nest(*inner, depth - 1);
    cell.appendItem(TCustomRVItemInfo::makeNonText(std::move(inner), 0));
}

const SizeSeed sizeSeeds[] = {
    {"merged-pairs", 1, 3000,
        [](TRVTableItemInfo& t) {
            // Pairs columns 0–1, 2–3 and so on: 3000 columns give 1500 merged cells, each asking 1
            // 000 000, 1.5 billion in all.
            for (int c = 0; c + 1 < t.ColCount(); c += 2) {
                t.MergeCells(0, c, 2, 1);
                t.Cell(0, c).BestWidth = 1'000'000;
            }
        }},
    {"many-columns", 2, 1500, [](TRVTableItemInfo&) {}},
    {"many-rows", 1500, 2, [](TRVTableItemInfo&) {}},
    {"padding", 2, 2, [](TRVTableItemInfo& t) { t.CellHPadding = t.CellVPadding = Huge; }},
    {"padding-max", 2, 2, [](TRVTableItemInfo& t) { t.CellHPadding = t.CellVPadding = INT_MAX; }},
    {"padding-min", 2, 2, [](TRVTableItemInfo& t) { t.CellHPadding = t.CellVPadding = INT_MIN; }},
    {"padding-taller-than-page", 3, 2, [](TRVTableItemInfo& t) { t.CellVPadding = 1000; }},
    {"spacing", 2, 2, [](TRVTableItemInfo& t) { t.CellHSpacing = t.CellVSpacing = Huge; }},
    {"spacing-max", 2, 2, [](TRVTableItemInfo& t) { t.CellHSpacing = t.CellVSpacing = INT_MAX; }},
    {"border-spacing", 2, 2, [](TRVTableItemInfo& t) { t.BorderHSpacing = t.BorderVSpacing = Huge; }},
    {"border-spacing-min", 2, 2, [](TRVTableItemInfo& t) { t.BorderHSpacing = t.BorderVSpacing = INT_MIN; }},
    {"border-width", 2, 2, [](TRVTableItemInfo& t) { t.BorderWidth = t.CellBorderWidth = Huge; }},
    {"border-width-max", 2, 2, [](TRVTableItemInfo& t) { t.BorderWidth = t.CellBorderWidth = INT_MAX; }},
    {"border-width-min", 2, 2, [](TRVTableItemInfo& t) { t.BorderWidth = t.CellBorderWidth = INT_MIN; }},
    {"table-width", 2, 2, [](TRVTableItemInfo& t) { t.BestWidth = Huge; }},
    {"table-width-max", 2, 2, [](TRVTableItemInfo& t) { t.BestWidth = INT_MAX; }},
    {"table-width-min", 2, 2, [](TRVTableItemInfo& t) { t.BestWidth = INT_MIN; }},
    {"table-percent", 2, 2, [](TRVTableItemInfo& t) { t.BestWidth = -Huge; }},
    {"cell-width-max", 2, 2, [](TRVTableItemInfo& t) { t.Cell(0, 0).BestWidth = INT_MAX; }},
    {"cell-width-min", 2, 2, [](TRVTableItemInfo& t) { t.Cell(0, 0).BestWidth = INT_MIN; }},
    {"cell-percents", 2, 4,
        [](TRVTableItemInfo& t) {
            // Columns 0 to 2 ask -100 each and column 3 asks -Huge, mixing a small and an extreme
            // negative width in one row.
            for (int c = 0; c < t.ColCount(); ++c)
                t.Cell(0, c).BestWidth = c == 3 ? -Huge : -100;
        }},
    {"cell-height", 6, 2,
        [](TRVTableItemInfo& t) {
            t.Cell(0, 0).BestHeight = Huge;
            t.Cell(1, 0).BestHeight = INT_MAX;
            t.Cell(2, 0).BestHeight = INT_MIN;
        }},
    {"merged-wide-span", 3, 40,
        [](TRVTableItemInfo& t) {
            // Rows 0 and 1 become one cell spanning all 40 columns and asking INT_MAX; cell (2,
            // 39), in row 2 below it, asks 1 000 000.
            t.MergeCells(0, 0, 40, 2);
            t.Cell(0, 0).BestWidth = INT_MAX;
            t.Cell(2, 39).BestWidth = 1'000'000;
        }},
    {"nested", 2, 2, [](TRVTableItemInfo& t) { nest(t, 3); }},
};

Document sizeSeed(const SizeSeed& seed)
{
    Document doc(fuzzSheet());
    doc.addParagraph(u"before", 0);
    auto table = std::make_unique<TRVTableItemInfo>(seed.Rows, seed.Cols, doc);
    table->BorderWidth = table->CellBorderWidth = 1;
    seed.Set(*table);
    // Text in the corner only: the cells of a large table stay small.
    for (int r = 0; r < std::min(table->RowCount(), 6); ++r) {
        // The style (r + c) % 3 cycles through the three named styles, so cell (1, 3) gets style
        // 1.
        for (int c = 0; c < std::min(table->ColCount(), 4); ++c) {
            if (std::as_const(*table).hasCell(r, c) && table->Cell(r, c).ItemCount() < 2)
                table->setCellText(r, c, u"cell text", (r + c) % 3);
        }
    }
    doc.appendItem(TCustomRVItemInfo::makeNonText(std::move(table), 0));
    doc.addParagraph(u"after", 0);
    return doc;
}

// Each seed file is its mode byte followed by the stream; a failed open or write is only printed,
// and main still returns 0.
void save(const QDir& dir, const QString& name, quint8 mode, const QByteArray& stream)
{
    QFile file(dir.filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(QByteArray(1, char(mode)) + stream) < 0)
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
}

// The write's result is not checked: whatever reached the buffer becomes the seed.
QByteArray stream(const Document& doc, const TRVLayoutInfo* layout = nullptr, const TRVBackground* background = nullptr)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    WriteRVFStream(doc, buffer, layout, background, clRed);
    return buffer.data();
}

} // namespace

int main(int argc, char** argv)
{
    // Exactly one argument, the folder; otherwise exit code 2, and 1 if the folder cannot be made.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    if (!dir.mkpath(QStringLiteral(".")))
        return 1;
    // Two passes write the same content, binary then hex, differing only in rvfoSaveBinary and in
    // the mode byte, 0x18 or 0x19.
    for (bool binary : {true, false}) {
        // The layout and background options are set because this pass hands a layout and a
        // background to the writer.
        TRVFOptions options = rvfStyleSavingOptions | TRVFOptions{rvfoSaveLayout, rvfoSaveBack};
        options.set(rvfoSaveBinary, binary);
        Document doc(fuzzSheet(), options);
        doc.styleSheet().ListStyles[0].Levels[0].LevelPicture.ensure() = {"TBitmap", "BM"};
        fillEveryKind(doc);
        TRVLayoutInfo layout;
        layout.FirstParaAborted = true;
        TRVBackground background{1, {"TBitmap", "BM"}};
        const quint8 mode = binary ? 0x18 : 0x19;
        save(dir, binary ? QStringLiteral("every-kind-binary") : QStringLiteral("every-kind-hex"), mode,
            stream(doc, &layout, &background));
        // The first table is the one fillEveryKind appended; its merged cell (0, 0) is written
        // alone with bit 0x40 added, giving 0x58 or 0x59.
        TRVTableItemInfo& table = *doc.firstTable();
        save(dir, binary ? QStringLiteral("cell-binary") : QStringLiteral("cell-hex"), quint8(mode | 0x40),
            stream(std::as_const(table).Cell(0, 0)));
    }
    // A 20 by 29 table with text in columns 1, 15 and 28 of each row, written with mode byte 0.
    Document deck(fuzzSheet());
    auto table = std::make_unique<TRVTableItemInfo>(20, 29, deck);
    for (int r = 0; r < 20; ++r) {
        table->setCellText(r, 1, u"question", 1);
        table->setCellText(r, 15, u"answer", 2);
        table->setCellText(r, 28, u"12345678", 0);
    }
    deck.appendItem(TCustomRVItemInfo::makeNonText(std::move(table), 0));
    save(dir, QStringLiteral("deck"), 0, stream(deck));
    // Each of the 24 size seeds gives two files from one stream: table-<name> with mode 0 and
    // table-<name>-in-cell with mode 0x40.
    for (const SizeSeed& seed : sizeSeeds) {
        const QByteArray bytes = stream(sizeSeed(seed));
        const QString name = QStringLiteral("table-") + QLatin1String(seed.Name);
        save(dir, name, 0, bytes);
        // Into a cell: the table nested in another.
        save(dir, name + QStringLiteral("-in-cell"), 0x40, bytes);
    }
    return 0;
}
