// Showing the subject outline with 200 decks listed under ten subjects, each
// deck with a data file of its settings and statistics records (every other
// one studied in Leitner mode), under the offscreen platform: the outline is
// read, pruned, decorated from every data file, sorted, shown and saved.
#include "GuiBench.h"
#include "deck/PairStatLine.h"
#include "outline/SubjectOutline.h"
#include "outline/TFSubject.h"
#include "platform/SpecialFolders.h"
#include "shell/TFMain.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <ctime>

#include <sys/time.h>

namespace {

constexpr int Decks = 200;

// The settings a data file holds (about as many keys as a deck has) and one record per pair.
QByteArray DataFile(int deck, int pairs)
{
    QByteArray text = "[QUORVANE]\r\nNoPriority=  " + QByteArray(deck % 2 ? "5" : "1") + "\r\nLastDayUsed=20260312\r\n";
    for (int key = 1; key <= 190; ++key)
        text += "Setting" + QByteArray::number(key) + "=  1\r\n";
    for (int pair = 1; pair <= pairs; ++pair) {
        TPairStatLine line;
        line.Fields = {20260301 + pair % 12, 0, pair % 6, pair % 40, 0, pair % 9, 0, pair % 3, 0, 120000, 20260301, 120000,
            10000000 + pair, 0};
        AppendPairStatLine(text, pair, line);
        text += "\r\n";
    }
    return text;
}

class OutlineBench {
public:
    OutlineBench()
    {
        platform::setSpecialFolderRoot(m_root.path());
        WriteBenchFile(m_root.filePath(QStringLiteral("CommonAppData/Palvarine Software/QVVINDALE_120/QUORVANE.INI")),
            "[QUORVANE]\r\nEnableStartupTips=0\r\n");
        QByteArray outline = "Subjects Outline View\r\n";
        for (int subject = 0; subject < 10; ++subject) {
            outline += "\tSubject " + QByteArray::number(subject) + "\r\n";
            for (int n = 0; n < Decks / 10; ++n) {
                const int deck = subject * (Decks / 10) + n;
                const QString path = m_root.filePath(QStringLiteral("Decks/Deck %1.qzs").arg(deck));
                WriteBenchFile(path, "[Quorvane]\r\nQ1=a\r\nA1=b\r\n");
                WriteBenchFile(path.chopped(1) + u'd', DataFile(deck, 300));
                // Stored in lower case, as the outline adds decks (the
                // temporary root aside, which stands for a home folder).
                outline += "\t\t" + (m_root.path() + u'/' + path.mid(m_root.path().size() + 1).toLower()).toUtf8() + "\r\n";
            }
        }
        WriteBenchFile(m_root.filePath(QStringLiteral("PersonalDocuments/My Quorvane Files/quorvane.sub")), outline);
        // A folder of decks the learner studies from, not one written a moment ago.
        const timeval dayAgo[2]{{time(nullptr) - 86400, 0}, {time(nullptr) - 86400, 0}};
        utimes(QFile::encodeName(m_root.filePath(QStringLiteral("Decks"))).constData(), dayAgo);
        main = std::make_unique<TFMain>(QStringList{QStringLiteral("quorvane")});
        main->ShowMain();
    }
    ~OutlineBench()
    {
        main.reset();
        platform::setSpecialFolderRoot({});
    }

    std::unique_ptr<TFMain> main;

private:
    QTemporaryDir m_root;
};

OutlineBench* Bench = nullptr;

void BM_ShowOutline200Decks(benchmark::State& state)
{
    int entries = 0;
    for (auto _ : state) {
        TFSubject window(Bench->main.get());
        window.FormShow();
        window.show();
        QCoreApplication::processEvents();
        entries = int(window.CurrentOutline().front().Children.size());
        window.reject();
    }
    if (entries != 10)
        state.SkipWithError("the outline did not load");
    state.counters["decks"] = Decks;
}
BENCHMARK(BM_ShowOutline200Decks)->Unit(benchmark::kMillisecond);

// The decorations alone: every data file read for its date and review summary.
void BM_DecorateDecks200(benchmark::State& state)
{
    const TOutline outline = ReadOutlineFile(OutlineFilePath()).Entries;
    for (auto _ : state) {
        for (const TOutlineEntry& subject : outline.front().Children) {
            for (const TOutlineEntry& deck : subject.Children) {
                const QString file = ExistingDeckFile(deck.Text);
                benchmark::DoNotOptimize(DeckDecoration(file, OutlineIconOf(deck.Text, !file.isEmpty())));
            }
        }
    }
}
BENCHMARK(BM_DecorateDecks200)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return RunWindowBenchmarks(argc, argv, Bench, {{"BM_ShowOutline200Decks", 150}, {"BM_DecorateDecks200", 100}});
}
