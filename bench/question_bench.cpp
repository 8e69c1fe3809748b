// The question window's show (FormShow) on a 5000-pair deck under the
// offscreen platform: a plain text-only pair, and a rich pair with choices, a
// hint and an 800 x 600 picture.
#include "GuiBench.h"
#include "deck/DeckSession.h"
#include "platform/SpecialFolders.h"
#include "shell/TFMain.h"
#include "study/PictureBox.h"
#include "study/TFQuestion.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Pair 1 plain text; every other pair with a category, a hint, four choices
// and the picture.
QByteArray Deck5000()
{
    QByteArray text = "[Quorvane]\r\nIntroAudio=\r\nQ1=What is item 1?\r\nA1=Item 1.\r\n";
    text.reserve(MaxPairCount * 230);
    for (int pair = 2; pair <= MaxPairCount; ++pair) {
        const QByteArray n = QByteArray::number(pair);
        text += "Q" + n + "=<NAM>Chapter " + QByteArray::number(pair % 25) + "<BMP>scene.jpg<HC1>Think of chapter "
            + QByteArray::number(pair % 25) + ".<MC1>alpha<MC2>beta<MC3>gamma<MC4>delta%Which letter belongs to item " + n
            + "?\r\n";
        text += "A" + n + "=<FIB>" + QByteArray::number(1 + pair % 4) + "%Letter " + QByteArray::number(1 + pair % 4) + ".\r\n";
    }
    return text;
}

class QuestionBench {
public:
    QuestionBench()
    {
        platform::setSpecialFolderRoot(m_root.path());
        WriteBenchSettings(m_root, "EnableStartupTips=0\r\n");
        const QString plain = m_root.filePath(QStringLiteral("Decks/Letters.qzs"));
        rich = m_root.filePath(QStringLiteral("Decks/Letters.qzu"));
        WriteBenchFile(plain, Deck5000());
        WriteBenchPicture(m_root.filePath(QStringLiteral("Decks/scene.jpg")));
        main = std::make_unique<TFMain>(QStringList{QStringLiteral("quorvane")});
        main->ShowMain();
        question = new TFQuestion(main.get());
        main->FQuestion = question;
        // The deck is studied as its rich copy.
        OpenAsRichDeck(*main, plain, rich);
    }
    ~QuestionBench()
    {
        main.reset();
        platform::setSpecialFolderRoot({});
    }

    QString rich;
    std::unique_ptr<TFMain> main;
    TFQuestion* question = nullptr;

private:
    QTemporaryDir m_root;
};

QuestionBench* Bench = nullptr;

void ShowPair(benchmark::State& state, int pair)
{
    if (!Deck().DeckOpen || Deck().PairCount != MaxPairCount) {
        state.SkipWithError("the deck did not open");
        return;
    }
    Deck().CurrentPairNo = pair;
    for (auto _ : state)
        Bench->question->FormShow();
    state.counters["pairs"] = MaxPairCount;
    // What was shown: the picture and the number of choices.
    state.counters["picture"] = Bench->question->image->picture().isNull() ? 0 : 1;
    state.counters["choices"] = Deck().ChoiceCount;
}

void BM_FormShowPlainPair5000(benchmark::State& state)
{
    ShowPair(state, 1);
}
BENCHMARK(BM_FormShowPlainPair5000)->Unit(benchmark::kMillisecond);

void BM_FormShowRichPairWithPicture5000(benchmark::State& state)
{
    ShowPair(state, 2);
}
BENCHMARK(BM_FormShowRichPairWithPicture5000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return RunWindowBenchmarks(argc, argv, Bench);
}
