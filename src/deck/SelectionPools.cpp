#include "deck/SelectionPools.h"

#include "deck/DateTime.h"
#include "deck/DeckSession.h"
#include "deck/DeckSetUp.h"
#include "deck/Globals.h"
#include "deck/Random.h"
#include "deck/TextBuffer.h"
#include "platform/Prompt.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QSet>

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <tuple>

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
int BoxOf(int box)
{
    return std::clamp(box, 0, 9);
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
    ++p.Interruptions;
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

// ---- Numbers kept per pair ----

// A moment as one number: a day number times DayScale plus a time of day.
constexpr qint64 DayScale = 1000000;
constexpr qint64 NoMoment = std::numeric_limits<qint64>::min();
constexpr qint64 Never = std::numeric_limits<qint64>::max();

// The day number of a pair's last-viewed date, or NoMoment when it is no date:
// a function of the date alone, remembered per pair.
qint64 StampDay(TPairKeys& keys, int date, int n)
{
    const auto i = size_t(n);
    if (keys.StampDates.size() <= i) {
        // A new slot's date 0 is no date, which its day already says.
        keys.StampDates.resize(i + 1, 0);
        keys.StampDays.resize(i + 1, NoMoment);
    }
    if (keys.StampDates[i] != date) {
        const QDate day = YMDToDate(date);
        keys.StampDates[i] = date;
        keys.StampDays[i] = day.isValid() ? day.toJulianDay() : NoMoment;
    }
    return keys.StampDays[i];
}

int CategoryNumber(TPairKeys& keys, const QString& category)
{
    const auto found = keys.CategoryNumbers.constFind(category);
    if (found != keys.CategoryNumbers.constEnd())
        return *found;
    keys.CategoryNames.append(category);
    return *keys.CategoryNumbers.insert(category, int(keys.CategoryNames.size()) - 1);
}

void NumberCategory(TPairKeys& keys, const QString& category, size_t n)
{
    keys.CategoryTexts[n] = category;
    keys.CategoryNos[n] = CategoryNumber(keys, category);
}

// Numbers every pair's category, again only for the texts that changed (a new
// deck, the editor), so that a build looks up a flag instead of hashing a text.
void NumberCategories(TPairKeys& keys, const TDeckSession& d)
{
    const size_t count = size_t(d.PairCount);
    // Numbers of texts that no pair holds any more pile up with edits: start over.
    const bool tooMany = size_t(keys.CategoryNames.size()) > 2 * d.PairCategory.size() + 256;
    if (tooMany || keys.CategoryTexts.size() != d.PairCategory.size()) {
        if (tooMany) {
            keys.CategoryNames.clear();
            keys.CategoryNumbers.clear();
            instance().Walked.Valid = false; // its numbers meant other texts
        }
        // Every slot, so that a pair added within the arrays has its number too.
        keys.CategoryTexts.assign(d.PairCategory.size(), QString());
        keys.CategoryNos.assign(d.PairCategory.size(), -1);
        for (size_t n = 1; n < d.PairCategory.size(); ++n)
            NumberCategory(keys, d.PairCategory[n], n);
        return;
    }
    // A text kept beside its number shares its characters with the deck's, so
    // an unchanged text is the same bytes in both vectors: only blocks whose
    // bytes differ are looked at pair by pair.
    constexpr size_t Block = 64;
    const auto* texts = reinterpret_cast<const unsigned char*>(d.PairCategory.data());
    const auto* numbered = reinterpret_cast<const unsigned char*>(keys.CategoryTexts.data());
    for (size_t from = 1; from <= count; from += Block) {
        const size_t length = std::min(Block, count - from + 1);
        if (std::memcmp(texts + from * sizeof(QString), numbered + from * sizeof(QString), length * sizeof(QString)) == 0)
            continue;
        for (size_t n = from; n < from + length; ++n) {
            const QString& text = d.PairCategory[n];
            const QString& kept = keys.CategoryTexts[n];
            if (text.data_ptr().data() != kept.data_ptr().data() || text.size() != kept.size())
                NumberCategory(keys, text, n);
        }
    }
}

// ---- One pair as a build reads it ----

struct TEntry {
    int Mark = 0;
    int Status = 0;
    int State = 0;
    int Box = 0;
    int Date = 0;
    int Time = 0;
    int Incorrect = 0;
    int Category = -1; // the category's number, in the category range only
};

TEntry EntryOf(const TDeckSession& d, const TPairKeys& keys, bool categories, int n)
{
    const auto i = size_t(n);
    return {d.PassMark[i], d.PairStatus[i], d.HistoryState[i], d.LeitnerBox[i], d.LastViewedDate[i], d.LastViewedTime[i],
        d.IncorrectToday[i], categories ? keys.CategoryNos[i] : -1};
}

TEntry RecordedEntry(const TWalkRecord& w, int n)
{
    const auto i = size_t(n);
    return {w.PassMark[i], w.PairStatus[i], w.HistoryState[i], w.LeitnerBox[i], w.LastViewedDate[i], w.LastViewedTime[i],
        w.IncorrectToday[i], w.CategoryNo[i]};
}

// The Leitner due test at the moment it is made: the clock is read once per
// build, not once per pair, and only when a pair's answer depends on it.
class TDueTest {
public:
    enum TVerdict { NotDue, Due, Unreadable };

    qint64 Now() const
    {
        if (!m_now)
            m_now = TodayJulian() * DayScale + TimeAsHMS();
        return *m_now;
    }

    // A pair in box 2 or higher is due once whole days from its stamp to now
    // reach its box's interval, a day counting once its time of day is
    // reached: from its stamp's day plus the interval, at the stamp's time of
    // day. NoMoment when the stamp cannot be read.
    static qint64 DueMoment(const TEntry& e, int n)
    {
        const qint64 day = StampDay(instance().Keys, e.Date, n);
        if (day == NoMoment || !ValidTime(e.Time))
            return NoMoment;
        return (day + SetUp().BoxInterval[size_t(BoxOf(e.Box))]) * DayScale + e.Time;
    }

    TVerdict Test(const TEntry& e, int n) const
    {
        const int box = BoxOf(e.Box);
        if (box == 0)
            return NotDue;
        if (box == 1)
            return e.Incorrect > 0 && SetUp().LeitnerWaitOneDay == 1 ? NotDue : Due;
        const qint64 moment = DueMoment(e, n);
        if (moment == NoMoment)
            return Unreadable;
        return Now() >= moment ? Due : NotDue;
    }

private:
    mutable std::optional<qint64> m_now;
};

// ---- The rules of a build ----

// Where a build files a pair.
enum TPlace { plExcluded, plInRange, plOutOfRange };

// The pools by number, in the order of AllPools.
enum TPoolNo { NoPool = -1, MainNo, PriorityNo, NonPriorityNo, InRangeNo, OutOfRangeNo, UnlearnedNo, ShortTermNo, LongTermNo };

TWalkSettings CurrentWalkSettings()
{
    const TDeckSession& d = Deck();
    const TDeckSetUp& s = SetUp();
    TWalkSettings w;
    w.Mode = PickingMode();
    w.RangeMode = s.RangeMode == rmCategories || s.RangeMode == rmPairRange || s.RangeMode == rmLeitnerBoxes ? s.RangeMode
                                                                                                             : int(rmEntireFile);
    w.From = w.RangeMode == rmPairRange ? s.LowRange : 1;
    w.To = w.RangeMode == rmPairRange ? s.HighRange : d.PairCount;
    w.IncludeDisabled = s.IncludeDisabled == 1;
    w.PairCount = d.PairCount;
    if (w.RangeMode == rmCategories)
        w.SelectedCategories = d.SelectedCategories;
    if (w.RangeMode == rmLeitnerBoxes) {
        w.LowLeitner = s.LowLeitner;
        w.HighLeitner = s.HighLeitner;
    }
    if (w.Mode == qmLeitner) {
        w.AskBeforeDue = s.LeitnerAskBeforeDue == 1;
        w.WaitOneDay = s.LeitnerWaitOneDay == 1;
        w.UseBin0 = d.UseBin0 == 1;
        w.BoxInterval = s.BoxInterval;
        w.Today = TodayJulian();
    }
    return w;
}

// The eligibility rules with the settings of one build.
class TRules {
public:
    TRules()
        : settings(CurrentWalkSettings())
    {
        if (settings.RangeMode != rmCategories)
            return;
        TPairKeys& keys = instance().Keys;
        NumberCategories(keys, Deck());
        const TCategorySet selected(settings.SelectedCategories);
        m_selected.resize(size_t(keys.CategoryNames.size()));
        for (qsizetype no = 0; no < keys.CategoryNames.size(); ++no)
            m_selected[size_t(no)] = selected.contains(keys.CategoryNames[no]);
    }

    TEntry Entry(int n) const { return EntryOf(Deck(), instance().Keys, settings.RangeMode == rmCategories, n); }

    TPlace PlaceOf(int n, const TEntry& e) const
    {
        if (e.Status >= psDisabled && !settings.IncludeDisabled)
            return plExcluded;
        return InRange(n, e) ? plInRange : plOutOfRange;
    }

    // The range test alone, disabled or not.
    bool InRange(int n, const TEntry& e) const
    {
        if (settings.RangeMode == rmCategories)
            return e.Category >= 0 && size_t(e.Category) < m_selected.size() && m_selected[size_t(e.Category)];
        if (settings.RangeMode == rmLeitnerBoxes)
            return settings.LowLeitner <= BoxOf(e.Box) && BoxOf(e.Box) <= settings.HighLeitner;
        return n >= settings.From && n <= settings.To;
    }

    // Which side or level counts the pair, asked or not: m, l / k, j / u, s, g.
    int SideOf(TPlace place, const TEntry& e) const
    {
        switch (settings.Mode) {
        case qmPriorityList: return place == plInRange ? ((e.Status & psPriority) ? 0 : 1) : -1;
        case qmRange: return place == plInRange ? 0 : place == plOutOfRange ? 1 : -1;
        case qmHistory: return place == plInRange && e.State >= hsUnlearned && e.State <= hsLongTerm ? e.State : -1;
        default: return -1;
        }
    }

    // Mode 5 asks a pair in range only when it is due, early asking is
    // allowed, or it sits in the pool: only then does the due test count.
    bool NeedsDueTest(TPlace place, const TEntry& e) const
    {
        return TimeMatters() && place == plInRange && !(settings.UseBin0 && BoxOf(e.Box) == 0);
    }

    // Whether any pair's pool can depend on the time of day.
    bool TimeMatters() const { return settings.Mode == qmLeitner && !settings.AskBeforeDue; }

    // The pool that holds the pair; askable is the due test's answer where it counts.
    TPoolNo PoolOf(TPlace place, const TEntry& e, bool askable) const
    {
        const bool unasked = e.Mark == pmNotAsked;
        switch (settings.Mode) {
        case qmPriorityList:
            return place == plInRange && unasked ? ((e.Status & psPriority) ? PriorityNo : NonPriorityNo) : NoPool;
        case qmRange: return !unasked ? NoPool : place == plInRange ? InRangeNo : place == plOutOfRange ? OutOfRangeNo : NoPool;
        case qmHistory: {
            const int side = SideOf(place, e);
            return side >= 0 && unasked ? TPoolNo(UnlearnedNo + side) : NoPool;
        }
        case qmLeitner:
            if (place != plInRange || !askable)
                return NoPool;
            if (BoxOf(e.Box) >= 1)
                return unasked ? MainNo : NoPool;
            return settings.UseBin0 ? UnlearnedNo : NoPool;
        default: return place == plInRange && unasked ? MainNo : NoPool;
        }
    }

    const TWalkSettings settings;

private:
    std::vector<char> m_selected; // by category number
};

// ---- Pools ----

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

// Window messages running inside a Leitner build, however deeply nested; kept
// outside the selection, which a handler may start afresh.
int MessagesRunning = 0;

// Gives the Leitner order its own copy when MainPool holds it.
void TakeOrderOutOfMainPool(TSelection& p)
{
    if (!p.OrderInMainPool)
        return;
    p.LeitnerOrder.assign(p.MainPool.Items.begin() + 1, p.MainPool.Items.begin() + 1 + p.MainPool.Count);
    p.OrderInMainPool = false;
}

// Only a build that a handler starts while window messages run can change
// MainPool before its order is read back: then the order needs a copy.
void BeforeMainPoolChanges(TSelection& p)
{
    if (MessagesRunning > 0)
        TakeOrderOutOfMainPool(p);
}

void EmptyAllPools(TSelection& p)
{
    BeforeMainPoolChanges(p);
    for (TPairPool* pool : AllPools(p))
        pool->Count = 0;
}

TLeitnerSortRec LeitnerKey(const TEntry& e, int n)
{
    return {n, e.Date, e.Time, BoxOf(e.Box)};
}

bool LeitnerBefore(const TLeitnerSortRec& a, const TLeitnerSortRec& b)
{
    return std::tie(a.LeitnerBox, a.LastViewedDate, a.LastViewedTime, a.PairNo)
        < std::tie(b.LeitnerBox, b.LastViewedDate, b.LastViewedTime, b.PairNo);
}

// Counts the events delivered while it is alive: window messages that ran
// handlers, which may have changed the arrays behind the pools.
class TEventWatch final : public QObject {
public:
    TEventWatch() { QCoreApplication::instance()->installEventFilter(this); }
    ~TEventWatch() override { QCoreApplication::instance()->removeEventFilter(this); }
    bool eventFilter(QObject*, QEvent*) override
    {
        ++delivered;
        return false;
    }
    int delivered = 0;
};

// Lets pending window messages run once, as the Leitner build does before its
// order (LeitnerOrder) is read back into MainPool: a handler may have closed
// the deck or rebuilt the pools by then. With mainInOrder MainPool already
// holds that order, unless a handler ran.
void LetMessagesRun(TSelection& p, bool mainInOrder)
{
    const bool wasOpen = Deck().DeckOpen;
    int delivered = 0;
    if (QCoreApplication::instance()) {
        TEventWatch watch;
        ++MessagesRunning;
        QCoreApplication::processEvents();
        --MessagesRunning;
        delivered = watch.delivered;
    }
    if (delivered > 0)
        ++p.Interruptions;
    if (!SameDeckAfterPrompt(wasOpen)) {
        EmptyAllPools(p);
        return;
    }
    if (PickingMode() != qmLeitner || (mainInOrder && delivered == 0))
        return;
    TakeOrderOutOfMainPool(p);
    const int pairCount = Deck().PairCount;
    Prepare(p.MainPool, pairCount);
    for (const int n : p.LeitnerOrder) {
        if (n >= 1 && n <= pairCount && p.MainPool.Count < pairCount)
            Add(p.MainPool, n);
    }
}

// What follows the filing: the thresholds from the side counts, or in Leitner
// mode the window messages before MainPool takes its order.
void FinishPools(TSelection& p, int mode, bool mainInOrder)
{
    const TDeckSetUp& s = SetUp();
    const std::array<int, 3>& counts = p.Walked.SideCounts;
    switch (mode) {
    case qmPriorityList:
    case qmRange: p.FirstPoolThreshold = FirstPoolThresholdFor(counts[0], counts[1], s.Frequency); break;
    case qmHistory:
        if (const auto t
            = HistoryThresholdsFor(counts[0], counts[1], counts[2], s.UnFrequency, s.ShortFrequency, s.LongFrequency)) {
            p.UnlearnedThreshold = t->Unlearned;
            p.ShortTermThreshold = t->ShortTerm;
        } else if (counts[0] + counts[1] + counts[2] > 0) {
            WarnZeroFrequency();
        }
        break;
    case qmLeitner: LetMessagesRun(p, mainInOrder); break;
    default: break;
    }
}

// ---- Building ----

// The entries of every pair as the build read them.
void RecordEntries(TWalkRecord& w, const TDeckSession& d, const TPairKeys& keys, bool categories)
{
    w.PassMark = d.PassMark;
    w.PairStatus = d.PairStatus;
    w.HistoryState = d.HistoryState;
    w.LeitnerBox = d.LeitnerBox;
    w.LastViewedDate = d.LastViewedDate;
    w.LastViewedTime = d.LastViewedTime;
    w.IncorrectToday = d.IncorrectToday;
    w.CategoryNo.assign(size_t(d.PairCount) + 1, -1);
    if (categories)
        std::copy(keys.CategoryNos.begin(), keys.CategoryNos.begin() + d.PairCount + 1, w.CategoryNo.begin());
}

// Files every pair. False when a message of the due test closed the deck,
// changed it under the walk or had the pools built anew.
bool FileAllPairs(TSelection& p, const TRules& rules, const TDueTest& due)
{
    const TDeckSession& d = Deck();
    const TWalkSettings& w = rules.settings;
    TWalkRecord& walked = p.Walked;
    EmptyAllPools(p);
    const std::array<TPairPool*, 8> pools = AllPools(p);
    for (TPairPool* pool : pools)
        Prepare(*pool, w.PairCount);
    walked.SideCounts = {};
    walked.Now = rules.TimeMatters() ? due.Now() : 0;
    walked.NextDueMoment = Never;
    walked.UnreadableStamp = false;
    std::vector<TLeitnerSortRec> ordered;
    for (int n = 1; n <= w.PairCount; ++n) {
        const TEntry e = rules.Entry(n);
        const TPlace place = rules.PlaceOf(n, e);
        const int side = rules.SideOf(place, e);
        if (side >= 0)
            ++walked.SideCounts[size_t(side)];
        bool askable = true;
        if (rules.NeedsDueTest(place, e)) {
            const TDueTest::TVerdict verdict = due.Test(e, n);
            askable = verdict != TDueTest::NotDue;
            if (verdict == TDueTest::NotDue && BoxOf(e.Box) >= 2)
                walked.NextDueMoment = std::min(walked.NextDueMoment, TDueTest::DueMoment(e, n));
            if (verdict == TDueTest::Unreadable) {
                // Asked after its message, so that the next answer gives the pair a sound stamp again.
                walked.UnreadableStamp = true;
                const unsigned builds = p.PoolBuilds;
                const bool sameDeck = ShowDueMessage(n);
                if (p.PoolBuilds != builds) {
                    // A handler built the pools while the message was up: they stand.
                    p.Walked.Valid = false;
                    return false;
                }
                if (!sameDeck || d.PairCount != w.PairCount) {
                    EmptyAllPools(p);
                    return false;
                }
            }
        }
        const TPoolNo pool = rules.PoolOf(place, e, askable);
        if (pool == NoPool)
            continue;
        Add(*pools[size_t(pool)], n);
        if (pool == MainNo && w.Mode == qmLeitner)
            ordered.push_back(LeitnerKey(e, n));
    }
    if (w.Mode == qmLeitner) {
        std::sort(ordered.begin(), ordered.end(), LeitnerBefore);
        p.LeitnerOrder.resize(ordered.size());
        std::transform(ordered.begin(), ordered.end(), p.LeitnerOrder.begin(), [](const TLeitnerSortRec& r) { return r.PairNo; });
        p.OrderInMainPool = false;
    }
    RecordEntries(walked, d, p.Keys, w.RangeMode == rmCategories);
    return true;
}

// The pairs whose entries differ from the record, ascending; nothing when more
// than limit of them differ or the arrays were sized anew.
std::optional<std::vector<int>> ChangedPairs(const TWalkRecord& w, const TRules& rules, size_t limit)
{
    const TDeckSession& d = Deck();
    const TWalkSettings& s = rules.settings;
    std::vector<std::pair<const std::vector<int>*, const std::vector<int>*>> compared{
        {&d.PassMark, &w.PassMark}, {&d.PairStatus, &w.PairStatus}};
    if (s.Mode == qmHistory)
        compared.emplace_back(&d.HistoryState, &w.HistoryState);
    if (s.Mode == qmLeitner || s.RangeMode == rmLeitnerBoxes)
        compared.emplace_back(&d.LeitnerBox, &w.LeitnerBox);
    if (s.Mode == qmLeitner) {
        compared.emplace_back(&d.LastViewedDate, &w.LastViewedDate);
        compared.emplace_back(&d.LastViewedTime, &w.LastViewedTime);
        // A miss today holds a box-1 pair back only while due pairs wait a day.
        if (s.WaitOneDay && !s.AskBeforeDue)
            compared.emplace_back(&d.IncorrectToday, &w.IncorrectToday);
    }
    if (s.RangeMode == rmCategories)
        compared.emplace_back(&instance().Keys.CategoryNos, &w.CategoryNo);
    constexpr int Block = 128;
    std::vector<int> changed;
    for (const auto& [now, then] : compared) {
        if (now->size() <= size_t(s.PairCount) || then->size() <= size_t(s.PairCount))
            return std::nullopt;
        const int* a = now->data();
        const int* b = then->data();
        for (int from = 1; from <= s.PairCount && changed.size() <= limit; from += Block) {
            const int length = std::min(Block, s.PairCount - from + 1);
            if (std::memcmp(a + from, b + from, sizeof(int) * size_t(length)) == 0)
                continue;
            for (int n = from; n < from + length; ++n) {
                if (a[n] != b[n])
                    changed.push_back(n);
            }
        }
    }
    std::sort(changed.begin(), changed.end());
    changed.erase(std::unique(changed.begin(), changed.end()), changed.end());
    if (changed.size() > limit)
        return std::nullopt;
    return changed;
}

// Where a pair stands, or would stand, in a pool: by pair number, or in
// Leitner order by the recorded entries.
std::vector<int>::iterator PlaceInPool(TPairPool& pool, int pairNo, bool leitnerOrder, const TWalkRecord& w)
{
    const auto begin = pool.Items.begin() + 1;
    const auto end = begin + pool.Count;
    if (!leitnerOrder)
        return std::lower_bound(begin, end, pairNo);
    return std::lower_bound(begin, end, pairNo,
        [&w](int a, int b) { return LeitnerBefore(LeitnerKey(RecordedEntry(w, a), a), LeitnerKey(RecordedEntry(w, b), b)); });
}

// Takes a pair out of a pool, keeping the order of the rest; false when it
// was not there.
bool DropFromPool(TPairPool& pool, int pairNo, bool leitnerOrder, const TWalkRecord& w)
{
    const auto end = pool.Items.begin() + 1 + pool.Count;
    const auto found = PlaceInPool(pool, pairNo, leitnerOrder, w);
    if (found == end || *found != pairNo)
        return false;
    std::copy(found + 1, end, found);
    --pool.Count;
    return true;
}

void PutIntoPool(TPairPool& pool, int pairNo, bool leitnerOrder, const TWalkRecord& w)
{
    const auto end = pool.Items.begin() + 1 + pool.Count;
    const auto place = PlaceInPool(pool, pairNo, leitnerOrder, w);
    std::copy_backward(place, end, end + 1);
    *place = pairNo;
    ++pool.Count;
}

void RecordEntry(TWalkRecord& w, const TEntry& e, int n)
{
    const auto i = size_t(n);
    w.PassMark[i] = e.Mark;
    w.PairStatus[i] = e.Status;
    w.HistoryState[i] = e.State;
    w.LeitnerBox[i] = e.Box;
    w.LastViewedDate[i] = e.Date;
    w.LastViewedTime[i] = e.Time;
    w.IncorrectToday[i] = e.Incorrect;
    w.CategoryNo[i] = e.Category;
}

// Files again the pairs whose entries changed since the last build, when that
// gives what filing every pair would: the same settings, no Leitner pair due
// since, no stamp the due test reports, a few changes. False when every pair
// must be filed.
// markedOnly names the one pair whose pass mark alone may have changed since
// the last build, so that the arrays need no comparing.
bool FileChangedPairs(TSelection& p, const TRules& rules, const TDueTest& due, std::optional<int> markedOnly)
{
    constexpr size_t FewChanges = 32;
    TWalkRecord& walked = p.Walked;
    const TWalkSettings& w = rules.settings;
    if (!(walked.Settings == w))
        return false;
    // Due pairs stay due while time goes on; Today stays while the time of
    // day starts again after midnight, and then they need not.
    if (rules.TimeMatters() && (walked.UnreadableStamp || due.Now() < walked.Now || due.Now() >= walked.NextDueMoment))
        return false;
    const std::optional<std::vector<int>> changed = !markedOnly ? ChangedPairs(walked, rules, FewChanges)
        : *markedOnly >= 1 && *markedOnly <= w.PairCount        ? std::vector<int>{*markedOnly}
                                                                : std::vector<int>{};
    if (!changed)
        return false;
    BeforeMainPoolChanges(p);
    const std::array<TPairPool*, 8> pools = AllPools(p);
    for (const int n : *changed) {
        const TEntry before = RecordedEntry(walked, n);
        const TEntry now = rules.Entry(n);
        const TPlace placeBefore = rules.PlaceOf(n, before);
        const TPlace place = rules.PlaceOf(n, now);
        bool askable = true;
        bool askableBefore = true;
        if (rules.NeedsDueTest(place, now)) {
            const TDueTest::TVerdict verdict = due.Test(now, n);
            if (verdict == TDueTest::Unreadable)
                return false;
            askable = verdict == TDueTest::Due;
            if (!askable && BoxOf(now.Box) >= 2)
                walked.NextDueMoment = std::min(walked.NextDueMoment, TDueTest::DueMoment(now, n));
        }
        if (rules.NeedsDueTest(placeBefore, before))
            askableBefore = due.Test(before, n) == TDueTest::Due;
        const int sideBefore = rules.SideOf(placeBefore, before);
        const int side = rules.SideOf(place, now);
        const TPoolNo poolBefore = rules.PoolOf(placeBefore, before, askableBefore);
        const TPoolNo pool = rules.PoolOf(place, now, askable);
        const bool leitnerOrder = w.Mode == qmLeitner;
        if (poolBefore != NoPool && !DropFromPool(*pools[size_t(poolBefore)], n, leitnerOrder && poolBefore == MainNo, walked))
            return false;
        if (sideBefore >= 0)
            --walked.SideCounts[size_t(sideBefore)];
        if (side >= 0)
            ++walked.SideCounts[size_t(side)];
        RecordEntry(walked, now, n);
        if (pool != NoPool)
            PutIntoPool(*pools[size_t(pool)], n, leitnerOrder && pool == MainNo, walked);
    }
    if (rules.TimeMatters())
        walked.Now = due.Now();
    // MainPool stays in order as it is kept: the order is copied out only when
    // something else would change MainPool before the order is read back.
    if (w.Mode == qmLeitner)
        p.OrderInMainPool = true;
    return true;
}

enum class TSide { Priority, NonPriority, InRange, OutOfRange, Unlearned, ShortTerm, LongTerm };

bool BelongsTo(const TRules& rules, TSide side, int n)
{
    const TEntry e = rules.Entry(n);
    const TPlace place = rules.PlaceOf(n, e);
    const bool excluded = place == plExcluded;
    switch (side) {
    case TSide::Priority: return (e.Status & psPriority) && !excluded;
    case TSide::NonPriority: return !BelongsTo(rules, TSide::Priority, n);
    case TSide::InRange: return place == plInRange;
    case TSide::OutOfRange: return place == plOutOfRange;
    case TSide::Unlearned: return e.State == hsUnlearned && !excluded;
    case TSide::ShortTerm: return e.State == hsShortTerm && !excluded;
    case TSide::LongTerm: return e.State == hsLongTerm && !excluded;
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
        p.Walked.Valid = false;
        if (side == TSide::Priority || side == TSide::InRange)
            p.FirstPoolThreshold = 0;
        else if (side == TSide::NonPriority || side == TSide::OutOfRange)
            p.FirstPoolThreshold = 100;
    }
    if (PoolOf(p, side).Count == 1)
        p.SingleAfterRollover = true;
}

void BuildPools(std::optional<int> markedOnly)
{
    TWarningScope scope;
    TSelection& p = instance();
    ++p.PoolBuilds;
    if (!PairArraysReady()) {
        p.Walked.Valid = false;
        EmptyAllPools(p);
        return;
    }
    const unsigned interruptions = p.Interruptions;
    const TRules rules;
    const TDueTest due;
    p.RangeFrom = rules.settings.From;
    p.RangeTo = rules.settings.To;
    // Not to be trusted again until this build has ended with no handler run.
    const bool recorded = p.Walked.Valid;
    p.Walked.Valid = false;
    const bool onlyChanged = recorded && FileChangedPairs(p, rules, due, markedOnly);
    if (!onlyChanged && !FileAllPairs(p, rules, due))
        return;
    p.Walked.Settings = rules.settings;
    FinishPools(p, rules.settings.Mode, onlyChanged);
    p.Walked.Valid = p.Interruptions == interruptions;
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

int FirstPairInRange()
{
    if (!PairArraysReady())
        return 0;
    const TRules rules;
    for (int n = 1; n <= Deck().PairCount; ++n) {
        if (rules.InRange(n, rules.Entry(n)))
            return n;
    }
    return 0;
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
    const TEntry e = EntryOf(Deck(), instance().Keys, false, pairNo);
    switch (TDueTest().Test(e, pairNo)) {
    case TDueTest::Due: return true;
    case TDueTest::NotDue: return false;
    case TDueTest::Unreadable:
        ShowDueMessage(pairNo);
        // Asked, so that the next answer gives the pair a sound stamp again.
        return true;
    }
    return false;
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
    BuildPools(std::nullopt);
}

void BuildSelectionPoolsAfterMarking(int pairNo)
{
    BuildPools(pairNo);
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
