#include "BenchAims.h"
#include "DeckBench.h"
#include "deck/AnswerRecording.h"
#include "deck/DateTime.h"
#include "deck/Leitner.h"
#include "deck/Picker.h"
#include "deck/SelectionPools.h"
#include "platform/Prompt.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

// One pick and the recording of its answer per study mode: on generated decks
// of 1000 and 5000 pairs and on the deck files named as arguments
// ("bench_picker deck.qzs ...").

namespace {

// Answers every box with its default button and counts them: a benchmark run
// should raise none.
class CountingPrompt final : public platform::Prompt {
public:
    platform::MsgAnswer message(const platform::MessageRequest&) override
    {
        ++raised;
        return platform::MsgAnswer::Yes;
    }
    std::optional<QString> input(const platform::InputRequest&) override { return std::nullopt; }
    std::optional<QString> file(const platform::FileRequest&) override { return std::nullopt; }
    platform::DialogResult dialog(const platform::DialogRequest&) override
    {
        ++raised;
        return {};
    }
    int raised = 0;
};

enum Setting { EqualRandom, EqualNumerical, PriorityList, Range, History, Leitner, LeitnerDueOnly, Categories };

// The study mode, range and order of a setting, on the deck in memory.
void ApplySetting(Setting setting)
{
    TDeckSession& d = Deck();
    TDeckSetUp& s = SetUp();
    d.DeckOpen = true;
    d.FirstPickOfRun = true;
    s.OnePass = 0;
    s.PromoMessage = 2;
    s.QAMode = qmEqual;
    s.RangeMode = rmEntireFile;
    s.BoxInterval = ComputeBoxIntervals(s.LeitnerInterval, s.LeitnerRatio);
    s.Numerical = setting == EqualNumerical ? 1 : 0;
    switch (setting) {
    case PriorityList: s.QAMode = qmPriorityList; break;
    case Range:
        s.QAMode = qmRange;
        s.RangeMode = rmPairRange;
        s.LowRange = d.PairCount / 5;
        s.HighRange = d.PairCount * 3 / 5 - 1;
        break;
    case History: s.QAMode = qmHistory; break;
    case Leitner:
        s.QAMode = qmLeitner;
        s.LeitnerAskBeforeDue = 1;
        break;
    case LeitnerDueOnly:
        s.QAMode = qmLeitner;
        s.LeitnerPromoteBeforeDue = 1;
        break;
    case Categories: s.RangeMode = rmCategories; break;
    default: break;
    }
}

void MakeDeck(Setting setting, int pairCount)
{
    ResetDeck();
    ResetSetUp();
    ResetSelection();
    Globals().Today = CurrentDateYMD();
    TDeckSession& d = Deck();
    d.PairCount = pairCount;
    d.PairArraySize = pairCount + PairArrayReserve;
    AllocatePairArrays(d);
    const QString categories[]
        = {QStringLiteral("Verbs"), QStringLiteral("Nouns"), QStringLiteral("Phrases"), QStringLiteral("0")};
    for (int n = 1; n <= pairCount; ++n) {
        d.LeitnerBox[size_t(n)] = 1 + n % 5;
        d.HistoryState[size_t(n)] = n % 3;
        d.PairStatus[size_t(n)] = (n % 4 == 0 ? psPriority : 0) | (n % 97 == 0 ? psDisabled : 0);
        d.LastViewedDate[size_t(n)] = AddDaysYMD(Globals().Today, -(n % 60));
        d.LastViewedTime[size_t(n)] = (n % 24) * 10000 + (n % 60) * 100 + n % 60;
        d.PairCategory[size_t(n)] = categories[n % 4];
    }
    d.SelectedCategories = {QStringLiteral("Verbs"), QStringLiteral("\"No Category\" Pairs")};
    ApplySetting(setting);
}

// A deck file as it loads, each benchmark on a fresh load; the category range
// asks the first pair's category and the pairs without one.
QTemporaryDir* SettingsFolder = nullptr;

bool LoadDeck(const QString& file, Setting setting)
{
    UnloadDeck();
    ResetDeckStore(*SettingsFolder);
    ResetSelection();
    Globals().Today = CurrentDateYMD();
    PointDeckAt(file);
    if (!LoadQZSFile() || Deck().LoadResult != lrLoaded || Deck().PairCount < 1)
        return false;
    Deck().SelectedCategories = {Deck().PairCategory[1], QStringLiteral("\"No Category\" Pairs")};
    ApplySetting(setting);
    return true;
}

// Records the current pair's answer (every fourth one wrong) and picks the
// next pair, on the deck in memory.
void PickAndRecord(benchmark::State& state)
{
    CountingPrompt prompt;
    platform::Prompt* previous = platform::setPrompt(&prompt);
    PickNextPair();
    Deck().FirstPickOfRun = false;
    int turn = 0;
    for (auto _ : state) {
        if (++turn % 4 == 0) {
            Deck().PassMark[size_t(Deck().CurrentPairNo)] = pmMissed;
            RecordWrongAnswer();
        } else {
            RecordCorrectAnswer();
        }
        PickNextPair();
        benchmark::DoNotOptimize(Deck().CurrentPairNo);
    }
    state.counters["prompts"] = prompt.raised;
    state.counters["pairs"] = Deck().PairCount;
    platform::setPrompt(previous);
}

// The generated deck of state.range(0) pairs: a step should cost about as
// much at 1000 pairs as at 5000.
void BM_PickAndRecord(benchmark::State& state, Setting setting)
{
    MakeDeck(setting, int(state.range(0)));
    PickAndRecord(state);
}

const std::pair<const char*, Setting> Settings[] = {{"equal_random", EqualRandom}, {"equal_numerical", EqualNumerical},
    {"priority_list", PriorityList}, {"range", Range}, {"history", History}, {"leitner_all_askable", Leitner},
    {"leitner_due_only", LeitnerDueOnly}, {"equal_categories", Categories}};

} // namespace

int main(int argc, char** argv)
{
    // The Leitner sort lets pending events run, as it does in the program.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    QTemporaryDir settings;
    SettingsFolder = &settings;
    for (const auto& [name, setting] : Settings)
        benchmark::RegisterBenchmark((std::string("BM_PickAndRecord/") + name).c_str(), BM_PickAndRecord, setting)
            ->Arg(1000)
            ->Arg(MaxPairCount)
            ->Unit(benchmark::kMicrosecond);
    QTemporaryDir copies;
    for (const auto& [file, copy] : CopyDeckArguments(argc, argv, copies)) {
        for (const auto& [name, setting] : Settings) {
            benchmark::RegisterBenchmark(("BM_PickAndRecordFile/" + file.toStdString() + "/" + name).c_str(),
                [copy = copy, setting = setting](benchmark::State& state) {
                    if (LoadDeck(copy, setting))
                        PickAndRecord(state);
                    else
                        state.SkipWithError("the deck did not load");
                })
                ->Unit(benchmark::kMicrosecond);
        }
    }
    RunBenchmarksAgainst({{"BM_PickAndRecord", 20, benchmark::kMicrosecond}});
    benchmark::Shutdown();
    UnloadDeck();
    SettingsFolder = nullptr;
    return 0;
}
