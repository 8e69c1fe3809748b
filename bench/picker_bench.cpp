#include "deck/AnswerRecording.h"
#include "deck/DateTime.h"
#include "deck/DeckSession.h"
#include "deck/DeckSetUp.h"
#include "deck/Globals.h"
#include "deck/Leitner.h"
#include "deck/Picker.h"
#include "deck/SelectionPools.h"
#include "platform/Prompt.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

// One pick and the recording of its answer on a 5000-pair deck, per study mode.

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

constexpr int PairCount = 5000;

enum Setting { EqualRandom, EqualNumerical, PriorityList, Range, History, Leitner, LeitnerDueOnly, Categories };

void MakeDeck(Setting setting)
{
    ResetDeck();
    ResetSetUp();
    ResetSelection();
    Globals().Today = CurrentDateYMD();
    TDeckSession& d = Deck();
    TDeckSetUp& s = SetUp();
    d.PairCount = PairCount;
    d.PairArraySize = PairCount + PairArrayReserve;
    AllocatePairArrays(d);
    const QString categories[]
        = {QStringLiteral("Verbs"), QStringLiteral("Nouns"), QStringLiteral("Phrases"), QStringLiteral("0")};
    for (int n = 1; n <= PairCount; ++n) {
        d.LeitnerBox[size_t(n)] = 1 + n % 5;
        d.HistoryState[size_t(n)] = n % 3;
        d.PairStatus[size_t(n)] = (n % 4 == 0 ? psPriority : 0) | (n % 97 == 0 ? psDisabled : 0);
        d.LastViewedDate[size_t(n)] = AddDaysYMD(Globals().Today, -(n % 60));
        d.LastViewedTime[size_t(n)] = (n % 24) * 10000 + (n % 60) * 100 + n % 60;
        d.PairCategory[size_t(n)] = categories[n % 4];
    }
    d.SelectedCategories = {QStringLiteral("Verbs"), QStringLiteral("\"No Category\" Pairs")};
    d.DeckOpen = true;
    d.FirstPickOfRun = true;
    s.PromoMessage = 2;
    s.BoxInterval = ComputeBoxIntervals(s.LeitnerInterval, s.LeitnerRatio);
    s.Numerical = setting == EqualNumerical ? 1 : 0;
    switch (setting) {
    case PriorityList: s.QAMode = qmPriorityList; break;
    case Range:
        s.QAMode = qmRange;
        s.RangeMode = rmPairRange;
        s.LowRange = 1000;
        s.HighRange = 2999;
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

void BM_PickAndRecord(benchmark::State& state, Setting setting)
{
    CountingPrompt prompt;
    platform::Prompt* previous = platform::setPrompt(&prompt);
    MakeDeck(setting);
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
    platform::setPrompt(previous);
}

} // namespace

BENCHMARK_CAPTURE(BM_PickAndRecord, equal_random, EqualRandom)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PickAndRecord, equal_numerical, EqualNumerical)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PickAndRecord, priority_list, PriorityList)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PickAndRecord, range, Range)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PickAndRecord, history, History)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PickAndRecord, leitner_all_askable, Leitner)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PickAndRecord, leitner_due_only, LeitnerDueOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PickAndRecord, equal_categories, Categories)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    // The Leitner sort lets pending events run, as it does in the program.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
