// Reading and writing rich documents. Reports MB/s both ways for a large
// generated document, for a deck table of 5000 rows and 29 columns, and for
// every RVF file named on the command line.
#include "rvf/RVFStream.h"
#include "rvf/Table.h"

#include <QBuffer>
#include <QFile>

#include <benchmark/benchmark.h>

#include <cstdio>

using namespace rvf;

namespace {

// fillDeckTable fills only columns 0, 1, 15 and 28 of the DeckCols columns; the rest stay as the
// table constructor leaves them.
constexpr int DeckRows = 5000;
constexpr int DeckCols = 29;

// Text styles 0 to 2 are the three named Arial Unicode styles, and style 3 is a bold copy of style
// 1; paragraph style 1 is centred. The generated documents use these indexes, and every document
// that benchRead reads into starts from this sheet.
std::shared_ptr<StyleSheet> deckSheet()
{
    auto sheet = std::make_shared<StyleSheet>();
    sheet->Name = "RVStyleQ";
    for (const char* name : {"Normal text", "Default Question Text", "Default Answer Text"}) {
        TFontInfo font;
        font.StyleName = QString::fromLatin1(name);
        font.FontName = QStringLiteral("Arial");
        font.Unicode = true;
        sheet->TextStyles.push_back(font);
    }
    TFontInfo bold = sheet->TextStyles[1];
    bold.Style = {fsBold};
    sheet->TextStyles.push_back(bold);
    sheet->ParaStyles.resize(2);
    sheet->ParaStyles[1].Alignment = rvaCenter;
    return sheet;
}

// 5000 paragraphs of mixed styles, a word in bold in every fifth, a picture in every 500th.
void buildLongDocument(Document& doc)
{
    // A single 64 x 48 picture (three bytes per pixel, every byte the same) is encoded once and
    // shared by all ten picture items, at i = 0, 500, ..., 4500.
    const QByteArray jpeg = TJPEGImage::Encode({64, 48, QByteArray(64 * 48 * 3, '\x55')}, 80);
    for (int i = 0; i < 5000; ++i) {
        doc.addParagraph(QStringLiteral("Paragraph %1 of a long generated document with some text.").arg(i), i % 3, i % 2);
        if (i % 5 == 0) {
            // Each fifth paragraph (1000 in all) gets a bold word in style 3, with the same i % 2
            // as its paragraph.
            TCustomRVItemInfo bold = TCustomRVItemInfo::makeText(QStringLiteral(" bold"), 3, i % 2, true);
            bold.ItemOptions |= rvioSameAsPrev;
            doc.appendItem(bold);
        }
        if (i % 500 == 0) {
            auto picture = std::make_unique<TRVGraphicItemInfo>();
            picture->Image = {"TJPEGImage", jpeg};
            doc.appendItem(TCustomRVItemInfo::makeNonText(std::move(picture), 0));
        }
    }
}

// A deck table as the plain-source loader builds it.
void fillDeckTable(TRVTableItemInfo& table)
{
    // Each row gets the same texts, except column 28, which holds 10000000 + r; for example, row
    // 4999 holds 10004999.
    for (int r = 0; r < table.RowCount(); ++r) {
        table.setCellText(r, 0, u"Category", 0);
        table.setCellText(r, 1, u"What is the capital of France?", 1);
        table.setCellText(r, 15, u"Paris", 2);
        table.setCellText(r, 28, QString::number(10000000 + r), 0);
    }
}

void buildDeckDocument(Document& doc)
{
    auto table = std::make_unique<TRVTableItemInfo>(DeckRows, DeckCols, doc);
    fillDeckTable(*table);
    doc.appendItem(TCustomRVItemInfo::makeNonText(std::move(table), 0));
}

// Serialised once at registration, so each read benchmark parses the same fixed bytes.
QByteArray streamOf(const Document& doc)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    WriteRVFStream(doc, buffer);
    return buffer.data();
}

void benchWrite(benchmark::State& state, const Document& doc)
{
    // The byte counts of all iterations are summed, so SetBytesProcessed can report write
    // throughput.
    qint64 bytes = 0;
    for (auto _ : state) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        if (!WriteRVFStream(doc, buffer))
            state.SkipWithError("write failed");
        bytes += buffer.size();
    }
    state.SetBytesProcessed(bytes);
}

void benchRead(benchmark::State& state, QByteArray stream)
{
    int items = 0;
    for (auto _ : state) {
        // A fresh document on the deck sheet for each iteration, whose content is then replaced by
        // what the stream holds.
        Document doc(deckSheet());
        QBuffer buffer(&stream);
        buffer.open(QIODevice::ReadOnly);
        if (!ReplaceWithRVFStream(doc, buffer))
            state.SkipWithError("read failed");
        items = doc.ItemCount();
    }
    // Read throughput is the number of iterations times the stream size; items is the item count
    // from the last read.
    state.SetBytesProcessed(qint64(state.iterations()) * stream.size());
    state.counters["items"] = items;
    state.counters["bytes"] = double(stream.size());
}

void registerDocument(const std::string& name, std::shared_ptr<Document> doc)
{
    // The lambda holds the shared_ptr, which keeps the document alive after main returns from
    // registration and until the benchmark runs.
    benchmark::RegisterBenchmark((name + "/write").c_str(), [doc](benchmark::State& s) {
        benchWrite(s, *doc);
    })->Unit(benchmark::kMillisecond);
    const QByteArray stream = streamOf(*doc);
    benchmark::RegisterBenchmark((name + "/read").c_str(), [stream](benchmark::State& s) {
        benchRead(s, stream);
    })->Unit(benchmark::kMillisecond);
}

} // namespace

static void BM_BuildDeckTable(benchmark::State& state)
{
    Document doc(deckSheet());
    for (auto _ : state) {
        // A new 5000 x 29 table is built and filled on each iteration. Reading back the last row's
        // column 28 makes the filled table an observed result.
        TRVTableItemInfo table(DeckRows, DeckCols, doc);
        fillDeckTable(table);
        benchmark::DoNotOptimize(table.cellText(DeckRows - 1, 28));
    }
}
BENCHMARK(BM_BuildDeckTable)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    auto longDoc = std::make_shared<Document>(deckSheet());
    buildLongDocument(*longDoc);
    registerDocument("LongDocument", longDoc);
    auto deck = std::make_shared<Document>(deckSheet());
    buildDeckDocument(*deck);
    registerDocument("DeckTable5000x29", deck);

    // Each argument must parse as RVF before any benchmark runs; the first one that fails ends the
    // program with status 1.
    for (int i = 1; i < argc; ++i) {
        auto doc = std::make_shared<Document>(deckSheet());
        if (!ReadRVFFile(*doc, QString::fromLocal8Bit(argv[i]))) {
            std::fprintf(stderr, "%s: not a readable RVF file\n", argv[i]);
            return 1;
        }
        // The read benchmark parses the file's raw bytes, while the write benchmark writes out the
        // document parsed above.
        QFile file(QString::fromLocal8Bit(argv[i]));
        file.open(QIODevice::ReadOnly);
        const QByteArray stream = file.readAll();
        benchmark::RegisterBenchmark((std::string(argv[i]) + "/read").c_str(), [stream](benchmark::State& s) {
            benchRead(s, stream);
        })->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string(argv[i]) + "/write").c_str(), [doc](benchmark::State& s) {
            benchWrite(s, *doc);
        })->Unit(benchmark::kMillisecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
