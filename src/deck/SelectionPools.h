#pragma once

#include <QString>

#include <array>
#include <optional>
#include <vector>

// The selection pools from which the picker draws, the rules that decide which
// pairs are eligible, and the side and level resets of the priority-list, range
// and history modes. Pools are rebuilt from the per-pair arrays at every pick
// and never saved; other windows read only their counts.

// Pair numbers used from index 1 up to Count.
struct TPairPool {
    std::vector<int> Items;
    int Count = 0;

    int First() const { return Items[1]; }
    int Last() const { return Items[size_t(Count)]; }
};

// One MainPool entry of Leitner mode, ordered by box, then last-viewed date and
// time, then pair number.
struct TLeitnerSortRec {
    qint32 PairNo = 0;
    qint32 LastViewedDate = 0;
    qint32 LastViewedTime = 0;
    qint32 LeitnerBox = 0;
};

// The picker's own state: one instance, reached through Selection(); tests
// start from a fresh one with ResetSelection().
struct TSelection {
    TPairPool MainPool; // modes 1 and 5 (5: boxes 1 and up, in Leitner order)
    TPairPool PriorityPool; // mode 2
    TPairPool NonPriorityPool; // mode 2
    TPairPool InRangePool; // mode 3
    TPairPool OutOfRangePool; // mode 3
    TPairPool UnlearnedPool; // mode 4; in mode 5 with "UseBin0" the pool of box 0, asked or not
    TPairPool ShortTermPool; // mode 4
    TPairPool LongTermPool; // mode 4
    std::vector<TLeitnerSortRec> LeitnerOrder;

    double FirstPoolThreshold = 0; // percent: draws up to it take the priority or in-range side
    double UnlearnedThreshold = 0; // T1, percent band of unlearned pairs
    double ShortTermThreshold = 0; // T2, percent band of short-term pairs
    int SideDraw = 0; // the last 1..100 draw that chose a side or level
    int RangeFrom = 1; // the pair range in force for the range test
    int RangeTo = 0;
    bool SingleAfterRollover = false; // a side was just recycled and holds exactly one pair
    int PreviousPairNo = 0; // no pair is asked twice in a row
    int GoBackPairNo = 0; // the current pair when the last pick began
    bool LastPairWarned = false;
    int LastPairWarningCount = 0; // successive warnings; 5, 6, 7 carry a "Fix Range Problem?" answer
    std::array<bool, 8> MainMenuStates{}; // the top menus' states while a picker dialog has them disabled

    // Warnings raised while pools are built appear once per pick (and once per
    // pair for the due-test message), however often the pools are rebuilt.
    int WarningScopeDepth = 0;
    unsigned WarningScope = 0;
    unsigned ZeroFrequencyWarnedIn = 0;
    std::vector<unsigned> DueMessageShownIn; // by pair number
};

TSelection& Selection();
void ResetSelection();

// Keeps one warning scope open while alive; the outermost one starts a new scope.
class TWarningScope {
public:
    TWarningScope();
    ~TWarningScope();
    TWarningScope(const TWarningScope&) = delete;
    TWarningScope& operator=(const TWarningScope&) = delete;
};

// True while the per-pair arrays hold every pair of the deck; false once the
// deck has been freed (for example by a dialog that closed it).
bool PairArraysReady();
// The deck is open and its arrays are in place: what the picker and the
// answer recording check after every dialog before touching deck state.
bool DeckStillOpen();

// The study mode the pools and picks follow: the unscored modes 6 and 7, and
// any other value a damaged file may give, pick like mode 1.
int PickingMode();

// Whether a category is among the selected ones; "0" (no category) counts when
// the no-category entry is selected.
bool InSelectedCategory(const QString& category);
bool InLeitnerRange(int box);
// The Leitner due test at Today and the current time of day.
bool LeitnerPairDue(int pairNo);

// Rebuilds the eight pools and the thresholds for the current study and range
// modes. It may show the due-test message and the zero-frequency warning (each
// once per pick), and in Leitner mode lets pending window messages run once.
void BuildSelectionPools();

// Percent threshold of the first side from its eligible count, the other
// side's count and "Frequency".
double FirstPoolThresholdFor(int firstCount, int secondCount, int frequency);
struct THistoryThresholds {
    double Unlearned = 0;
    double ShortTerm = 0;
};
// T1 and T2 of history mode from the pairs in each level and the levels'
// frequencies; nothing when no level carries any weight.
std::optional<THistoryThresholds> HistoryThresholdsFor(
    int unlearned, int shortTerm, int longTerm, int unFrequency, int shortFrequency, int longFrequency);

// Moves up to "Bin0Max" pairs of the box-0 pool, as the last Leitner build
// left it, to box 1.
void TransferPoolToBoxOne();

void ResetPriorityPass();
void ResetNonPriorityPass();
void ResetInRangePass();
void ResetOutOfRangePass();
void ResetUnlearnedPass();
void ResetShortTermPass();
void ResetLongTermPass();

void WarnZeroFrequency();
