/*
 * Times a rich view as it loads a 5000-paragraph document and as it reads that document back out.
 * Qt runs on the offscreen platform unless QT_QPA_PLATFORM is already set. Each benchmark builds
 * its own copy with fiveThousandParagraphs. The read-back benchmark loads the document once,
 * outside the loop, and times only readDocument.
 */
#include "richview/RichEdit.h"

#include <QApplication>
#include <benchmark/benchmark.h>

using namespace rvf;

namespace {

// 5000 paragraphs as a study view shows them: a question style, a bold word,
// a line break now and then.
Document fiveThousandParagraphs()
{
    auto sheet = StyleSheet::makeDefault();
    // Style 1 is a bold copy of style 0, and every appended word uses it.
    TFontInfo bold = sheet->TextStyles[0];
    bold.Style = {fsBold};
    sheet->TextStyles.push_back(bold);
    Document doc(sheet);
    for (int i = 0; i < 5000; ++i) {
        doc.addParagraph(QStringLiteral("Paragraph %1 of the question text, with ").arg(i), 0);
        TCustomRVItemInfo word = TCustomRVItemInfo::makeText(QStringLiteral("one bold word"), 1, 0, true);
        // Every tenth word (i = 0, 10, 20 and so on) gets rvioBR and all the others get
        // rvioSameAsPrev; the flag is ORed into the options makeText set.
        word.ItemOptions |= i % 10 == 0 ? rvioBR : rvioSameAsPrev;
        doc.appendItem(word);
    }
    return doc;
}

} // namespace

static void BM_ShowDocument_5000Paragraphs(benchmark::State& state)
{
    const Document doc = fiveThousandParagraphs();
    richview::RichView view;
    for (auto _ : state)
        view.loadDocument(doc);
}
BENCHMARK(BM_ShowDocument_5000Paragraphs)->Unit(benchmark::kMillisecond);

static void BM_ReadBack_5000Paragraphs(benchmark::State& state)
{
    const Document doc = fiveThousandParagraphs();
    richview::RichView view;
    view.loadDocument(doc);
    for (auto _ : state) {
        const Document back = view.readDocument();
        benchmark::DoNotOptimize(back.ItemCount());
    }
}
BENCHMARK(BM_ReadBack_5000Paragraphs)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // A QT_QPA_PLATFORM that is already set is kept; offscreen is only the fallback.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
