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

void BM_EditorFormShow(benchmark::State& state)
{
    if (!Bench->ready()) {
        state.SkipWithError("the deck did not open in the editor");
        return;
    }
    TFEditor& editor = *Bench->main->FEditor;
    Deck().CurrentPairNo = 2501;
    for (auto _ : state) {
        editor.FormHide();
        editor.FormShow();
    }
}
BENCHMARK(BM_EditorFormShow)->Unit(benchmark::kMillisecond);

void BM_EditorNextPair(benchmark::State& state)
{
    if (!Bench->ready()) {
        state.SkipWithError("the deck did not open in the editor");
        return;
    }
    TFEditor& editor = *Bench->main->FEditor;
    Deck().CurrentPairNo = 1;
    editor.Redisplay();
    for (auto _ : state) {
        if (Deck().CurrentPairNo == MaxPairCount)
            editor.BBStartClick();
        else
            editor.BBUpClick();
    }
}
BENCHMARK(BM_EditorNextPair)->Unit(benchmark::kMillisecond);

// The editor shown and active on pair 1, its question box focused, as a user finds it.
TFEditor* ActiveEditorOnFirstPair(benchmark::State& state)
{
    if (!Bench->ready()) {
        state.SkipWithError("the deck did not open in the editor");
        return nullptr;
    }
    TFEditor* editor = Bench->main->FEditor;
    Deck().CurrentPairNo = 1;
    editor->Redisplay();
    editor->activateWindow();
    QApplication::processEvents();
    return editor;
}

// Next pair as the user asks for it, back to the first after the last; the
// events the move leaves behind (repaints, focus) are handled within the move.
void MoveToNextPair(benchmark::State& state, const std::function<void(TFEditor&)>& next)
{
    TFEditor* editor = ActiveEditorOnFirstPair(state);
    if (!editor)
        return;
    for (auto _ : state) {
        if (Deck().CurrentPairNo == MaxPairCount)
            editor->BBStartClick();
        else
            next(*editor);
        QApplication::processEvents();
    }
}

void BM_EditorNextPairByClick(benchmark::State& state)
{
    MoveToNextPair(state, [](TFEditor& editor) { QTest::mouseClick(editor.TPanel1->BBUp, Qt::LeftButton); });
}
BENCHMARK(BM_EditorNextPairByClick)->Unit(benchmark::kMillisecond);

void BM_EditorNextPairByKey(benchmark::State& state)
{
    MoveToNextPair(state, [](TFEditor& editor) { QTest::keyClick(&editor, Qt::Key_N, Qt::ControlModifier); });
}
BENCHMARK(BM_EditorNextPairByKey)->Unit(benchmark::kMillisecond);

// Go To a pair a thousand further on; its number is typed into the go-to box
// (a click into the box first) before the clock runs.
void GoToPairs(benchmark::State& state, const std::function<void(TFEditor&)>& go)
{
    TFEditor* editor = ActiveEditorOnFirstPair(state);
    if (!editor)
        return;
    int pairNo = 1;
    for (auto _ : state) {
        state.PauseTiming();
        pairNo = (pairNo + 1000) % MaxPairCount + 1;
        QLineEdit* box = editor->TPanel1->EGoToPair;
        QTest::mouseClick(box, Qt::LeftButton);
        QTest::keyClicks(box, QString::number(pairNo));
        QApplication::processEvents();
        state.ResumeTiming();
        go(*editor);
        QApplication::processEvents();
    }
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
