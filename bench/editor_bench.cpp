// The deck editor under the offscreen platform, on a 5000-pair rich deck of
// every kind of pair: showing the editor on a pair (its show handler) and
// moving to the next pair (a move shows the editor again on that pair), also
// as the user moves: a click on a button, which may take the focus, and a key.
#include "GuiBench.h"
#include "deck/DeckSession.h"
#include "editor/EditorPanel.h"
#include "editor/TFEditor.h"
#include "platform/SpecialFolders.h"
#include "shell/TFMain.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <benchmark/benchmark.h>

namespace {

// Pairs of the six kinds in turn, with categories, hints and comments.
QByteArray MixedDeck()
{
    QByteArray text = "[Quorvane]\r\nIntroAudio=\r\n";
    text.reserve(MaxPairCount * 200);
    for (int pair = 1; pair <= MaxPairCount; ++pair) {
        const QByteArray n = QByteArray::number(pair);
        const QByteArray topic = "<NAM>Topic " + QByteArray::number(pair % 40);
        switch (pair % 6) {
        case 0:
            text += "Q" + n + "=" + topic + "<HC1>Think about " + n + "%Explain item " + n + " in a sentence.\r\nA" + n
                + "=<HC1>See chapter " + n + "%Item " + n + " is explained in the notes.\r\n";
            break;
        case 1:
            text += "Q" + n + "=" + topic + "<MC1>one<MC2>two<MC3>three<MC4>four%Which numbers fit item " + n + "?\r\nA" + n
                + "=<FIB>50%One and three\r\n";
            break;
        case 2: text += "Q" + n + "=<MC1>TrueFalse Pair%Item " + n + " is even.\r\nA" + n + "=<FIB>A\r\n"; break;
        case 3: text += "Q" + n + "=<MC1>YesNo Pair%Is item " + n + " odd?\r\nA" + n + "=<FIB>N\r\n"; break;
        case 4:
            text += "Q" + n + "=<FIB>%The word for item " + n + " is ...\r\nA" + n + "=<MC1>word" + n + "<MC2>Word" + n + "\r\n";
            break;
        default: text += "Q" + n + "=<FCO>%Name two forms of " + n + "\r\nA" + n + "=<MC1>first<MC2>second\r\n"; break;
        }
    }
    return text;
}

class EditorBench {
public:
    EditorBench()
    {
        platform::setSpecialFolderRoot(m_root.path());
        main = StartOnRichDeck(m_root, QStringLiteral("Mixed"), MixedDeck());
        main->EditFileInQVClick();
    }
    ~EditorBench()
    {
        main.reset();
        platform::setSpecialFolderRoot({});
    }
    bool ready() const { return main->FEditor && Deck().IsRichSource && Deck().PairCount == MaxPairCount; }

    std::unique_ptr<TFMain> main;

private:
    QTemporaryDir m_root;
};

EditorBench* Bench = nullptr;

// The editor shown on the pair; none, and the benchmark skipped, when the deck did not open.
TFEditor* EditorOnPair(benchmark::State& state, int pairNo)
{
    if (!Bench->ready()) {
        state.SkipWithError("the deck did not open in the editor");
        return nullptr;
    }
    TFEditor* editor = Bench->main->FEditor;
    Deck().CurrentPairNo = pairNo;
    editor->Redisplay();
    return editor;
}

void BM_EditorFormShow(benchmark::State& state)
{
    TFEditor* editor = EditorOnPair(state, 2501);
    if (!editor)
        return;
    for (auto _ : state) {
        editor->FormHide();
        editor->FormShow();
    }
}
BENCHMARK(BM_EditorFormShow)->Unit(benchmark::kMillisecond);

void BM_EditorNextPair(benchmark::State& state)
{
    TFEditor* editor = EditorOnPair(state, 1);
    if (!editor)
        return;
    for (auto _ : state) {
        if (Deck().CurrentPairNo == MaxPairCount)
            editor->BBStartClick();
        else
            editor->BBUpClick();
    }
}
BENCHMARK(BM_EditorNextPair)->Unit(benchmark::kMillisecond);

// Moves as the user makes them, on the editor shown and active on pair 1 with
// its question box focused: prepare readies each move before the clock runs;
// the events a move leaves behind (repaints, focus) are timed with it.
void TimeMoves(benchmark::State& state, const std::function<void(TFEditor&)>& prepare, const std::function<void(TFEditor&)>& move)
{
    TFEditor* editor = EditorOnPair(state, 1);
    if (!editor)
        return;
    editor->activateWindow();
    QApplication::processEvents();
    for (auto _ : state) {
        state.PauseTiming();
        prepare(*editor);
        QApplication::processEvents();
        state.ResumeTiming();
        move(*editor);
        QApplication::processEvents();
    }
}

// Next pair, back to the first after the last.
void NextPairs(benchmark::State& state, const std::function<void(TFEditor&)>& next)
{
    TimeMoves(
        state,
        [](TFEditor& editor) {
            if (Deck().CurrentPairNo == MaxPairCount)
                editor.BBStartClick();
        },
        next);
}

void BM_EditorNextPairByClick(benchmark::State& state)
{
    NextPairs(state, [](TFEditor& editor) { QTest::mouseClick(editor.TPanel1->BBUp, Qt::LeftButton); });
}
BENCHMARK(BM_EditorNextPairByClick)->Unit(benchmark::kMillisecond);

void BM_EditorNextPairByKey(benchmark::State& state)
{
    NextPairs(state, [](TFEditor& editor) { QTest::keyClick(&editor, Qt::Key_N, Qt::ControlModifier); });
}
BENCHMARK(BM_EditorNextPairByKey)->Unit(benchmark::kMillisecond);

// Go To a pair a thousand further on, its number typed into the go-to box
// after a click into it.
void GoToPairs(benchmark::State& state, const std::function<void(TFEditor&)>& go)
{
    int pairNo = 1;
    TimeMoves(
        state,
        [&pairNo](TFEditor& editor) {
            pairNo = (pairNo + 1000) % MaxPairCount + 1;
            QTest::mouseClick(editor.TPanel1->EGoToPair, Qt::LeftButton);
            QTest::keyClicks(editor.TPanel1->EGoToPair, QString::number(pairNo));
        },
        go);
}

void BM_EditorGoToByClick(benchmark::State& state)
{
    GoToPairs(state, [](TFEditor& editor) { QTest::mouseClick(editor.TPanel1->BBGoToPair, Qt::LeftButton); });
}
BENCHMARK(BM_EditorGoToByClick)->Unit(benchmark::kMillisecond);

void BM_EditorGoToByEnter(benchmark::State& state)
{
    GoToPairs(state, [](TFEditor& editor) { QTest::keyClick(editor.TPanel1->EGoToPair, Qt::Key_Return); });
}
BENCHMARK(BM_EditorGoToByEnter)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Every way of moving is held to the same aim: a move by mouse costs what a move by key does.
    return RunWindowBenchmarks(argc, argv, Bench, {{"BM_EditorFormShow", 30}, {"BM_EditorNextPair", 30}, {"BM_EditorGoTo", 30}});
}
