// The study step as the learner feels it, on the real windows under the
// offscreen platform, whose backing store paints each window shown into an
// image as a display's would: display the answer, then go on to the next
// question, each half waited out until its window has been painted; 200
// steps on a 5000-pair deck of plain pairs, on its rich copy and on a deck
// whose every question has a picture, with the median and 90th percentile of
// the wall and the process's CPU time per step. Beside them the same step of a
// bare Qt program with two windows of the study windows' shape (the floor);
// and the time from a key to the window painted, by Space and Return and by
// the buttons' Alt+letter accelerators, for the program and the floor.
#include "GuiBench.h"
#include "TwoWindowFloor.h"
#include "deck/DeckSession.h"
#include "platform/SpecialFolders.h"
#include "shell/Accelerators.h"
#include "shell/MainBlock.h"
#include "shell/ProgramLook.h"
#include "shell/TFMain.h"
#include "study/TFAnswer.h"
#include "study/TFQuestion.h"

#include <QApplication>
#include <QEventLoop>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <ctime>
#include <vector>

namespace {

const int Steps = 200;

double ProcessCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

double WallSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// Ends the loop at the window's first paint, once that paint has run.
class PaintSeen final : public QObject {
public:
    explicit PaintSeen(QEventLoop& loop)
        : m_loop(loop)
    {
    }
    bool painted = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            painted = true;
            m_loop.quit();
        }
        return false;
    }

private:
    QEventLoop& m_loop;
};

// Does the action, then runs the event loop, sleeping while nothing comes,
// until the window has been painted; false when that took two seconds.
bool ActUntilPainted(QWidget* window, const std::function<void()>& action)
{
    QEventLoop loop;
    PaintSeen seen(loop);
    window->installEventFilter(&seen);
    action();
    if (!seen.painted) {
        QTimer giveUp;
        giveUp.setSingleShot(true);
        QObject::connect(&giveUp, &QTimer::timeout, &loop, &QEventLoop::quit);
        giveUp.start(2000);
        loop.exec();
    }
    window->removeEventFilter(&seen);
    return seen.painted && window->isVisible();
}

// 5000 pairs: plain questions and answers, each question with a picture when asked.
QByteArray Deck5000(bool picture)
{
    QByteArray text = "[Quorvane]\r\nIntroAudio=\r\n";
    text.reserve(MaxPairCount * 90);
    const QByteArray tag = picture ? "<BMP>scene.jpg%" : "";
    for (int pair = 1; pair <= MaxPairCount; ++pair) {
        const QByteArray n = QByteArray::number(pair);
        text += "Q" + n + "=" + tag + "What is the name of item " + n + "?\r\nA" + n + "=Item " + n + " is called item " + n
            + ".\r\n";
    }
    return text;
}

class StepBench {
public:
    StepBench()
    {
        platform::setSpecialFolderRoot(m_root.path());
        WriteBenchSettings(m_root, "EnableStartupTips=0\r\n");
        plain = m_root.filePath(QStringLiteral("Decks/Plain.qzs"));
        pictures = m_root.filePath(QStringLiteral("Decks/Pictures.qzs"));
        rich = m_root.filePath(QStringLiteral("Decks/Rich.qzu"));
        WriteBenchFile(plain, Deck5000(false));
        WriteBenchFile(pictures, Deck5000(true));
        WriteBenchPicture(m_root.filePath(QStringLiteral("Decks/scene.jpg")));
        // The application as the program's start sets it up.
        InstallProgramStyle();
        InstallImmediateAccelerators();
        main = std::make_unique<TFMain>(QStringList{QStringLiteral("quorvane")});
        main->ShowMain();
        CreateLongLivedWindows(*main, {QStringLiteral("quorvane")});
        // The rich copy is made once, from the plain deck.
        OpenAsRichDeck(*main, plain, rich);
        main->FileExitQAClick();
    }
    ~StepBench()
    {
        if (Deck().DeckOpen)
            main->FileExitQAClick();
        main.reset();
        platform::setSpecialFolderRoot({});
    }

    // Opens the deck and waits for its first question painted.
    bool open(const QString& deck)
    {
        return ActUntilPainted(main->FQuestion, [this, &deck] { main->OpenCommandLineDecks({QStringLiteral("quorvane"), deck}); })
            && Deck().DeckOpen && Deck().PairCount == MaxPairCount;
    }

    QString plain;
    QString pictures;
    QString rich;
    std::unique_ptr<TFMain> main;
    TwoWindowFloor floor;

private:
    QTemporaryDir m_root;
};

StepBench* Bench = nullptr;

// The wall and CPU time of each step, reported as medians and 90th percentiles.
struct StepSamples {
    std::vector<double> wall;
    std::vector<double> cpu;

    void report(benchmark::State& state) const
    {
        SetFigure(state, "wall_median", SampleAt(wall, 0.5));
        SetFigure(state, "wall_p90", SampleAt(wall, 0.9));
        SetFigure(state, "cpu_median", SampleAt(cpu, 0.5));
        SetFigure(state, "cpu_p90", SampleAt(cpu, 0.9));
    }
};

// Runs the steps, each a press of the first window's button and then of the
// second's, each waited out until the window it brings has been painted.
void RunSteps(benchmark::State& state, const std::function<QPushButton*()>& first, const std::function<QWidget*()>& second,
    const std::function<QPushButton*()>& secondButton, const std::function<QWidget*()>& back)
{
    StepSamples samples;
    for (auto _ : state) {
        for (int step = 0; step < Steps; ++step) {
            const double wall = WallSeconds();
            const double cpu = ProcessCpuSeconds();
            const bool shown = ActUntilPainted(second(), [&first] { first()->click(); });
            if (!shown || !ActUntilPainted(back(), [&secondButton] { secondButton()->click(); })) {
                state.SkipWithError("a window was not painted");
                return;
            }
            samples.wall.push_back(WallSeconds() - wall);
            samples.cpu.push_back(ProcessCpuSeconds() - cpu);
        }
    }
    samples.report(state);
}

void BM_Step_Floor(benchmark::State& state)
{
    TwoWindowFloor& floor = Bench->floor;
    ActUntilPainted(floor.window(0), [&floor] { floor.start(); });
    const auto button = [&floor] { return floor.shown()->findChild<QPushButton*>(); };
    RunSteps(state, button, [&floor] { return floor.window(1); }, button, [&floor] { return floor.window(0); });
    floor.shown()->hide();
}

void ProgramSteps(benchmark::State& state, const QString& deck)
{
    if (!Bench->open(deck)) {
        state.SkipWithError("the deck did not open");
        return;
    }
    TFQuestion* question = Bench->main->FQuestion;
    TFAnswer* answer = Bench->main->FAnswer;
    RunSteps(
        state, [question] { return question->BBDispAns; }, [answer] { return answer; },
        [answer] { return answer->BBCorrect; }, [question] { return question; });
    Bench->main->FileExitQAClick();
}

// ---- From a key to the window painted ----

// One key typed into the window's focused control, once the window is the
// active one (a window manager makes it so a little after it shows), whose
// accelerators are live.
void Type(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // A key still goes to the focused control when the window does not become active.
    static_cast<void>(QTest::qWaitForWindowActive(window, 2000));
    QWidget* to = window->focusWidget() ? window->focusWidget() : window;
    QTest::keyClick(to, key, modifiers);
}

// The time from each key to the window it brings painted: the keys to the
// second window and back, by the buttons with the focus (Space, Return) and by
// their accelerators (Alt+D, Alt+C).
void KeysToPaint(benchmark::State& state, const std::function<QWidget*()>& first, const std::function<QWidget*()>& second)
{
    struct Keys {
        const char* name;
        Qt::Key there;
        Qt::Key back;
        Qt::KeyboardModifiers modifiers;
    };
    const Keys keys[] = {{"space_then_return", Qt::Key_Space, Qt::Key_Return, Qt::NoModifier},
        {"alt_d_then_alt_c", Qt::Key_D, Qt::Key_C, Qt::AltModifier}};
    std::vector<double> times[2][2];
    for (auto _ : state) {
        for (int step = 0; step < Steps / 2; ++step) {
            for (size_t k = 0; k < 2; ++k) {
                double wall = WallSeconds();
                const bool shown = ActUntilPainted(second(), [&] { Type(first(), keys[k].there, keys[k].modifiers); });
                times[k][0].push_back(WallSeconds() - wall);
                wall = WallSeconds();
                if (!shown || !ActUntilPainted(first(), [&] { Type(second(), keys[k].back, keys[k].modifiers); })) {
                    state.SkipWithError("a key did not bring its window");
                    return;
                }
                times[k][1].push_back(WallSeconds() - wall);
            }
        }
    }
    SetFigure(state, "space_median", SampleAt(times[0][0], 0.5));
    SetFigure(state, "return_median", SampleAt(times[0][1], 0.5));
    SetFigure(state, "alt_d_median", SampleAt(times[1][0], 0.5));
    SetFigure(state, "alt_c_median", SampleAt(times[1][1], 0.5));
}

void BM_Keys_Floor(benchmark::State& state)
{
    TwoWindowFloor& floor = Bench->floor;
    ActUntilPainted(floor.window(0), [&floor] { floor.start(); });
    KeysToPaint(state, [&floor] { return floor.window(0); }, [&floor] { return floor.window(1); });
    floor.shown()->hide();
}

void BM_Keys_Plain(benchmark::State& state)
{
    if (!Bench->open(Bench->plain)) {
        state.SkipWithError("the deck did not open");
        return;
    }
    TFMain& main = *Bench->main;
    KeysToPaint(state, [&main] { return main.FQuestion; }, [&main] { return main.FAnswer; });
    main.FileExitQAClick();
}

} // namespace

int main(int argc, char** argv)
{
    // The offscreen platform says on every show that it cannot raise a window.
    static const QtMessageHandler previous = qInstallMessageHandler(nullptr);
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& text) {
        if (!text.contains(QLatin1String("does not support raise()")))
            previous(type, context, text);
    });
    benchmark::RegisterBenchmark("BM_Step/floor", BM_Step_Floor)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_Step/plain", [](benchmark::State& state) { ProgramSteps(state, Bench->plain); })
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_Step/rich", [](benchmark::State& state) { ProgramSteps(state, Bench->rich); })
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_Step/picture", [](benchmark::State& state) { ProgramSteps(state, Bench->pictures); })
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_Keys/floor", BM_Keys_Floor)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_Keys/plain", BM_Keys_Plain)->Unit(benchmark::kMillisecond);
    const std::string floor = "BM_Step/floor/";
    std::vector<TBenchAim> aims;
    for (const char* figure : {"cpu_median", "wall_median"}) {
        aims.push_back({"BM_Step/plain/" + std::string(figure), 1.2, benchmark::kMillisecond, floor + figure});
        aims.push_back({"BM_Step/rich/" + std::string(figure), 1.5, benchmark::kMillisecond, floor + figure});
        aims.push_back({"BM_Step/picture/" + std::string(figure), 1.5, benchmark::kMillisecond, floor + figure});
    }
    aims.push_back({"BM_Keys/plain/alt_d_median", 1.2, benchmark::kMillisecond, "BM_Keys/plain/space_median"});
    aims.push_back({"BM_Keys/plain/alt_c_median", 1.2, benchmark::kMillisecond, "BM_Keys/plain/return_median"});
    aims.push_back({"BM_Keys/plain/space_median", 1.5, benchmark::kMillisecond, "BM_Keys/floor/space_median"});
    aims.push_back({"BM_Keys/plain/return_median", 1.5, benchmark::kMillisecond, "BM_Keys/floor/return_median"});
    return RunWindowBenchmarks(argc, argv, Bench, std::move(aims));
}
