// Start-up to the main window shown, under the offscreen platform: a first
// start (folders created, shipped files copied, every default written back)
// and a later one, both with the default skin.
#include "GuiBench.h"
#include "deck/DeckSession.h"
#include "deck/DeckSetUp.h"
#include "deck/Globals.h"
#include "deck/ProgramSettings.h"
#include "platform/Prompt.h"
#include "platform/SpecialFolders.h"
#include "shell/MainBlock.h"
#include "shell/SingleInstance.h"
#include "shell/StartupFolders.h"
#include "shell/TFMain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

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

} // namespace

int main(int argc, char** argv)
{
    const OffscreenProcess process;
    QElapsedTimer timer;
    timer.start();
    QApplication app(argc, argv);
    std::printf("Application object created in %lld ms\n", static_cast<long long>(timer.elapsed()));
    AcknowledgeAll prompt;
    platform::setPrompt(&prompt);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    platform::setPrompt(nullptr);
    return 0;
}
