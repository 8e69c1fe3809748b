/*
 * Checks the pair picker against a plain model of its pools and against recorded fingerprints of
 * whole runs. A seeded mt19937 fills decks with pair statistics, a few of them out of range, and
 * draws random settings. BuildReference walks the pairs directly to get each pool's expected
 * members and side counts, and ExpectReferencePools compares these with the picker's Selection.
 * StudyRun drives PickNextPair and the answer recorders while moving the test clock, and hashes
 * every pick, pool, threshold, prompt caption and final statistic into a Fingerprint. An
 * AnsweringPrompt must be alive around every build or run, because it installs itself as the
 * platform prompt and restores the one before it when destroyed.
 */
#include "PickerFixture.h"
#include "deck/AnswerRecording.h"
#include "deck/DateTime.h"
#include "deck/Random.h"

#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <tuple>

// The picker over many generated decks and settings: the pools always equal
// what a plain walk over the pairs gives, and a seeded run picks the same
// pairs, raises the same prompts and leaves the same statistics as it always
// has.

namespace {

// Answers Yes (or OK) to every box and keeps the captions.
class AnsweringPrompt final : public platform::Prompt {
public:
    // Installs itself as the current prompt and keeps the one it replaced for the destructor to
    // restore, so nested instances must be destroyed in reverse order.
    AnsweringPrompt()
        : m_previous(platform::setPrompt(this))
    {
    }
    ~AnsweringPrompt() override { platform::setPrompt(m_previous); }
    // Boxes that offer only OK get OK and every other button set gets Yes, so continuation
    // questions always go on; the order of captions becomes part of StudyRun's fingerprint.
    platform::MsgAnswer message(const platform::MessageRequest& request) override
    {
        captions << request.caption;
        return request.buttons == platform::MsgButtons::OK ? platform::MsgAnswer::OK : platform::MsgAnswer::Yes;
    }
    // Input requests are declined with no value and are not recorded.
    std::optional<QString> input(const platform::InputRequest&) override { return std::nullopt; }
    std::optional<QString> file(const platform::FileRequest&) override { return std::nullopt; }
    // Dialogs are recorded by name and answered with a default-constructed result.
    platform::DialogResult dialog(const platform::DialogRequest& request) override
    {
        captions << request.name;
        return {};
    }
    QStringList captions;

private:
    platform::Prompt* m_previous;
};

// FNV-1a over 32-bit values.
class Fingerprint {
public:
    // Only the low four bytes of the value are hashed, lowest first, and higher bytes are ignored;
    // for example 0x0102 feeds the bytes 0x02, 0x01, 0x00, 0x00.
    void add(qint64 value)
    {
        for (int i = 0; i < 4; ++i) {
            m_hash ^= quint64(value >> (8 * i)) & 0xff;
            m_hash *= 0x100000001b3ULL;
        }
    }
    // Copies the bit pattern instead of converting it, so thresholds that differ only in low-order
    // bits hash differently; bits and then bits>>32 together cover all eight bytes, because
    // add(qint64) takes only four.
    void add(double value)
    {
        qint64 bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        add(bits);
        add(bits >> 32);
    }
    // Each UTF-16 code unit goes through add(qint64), which hashes four bytes per character.
    void add(const QString& text)
    {
        for (QChar c : text)
            add(qint64(c.unicode()));
    }
    quint64 value() const { return m_hash; }

private:
    quint64 m_hash = 0xcbf29ce484222325ULL;
};

// Gives a value in [0, n) by modulo, so n must be positive; every generated choice goes through
// it, so one seed reproduces the deck, the settings and the run.
int Below(std::mt19937& rng, int n)
{
    return int(rng() % unsigned(n));
}

// This entry in SelectedCategories selects pairs whose category is the string "0", as
// BuildReference matches it.
const QString NoCategory = QStringLiteral("\"No Category\" Pairs");

// Pairs with every kind of statistics a deck file can bring, a few of them
// damaged (boxes and levels out of range, impossible stamps).
void FillDeck(std::mt19937& rng, int pairs)
{
    // Pairs are numbered from 1, so the loop below never writes slot 0 of any array.
    TDeckSession& d = Deck();
    d.PairCount = pairs;
    d.PairArraySize = pairs + PairArrayReserve;
    AllocatePairArrays(d);
    const QString categories[] = {QStringLiteral("0"), QStringLiteral("Verbs"), QStringLiteral("Nouns"), QStringLiteral("verbs"),
        QStringLiteral("Phrases")};
    for (int n = 1; n <= pairs; ++n) {
        const auto i = size_t(n);
        // Seven draws in ten give status 0 and the rest a status from 0 to 3, so statuses of 2 and
        // above, which the reference drops unless IncludeDisabled is 1, do occur.
        d.PairStatus[i] = Below(rng, 10) < 7 ? 0 : Below(rng, 4);
        // One pair in 50 gets level 3, which the reference neither counts nor pools in history
        // mode.
        d.HistoryState[i] = Below(rng, 50) == 0 ? 3 : Below(rng, 3);
        // One pair in 60 gets box -1 or 12, outside 0..9; the reference clamps these to 0 and 9.
        d.LeitnerBox[i] = Below(rng, 60) == 0 ? (Below(rng, 2) ? -1 : 12) : Below(rng, 7);
        // One pair in 80 gets an impossible date stamp; the others lie from 397 days before Today
        // up to 2 days after it.
        d.LastViewedDate[i] = Below(rng, 80) == 0 ? 20261399 : AddDaysYMD(Globals().Today, -Below(rng, 400) + 2);
        // Due today at its time of day, so that pairs fall due while a run goes on.
        if (d.LeitnerBox[i] >= 2 && d.LeitnerBox[i] <= 9 && Below(rng, 3) == 0)
            d.LastViewedDate[i] = AddDaysYMD(Globals().Today, -::SetUp().BoxInterval[size_t(d.LeitnerBox[i])]);
        // One pair in 80 gets an impossible time stamp, which ReferenceDue treats as due; the
        // others are valid HHMMSS values.
        d.LastViewedTime[i] = Below(rng, 80) == 0 ? 256100 : Below(rng, 24) * 10000 + Below(rng, 60) * 100 + Below(rng, 60);
        d.IncorrectToday[i] = Below(rng, 4) == 0 ? 1 : 0;
        d.CorrectToday[i] = Below(rng, 3);
        d.LongDayCount[i] = Below(rng, 3);
        d.PassMark[i] = Below(rng, 3);
        // Category "0" stands for no category, and "verbs" differs from "Verbs" only by case, so
        // category matching must be exact.
        d.PairCategory[i] = categories[size_t(Below(rng, 5))];
    }
}

void RandomSettings(std::mt19937& rng)
{
    TDeckSession& d = Deck();
    TDeckSetUp& s = ::SetUp();
    // One setting in eight gets range mode 9, outside 1..4, which BuildReference treats like mode
    // 3, with every pair in range.
    s.RangeMode = Below(rng, 8) == 0 ? 9 : 1 + Below(rng, 4);
    s.Numerical = Below(rng, 3) == 0 ? 1 : 0;
    s.Reverse = Below(rng, 2);
    s.IncludeDisabled = Below(rng, 4) == 0 ? 1 : 0;
    // One frequency in five is exactly 0 or 100, the ends of the range, and the rest are drawn
    // from 0..100.
    s.Frequency = Below(rng, 5) == 0 ? Below(rng, 2) * 100 : Below(rng, 101);
    s.UnFrequency = Below(rng, 101);
    s.ShortFrequency = Below(rng, 8) == 0 ? 0 : Below(rng, 101);
    s.LongFrequency = Below(rng, 8) == 0 ? 0 : Below(rng, 101);
    // LowRange lies in 1..PairCount, and HighRange may run past the last pair, up to
    // 2*PairCount-1.
    s.LowRange = 1 + Below(rng, d.PairCount);
    s.HighRange = s.LowRange + Below(rng, d.PairCount);
    s.LowLeitner = Below(rng, 4);
    // HighLeitner is from LowLeitner to LowLeitner+5, so it is at most 8.
    s.HighLeitner = s.LowLeitner + Below(rng, 6);
    s.LeitnerAskBeforeDue = Below(rng, 3) == 0 ? 1 : 0;
    s.LeitnerWaitOneDay = Below(rng, 2);
    s.LeitnerPromoteBeforeDue = Below(rng, 2);
    s.LeitnerAllowRetry = Below(rng, 2);
    s.Bin0Max = 1 + Below(rng, 20);
    s.Bin0TransferMode = Below(rng, 2);
    s.OnePass = Below(rng, 3) == 0 ? 1 : 0;
    s.Resume = Below(rng, 4) == 0 ? 1 : 0;
    s.PromoMessage = 2;
    d.UseBin0 = Below(rng, 2);
    d.SelectedCategories.clear();
    for (const char* name : {"Verbs", "Nouns", "Phrases"})
        if (Below(rng, 2))
            d.SelectedCategories << QString::fromLatin1(name);
    // Half the time the no-category entry is inserted at a random position, so its place in the
    // list must not matter.
    if (Below(rng, 2))
        d.SelectedCategories.insert(Below(rng, int(d.SelectedCategories.size()) + 1), NoCategory);
}

// ---- The pools as a plain walk over the pairs gives them ----

struct ReferencePools {
    // Expected members of each picker pool in ascending pair order, except Main in Leitner mode,
    // which BuildReference sorts.
    std::vector<int> Main, Priority, NonPriority, InRange, OutOfRange, Unlearned, ShortTerm, LongTerm;
    int First = 0, Second = 0; // the counts of the two sides, asked or not
    // Counts of pairs at history levels 0, 1 and 2, asked or not, as HistoryThresholdsFor takes
    // them.
    std::array<int, 3> Levels{};
};

// Box 0 is never due, and box 1 is due unless a miss is recorded today while LeitnerWaitOneDay is
// 1. Higher boxes are due once the elapsed days reach that box's BoxInterval, and a pair with a
// bad date or time counts as due.
bool ReferenceDue(int n)
{
    const TDeckSession& d = Deck();
    const TDeckSetUp& s = ::SetUp();
    // Boxes outside 0..9 are clamped first, so box 12 is judged as box 9 and box -1 as box 0.
    const int box = std::clamp(d.LeitnerBox[size_t(n)], 0, 9);
    if (box == 0)
        return false;
    if (box == 1)
        return !(d.IncorrectToday[size_t(n)] > 0 && s.LeitnerWaitOneDay == 1);
    const int date = d.LastViewedDate[size_t(n)];
    const int time = d.LastViewedTime[size_t(n)];
    // The HHMMSS parts are checked one by one; for example 123075 fails because 75 seconds is not
    // below 60.
    const bool validTime = time >= 0 && time / 10000 < 24 && time / 100 % 100 < 60 && time % 100 < 60;
    if (!YMDToDate(date).isValid() || !validTime)
        return true; // after the due-test message
    // The time of day is passed too, so a pair stamped 103000 one interval ago reaches its
    // interval only at 10:30, as the LeitnerChanges test checks.
    return ElapsedDays(date, Globals().Today, time, TimeAsHMS()) >= s.BoxInterval[size_t(box)];
}

ReferencePools BuildReference()
{
    const TDeckSession& d = Deck();
    const TDeckSetUp& s = ::SetUp();
    // Study modes outside 1..5 are treated as mode 1, and range modes outside 1..4 as mode 3.
    const int mode = s.QAMode >= 1 && s.QAMode <= 5 ? s.QAMode : 1;
    const int rangeMode = s.RangeMode >= 1 && s.RangeMode <= 4 ? s.RangeMode : 3;
    ReferencePools r;
    for (int n = 1; n <= d.PairCount; ++n) {
        const auto i = size_t(n);
        const int box = std::clamp(d.LeitnerBox[i], 0, 9);
        // Range mode 2 keeps pairs LowRange..HighRange; mode 1 matches the pair's category
        // exactly, or category "0" against the no-category entry; mode 4 keeps clamped boxes
        // LowLeitner..HighLeitner.
        bool inRange = rangeMode == 2 ? s.LowRange <= n && n <= s.HighRange : true;
        if (rangeMode == 1)
            inRange = d.SelectedCategories.contains(d.PairCategory[i])
                || (d.PairCategory[i] == u"0" && d.SelectedCategories.contains(NoCategory));
        if (rangeMode == 4)
            inRange = s.LowLeitner <= box && box <= s.HighLeitner;
        // A status of 2 or more drops the pair from every pool and count unless IncludeDisabled is
        // 1; this test runs before any counting, so disabled pairs never count toward a side.
        if (d.PairStatus[i] >= 2 && s.IncludeDisabled != 1)
            continue;
        // Only pairs with PassMark 0 enter pools, but asked or missed pairs still count toward the
        // side and level totals.
        const bool unasked = d.PassMark[i] == 0;
        // Out-of-range pairs matter only in study mode 3, where they form the second side.
        if (!inRange) {
            if (mode == 3) {
                ++r.Second;
                if (unasked)
                    r.OutOfRange.push_back(n);
            }
            continue;
        }
        if (mode == 1 && unasked)
            r.Main.push_back(n);
        if (mode == 2) {
            // Bit 1 of the status marks a priority pair, so statuses 1 and 3 go to the priority
            // side.
            const bool priority = d.PairStatus[i] & 1;
            ++(priority ? r.First : r.Second);
            if (unasked)
                (priority ? r.Priority : r.NonPriority).push_back(n);
        }
        if (mode == 3) {
            ++r.First;
            if (unasked)
                r.InRange.push_back(n);
        }
        if (mode == 4 && d.HistoryState[i] >= 0 && d.HistoryState[i] <= 2) {
            ++r.Levels[size_t(d.HistoryState[i])];
            std::vector<int>* levels[] = {&r.Unlearned, &r.ShortTerm, &r.LongTerm};
            if (unasked)
                levels[d.HistoryState[i]]->push_back(n);
        }
        // A pair is taken when asking before due is on, when it is a box-0 pair with bin 0 in use,
        // or when it is due. Boxes 1 and up enter Main only if unasked, while box-0 pairs enter
        // Unlearned whatever their PassMark.
        if (mode == 5 && (s.LeitnerAskBeforeDue == 1 || (d.UseBin0 == 1 && box == 0) || ReferenceDue(n))) {
            if (box >= 1 && unasked)
                r.Main.push_back(n);
            else if (box == 0 && d.UseBin0 == 1)
                r.Unlearned.push_back(n);
        }
    }
    if (mode == 5) {
        // Main is ordered by clamped box, then stamp date, then stamp time, and the pair number
        // breaks any remaining tie, so lower boxes and older stamps come first.
        const auto key = [&d](int n) {
            const auto i = size_t(n);
            return std::make_tuple(std::clamp(d.LeitnerBox[i], 0, 9), d.LastViewedDate[i], d.LastViewedTime[i], n);
        };
        std::sort(r.Main.begin(), r.Main.end(), [&key](int a, int b) { return key(a) < key(b); });
    }
    return r;
}

std::vector<int> PoolItems(const TPairPool& pool)
{
    // Pools are 1-based: slots 1..Count hold the members and slot 0 is skipped.
    return std::vector<int>(pool.Items.begin() + 1, pool.Items.begin() + 1 + pool.Count);
}

// The pools and thresholds in force equal the reference; what differs is named.
void ExpectReferencePools(const std::string& where)
{
    const ReferencePools r = BuildReference();
    const TSelection& p = Selection();
    EXPECT_EQ(PoolItems(p.MainPool), r.Main) << where << ": MainPool";
    EXPECT_EQ(PoolItems(p.PriorityPool), r.Priority) << where << ": PriorityPool";
    EXPECT_EQ(PoolItems(p.NonPriorityPool), r.NonPriority) << where << ": NonPriorityPool";
    EXPECT_EQ(PoolItems(p.InRangePool), r.InRange) << where << ": InRangePool";
    EXPECT_EQ(PoolItems(p.OutOfRangePool), r.OutOfRange) << where << ": OutOfRangePool";
    EXPECT_EQ(PoolItems(p.UnlearnedPool), r.Unlearned) << where << ": UnlearnedPool";
    EXPECT_EQ(PoolItems(p.ShortTermPool), r.ShortTerm) << where << ": ShortTermPool";
    EXPECT_EQ(PoolItems(p.LongTermPool), r.LongTerm) << where << ": LongTermPool";
    const TDeckSetUp& s = ::SetUp();
    // The first-pool threshold is compared only in priority and range modes, the modes that use
    // it.
    if (s.QAMode == qmPriorityList || s.QAMode == qmRange) {
        EXPECT_EQ(p.FirstPoolThreshold, FirstPoolThresholdFor(r.First, r.Second, s.Frequency)) << where;
    }
    // HistoryThresholdsFor may return no value; then the picker's history thresholds are not
    // checked.
    const auto t = HistoryThresholdsFor(r.Levels[0], r.Levels[1], r.Levels[2], s.UnFrequency, s.ShortFrequency, s.LongFrequency);
    if (s.QAMode == qmHistory && t) {
        EXPECT_EQ(p.UnlearnedThreshold, t->Unlearned) << where;
        EXPECT_EQ(p.ShortTermThreshold, t->ShortTerm) << where;
    }
}

class PickerReference : public PickerFixture {
protected:
    // A generated deck with generated settings in the study mode, the clock at
    // a generated time.
    void MakeGeneratedDeck(std::mt19937& rng, int pairs, int mode)
    {
        MakeDeck(1);
        FillDeck(rng, pairs);
        RandomSettings(rng);
        ::SetUp().QAMode = mode;
        // Only the time of day is drawn, and the date stays fixed.
        env.clock.set(QDateTime(QDate(2026, 3, 14), QTime(Below(rng, 24), Below(rng, 60), Below(rng, 60))));
    }

    // What windows may change between two picks: a pair's category, box,
    // level or stamp, the range, the study mode, the disabled pairs' lot.
    static void ChangeSomething(std::mt19937& rng)
    {
        TDeckSession& d = Deck();
        TDeckSetUp& s = ::SetUp();
        // One pair number in 1..PairCount is drawn, whichever change follows; the eleven outcomes
        // are cases 0 to 9 plus the default, which redraws that pair's PassMark.
        const size_t n = size_t(1 + Below(rng, d.PairCount));
        switch (Below(rng, 11)) {
        // A category such as "New 3" is in no selection, so in category range mode this takes the
        // pair out of range.
        case 0: d.PairCategory[n] = Below(rng, 2) ? QStringLiteral("Verbs") : QStringLiteral("New %1").arg(Below(rng, 9)); break;
        case 1: s.IncludeDisabled = 1 - s.IncludeDisabled; break;
        case 2: s.RangeMode = 1 + Below(rng, 4); break;
        case 3:
            d.SelectedCategories
                = Below(rng, 2) ? QStringList{QStringLiteral("Nouns")} : QStringList{QStringLiteral("Verbs"), NoCategory};
            break;
        case 4: d.LeitnerBox[n] = Below(rng, 7); break;
        case 5: d.HistoryState[n] = Below(rng, 3); break;
        case 6: d.LastViewedDate[n] = Below(rng, 10) == 0 ? 0 : AddDaysYMD(Globals().Today, -Below(rng, 100)); break;
        case 7: s.QAMode = 1 + Below(rng, 5); break;
        // Toggles the miss-today flag, clamping any other value first, so 0 becomes 1, while 1 or
        // 5 becomes 0.
        case 8: d.IncorrectToday[n] = 1 - std::clamp(d.IncorrectToday[n], 0, 1); break;
        case 9:
            // Due later today, at its time of day.
            d.LeitnerBox[n] = 2 + Below(rng, 3);
            d.LastViewedDate[n] = AddDaysYMD(Globals().Today, -s.BoxInterval[size_t(d.LeitnerBox[n])]);
            // Adds 100 to the current HHMMSS value unless the sum would reach 240000; in that case
            // the current time is kept.
            d.LastViewedTime[n] = TimeAsHMS() + 100 < 240000 ? TimeAsHMS() + 100 : TimeAsHMS();
            break;
        default: d.PassMark[n] = Below(rng, 3); break;
        }
    }

    // Runs a study session of steps picks, answering right or wrong, the clock
    // moving on between answers, now and then a pair disabled or enabled (with
    // checkPools also other changes, and the pools checked after each pick);
    // the fingerprint of every pick, pool and prompt, and of the statistics left.
    quint64 StudyRun(std::mt19937& rng, int steps, bool checkPools)
    {
        // Lives for the whole run, so every message raised during picks and answers is answered
        // and its caption goes into the print.
        AnsweringPrompt answering;
        Fingerprint print;
        TDeckSession& d = Deck();
        // The run stops as soon as a pick or an answer leaves the deck closed.
        for (int step = 0; step < steps && d.DeckOpen; ++step) {
            PickNextPair();
            d.FirstPickOfRun = false;
            if (!d.DeckOpen)
                break;
            if (checkPools)
                ExpectReferencePools("step " + std::to_string(step));
            const TSelection& p = Selection();
            print.add(qint64(d.CurrentPairNo));
            // The members of every pool go into the print in order, not just the pick, so a change
            // in pool order shows even when the picked pair stays the same.
            for (const TPairPool* pool : {&p.MainPool, &p.PriorityPool, &p.NonPriorityPool, &p.InRangePool, &p.OutOfRangePool,
                     &p.UnlearnedPool, &p.ShortTermPool, &p.LongTermPool})
                for (int k = 1; k <= pool->Count; ++k)
                    print.add(qint64(pool->Items[size_t(k)]));
            print.add(p.FirstPoolThreshold);
            print.add(p.UnlearnedThreshold);
            print.add(p.ShortTermThreshold);
            // About one answer in four is wrong, and its pair is marked missed before
            // RecordWrongAnswer.
            if (Below(rng, 4) == 0) {
                d.PassMark[size_t(d.CurrentPairNo)] = pmMissed;
                RecordWrongAnswer();
            } else {
                RecordCorrectAnswer();
            }
            // One step in 25 toggles the disabled bit of a random pair, which the picker must then
            // drop or take back in.
            if (Below(rng, 25) == 0)
                d.PairStatus[size_t(1 + Below(rng, d.PairCount))] ^= psDisabled;
            // Because of short-circuit evaluation, runs without checkPools draw nothing from rng
            // here, so their sequence of draws is not consumed.
            if (checkPools && Below(rng, 6) == 0)
                ChangeSomething(rng);
            // Moves the clock 0 to 2999 seconds forward, so stamped pairs can fall due during the
            // run.
            env.clock.set(env.clock.now().addSecs(Below(rng, 3000)));
        }
        for (const QString& caption : answering.captions)
            print.add(caption);
        // Every element of each array is hashed, slot 0 and any slots past PairCount included.
        for (const std::vector<int>* array : {&d.LeitnerBox, &d.HistoryState, &d.PassMark, &d.LastViewedDate, &d.LastViewedTime,
                 &d.CorrectToday, &d.IncorrectToday, &d.LongDayCount, &d.PairStatus})
            for (int value : *array)
                print.add(qint64(value));
        print.add(qint64(d.DeckOpen));
        return print.value();
    }
};

// Pins the outputs of RandomBelow and RandomString under SeededRandom(777); the random source is
// swapped in and restored once the draws are done.
TEST(RandomBelow, SeededDrawsStayTheSame)
{
    DeckTestEnvironment env;
    SeededRandom random(777);
    platform::RandomSource* previous = platform::setRandomSource(&random);
    std::vector<int> drawn;
    for (int i = 0; i < 24; ++i)
        drawn.push_back(RandomBelow(i % 3 == 0 ? 100 : 5000, i % 7 == 0 ? 1 : 0));
    const QString id = RandomString(8, 1);
    platform::setRandomSource(previous);
    EXPECT_EQ(drawn,
        std::vector<int>({9, 3851, 2955, 89, 80, 1512, 91, 4865, 2518, 85, 3394, 3618, 94, 2419, 1932, 36, 188, 590, 46, 3072,
            3515, 49, 2839, 1481}));
    EXPECT_EQ(id, QStringLiteral("68269802"));
}

TEST_F(PickerReference, PoolsEqualAPlainWalkOverThePairs)
{
    std::mt19937 rng(4242);
    for (int deck = 0; deck < 300; ++deck) {
        // Every tenth deck has up to 900 pairs and the rest up to 60; modes cycle through 1..7, so
        // modes 6 and 7 test the fallback to mode 1.
        MakeGeneratedDeck(rng, 1 + Below(rng, deck % 10 == 0 ? 900 : 60), 1 + deck % 7);
        AnsweringPrompt answering;
        BuildSelectionPools();
        ExpectReferencePools("deck " + std::to_string(deck));
        // Stops at the first failing deck, so the report names only that deck.
        if (HasFailure())
            break;
    }
}

TEST_F(PickerReference, PoolsAfterEveryPickEqualAPlainWalk)
{
    std::mt19937 rng(99);
    for (int deck = 0; deck < 150; ++deck) {
        Seed(unsigned(deck) + 1);
        // Study modes cycle through 1..5, and the pools are checked after every pick of an 80-step
        // run.
        MakeGeneratedDeck(rng, 1 + Below(rng, 120), 1 + deck % 5);
        StudyRun(rng, 80, true);
        if (HasFailure()) {
            ADD_FAILURE() << "deck " << deck << " mode " << ::SetUp().QAMode << " range " << ::SetUp().RangeMode;
            break;
        }
    }
}

// Ten Leitner pairs in box 2, long due; the pools built once, so that the
// next builds file only what changed.
class LeitnerChanges : public PickerReference {
protected:
    // All ten pairs sit in box 2 with a stamp long before the clock's date, so every pair is due
    // at the first build.
    LeitnerChanges()
    {
        MakeDeck(10);
        for (int n = 1; n <= 10; ++n) {
            Deck().LeitnerBox[size_t(n)] = 2;
            Deck().LastViewedDate[size_t(n)] = 20260101;
        }
        ::SetUp().QAMode = qmLeitner;
        env.clock.set(QDateTime(QDate(2026, 3, 14), QTime(10, 0)));
        BuildSelectionPools();
    }
    static bool InMainPool(int n)
    {
        const std::vector<int> main = PoolItems(Selection().MainPool);
        return std::find(main.begin(), main.end(), n) != main.end();
    }
};

TEST_F(LeitnerChanges, PairsFallDueAsTheTimeOfDayComesAndTodayStaysAfterMidnight)
{
    struct Step {
        QDateTime clock;
        bool due;
    };
    const struct Case {
        int pair;
        int stampTime;
        std::vector<Step> steps;
    } cases[] = {
        {3, 103000,
            {{QDateTime(QDate(2026, 3, 14), QTime(10, 29, 59)), false}, {QDateTime(QDate(2026, 3, 14), QTime(10, 30)), true}}},
        // Today is taken once at start: after midnight the time of day starts again.
        {4, 235800, {{QDateTime(QDate(2026, 3, 14), QTime(23, 59)), true}, {QDateTime(QDate(2026, 3, 15), QTime(0, 1)), false}}},
    };
    for (const Case& c : cases) {
        // The stamp date is exactly one box-2 interval before Today, so only the time of day
        // decides; stamp 103000 is not due at 10:29:59 and is due from 10:30:00.
        Deck().LastViewedDate[size_t(c.pair)] = AddDaysYMD(Globals().Today, -::SetUp().BoxInterval[2]);
        Deck().LastViewedTime[size_t(c.pair)] = c.stampTime;
        for (const Step& step : c.steps) {
            env.clock.set(step.clock);
            BuildSelectionPools();
            EXPECT_EQ(InMainPool(c.pair), step.due) << c.pair << " " << step.clock.toString().toStdString();
            ExpectReferencePools("pair " + std::to_string(c.pair));
        }
    }
}

TEST_F(LeitnerChanges, AMissTodayKeepsABoxOnePairBackWhileWaitingADay)
{
    ::SetUp().LeitnerWaitOneDay = 1;
    // With waiting on, a box-1 pair is due until a miss is recorded today; after IncorrectToday is
    // set, the second build must drop pair 5 from Main.
    Deck().LeitnerBox[5] = 1;
    BuildSelectionPools();
    EXPECT_TRUE(InMainPool(5));
    Deck().IncorrectToday[5] = 1;
    BuildSelectionPools();
    EXPECT_FALSE(InMainPool(5));
    ExpectReferencePools("missed today");
}

// A handler let through by an incremental build moves a pair to the front of
// the order and builds the pools itself: the outer build ends with that order.
TEST_F(LeitnerChanges, AHandlerThatBuildsThePoolsWhileMessagesRunLeavesItsOrder)
{
    // Marking pair 3 asked gives the next build a change to file.
    Deck().PassMark[3] = pmAsked;
    // This zero-delay handler runs only once the outer build lets events through; it stamps pair 7
    // older than the rest and rebuilds inside that build.
    QTimer::singleShot(0, [] {
        Deck().LastViewedDate[7] = 20251201;
        BuildSelectionPools();
    });
    BuildSelectionPools();
    // Pair 7 now has the oldest stamp in box 2, so it heads the order, and the outer build must
    // not overwrite that order.
    EXPECT_EQ(Selection().MainPool.First(), 7);
    ExpectReferencePools("after the handler's build");
    // The incremental build that follows marking pair 7 must still agree with the reference.
    BuildSelectionPoolsAfterMarking(7);
    ExpectReferencePools("after the next build");
}

TEST_F(PickerReference, SeededRunsPickTheSamePairsAsEver)
{
    std::vector<quint64> prints;
    std::mt19937 rng(2024);
    for (int run = 0; run < 35; ++run) {
        // The picker's seed and the deck size both come from the run index, and every fourth run
        // has up to 1500 pairs.
        Seed(unsigned(run) * 31 + 7);
        MakeGeneratedDeck(rng, 1 + Below(rng, run % 4 == 0 ? 1500 : 80), 1 + run % 7);
        prints.push_back(StudyRun(rng, 150, false));
    }
    // Taken from the picker as it was when every pick rebuilt every pool twice;
    // the thirteenth run's category range holds no pair, and its first pick
    // asks pair 1 where it once left no pair current at all.
    const std::vector<quint64> expected
        = {0x81a10340907372a0ULL, 0x081175f922af067bULL, 0x8792a72bfca16a3eULL, 0x4848e1c15be8dc84ULL, 0x2349c875c821218dULL,
            0xdd687d0247b7884fULL, 0x08a536cb920b67d4ULL, 0x8d29a60b19261dd2ULL, 0x543559d24737d532ULL, 0x34c36cae6dc9e747ULL,
            0x32bec86c2157d49bULL, 0xf47ac08f9e1cdcd7ULL, 0x06ca6f71d9f3fe79ULL, 0xd1f64e67d58fca53ULL, 0x6b031a42e1f47398ULL,
            0x9557c149310d66d0ULL, 0x283c054c99944b25ULL, 0x0d91a9c17adf27dcULL, 0xdebea634caf72569ULL, 0x052e19bce11a3a01ULL,
            0xb6ece48dad843e0eULL, 0x081b4e790debb8c5ULL, 0x12b8d68ba3143b25ULL, 0x5828f371bcc2f588ULL, 0x9813794608e3cf40ULL,
            0x8f744be344c08ef6ULL, 0xcc83fe49d0dda488ULL, 0xde066935a291607eULL, 0xe396a35b2ad2b9d8ULL, 0x9766b5bac5cff06fULL,
            0xd209eb9f35b82f19ULL, 0x79358377c594281eULL, 0x3b810211208bb27aULL, 0xfba14d82e732a2baULL, 0x1eb897f1e41f6035ULL};
    // The whole list is compared at once, so a failure shows which runs' prints changed.
    EXPECT_EQ(prints, expected);
}

} // namespace
