#include "deck/SelectionPools.h"

#include "deck/DateTime.h"
#include "deck/DeckSession.h"
#include "deck/DeckSetUp.h"
#include "deck/Globals.h"
#include "deck/Random.h"
#include "deck/TextBuffer.h"
#include "platform/Prompt.h"

#include <QCoreApplication>
#include <QSet>

#include <algorithm>
#include <array>

namespace {

TSelection& instance()
{
    static TSelection selection;
    return selection;
}

const QString& NoCategoryEntry()
{
    static const QString entry = QStringLiteral("\"No Category\" Pairs");
    return entry;
}

// The selected categories as a set, so that a pick over a large deck does not
// search the list once per pair.
class TCategorySet {
public:
    explicit TCategorySet(const QStringList& selected)
        : m_names(selected.cbegin(), selected.cend())
        , m_noCategory(m_names.contains(NoCategoryEntry()))
    {
    }
    bool contains(const QString& category) const { return m_names.contains(category) || (m_noCategory && category == u"0"); }

private:
    QSet<QString> m_names;
    bool m_noCategory;
};

// A box number that can index the interval table: a damaged negative box
// counts as the pool, anything above 9 as box 9.
int BoxOf(const TDeckSession& deck, int pairNo)
{
    return std::clamp(deck.LeitnerBox[size_t(pairNo)], 0, 9);
}

// Today as a day number; the clock's date when Today was never set.
qint64 TodayJulian()
{
    const QDate today = YMDToDate(Globals().Today);
    return (today.isValid() ? today : YMDToDate(CurrentDateYMD())).toJulianDay();
}

bool ValidTime(int time)
{
    return time >= 0 && time / 10000 < 24 && time / 100 % 100 < 60 && time % 100 < 60;
}

bool SameDeckAfterPrompt(bool wasOpen)
{
    return PairArraysReady() && !(wasOpen && !Deck().DeckOpen);
}

// Shows the due-test message once per pair and pick; false when the deck was
// closed or freed while the message was up.
bool ShowDueMessage(int pairNo)
{
    TSelection& p = instance();
    if (p.DueMessageShownIn.size() <= size_t(pairNo))
        p.DueMessageShownIn.resize(size_t(pairNo) + 1, 0);
    if (p.DueMessageShownIn[size_t(pairNo)] == p.WarningScope)
        return true;
    p.DueMessageShownIn[size_t(pairNo)] = p.WarningScope;
    TOstring text(400);
    text.Append(u"The number of days since Pair ");
    text.AppendInt(pairNo, 0);
    text.Append(u" was last used cannot be ");
    text.Append(u"calculated. This is likely due to data corruption in the .qzd file. ");
    text.Append(u"Please send a copy of this file and its .qzd file to Quorvane support so that the problem can be "
                u"found and fixed.");
    const bool wasOpen = Deck().DeckOpen;
    platform::showMessage(QString(), text.Text(), platform::MsgButtons::OK, platform::MsgIcon::Warning);
    return SameDeckAfterPrompt(wasOpen);
}

// The eligibility rules with the settings of one walk over the pairs.
class TRules {
public:
    TRules()
        : d(Deck())
        , s(SetUp())
        , mode(PickingMode())
        , rangeMode(s.RangeMode == rmCategories || s.RangeMode == rmPairRange || s.RangeMode == rmLeitnerBoxes
                  ? s.RangeMode
                  : int(rmEntireFile))
        , from(rangeMode == rmPairRange ? s.LowRange : 1)
        , to(rangeMode == rmPairRange ? s.HighRange : d.PairCount)
    {
        if (rangeMode == rmCategories)
            categories.emplace(d.SelectedCategories);
    }

    bool InRange(int n) const
    {
        switch (rangeMode) {
        case rmCategories: return categories->contains(d.PairCategory[size_t(n)]);
        case rmLeitnerBoxes: return InLeitnerRange(BoxOf(d, n));
        default: return n >= from && n <= to;
        }
    }
    bool Excluded(int n) const { return d.PairStatus[size_t(n)] >= psDisabled && s.IncludeDisabled != 1; }
    // The due test at the stamp taken when the rules were made: the clock is
    // read once per walk, not once per pair.
    bool Due(int n) const
    {
        const int box = BoxOf(d, n);
        if (box == 0)
            return false;
        if (box == 1)
            return !(d.IncorrectToday[size_t(n)] > 0 && s.LeitnerWaitOneDay == 1);
        const QDate date = YMDToDate(d.LastViewedDate[size_t(n)]);
        const int time = d.LastViewedTime[size_t(n)];
        if (!date.isValid() || !ValidTime(time)) {
            m_abandoned = !ShowDueMessage(n);
            // Asked, so that the next answer gives the pair a sound stamp again.
            return true;
        }
        // Whole days from the stamp to now, a day counting once its time of day
        // is reached (as ElapsedDays counts them, without a date per call).
        const qint64 days = todayJulian - date.toJulianDay() - (now < time ? 1 : 0);
        return days >= s.BoxInterval[size_t(box)];
    }
    // Mode 5 asks pairs in range only when they are due, early asking is
    // allowed, or they sit in the pool.
    bool LeitnerAskable(int n) const { return s.LeitnerAskBeforeDue == 1 || (d.UseBin0 == 1 && BoxOf(d, n) == 0) || Due(n); }

    const TDeckSession& d;
    const TDeckSetUp& s;
    const int mode;
    const int rangeMode;
    const int from;
    const int to;
    const qint64 todayJulian = TodayJulian();
    const int now = TimeAsHMS();

    // A message of the due test closed the deck: stop reading the arrays.
    bool Abandoned() const { return m_abandoned; }

private:
    std::optional<TCategorySet> categories;
    mutable bool m_abandoned = false;
};

void Prepare(TPairPool& pool, int pairCount)
{
    pool.Count = 0;
    if (pool.Items.size() != size_t(pairCount) + 1)
        pool.Items.assign(size_t(pairCount) + 1, 0);
}

void Add(TPairPool& pool, int pairNo)
{
    pool.Items[size_t(++pool.Count)] = pairNo;
}

std::array<TPairPool*, 8> AllPools(TSelection& p)
{
    return {&p.MainPool, &p.PriorityPool, &p.NonPriorityPool, &p.InRangePool, &p.OutOfRangePool, &p.UnlearnedPool,
        &p.ShortTermPool, &p.LongTermPool};
}

void EmptyAllPools(TSelection& p)
{
    for (TPairPool* pool : AllPools(p))
        pool->Count = 0;
}

// Sorts the mode-5 MainPool into Leitner order. Pending window messages run
// once before the order is read back, so a handler may have closed the deck or
// rebuilt the pools by then.
void SortLeitnerPool(TSelection& p)
{
    const TDeckSession& d = Deck();
    p.LeitnerOrder.resize(size_t(p.MainPool.Count));
    for (int i = 1; i <= p.MainPool.Count; ++i) {
        const int n = p.MainPool.Items[size_t(i)];
        p.LeitnerOrder[size_t(i - 1)] = {n, d.LastViewedDate[size_t(n)], d.LastViewedTime[size_t(n)], BoxOf(d, n)};
    }
    std::stable_sort(p.LeitnerOrder.begin(), p.LeitnerOrder.end(), [](const TLeitnerSortRec& a, const TLeitnerSortRec& b) {
        return std::tie(a.LeitnerBox, a.LastViewedDate, a.LastViewedTime, a.PairNo)
            < std::tie(b.LeitnerBox, b.LastViewedDate, b.LastViewedTime, b.PairNo);
    });

    const bool wasOpen = d.DeckOpen;
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
    if (!SameDeckAfterPrompt(wasOpen)) {
        EmptyAllPools(p);
        return;
    }
    if (PickingMode() != qmLeitner)
        return;
    Prepare(p.MainPool, Deck().PairCount);
    for (const TLeitnerSortRec& entry : p.LeitnerOrder) {
        if (entry.PairNo >= 1 && entry.PairNo <= Deck().PairCount && p.MainPool.Count < Deck().PairCount)
            Add(p.MainPool, entry.PairNo);
    }
}

enum class TSide { Priority, NonPriority, InRange, OutOfRange, Unlearned, ShortTerm, LongTerm };

bool BelongsTo(const TRules& rules, TSide side, int n)
{
    const TDeckSession& d = rules.d;
    switch (side) {
    case TSide::Priority: return (d.PairStatus[size_t(n)] & psPriority) && !rules.Excluded(n);
    case TSide::NonPriority: return !BelongsTo(rules, TSide::Priority, n);
    case TSide::InRange: return rules.InRange(n) && !rules.Excluded(n);
    case TSide::OutOfRange: return !rules.InRange(n) && !rules.Excluded(n);
    case TSide::Unlearned: return d.HistoryState[size_t(n)] == hsUnlearned && !rules.Excluded(n);
    case TSide::ShortTerm: return d.HistoryState[size_t(n)] == hsShortTerm && !rules.Excluded(n);
    case TSide::LongTerm: return d.HistoryState[size_t(n)] == hsLongTerm && !rules.Excluded(n);
    }
    return false;
}

TPairPool& PoolOf(TSelection& p, TSide side)
{
    switch (side) {
    case TSide::Priority: return p.PriorityPool;
    case TSide::NonPriority: return p.NonPriorityPool;
    case TSide::InRange: return p.InRangePool;
    case TSide::OutOfRange: return p.OutOfRangePool;
    case TSide::Unlearned: return p.UnlearnedPool;
    case TSide::ShortTerm: return p.ShortTermPool;
    case TSide::LongTerm: return p.LongTermPool;
    }
    return p.MainPool;
}

// Recycles one side or level within the pass: its pairs become unasked again.
void ResetSide(TSide side)
{
    if (!PairArraysReady())
        return;
    TDeckSession& d = Deck();
    TSelection& p = instance();
    bool belongs = false;
    bool cleared = false;
    {
        const TRules rules;
        for (int n = 1; n <= d.PairCount; ++n) {
            if (!BelongsTo(rules, side, n))
                continue;
            belongs = true;
            if (d.PassMark[size_t(n)] != pmNotAsked) {
                d.PassMark[size_t(n)] = pmNotAsked;
                cleared = true;
            }
        }
    }
    if (cleared)
        BuildSelectionPools();
    if (!belongs) {
        PoolOf(p, side).Count = 0;
        if (side == TSide::Priority || side == TSide::InRange)
            p.FirstPoolThreshold = 0;
        else if (side == TSide::NonPriority || side == TSide::OutOfRange)
            p.FirstPoolThreshold = 100;
    }
    if (PoolOf(p, side).Count == 1)
        p.SingleAfterRollover = true;
}

} // namespace

TSelection& Selection()
{
    return instance();
}

void ResetSelection()
{
    instance() = TSelection{};
}

TWarningScope::TWarningScope()
{
    TSelection& p = instance();
    if (p.WarningScopeDepth++ == 0 && ++p.WarningScope == 0)
        p.WarningScope = 1; // 0 marks "never shown"
}

TWarningScope::~TWarningScope()
{
    --instance().WarningScopeDepth;
}

bool PairArraysReady()
{
    const TDeckSession& d = Deck();
    if (d.PairCount < 1)
        return false;
    const auto needed = size_t(d.PairCount) + 1;
    for (const std::vector<int>* array : {&d.LastViewedDate, &d.CorrectToday, &d.LeitnerBox, &d.CorrectSLC, &d.IncorrectToday,
             &d.IncorrectSLC, &d.LongDayCount, &d.HistoryState, &d.PairStatus, &d.LastViewedTime, &d.PassMark}) {
        if (array->size() < needed)
            return false;
    }
    return d.PairCategory.size() >= needed;
}

bool DeckStillOpen()
{
    return Deck().DeckOpen && PairArraysReady();
}

int PickingMode()
{
    const int mode = SetUp().QAMode;
    return mode >= qmEqual && mode <= qmLeitner ? mode : int(qmEqual);
}

bool InSelectedCategory(const QString& category)
{
    return TCategorySet(Deck().SelectedCategories).contains(category);
}

bool InLeitnerRange(int box)
{
    return SetUp().LowLeitner <= box && box <= SetUp().HighLeitner;
}

bool LeitnerPairDue(int pairNo)
{
    if (!PairArraysReady() || pairNo < 1 || pairNo > Deck().PairCount)
        return false;
    TWarningScope scope;
    return TRules().Due(pairNo);
}

double FirstPoolThresholdFor(int firstCount, int secondCount, int frequency)
{
    if (firstCount <= 0)
        return 0;
    if (secondCount <= 0)
        return 100;
    const long double f = std::clamp(frequency, 0, 100);
    const long double m = firstCount;
    const long double l = secondCount;
    return double(100 * m * f / ((100 - f) * l + m * f));
}

std::optional<THistoryThresholds> HistoryThresholdsFor(
    int unlearned, int shortTerm, int longTerm, int unFrequency, int shortFrequency, int longFrequency)
{
    const double h = double(unlearned) * unFrequency + double(shortTerm) * shortFrequency + double(longTerm) * longFrequency;
    if (h <= 0)
        return std::nullopt;
    return THistoryThresholds{double(unlearned) * unFrequency * 100 / h, double(shortTerm) * shortFrequency * 100 / h};
}

void BuildSelectionPools()
{
    TWarningScope scope;
    TSelection& p = instance();
    EmptyAllPools(p);
    if (!PairArraysReady())
        return;
    const TDeckSession& d = Deck();
    const TDeckSetUp& s = SetUp();
    for (TPairPool* pool : AllPools(p))
        Prepare(*pool, d.PairCount);

    const TRules rules;
    p.RangeFrom = rules.from;
    p.RangeTo = rules.to;
    int first = 0; // m or k: priority or in-range pairs, asked or not
    int second = 0; // l or j
    std::array<int, 3> levels{}; // u, s, g
    for (int n = 1; n <= d.PairCount; ++n) {
        const bool unasked = d.PassMark[size_t(n)] == pmNotAsked;
        const bool inRange = rules.InRange(n);
        if (rules.Excluded(n))
            continue;
        if (!inRange) {
            if (rules.mode == qmRange) {
                ++second;
                if (unasked)
                    Add(p.OutOfRangePool, n);
            }
            continue;
        }
        switch (rules.mode) {
        case qmPriorityList:
            if (d.PairStatus[size_t(n)] & psPriority) {
                ++first;
                if (unasked)
                    Add(p.PriorityPool, n);
            } else {
                ++second;
                if (unasked)
                    Add(p.NonPriorityPool, n);
            }
            break;
        case qmRange:
            ++first;
            if (unasked)
                Add(p.InRangePool, n);
            break;
        case qmHistory: {
            const int state = d.HistoryState[size_t(n)];
            if (state < hsUnlearned || state > hsLongTerm)
                break;
            ++levels[size_t(state)];
            TPairPool& pool = state == hsUnlearned ? p.UnlearnedPool : state == hsShortTerm ? p.ShortTermPool : p.LongTermPool;
            if (unasked)
                Add(pool, n);
            break;
        }
        case qmLeitner: {
            const bool askable = rules.LeitnerAskable(n);
            if (rules.Abandoned()) {
                EmptyAllPools(p);
                return;
            }
            if (!askable)
                break;
            if (BoxOf(d, n) >= 1) {
                if (unasked)
                    Add(p.MainPool, n);
            } else if (d.UseBin0 == 1) {
                Add(p.UnlearnedPool, n);
            }
            break;
        }
        default:
            if (unasked)
                Add(p.MainPool, n);
            break;
        }
    }

    switch (rules.mode) {
    case qmPriorityList:
    case qmRange: p.FirstPoolThreshold = FirstPoolThresholdFor(first, second, s.Frequency); break;
    case qmHistory:
        if (const auto t
            = HistoryThresholdsFor(levels[0], levels[1], levels[2], s.UnFrequency, s.ShortFrequency, s.LongFrequency)) {
            p.UnlearnedThreshold = t->Unlearned;
            p.ShortTermThreshold = t->ShortTerm;
        } else if (levels[0] + levels[1] + levels[2] > 0) {
            WarnZeroFrequency();
        }
        break;
    case qmLeitner: SortLeitnerPool(p); break;
    default: break;
    }
}

int MovePoolToBoxOne(int limit)
{
    if (!PairArraysReady())
        return 0;
    TDeckSession& d = Deck();
    const TDeckSetUp& s = SetUp();
    const TPairPool& pool = instance().UnlearnedPool;
    const int count = std::min(pool.Count, int(pool.Items.size()) - 1);
    std::vector<char> taken(size_t(std::max(count, 0)) + 1, 0);
    int left = count;
    int moved = 0;
    for (; moved < limit && left > 0; ++moved) {
        int entry = moved + 1;
        if (s.Bin0TransferMode == 1) {
            do
                entry = RandomBelow(count, Globals().ReseedRandom) + 1;
            while (taken[size_t(entry)]);
        }
        taken[size_t(entry)] = 1;
        --left;
        const int pairNo = pool.Items[size_t(entry)];
        if (pairNo >= 1 && pairNo <= d.PairCount)
            d.LeitnerBox[size_t(pairNo)] = 1;
    }
    return moved;
}

void TransferPoolToBoxOne()
{
    MovePoolToBoxOne(SetUp().Bin0Max);
}

void ResetPriorityPass()
{
    ResetSide(TSide::Priority);
}

void ResetNonPriorityPass()
{
    ResetSide(TSide::NonPriority);
}

void ResetInRangePass()
{
    ResetSide(TSide::InRange);
}

void ResetOutOfRangePass()
{
    ResetSide(TSide::OutOfRange);
}

void ResetUnlearnedPass()
{
    ResetSide(TSide::Unlearned);
}

void ResetShortTermPass()
{
    ResetSide(TSide::ShortTerm);
}

void ResetLongTermPass()
{
    ResetSide(TSide::LongTerm);
}

void WarnZeroFrequency()
{
    TWarningScope scope;
    TSelection& p = instance();
    if (p.ZeroFrequencyWarnedIn != p.WarningScope) {
        p.ZeroFrequencyWarnedIn = p.WarningScope;
        const bool wasOpen = Deck().DeckOpen;
        platform::showMessage(QStringLiteral("Frequency Settings Problem"),
            QStringLiteral("The only remaining, non-disabled, Q&A Pairs are now in Categories where ")
                + QStringLiteral("the Frequency is set to zero. Pair One will be ")
                + QStringLiteral("selected until the Frequency setting is adjusted"),
            platform::MsgButtons::OK, platform::MsgIcon::Warning);
        if (!SameDeckAfterPrompt(wasOpen))
            return;
    }
    Deck().CurrentPairNo = 1;
}
