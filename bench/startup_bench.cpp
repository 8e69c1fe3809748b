// Start-up to the main window shown, under the offscreen platform: a first
// start (folders created, shipped files copied, every default written back)
// and a later one, both with the default skin.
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
    std::optional<QByteArray> ask(const QByteArray&, int) override { return std::nullopt; }
};

// The start-up tips are answered with "Run Program" and nothing else is asked.
class RunProgramPrompt final : public platform::Prompt {
public:
    platform::MsgAnswer message(const platform::MessageRequest&) override { return platform::MsgAnswer::OK; }
    std::optional<QString> input(const platform::InputRequest&) override { return std::nullopt; }
    std::optional<QString> file(const platform::FileRequest&) override { return std::nullopt; }
    platform::DialogResult dialog(const platform::DialogRequest&) override { return {1, {}}; }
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
    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QElapsedTimer timer;
    timer.start();
    QApplication app(argc, argv);
    std::printf("Application object created in %lld ms\n", static_cast<long long>(timer.elapsed()));
    RunProgramPrompt prompt;
    platform::setPrompt(&prompt);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    platform::setPrompt(nullptr);
    return 0;
}
