// The editor's table view under the offscreen platform, on a 5000-pair rich
// deck whose questions mix text styles and every 20th holds a picture:
// building the view, sorting it by the question column, and scrolling it from
// top to bottom a page at a time, with rows one line high and with rows as
// high as their content. Each figure includes drawing what is in sight.
#include "DeckBench.h"
#include "GuiBench.h"
#include "deck/DeckSession.h"
#include "editor/TFEditor.h"
#include "editor/TableViewCopy.h"
#include "editor/TableViewGrid.h"
#include "editor/TableViewPage.h"
#include "platform/SpecialFolders.h"
#include "shell/TFMain.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QImage>
#include <QScrollBar>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <vector>

namespace {

// Questions of three runs (bold, plain, italic) with a picture in every
// 20th; answers of two paragraphs.
void EnrichDeck()
{
    rvf::TRVTableItemInfo& table = *DeckDocuments().DeckTable;
    rvf::StyleSheet& sheet = DeckDocuments().RichViewEdit1.styleSheet();
    const int plain = 1;
    const int bold = int(sheet.TextStyles.size());
    sheet.TextStyles.push_back(sheet.TextStyles[size_t(plain)]);
    sheet.TextStyles.back().Style = rvf::TFontStyles{rvf::fsBold};
    const int italic = int(sheet.TextStyles.size());
    sheet.TextStyles.push_back(sheet.TextStyles[size_t(plain)]);
    sheet.TextStyles.back().Style = rvf::TFontStyles{rvf::fsItalic};
    const QByteArray png = SmallBenchPicture(32, 24, "PNG");
    for (int row = 0; row < table.RowCount(); ++row) {
        rvf::TRVTableCellData& question = table.Cell(row, pcQText);
        const QString text = question.plainText();
        question.clear();
        question.appendItem(rvf::TCustomRVItemInfo::makeText(QStringLiteral("Item %1: ").arg(row + 1), bold, 0, true));
        rvf::TCustomRVItemInfo rest = rvf::TCustomRVItemInfo::makeText(text, plain, 0, true);
        rest.setOption(rvf::rvioSameAsPrev, true);
        question.appendItem(rest);
        rvf::TCustomRVItemInfo note = rvf::TCustomRVItemInfo::makeText(QStringLiteral(" (see the notes)"), italic, 0, true);
        note.setOption(rvf::rvioSameAsPrev, true);
        question.appendItem(note);
        if (row % 20 == 0) {
            auto picture = std::make_unique<rvf::TRVGraphicItemInfo>();
            picture->Image = {QByteArrayLiteral("TPNGObject"), png};
            rvf::TCustomRVItemInfo item = rvf::TCustomRVItemInfo::makeNonText(std::move(picture), 0);
            item.setOption(rvf::rvioSameAsPrev, true);
            question.appendItem(item);
        }
        rvf::TRVTableCellData& answer = table.Cell(row, pcAText);
        answer.addParagraph(
            QStringLiteral("A second paragraph that explains the answer to item %1 at some length.").arg(row + 1), 2);
    }
}

class TableViewBench {
public:
    TableViewBench()
    {
        platform::setSpecialFolderRoot(m_root.path());
        main = StartOnRichDeck(m_root, QStringLiteral("Big"), GeneratedPlainDeck());
        if (!Deck().DeckOpen)
            return;
        EnrichDeck();
        main->EditFileInQVClick();
        if (main->FEditor)
            main->FEditor->SetPageIndex(epTableView);
        // The window is on screen, so that what is in sight is drawn.
        QApplication::processEvents();
    }
    ~TableViewBench()
    {
        main.reset();
        platform::setSpecialFolderRoot({});
    }
    bool ready() const
    {
        return main->FEditor && Deck().IsRichSource && Deck().PairCount == MaxPairCount && page().Model
            && page().RichViewEdit1->model()->rowCount() == MaxPairCount;
    }
    TableViewPage& page() const { return *main->FEditor->TableView; }
    TableViewGrid& grid() const { return *page().RichViewEdit1; }
    void setOneLine(bool on)
    {
        page().CBOneLineTable->setChecked(on);
        main->FEditor->CBOneLineTableClick();
    }

    std::unique_ptr<TFMain> main;

private:
    QTemporaryDir m_root;
};

TableViewBench* Bench = nullptr;

bool Ready(benchmark::State& state)
{
    if (Bench->ready())
        return true;
    state.SkipWithError("the deck did not open in the editor's table view");
    return false;
}

void BM_TableViewBuild(benchmark::State& state)
{
    if (!Ready(state))
        return;
    for (auto _ : state) {
        Deck().TableViewStale = true;
        Bench->main->FEditor->BBUpdateGridClick();
        Bench->grid().viewport()->repaint();
    }
}
BENCHMARK(BM_TableViewBuild)->Unit(benchmark::kMillisecond);

void BM_TableViewSortByQuestion(benchmark::State& state)
{
    if (!Ready(state))
        return;
    bool ascending = true;
    for (auto _ : state) {
        Bench->page().Sort(tvcQuestion, ascending);
        Bench->grid().viewport()->repaint();
        ascending = !ascending;
    }
}
BENCHMARK(BM_TableViewSortByQuestion)->Unit(benchmark::kMillisecond);

// Time this thread has worked, in milliseconds: on a busy machine the wall
// clock also counts the time other processes had.
double ThreadMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// One iteration is one step down (a page, or the three rows of a wheel
// notch), back to the top after the last. Beside the mean, the steps' 99th
// percentile and slowest are reported by the wall clock and by the work this
// thread did; a shared machine shows single spikes of several milliseconds
// even for tiny work.
void BM_TableViewScroll(benchmark::State& state)
{
    if (!Ready(state))
        return;
    Bench->setOneLine(state.range(0) == 1);
    QScrollBar& bar = *Bench->grid().verticalScrollBar();
    const bool page = state.range(1) == 1;
    bar.setValue(0);
    QApplication::processEvents();
    std::vector<double> wall;
    std::vector<double> work;
    QElapsedTimer step;
    for (auto _ : state) {
        step.start();
        const double started = ThreadMs();
        bar.setValue(bar.value() >= bar.maximum() ? 0 : bar.value() + (page ? bar.pageStep() : 3 * bar.singleStep()));
        // What the event loop does next: the part of the view that came into sight is drawn.
        QApplication::processEvents();
        wall.push_back(double(step.nsecsElapsed()) / 1e6);
        work.push_back(ThreadMs() - started);
    }
    for (auto* steps : {&wall, &work})
        std::sort(steps->begin(), steps->end());
    const auto p99 = [](const std::vector<double>& steps) { return steps.empty() ? 0 : steps[steps.size() * 99 / 100]; };
    state.counters["p99_ms"] = p99(wall);
    state.counters["p99_cpu_ms"] = p99(work);
    state.counters["slowest_ms"] = wall.empty() ? 0 : wall.back();
    state.counters["slowest_cpu_ms"] = work.empty() ? 0 : work.back();
}
BENCHMARK(BM_TableViewScroll)
    ->ArgNames({"oneLine", "page"})
    ->Args({1, 1})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({0, 0})
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return RunWindowBenchmarks(
        argc, argv, Bench, {{"BM_TableViewBuild", 150}, {"BM_TableViewSortByQuestion", 100}, {"BM_TableViewScroll", 16}});
}
