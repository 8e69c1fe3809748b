// The glossary file of nine full sets (180 rich entries of 300 characters,
// each with a bold run): reading it, writing it, the glossary window's loading
// of one set into its ten boxes, and one entry inserted into a rich box, as
// rich content and as plain text. The save waits for the disk: the file and
// its folder are synced (run with TMPDIR=/dev/shm for the program's own part).
#include "GuiBench.h"
#include "deck/DeckDocuments.h"
#include "deck/Globals.h"
#include "editor/GlossaryButtons.h"
#include "editor/GlossaryStore.h"
#include "editor/TFGlossary.h"
#include "richview/RichEdit.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Builds the glossary file once in a temporary folder from a store named full, then opens it again
// as store. Store is the copy that the load, save and insert benchmarks use.
class GlossaryBench {
public:
    GlossaryBench()
    {
        Globals().MyFilesFolder = m_root.path();
        const std::shared_ptr<rvf::StyleSheet>& deckSheet = DeckDocuments().RVStyleQ;
        TGlossaryStore full;
        full.Create(m_root.filePath(QStringLiteral("glossary.glo")), *deckSheet, {});
        // Copies text style 1, makes it bold and appends it, so boldStyle is the new last index.
        // If the sheet held 3 text styles, the bold one is 3.
        rvf::TFontInfo bold = full.Styles()->TextStyles[1];
        bold.Style.set(rvf::fsBold, true);
        full.Styles()->TextStyles.push_back(bold);
        const int boldStyle = int(full.Styles()->TextStyles.size()) - 1;
        for (int set = 1; set <= GlossarySetCount; ++set) {
            for (int entry = 1; entry <= GlossaryEntryCount; ++entry) {
                rvf::Document content(full.Styles());
                const QString text = QStringLiteral("Entry %1 of set %2: ").arg(entry).arg(set);
                content.addParagraph(text, boldStyle);
                // Pads each entry to 300 characters. "Entry 1 of set 1: " is 18 characters, so 282
                // copies of é follow it. Entries past 10 use style 2 for this run.
                content.appendItem(
                    rvf::TCustomRVItemInfo::makeText(QString(300 - text.size(), u'\u00E9'), entry > 10 ? 2 : 1, 0, true));
                content.item(content.ItemCount() - 1).setOption(rvf::rvioSameAsPrev, true);
                full.StoreEntry(set, entry, content);
            }
        }
        // The result is kept so that BM_GlossarySave skips with an error if this first write
        // failed, instead of timing writes of a file that never existed.
        written = full.Write();
        store.Create(full.FileName(), *deckSheet, {});
        window = std::make_unique<TFGlossary>();
        box.show();
    }

    TGlossaryStore store;
    std::unique_ptr<TFGlossary> window;
    richview::RichEdit box;
    bool written = false;

private:
    QTemporaryDir m_root;
};

// Each benchmark dereferences this pointer, so it must point at a built GlossaryBench before any
// of them runs.
GlossaryBench* Bench = nullptr;

void BM_GlossaryLoad(benchmark::State& state)
{
    for (auto _ : state) {
        if (Bench->store.Reload(*DeckDocuments().RVStyleQ) != TGlossaryRead::Read) {
            state.SkipWithError("the glossary did not read");
            return;
        }
    }
    state.counters["bytes"] = double(QFileInfo(Bench->store.FileName()).size());
}
BENCHMARK(BM_GlossaryLoad)->Unit(benchmark::kMillisecond);

void BM_GlossarySave(benchmark::State& state)
{
    for (auto _ : state) {
        if (!Bench->written || !Bench->store.Write()) {
            state.SkipWithError("the glossary was not written");
            return;
        }
    }
}
BENCHMARK(BM_GlossarySave)->Unit(benchmark::kMillisecond);

void BM_GlossaryWindowLoadsASet(benchmark::State& state)
{
    for (auto _ : state)
        Bench->window->LoadNewGlossarySet(int(state.iterations() % GlossarySetCount) + 1);
}
BENCHMARK(BM_GlossaryWindowLoadsASet)->Unit(benchmark::kMillisecond);

void InsertEntry(benchmark::State& state, bool pasteSpecial)
{
    // Entry 15 of set 5 is past 10, so its padding run uses style 2.
    const rvf::TRVTableCellData* entry = Bench->store.Entry(5, 15);
    for (auto _ : state) {
        // Clearing the box first leaves only one entry in it, which the 300-character check after
        // the loop relies on.
        Bench->box.clearDocument();
        InsertGlossaryEntry(entry, pasteSpecial, &Bench->box, std::nullopt, [] { Bench->box.pastePlainText(); });
    }
    if (Bench->box.toPlainText().size() != 300)
        state.SkipWithError("the entry was not inserted");
}

void BM_InsertGlossaryEntryRich(benchmark::State& state)
{
    InsertEntry(state, false);
}
BENCHMARK(BM_InsertGlossaryEntryRich)->Unit(benchmark::kMillisecond);

void BM_InsertGlossaryEntryPlain(benchmark::State& state)
{
    InsertEntry(state, true);
}
BENCHMARK(BM_InsertGlossaryEntryPlain)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return RunWindowBenchmarks(argc, argv, Bench,
        {{"BM_GlossaryLoad", 5}, {"BM_GlossarySave", 5}, {"BM_GlossaryWindowLoadsASet", 5}, {"BM_InsertGlossaryEntry", 5}});
}
