// Spelling with this system's English dictionary: a whole 5000-pair deck
// checked without a stop (each word judged once), the time a keystroke waits
// in a box of 2000 words that is checked live, and the time the box's marks
// take to draw when the checking thread answers.
#include "GuiBench.h"
#include "WordDeck.h"
#include "deck/Globals.h"
#include "editor/EditorSpellCheck.h"
#include "richview/LiveSpelling.h"
#include "richview/RichEdit.h"
#include "richview/SpellingService.h"

#include <QKeyEvent>
#include <QTemporaryDir>

namespace {

// The spell checker with the system's dictionaries, its files in a folder of
// the run's own, and words of the English dictionary.
class SpellingBench {
public:
    SpellingBench()
    {
        Globals().SharedFolder = m_folder.filePath(QStringLiteral("Shared"));
        Globals().MyFilesFolder = m_folder.filePath(QStringLiteral("My Files"));
        richview::ResetSpelling();
    }
    ~SpellingBench() { richview::ResetSpelling(); }

    // False, and the benchmark skipped, without an English dictionary.
    bool Ready(benchmark::State& state)
    {
        if (!words.empty() && richview::Spelling().Speller().hasDictionary())
            return true;
        state.SkipWithError("no English dictionary installed");
        return false;
    }

    WordSource words;

private:
    QTemporaryDir m_folder;
};

SpellingBench* Bench = nullptr;

void TypeKey(QWidget& box, QChar c)
{
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QCoreApplication::sendEvent(&box, &press);
}

// A box of 2000 words checked live, in one paragraph or in paragraphs of 100 words.
struct LiveBox {
    LiveBox(WordSource& words, int paragraphs)
    {
        QStringList text;
        for (int i = 0; i < paragraphs; ++i)
            text.push_back(words.sentence(2000 / paragraphs - 1));
        box.resize(600, 400);
        box.setPlainText(text.join(u'\n'));
        live->setActive(true);
        richview::Spelling().WaitForLiveChecks();
        box.moveCursor(QTextCursor::End);
    }
    richview::RichEdit box;
    richview::LiveSpelling* live = new richview::LiveSpelling(&box);
};

} // namespace

static void BM_DeckSpellCheck_5000Pairs(benchmark::State& state)
{
    if (!Bench->Ready(state))
        return;
    MakeWordDeck(Bench->words);
    richview::TSpellingService& service = richview::Spelling();
    int stops = 0;
    for (auto _ : state) {
        QHash<QString, bool> verdicts;
        stops = 0;
        for (int pairNo = 1; pairNo <= MaxPairCount; ++pairNo)
            stops += PairNeedsSpellCheck(pairNo, service.Speller(), service.Options(), verdicts) ? 1 : 0;
    }
    state.counters["pairs to stop at"] = stops;
}
BENCHMARK(BM_DeckSpellCheck_5000Pairs)->Unit(benchmark::kMillisecond);

static void BM_KeystrokeInALiveBoxOf2000Words(benchmark::State& state)
{
    if (!Bench->Ready(state))
        return;
    LiveBox live(Bench->words, int(state.range(0)));
    int typed = 0;
    for (auto _ : state) {
        TypeKey(live.box, typed % 6 == 5 ? u' ' : QChar(u'a' + typed % 26));
        ++typed;
        state.PauseTiming();
        richview::Spelling().WaitForLiveChecks();
        state.ResumeTiming();
    }
    state.SetLabel(state.range(0) == 1 ? "one paragraph" : "paragraphs of 100 words");
}
BENCHMARK(BM_KeystrokeInALiveBoxOf2000Words)->Arg(1)->Arg(20)->Unit(benchmark::kMicrosecond);

static void BM_KeystrokeInABoxOf2000WordsNotChecked(benchmark::State& state)
{
    richview::RichEdit box;
    box.resize(600, 400);
    box.setPlainText(Bench->words.sentence(1999));
    box.moveCursor(QTextCursor::End);
    int typed = 0;
    for (auto _ : state)
        TypeKey(box, QChar(u'a' + typed++ % 26));
}
BENCHMARK(BM_KeystrokeInABoxOf2000WordsNotChecked)->Unit(benchmark::kMicrosecond);

static void BM_MarksDrawnInABoxOf2000Words(benchmark::State& state)
{
    if (!Bench->Ready(state))
        return;
    LiveBox live(Bench->words, 1);
    int typed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        TypeKey(live.box, typed++ % 2 ? u' ' : u'q');
        state.ResumeTiming();
        richview::Spelling().WaitForLiveChecks();
    }
}
BENCHMARK(BM_MarksDrawnInABoxOf2000Words)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    return RunWindowBenchmarks(argc, argv, Bench,
        {{"BM_DeckSpellCheck_5000Pairs", 1000}, {"BM_KeystrokeInALiveBoxOf2000Words", 5, benchmark::kMillisecond}});
}
