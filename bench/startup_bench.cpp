// Start-up to the main window shown, under the offscreen platform: a first
// start (folders created, shipped files copied, every default written back)
// and a later one, both with the default skin, in this process; and in a
// fresh process each time, from launch to the message loop, with no deck and
// with a 5000-pair deck named on the command line (opened before), or with
// the deck files named as arguments ("bench_startup deck.qzs ..."); beside
// them, what this machine takes to show a bare Qt main window in a fresh
// process, the floor under those figures; and the close of the program with a
// small deck open, from the close of its main window to the process end.
#include "BenchAims.h"
#include "DeckBench.h"
#include "GuiBench.h"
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
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <optional>
#include <spawn.h>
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
int RunChild(const QString& root, const QString& readyFile, const QString& deck)
{
    const ChildProgram child(root);
    QStringList arguments{QStringLiteral("quorvane")};
    if (!deck.isEmpty())
        arguments << deck;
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

// Launches the child and waits for it; the time from launch to its ready mark,
// or with `toEnd` from its ready mark to its end.
std::optional<double> LaunchOnce(
    const QTemporaryDir& root, const QString& deck, const char* childSwitch = ChildSwitch, bool toEnd = false)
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
    if (posix_spawn(&child, ProgramPath, nullptr, nullptr, childArgv, environ) != 0)
        return std::nullopt;
    int status = 0;
    waitpid(child, &status, 0);
    const qint64 ended = MonotonicNs();
    QFile ready(readyFile);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !ready.open(QIODevice::ReadOnly))
        return std::nullopt;
    const qint64 mark = ready.readAll().toLongLong();
    return double(toEnd ? ended - mark : mark - launched) / 1e9;
}

// A root prepared by one launch that is not timed: the folders exist and the
// deck, if any, has been opened before.
void FreshLaunches(benchmark::State& state, const QString& deckFile, const char* childSwitch = ChildSwitch)
{
    const bool closing = childSwitch == CloseChildSwitch;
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
    if (!LaunchOnce(root, deck, childSwitch, closing)) {
        state.SkipWithError("the program did not get to its message loop");
        return;
    }
    for (auto _ : state) {
        const auto seconds = LaunchOnce(root, deck, childSwitch, closing);
        if (!seconds) {
            state.SkipWithError("the program did not get to its message loop");
            break;
        }
        state.SetIterationTime(*seconds);
    }
}

void BM_FreshStartToMainWindow(benchmark::State& state)
{
    FreshLaunches(state, {});
}
BENCHMARK(BM_FreshStartToMainWindow)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_FreshBareQtWindow(benchmark::State& state)
{
    QTemporaryDir root;
    for (auto _ : state) {
        const auto seconds = LaunchOnce(root, {}, BareChildSwitch);
        if (!seconds) {
            state.SkipWithError("the bare window did not get to its message loop");
            break;
        }
        state.SetIterationTime(*seconds);
    }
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

} // namespace

int main(int argc, char** argv)
{
    ProgramPath = argv[0];
    if (argc >= 4 && std::strcmp(argv[1], BareChildSwitch) == 0)
        return RunBareChild(QString::fromLocal8Bit(argv[3]));
    if (argc >= 5 && std::strcmp(argv[1], CloseChildSwitch) == 0)
        return RunCloseChild(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]), QString::fromLocal8Bit(argv[4]));
    if (argc >= 4 && std::strcmp(argv[1], ChildSwitch) == 0)
        return RunChild(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]),
            argc >= 5 ? QString::fromLocal8Bit(argv[4]) : QString());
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
    RunBenchmarksAgainst({{"BM_FreshStartToMainWindow", 40}, {"BM_FreshLaunchToFirstPick", 40}, {"BM_FreshCloseSmallDeck", 100}});
    benchmark::Shutdown();
    platform::setPrompt(nullptr);
    return 0;
}
