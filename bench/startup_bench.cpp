// Start-up to the main window shown, under the offscreen platform: a first
// start (folders created, shipped files copied, every default written back)
// and a later one, both with the default skin, in this process; and in a
// fresh process each time, from launch to the message loop, with no deck and
// with a 5000-pair deck named on the command line (opened before), or with
// the deck files named as arguments ("bench_startup deck.qzs ..."); beside
// them, what this machine takes to show a bare Qt main window in a fresh
// process, the floor under those figures; the close of the program with a
// small deck open, from the close of its main window to the process end. And from launch to the 5000-pair
// deck's first question text painted, beside a bare Qt program with two
// windows of the study windows' shape launched to its first text painted,
// under the offscreen platform and on an X display (the one in DISPLAY, or an
// Xvfb of its own when there is none and Xvfb is at hand), with the peak
// memory of each.
#include "BenchAims.h"
#include "DeckBench.h"
#include "GuiBench.h"
#include "TwoWindowFloor.h"
#include "deck/DeckSession.h"
#include "deck/DeckSetUp.h"
#include "deck/Globals.h"
#include "deck/ProgramSettings.h"
#include "platform/Prompt.h"
#include "platform/SpecialFolders.h"
#include "shell/MainBlock.h"
#include "shell/ProgramWindows.h"
#include "shell/SingleInstance.h"
#include "shell/StartupFolders.h"
#include "shell/TFMain.h"

#include <QApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMainWindow>
#include <QMenuBar>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <map>
#include <optional>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class NoOtherCopy final : public TOtherCopyLink {
public:
    QStringList copies() override { return {}; }
    std::optional<QByteArray> ask(const QString&, const QByteArray&, int) override { return std::nullopt; }
};

void StartOnce(benchmark::State& state)
{
    NoOtherCopy nobody;
    const std::unique_ptr<TFMain> main = StartProgram({QStringLiteral("quorvane")}, nobody);
    QCoreApplication::processEvents();
    if (!main || !main->isVisible())
        state.SkipWithError("the main window did not show");
}

// The temporary root as an installation sees it, with the shipped files of the build tree.
void UseRoot(const QTemporaryDir& root)
{
    platform::setSpecialFolderRoot({});
    const QString shipped = platform::installedDataFolder();
    platform::setSpecialFolderRoot(root.path());
    SeedSharedFolder(shipped, platform::installedDataFolder());
}

void ResetState()
{
    ResetGlobals();
    ResetProgramSettings();
    ResetDeck();
}

void BM_FirstStart(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir root;
        UseRoot(root);
        ResetState();
        state.ResumeTiming();
        StartOnce(state);
    }
    platform::setSpecialFolderRoot({});
}
BENCHMARK(BM_FirstStart)->Unit(benchmark::kMillisecond);

void BM_LaterStart(benchmark::State& state)
{
    QTemporaryDir root;
    UseRoot(root);
    ResetState();
    StartOnce(state);
    for (auto _ : state) {
        state.PauseTiming();
        ResetState();
        state.ResumeTiming();
        StartOnce(state);
    }
    platform::setSpecialFolderRoot({});
}
BENCHMARK(BM_LaterStart)->Unit(benchmark::kMillisecond);

// ---- A fresh process each time ----

const char* const ChildSwitch = "--launch-child";
const char* const BareChildSwitch = "--launch-bare-child";
const char* const CloseChildSwitch = "--launch-close-child";
const char* const PaintedChildSwitch = "--launch-child-painted";
const char* const TwoWindowChildSwitch = "--launch-two-window-child";
char* ProgramPath = nullptr;

qint64 MonotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// Ends a child when its message loop first runs: with the clock in the ready
// file when it got where it should, with nothing and a failure otherwise.
void EndChildAtFirstLoop(const QString& readyFile, std::function<bool()> ready)
{
    QTimer::singleShot(0, [readyFile, ready = std::move(ready)] {
        const bool got = ready();
        if (got)
            WriteBenchFile(readyFile, QByteArray::number(MonotonicNs()));
        std::fflush(nullptr);
        std::_Exit(got ? 0 : 1);
    });
}

// Ends a child once the question window's text has first been painted, with
// the clock in the ready file. The floor's windows and text are named as the
// program's.
void EndChildAtFirstQuestionPaint(const QString& readyFile)
{
    class Watch final : public QObject {
    public:
        explicit Watch(QString readyFile)
            : m_readyFile(std::move(readyFile))
        {
        }

    protected:
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() == QEvent::Paint && watched->isWidgetType() && watched->parent()
                && watched->parent()->objectName() == u"Memo1"
                && static_cast<QWidget*>(watched)->window()->objectName() == u"FQuestion") {
                // The paint runs after this filter: the clock is read once the loop is back.
                QTimer::singleShot(0, [readyFile = m_readyFile] {
                    WriteBenchFile(readyFile, QByteArray::number(MonotonicNs()));
                    std::fflush(nullptr);
                    std::_Exit(0);
                });
                qApp->removeEventFilter(this);
            }
            return false;
        }

    private:
        QString m_readyFile;
    };
    qApp->installEventFilter(new Watch(readyFile));
    // A child that never gets there ends with a failure.
    QTimer::singleShot(30000, [] { std::_Exit(1); });
}

// What a child needs to run the program: the application (the home folder
// and the platform are the parent's), a prompt that acknowledges everything,
// and the folders under the parent's root.
struct ChildProgram {
    explicit ChildProgram(const QString& root)
        : app(argc, &ProgramPath)
    {
        QApplication::setApplicationName(QStringLiteral("Quorvane"));
        platform::setPrompt(&prompt);
        platform::setSpecialFolderRoot(root);
    }
    int argc = 1;
    QApplication app;
    AcknowledgeAll prompt;
};

// The program's own start in a child process, as main() makes it: it writes
// the monotonic clock to the ready file when its message loop first runs (the
// main window shown and the deck on the command line open, its first pair
// picked), or nothing when it did not get there, and ends at once.
int RunChild(const QString& root, const QString& readyFile, const QString& deck, bool toPaint)
{
    const ChildProgram child(root);
    QStringList arguments{QStringLiteral("quorvane")};
    if (!deck.isEmpty())
        arguments << deck;
    if (toPaint)
        EndChildAtFirstQuestionPaint(readyFile);
    else
        EndChildAtFirstLoop(readyFile, [&deck] { return deck.isEmpty() || (Deck().DeckOpen && Deck().CurrentPairNo > 0); });
    return RunProgram(arguments);
}

// The program's start with the deck, as RunChild makes it; once its windows
// are shown it writes the clock to the ready file and closes its main window
// as the learner's click on the close box does, and ends as the program ends.
int RunCloseChild(const QString& root, const QString& readyFile, const QString& deck)
{
    const ChildProgram child(root);
    // A moment after the start, so that the windows have been drawn as the learner saw them.
    QTimer::singleShot(300, [readyFile] {
        QWidget* main = ProgramWindow(u"FMain");
        if (!main || !Deck().DeckOpen)
            std::_Exit(1);
        WriteBenchFile(readyFile, QByteArray::number(MonotonicNs()));
        main->close();
    });
    return RunProgram({QStringLiteral("quorvane"), deck});
}

// The deck locks a child leaves, since it ends without closing its deck: a
// deck closed before leaves none.
void RemoveDeckLocks(const QTemporaryDir& root)
{
    QDirIterator locks(root.path(), {QStringLiteral("*.lock")}, QDir::Files, QDirIterator::Subdirectories);
    while (locks.hasNext())
        QFile::remove(locks.next());
}

// A main window with a menu bar and nothing of the program, shown, ending as
// the program's child does.
int RunBareChild(const QString& readyFile)
{
    int argc = 1;
    QApplication app(argc, &ProgramPath);
    QMainWindow window;
    for (const char* title : {"&File", "&Edit", "&Study", "&View", "&Help"})
        window.menuBar()->addMenu(QString::fromLatin1(title))->addAction(QStringLiteral("Item"));
    window.resize(640, 480);
    window.show();
    EndChildAtFirstLoop(readyFile, [] { return true; });
    return QApplication::exec();
}

// The bare two-window program, started as the program's child is and ended
// at its first question text painted.
int RunTwoWindowChild(const QString& readyFile)
{
    int argc = 1;
    QApplication app(argc, &ProgramPath);
    EndChildAtFirstQuestionPaint(readyFile);
    TwoWindowFloor floor;
    floor.start();
    return QApplication::exec();
}

// What a launch measured: the time from launch to the child's ready mark and its peak memory.
struct Launched {
    double seconds = 0;
    double peakBytes = 0;
};

// The environment a child is launched with: this process's, with what is given set.
class ChildEnvironment {
public:
    explicit ChildEnvironment(const std::map<std::string, std::string>& set = {})
    {
        for (char** entry = environ; *entry; ++entry) {
            const std::string text = *entry;
            if (!set.count(text.substr(0, text.find('='))))
                m_entries.push_back(text);
        }
        for (const auto& [name, value] : set)
            m_entries.push_back(name + "=" + value);
        for (std::string& entry : m_entries)
            m_pointers.push_back(entry.data());
        m_pointers.push_back(nullptr);
    }
    char** get() { return m_pointers.data(); }

private:
    std::vector<std::string> m_entries;
    std::vector<char*> m_pointers;
};

// Launches the child and waits for it; the time from launch to its ready mark.
std::optional<Launched> LaunchOnce(
    const QTemporaryDir& root, const QString& deck, const char* childSwitch = ChildSwitch, char** env = environ)
{
    const QString readyFile = root.filePath(QStringLiteral("ready"));
    QFile::remove(readyFile);
    RemoveDeckLocks(root);
    const QByteArray rootArg = root.path().toLocal8Bit();
    const QByteArray readyArg = readyFile.toLocal8Bit();
    const QByteArray deckArg = deck.toLocal8Bit();
    char* childArgv[] = {ProgramPath, const_cast<char*>(childSwitch), const_cast<char*>(rootArg.data()),
        const_cast<char*>(readyArg.data()), const_cast<char*>(deckArg.data()), nullptr};
    const qint64 launched = MonotonicNs();
    pid_t child = 0;
    if (posix_spawn(&child, ProgramPath, nullptr, nullptr, childArgv, env) != 0)
        return std::nullopt;
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    const qint64 ended = MonotonicNs();
    QFile ready(readyFile);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !ready.open(QIODevice::ReadOnly))
        return std::nullopt;
    const qint64 mark = ready.readAll().toLongLong();
    // The close child's mark is its close: what it measures runs from there to its end.
    const qint64 taken = childSwitch == CloseChildSwitch ? ended - mark : mark - launched;
    return Launched{double(taken) / 1e9, double(usage.ru_maxrss) * 1024};
}

// Times each launch of the child, with its median peak memory when asked.
void TimeLaunches(benchmark::State& state, const std::function<std::optional<Launched>()>& launch, bool memory)
{
    std::vector<double> peaks;
    for (auto _ : state) {
        const auto launched = launch();
        if (!launched) {
            state.SkipWithError("the child did not get where it should");
            return;
        }
        state.SetIterationTime(launched->seconds);
        peaks.push_back(launched->peakBytes);
    }
    if (memory)
        SetSizeFigure(state, "peak_rss", SampleAt(peaks, 0.5));
}

// A root prepared by one launch that is not timed: the folders exist and the
// deck, if any, has been opened before.
void FreshLaunches(benchmark::State& state, const QString& deckFile, const char* childSwitch = ChildSwitch, char** env = environ)
{
    QTemporaryDir root;
    UseRoot(root);
    platform::setSpecialFolderRoot({});
    QString deck;
    if (!deckFile.isEmpty()) {
        deck = root.filePath(QStringLiteral("Decks/") + platform::winpath::fileName(deckFile));
        QDir().mkpath(root.filePath(QStringLiteral("Decks")));
        QFile::copy(deckFile, deck);
        const QString data
            = platform::winpath::resolveExisting(platform::winpath::withoutExtension(deckFile) + QStringLiteral(".qzd"));
        if (!data.isEmpty())
            QFile::copy(data, platform::winpath::withoutExtension(deck) + QStringLiteral(".qzd"));
    }
    if (!LaunchOnce(root, deck, childSwitch, env)) {
        state.SkipWithError("the program did not get where it should");
        return;
    }
    TimeLaunches(
        state, [&] { return LaunchOnce(root, deck, childSwitch, env); }, childSwitch == PaintedChildSwitch);
}

void BM_FreshStartToMainWindow(benchmark::State& state)
{
    FreshLaunches(state, {});
}
BENCHMARK(BM_FreshStartToMainWindow)->UseManualTime()->Unit(benchmark::kMillisecond);

void BareLaunches(benchmark::State& state, const char* childSwitch, char** env = environ)
{
    QTemporaryDir root;
    TimeLaunches(
        state, [&] { return LaunchOnce(root, {}, childSwitch, env); }, childSwitch == TwoWindowChildSwitch);
}

void BM_FreshBareQtWindow(benchmark::State& state)
{
    BareLaunches(state, BareChildSwitch);
}
BENCHMARK(BM_FreshBareQtWindow)->UseManualTime()->Unit(benchmark::kMillisecond);

QString GeneratedDeckFile()
{
    static QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Letters.qzs"));
    if (!QFile::exists(path))
        WriteBenchFile(path, GeneratedPlainDeck());
    return path;
}

void BM_FreshLaunchToFirstPick5000(benchmark::State& state)
{
    FreshLaunches(state, GeneratedDeckFile());
}
BENCHMARK(BM_FreshLaunchToFirstPick5000)->UseManualTime()->Unit(benchmark::kMillisecond);

QString SmallDeckFile()
{
    static QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Sampler.qzs"));
    if (!QFile::exists(path))
        QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/quorvane/EXAMPLES/Sampler.qzs"), path);
    return path;
}

// Nothing to save but the deck's statistics: the close should not be felt.
void BM_FreshCloseSmallDeck(benchmark::State& state)
{
    FreshLaunches(state, SmallDeckFile(), CloseChildSwitch);
}
BENCHMARK(BM_FreshCloseSmallDeck)->UseManualTime()->Unit(benchmark::kMillisecond);

// ---- To the first question text painted, offscreen and on an X display ----

// An X display for the children: the one this process has, or an Xvfb of its
// own, stopped when this ends; none when neither can be had.
class XDisplay {
public:
    XDisplay()
    {
        m_display = qEnvironmentVariable("DISPLAY");
        if (!m_display.isEmpty())
            return;
        m_server.start(QStringLiteral("Xvfb"),
            {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                QStringLiteral("1600x1000x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        if (!m_server.waitForStarted(5000))
            return;
        while (!m_server.canReadLine() && m_server.waitForReadyRead(10000)) { }
        const QByteArray number = m_server.readLine().trimmed();
        if (!number.isEmpty())
            m_display = QStringLiteral(":") + QString::fromLatin1(number);
    }
    ~XDisplay()
    {
        if (m_server.state() == QProcess::NotRunning)
            return;
        m_server.terminate();
        m_server.waitForFinished(5000);
    }

    QString name() const { return m_display; }

private:
    QString m_display;
    QProcess m_server;
};

// The launch to the first question painted held to the bare two windows' on
// the same platform: its time, or with "/peak_rss" its peak memory.
TBenchAim PaintedLaunchAim(const std::string& platform, const std::string& figure, double limit)
{
    return {"BM_" + platform + "LaunchToFirstQuestionPainted5000/manual_time" + figure, limit, benchmark::kMillisecond,
        "BM_" + platform + "BareTwoWindowsToFirstPaint/manual_time" + figure};
}

void RegisterPaintedLaunches(const char* platform, char** env)
{
    const std::string prefix = std::string("BM_") + platform;
    benchmark::RegisterBenchmark((prefix + "BareTwoWindowsToFirstPaint").c_str(),
        [env](benchmark::State& state) { BareLaunches(state, TwoWindowChildSwitch, env); })
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((prefix + "LaunchToFirstQuestionPainted5000").c_str(),
        [env](benchmark::State& state) { FreshLaunches(state, GeneratedDeckFile(), PaintedChildSwitch, env); })
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
}

} // namespace

int main(int argc, char** argv)
{
    ProgramPath = argv[0];
    if (argc >= 4 && std::strcmp(argv[1], BareChildSwitch) == 0)
        return RunBareChild(QString::fromLocal8Bit(argv[3]));
    if (argc >= 5 && std::strcmp(argv[1], CloseChildSwitch) == 0)
        return RunCloseChild(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]), QString::fromLocal8Bit(argv[4]));
    if (argc >= 4 && std::strcmp(argv[1], TwoWindowChildSwitch) == 0)
        return RunTwoWindowChild(QString::fromLocal8Bit(argv[3]));
    const bool toPaint = argc >= 4 && std::strcmp(argv[1], PaintedChildSwitch) == 0;
    if (argc >= 4 && (toPaint || std::strcmp(argv[1], ChildSwitch) == 0))
        return RunChild(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]),
            argc >= 5 ? QString::fromLocal8Bit(argv[4]) : QString(), toPaint);
    const OffscreenProcess process;
    QElapsedTimer timer;
    timer.start();
    QApplication app(argc, argv);
    std::printf("Application object created in %lld ms\n", static_cast<long long>(timer.elapsed()));
    AcknowledgeAll prompt;
    platform::setPrompt(&prompt);
    benchmark::Initialize(&argc, argv);
    for (int i = 1; i < argc; ++i) {
        const QString deck = QFileInfo(QString::fromLocal8Bit(argv[i])).absoluteFilePath();
        benchmark::RegisterBenchmark(("BM_FreshLaunchToFirstPickFile/" + std::string(argv[i])).c_str(),
            [deck](benchmark::State& state) { FreshLaunches(state, deck); })
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
    RegisterPaintedLaunches("Offscreen", environ);
    const XDisplay display;
    ChildEnvironment onX({{"QT_QPA_PLATFORM", "xcb"}, {"DISPLAY", display.name().toStdString()}});
    if (display.name().isEmpty())
        std::printf("No X display and no Xvfb: the launch to the first question painted is timed offscreen only.\n");
    else
        RegisterPaintedLaunches("X11", onX.get());
    RunBenchmarksAgainst({{"BM_FreshStartToMainWindow", 40}, {"BM_FreshLaunchToFirstPick", 40}, {"BM_FreshCloseSmallDeck", 100},
        PaintedLaunchAim("Offscreen", "", 1.2), PaintedLaunchAim("X11", "", 1.2), PaintedLaunchAim("Offscreen", "/peak_rss", 1.5),
        PaintedLaunchAim("X11", "/peak_rss", 1.5)});
    benchmark::Shutdown();
    platform::setPrompt(nullptr);
    return 0;
}
