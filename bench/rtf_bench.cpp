/*
 * Times writing and reading RTF for one large document that is built once and shared by both
 * benchmarks. largeDocument keeps adding a step of 100 three-item paragraphs and one 2 x 3 table
 * until the written RTF reaches 1024 * 1024 bytes. The write benchmark records the size of its
 * output. The read benchmark writes the RTF once, then times parsing it into a fresh Document on
 * every iteration.
 */
#include "rtf/RTF.h"
#include "rvf/Table.h"

#include <benchmark/benchmark.h>

using namespace rvf;

namespace {

// A document whose RTF is about one megabyte: paragraphs of mixed styles with
// some non-Latin text, and a table now and then.
const Document& largeDocument()
{
    // A function-local static built by the lambda on the first call; later calls return the same
    // document.
    static const Document doc = [] {
        Document d;
        TFontInfo bold = d.styleSheet().TextStyles[0];
        bold.Style = {fsBold};
        bold.Color = 0x0000C0;
        TFontInfo italic = d.styleSheet().TextStyles[0];
        italic.Style = {fsItalic};
        italic.FontName = QStringLiteral("Times New Roman");
        italic.Size = 12;
        d.styleSheet().TextStyles.insert(d.styleSheet().TextStyles.end(), {bold, italic});
        TParaInfo centred;
        centred.Alignment = rvaCenter;
        d.styleSheet().ParaStyles.push_back(centred);
        // The whole document is written out again before each step, so building slows as it grows,
        // and the result can pass one megabyte by up to one step of content.
        for (int i = 0; QByteArray(rtf::WriteRTF(d)).size() < 1024 * 1024; ++i) {
            for (int k = 0; k < 100; ++k) {
                // The third argument alternates between 0 and 1 with (i + k) % 2, so neighbouring
                // paragraphs differ.
                d.addParagraph(u"The capital of France is ", 0, (i + k) % 2);
                TCustomRVItemInfo answer = TCustomRVItemInfo::makeText(QStringLiteral("Paris"), 1, 0, true);
                answer.ItemOptions |= rvioSameAsPrev;
                d.appendItem(answer);
                TCustomRVItemInfo note = TCustomRVItemInfo::makeText(QString::fromUtf16(u" (Париж, 巴黎)."), 2, 0, true);
                note.ItemOptions |= rvioSameAsPrev;
                d.appendItem(note);
            }
            auto table = std::make_unique<TRVTableItemInfo>(2, 3, d);
            table->setCellText(0, 0, u"cell", 1);
            d.appendItem(TCustomRVItemInfo::makeNonText(std::move(table), 0));
        }
        return d;
    }();
    return doc;
}

} // namespace

static void BM_WriteRTF_1MB(benchmark::State& state)
{
    const Document& doc = largeDocument();
    qsizetype bytes = 0;
    for (auto _ : state) {
        const QByteArray rtf = rtf::WriteRTF(doc);
        bytes = rtf.size();
        benchmark::DoNotOptimize(rtf.constData());
    }
    // Only the size of the last iteration's RTF is reported.
    state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_WriteRTF_1MB)->Unit(benchmark::kMillisecond);

static void BM_ReadRTF_1MB(benchmark::State& state)
{
    const QByteArray rtf = rtf::WriteRTF(largeDocument());
    for (auto _ : state) {
        Document doc;
        rtf::ReadRTF(rtf, doc);
        benchmark::DoNotOptimize(doc.ItemCount());
    }
    state.counters["bytes"] = double(rtf.size());
}
BENCHMARK(BM_ReadRTF_1MB)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
