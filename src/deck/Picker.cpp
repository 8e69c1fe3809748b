/*
 * Chooses the next pair to ask in a deck session. PickNextPair repeats PickOnce while it answers
 * Again. Each PickOnce rebuilds the selection pools, decides whether a new pass begins and, in
 * one-pass runs, asks whether to run again. It then lets StartNewPass or ContinuePass take a pair
 * from the pools of the picking mode, and EndPick marks that pair, rebuilds the pools and applies
 * the fix chosen after repeated last-pair warnings. All state lives in Deck(), SetUp() and
 * Selection(), and because any dialog may close the deck, DeckStillOpen is checked after each one.
 */
#include "deck/Picker.h"

#include "deck/DeckSession.h"
#include "deck/DeckSetUp.h"
#include "deck/Globals.h"
#include "deck/Random.h"
#include "deck/SelectionPools.h"
#include "deck/TextBuffer.h"
#include "platform/Prompt.h"
#include "platform/RandomSource.h"
#include "platform/WinPath.h"

#include <array>
#include <optional>

namespace {

using platform::MsgAnswer;
using platform::MsgButtons;
using platform::MsgIcon;

// How one step of a pick ends: go on to the next step, start the pick over
// (the side rolled over or the pass is spent), or stop (the session ended).
enum class TStep { Continue, Again, Stop };

const QString Break = QStringLiteral("\n\n");

QString Quoted(const QString& phrase)
{
    return u'"' + phrase + u'"';
}

// The order of the names is also the order of the saved states in MainMenuStates.
const std::array<QString, 8>& MainMenuNames()
{
    static const std::array<QString, 8> names{QStringLiteral("File1"), QStringLiteral("Edit1"), QStringLiteral("Search1"),
        QStringLiteral("Options1"), QStringLiteral("Marrowel1"), QStringLiteral("Vindale1"), QStringLiteral("Demo1"),
        QStringLiteral("Help1")};
    return names;
}

// Without a SetMenuEnabled hook the call does nothing.
void SetMenuEnabled(const QString& menu, bool enabled)
{
    if (PickerHooks().SetMenuEnabled)
        PickerHooks().SetMenuEnabled(menu, enabled);
}

// Ends the deck session through the main window's close-deck command.
void EndSession()
{
    // DeckOpen is cleared before the CloseDeck hook runs, so a hook that is missing still leaves
    // the session ended.
    Deck().DeckOpen = false;
    if (PickerHooks().CloseDeck)
        PickerHooks().CloseDeck();
}

// Leitner mode also leaves no current pair and no automatic multiple choice,
// once the close has saved the pair to come back to.
void EndLeitnerSession()
{
    EndSession();
    Deck().CurrentPairNo = 0;
    Deck().AutoMCActive = 0;
}

MsgAnswer Ask(const QString& caption, const QString& text, MsgButtons buttons)
{
    return platform::showMessage(caption, text, buttons, MsgIcon::Question);
}

bool ValidPair(int pairNo)
{
    return pairNo >= 1 && pairNo <= Deck().PairCount;
}

int NewSideDraw()
{
    TSelection& p = Selection();
    // The draw is kept in the selection, so that a continuing pass can reuse it after a rollover.
    p.SideDraw = RandomBelow(100, Globals().ReseedRandom) + 1;
    return p.SideDraw;
}

// In a continuing pass a side that was just recycled down to one pair keeps
// the draw that chose it, so that its pair comes now.
int ContinuingSideDraw()
{
    return Selection().SingleAfterRollover ? Selection().SideDraw : NewSideDraw();
}

std::optional<int> TakeNumerical(const TPairPool& pool, bool reverse)
{
    // An empty pool gives no pair; otherwise the pool's first pair is taken, or its last when
    // reverse is set.
    if (pool.Count <= 0)
        return std::nullopt;
    return reverse ? pool.Last() : pool.First();
}

// Random draws until a pair other than the previous one comes up. A pool of
// one pair whose pair fails gives it only when takeLonePair allows.
std::optional<int> Draw(const TPairPool& pool, bool takeLonePair)
{
    if (pool.Count <= 0)
        return std::nullopt;
    for (;;) {
        // Pool items are read from index 1 up to Count.
        const int pairNo = pool.Items[size_t(RandomBelow(pool.Count, Globals().ReseedRandom) + 1)];
        if (pairNo != Selection().PreviousPairNo && ValidPair(pairNo))
            return pairNo;
        // In a pool of one pair, the draw repeats the same pair, so only this branch can end the
        // loop when that pair fails.
        if (pool.Count == 1)
            return takeLonePair ? std::optional<int>(pairNo) : std::nullopt;
    }
}

std::optional<int> TakeFrom(const TPairPool& pool)
{
    // Numerical order takes an end of the pool; random order draws and accepts a lone pair even
    // when it was the previous one.
    return SetUp().Numerical == 1 ? TakeNumerical(pool, SetUp().Reverse == 1) : Draw(pool, true);
}

void MakeCurrent(std::optional<int> pairNo)
{
    // When no pair comes back, the current pair stays as it is.
    if (pairNo)
        Deck().CurrentPairNo = *pairNo;
}

// The sides of modes 2 and 3 (first, second) or the levels of mode 4, each with
// its pool, its rollover flag and its reset routine.
struct TSide {
    // In modes 2 and 3 the flag lives in Deck(); for the history levels it lives in SetUp().
    TPairPool* pool;
    int* rollover;
    // The reset refills the side's pool for a new round within the pass.
    void (*reset)();
};
struct TSides {
    // Two-sided modes leave the third entry empty; count says how many entries are in use.
    std::array<TSide, 3> side;
    int count;
};

TSides SidesOf(int mode)
{
    TSelection& p = Selection();
    TDeckSession& d = Deck();
    TDeckSetUp& s = SetUp();
    switch (mode) {
    case qmPriorityList:
        return {{{{&p.PriorityPool, &d.PriorityRollover, ResetPriorityPass},
                    {&p.NonPriorityPool, &d.NonPriorityRollover, ResetNonPriorityPass}, {}}},
            2};
    case qmRange:
        return {{{{&p.InRangePool, &d.InRangeRollover, ResetInRangePass},
                    {&p.OutOfRangePool, &d.OutOfRangeRollover, ResetOutOfRangePass}, {}}},
            2};
    // Any mode other than priority list and range gets the three history levels.
    default:
        return {{{{&p.UnlearnedPool, &s.UnlearnedRollover, ResetUnlearnedPass},
                    {&p.ShortTermPool, &s.STLearnedRollover, ResetShortTermPass},
                    {&p.LongTermPool, &s.LTLearnedRollover, ResetLongTermPass}}},
            3};
    }
}

bool AllSidesEmpty(const TSides& sides)
{
    for (int i = 0; i < sides.count; ++i) {
        if (sides.side[size_t(i)].pool->Count > 0)
            return false;
    }
    return true;
}

// Recycles a side within the pass, or declares the pass spent when every other
// side has been recycled already.
void RollOver(const TSides& sides, int which)
{
    // With three levels and which = 1, the pass is declared spent when levels 0 and 2 have both
    // rolled over; otherwise level 1 is reset and flagged, while the spent case leaves it unreset.
    bool othersRolled = true;
    for (int i = 0; i < sides.count; ++i) {
        if (i != which && *sides.side[size_t(i)].rollover == 0)
            othersRolled = false;
    }
    if (othersRolled) {
        Deck().PassExhausted = true;
        return;
    }
    sides.side[size_t(which)].reset();
    *sides.side[size_t(which)].rollover = 1;
}

void ClearRolloverFlags()
{
    TDeckSession& d = Deck();
    TDeckSetUp& s = SetUp();
    // All seven flags are cleared, whatever the mode.
    for (int* flag : {&d.PriorityRollover, &d.NonPriorityRollover, &d.InRangeRollover, &d.OutOfRangeRollover,
             &s.UnlearnedRollover, &s.STLearnedRollover, &s.LTLearnedRollover})
        *flag = 0;
}

int LevelFrequency(int level)
{
    const TDeckSetUp& s = SetUp();
    return level == 0 ? s.UnFrequency : level == 1 ? s.ShortFrequency : s.LongFrequency;
}

bool PassEnded(int mode)
{
    const TDeckSession& d = Deck();
    const TDeckSetUp& s = SetUp();
    const TSelection& p = Selection();
    switch (mode) {
    case qmPriorityList:
    case qmRange: {
        const TSides sides = SidesOf(mode);
        const TSide& first = sides.side[0];
        const TSide& second = sides.side[1];
        // A two-sided pass ends when one side is out, being empty or excluded by Frequency (0
        // excludes the first, 100 the second), and the other side has already rolled over once.
        return ((first.pool->Count == 0 || s.Frequency == 0) && *second.rollover != 0)
            || ((second.pool->Count == 0 || s.Frequency == 100) && *first.rollover != 0);
    }
    case qmHistory: {
        const TSides sides = SidesOf(mode);
        for (int i = 0; i < 3; ++i) {
            const TSide& level = sides.side[size_t(i)];
            // A history pass goes on while some level has pairs, a non-zero frequency and no
            // rollover yet.
            if (level.pool->Count > 0 && LevelFrequency(i) != 0 && *level.rollover == 0)
                return false;
        }
        return true;
    }
    default:
        if (p.MainPool.Count == 0)
            return true;
        // In numerical order the pass also ends on the final pair of the order: the pool's last
        // pair when ascending, its first when reversed.
        return s.Numerical == 1 && (s.Reverse == 1 ? p.MainPool.First() : p.MainPool.Last()) == d.CurrentPairNo;
    }
}

int MissedCount()
{
    const TDeckSession& d = Deck();
    int missed = 0;
    for (int n = 1; n <= d.PairCount; ++n) {
        // PassMark is indexed by pair number from 1 to PairCount.
        if (d.PassMark[size_t(n)] == pmMissed)
            ++missed;
    }
    return missed;
}

QString PassSummary(int asked, int missed)
{
    const TDeckSetUp& s = SetUp();
    // With skipping enabled in numerical order, skipped pairs are not counted as missed, so the
    // text says "or skipped".
    const bool orSkipped = s.EnableSkip == 1 && s.Numerical == 1;
    // With 10 asked and 3 missed, this gives "7 questions were correct and 3 incorrect on that
    // pass. ".
    const int right = asked - missed;
    QString text;
    if (right == 0)
        text = QStringLiteral("No questions were correct and ");
    else if (right == 1)
        text = orSkipped ? QStringLiteral("1 question was correct or skipped and ")
                         : QStringLiteral("1 question was correct and ");
    else
        text = QString::number(right)
            + (orSkipped ? QStringLiteral(" questions were correct or skipped and ")
                         : QStringLiteral(" questions were correct and "));
    text += missed == 0 ? QStringLiteral("none incorrect on that pass. ")
                        : QString::number(missed) + QStringLiteral(" incorrect on that pass. ");
    return text;
}

// The end-of-pass question of a one-pass run; Stop when the session ended.
TStep AskToRunAgain(int mode)
{
    TDeckSession& d = Deck();
    TDeckSetUp& s = SetUp();
    TOstring text(200);
    if (mode == qmEqual)
        text.Append(PassSummary(s.IntermediatePassTotal, MissedCount()));
    text.Append(u"That completes this run-through of ");
    text.Append(platform::winpath::fileName(d.SourceFile));
    text.Append(u". Do you want to run it again?");
    const MsgAnswer again = Ask(QStringLiteral("Continuation"), text.Text(), MsgButtons::YesNo);
    // The dialog may have closed the deck, so the answer is acted on only while the deck is still
    // open.
    if (!DeckStillOpen())
        return TStep::Stop;
    if (again != MsgAnswer::Yes) {
        EndSession();
        return TStep::Stop;
    }
    if (mode == qmEqual && MissedCount() > 0) {
        const MsgAnswer onlyMissed = Ask(QStringLiteral("Only Include Missed Pairs?"),
            QStringLiteral("Do you want the next pass to include ONLY the pairs that were ")
                + QStringLiteral("answered incorrectly on the previous pass?"),
            MsgButtons::YesNo);
        if (!DeckStillOpen())
            return TStep::Stop;
        if (onlyMissed == MsgAnswer::Yes) {
            // MissedOnlyPass makes StartNewPass turn only missed marks back into not asked.
            s.IntermediatePassTotal = 0;
            d.MissedOnlyPass = true;
        }
    }
    return TStep::Continue;
}

// Takes a pair from one side at the start of a pass; a side of one pair is
// recycled at once.
void TakeFromSideForNewPass(const TSides& sides, int which)
{
    const TSide& side = sides.side[size_t(which)];
    if (side.pool->Count <= 0)
        return;
    // Whether the pool holds a single pair is noted before taking from it, because the reset
    // refills the pool.
    const bool single = side.pool->Count == 1;
    MakeCurrent(TakeFrom(*side.pool));
    if (single)
        side.reset();
}

void TakeForNewPass(int mode)
{
    const TSelection& p = Selection();
    const TDeckSetUp& s = SetUp();
    switch (mode) {
    case qmPriorityList:
    case qmRange: {
        const TSides sides = SidesOf(mode);
        const int draw = NewSideDraw();
        // With a threshold of 70, a draw of 85 takes from the second side when it has pairs; a
        // draw of 40 also goes there when the first side is empty.
        const bool second = (draw > p.FirstPoolThreshold || sides.side[0].pool->Count == 0) && sides.side[1].pool->Count > 0;
        TakeFromSideForNewPass(sides, second ? 1 : 0);
        break;
    }
    case qmHistory: {
        const TSides sides = SidesOf(mode);
        const int draw = NewSideDraw();
        const double t1 = p.UnlearnedThreshold;
        const double t2 = p.ShortTermThreshold;
        const TPairPool& unlearned = *sides.side[0].pool;
        const TPairPool& shortTerm = *sides.side[1].pool;
        const TPairPool& longTerm = *sides.side[2].pool;
        int level = 0;
        // Level 0 is kept when the draw is below T1 and unlearned pairs exist, or when the other
        // two levels are both empty.
        if ((draw >= t1 || unlearned.Count == 0) && !(shortTerm.Count == 0 && longTerm.Count == 0))
            level = ((t1 <= draw && draw < t1 + t2 && shortTerm.Count > 0) || longTerm.Count == 0) ? 1 : 2;
        TakeFromSideForNewPass(sides, level);
        break;
    }
    case qmLeitner:
        // A new Leitner pass starts with the most urgent pair, "Reverse" notwithstanding.
        MakeCurrent(s.Numerical == 1 ? TakeNumerical(p.MainPool, false) : Draw(p.MainPool, true));
        break;
    default: MakeCurrent(TakeFrom(p.MainPool)); break;
    }
}

QString LeitnerPoolQuestion()
{
    return QStringLiteral("This file's current range has no more pairs due for ")
        + QStringLiteral("review under the current Leitner settings. ")
        + QStringLiteral("However, there are pairs in the pool (Box 0). Would you ")
        + QStringLiteral("like to move one day's allocation of pairs from the pool ")
        + QStringLiteral("into Box 1 to be immediately available for review?") + Break
        + QStringLiteral("Click 'Yes' to move pairs into Box 1 and continue, 'No' to close the file. ") + Break
        + QStringLiteral("See the Help File topic ") + Quoted(QStringLiteral("Leitner Box System"))
        + QStringLiteral(" for a discussion of ") + QStringLiteral("the system and its various settings.");
}

QString LeitnerRangeQuestion()
{
    return QStringLiteral("This file's current range has no more pairs due for ")
        + QStringLiteral("review under the current Leitner settings. ") + QStringLiteral("Do you want to enable the ")
        + Quoted(QStringLiteral("Allow Pairs to be Asked Before Due"))
        + QStringLiteral(" option so you can continue to review this file? ") + Break
        + QStringLiteral("If this option is already enabled then the range option must be ") + QStringLiteral("reset to ")
        + Quoted(QStringLiteral("Use Entire File")) + QStringLiteral(" to allow the Leitner Pair Box(es) containing ")
        + QStringLiteral("the pairs to be accessible. Do you want the program to make the ")
        + QStringLiteral("adjustment now so you can continue to review the file? ") + Break
        + QStringLiteral("Click 'Yes' to have the program enable the above option(s) and continue, 'No' to close the file. ")
        + Break + QStringLiteral("See the Help File topic ") + Quoted(QStringLiteral("Leitner Box System"))
        + QStringLiteral(" for a discussion of ") + QStringLiteral("the system and its various settings.") + Break
        + QStringLiteral("Note - if the file is added to the Subject Outline View, you can check for ")
        + QStringLiteral("the next date the file needs to be reviewed in that view - it is shown ") + QStringLiteral("as the ")
        + Quoted(QStringLiteral("Review Date"))
        + QStringLiteral(" followed by the number of pairs that are due on that date. If ") + QStringLiteral("the ")
        + Quoted(QStringLiteral("Review Date"))
        + QStringLiteral(" is in the past the number of pairs due includes all pairs due on TODAY'S date. ");
}

// Nothing is due in Leitner mode: offer the pool or early asking, or close.
TStep OfferLeitnerWayOut()
{
    TDeckSession& d = Deck();
    TDeckSetUp& s = SetUp();
    TSelection& p = Selection();
    // The pool is offered only when Box 0 is in use and the unlearned pool still holds pairs.
    const bool fromPool = d.UseBin0 == 1 && p.UnlearnedPool.Count > 0;
    // The main menus are disabled during the question and restored right after it.
    DisableMainMenus();
    const MsgAnswer answer = Ask(
        QStringLiteral("Leitner Pair Status"), fromPool ? LeitnerPoolQuestion() : LeitnerRangeQuestion(), MsgButtons::YesNo);
    RestoreMainMenus();
    if (!DeckStillOpen())
        return TStep::Stop;
    if (answer != MsgAnswer::Yes) {
        EndLeitnerSession();
        return TStep::Stop;
    }
    if (fromPool) {
        TransferPoolToBoxOne();
        BuildSelectionPools();
    } else {
        // The first offer enables asking before due; if that is already on, the range is widened
        // to the entire file.
        if (s.LeitnerAskBeforeDue == 1)
            s.RangeMode = rmEntireFile;
        else
            s.LeitnerAskBeforeDue = 1;
        BuildSelectionPools();
        // If the pool is still empty after enabling early asking, the range is widened too; a pool
        // empty after both steps ends the session with an error.
        if (DeckStillOpen() && p.MainPool.Count == 0) {
            s.RangeMode = rmEntireFile;
            BuildSelectionPools();
        }
        if (DeckStillOpen() && p.MainPool.Count == 0) {
            platform::showMessage(QString(), QStringLiteral("The file has encountered an unexpected error and must be closed."),
                MsgButtons::OK, MsgIcon::Error);
            if (DeckStillOpen())
                EndLeitnerSession();
            return TStep::Stop;
        }
    }
    if (!DeckStillOpen())
        return TStep::Stop;
    SetMenuEnabled(QStringLiteral("Options1"), true);
    return TStep::Continue;
}

TStep StartNewPass(int mode)
{
    TDeckSession& d = Deck();
    TDeckSetUp& s = SetUp();
    TSelection& p = Selection();
    // A missed-only pass that was not overridden by switching one-pass on keeps the asked marks,
    // and only missed pairs become not asked again.
    if (!d.MissedOnlyPass || d.OnePassSwitchedOn) {
        std::fill(d.PassMark.begin(), d.PassMark.end(), int(pmNotAsked));
        s.IntermediatePassTotal = 0;
    } else {
        for (int& mark : d.PassMark) {
            if (mark == pmMissed)
                mark = pmNotAsked;
        }
    }
    // The pools are rebuilt from the reset marks before the first pair of the pass is taken.
    BuildSelectionPools();
    if (!DeckStillOpen())
        return TStep::Stop;
    TakeForNewPass(mode);
    if (!DeckStillOpen())
        return TStep::Stop;

    if (mode == qmLeitner) {
        if (p.MainPool.Count == 0) {
            // With nothing due in a deck opened for editing, pair 1 becomes current and no dialog
            // is shown.
            if (d.OpenForEditing) {
                d.CurrentPairNo = 1;
                return TStep::Stop;
            }
            if (OfferLeitnerWayOut() == TStep::Stop)
                return TStep::Stop;
            // The pools were refilled: the pass starts with one of their pairs,
            // not with the pair that happened to be current.
            TakeForNewPass(mode);
        }
    } else if (mode == qmEqual ? p.MainPool.Count == 0 : AllSidesEmpty(SidesOf(mode))) {
        WarnLastPairInRange();
        if (!DeckStillOpen())
            return TStep::Stop;
        // A deck just opened has no pair current yet: it asks the first of its range.
        if (!ValidPair(d.CurrentPairNo))
            d.CurrentPairNo = std::max(FirstPairInRange(), 1);
        // A disabled current pair loses every status bit except psPriority, so it can still be
        // asked.
        if (d.PairStatus[size_t(d.CurrentPairNo)] >= psDisabled)
            d.PairStatus[size_t(d.CurrentPairNo)] &= psPriority;
    }

    // The change flags are cleared so that the next pick continues this pass instead of starting
    // another one.
    d.OrderSetToNumerical = false;
    d.OrderSetToRandom = false;
    d.OnePassSwitchedOn = false;
    d.DirectionChanged = false;
    d.RangeModeChanged = false;
    d.QAModeChanged = false;
    d.PassExhausted = false;
    ClearRolloverFlags();
    return TStep::Continue;
}

// Numerical order in a continuing pass: the side the draw chose gives its
// first (or last) pair; an empty side rolls over and the pick starts again.
TStep TakeNumericalFromSide(const TSides& sides, int which)
{
    const TPairPool& pool = *sides.side[size_t(which)].pool;
    // An empty side rolls over and the pick starts again, with the side refilled or the pass
    // marked spent.
    if (pool.Count == 0) {
        RollOver(sides, which);
        return TStep::Again;
    }
    MakeCurrent(TakeNumerical(pool, SetUp().Reverse == 1));
    return TStep::Continue;
}

// A drawn pair becomes current; a side whose last pair it was rolls over.
TStep TakeDrawn(const TSides& sides, int from, std::optional<int> pairNo)
{
    if (pairNo) {
        MakeCurrent(pairNo);
        // The pools are not rebuilt until EndPick, so a Count of 1 means the drawn pair was the
        // side's last one.
        if (sides.side[size_t(from)].pool->Count == 1)
            RollOver(sides, from);
    }
    return TStep::Continue;
}

TStep ContinueTwoSides(int mode)
{
    const TSelection& p = Selection();
    const TSides sides = SidesOf(mode);
    const TPairPool& first = *sides.side[0].pool;
    const TPairPool& second = *sides.side[1].pool;
    const double threshold = p.FirstPoolThreshold;
    const int draw = ContinuingSideDraw();
    // In numerical order a draw up to the threshold chooses the first side, and a higher draw the
    // second.
    if (SetUp().Numerical == 1)
        return TakeNumericalFromSide(sides, draw <= threshold ? 0 : 1);
    std::optional<int> pairNo;
    int from = 0;
    bool firstGaveUp = false;
    if ((draw <= threshold && first.Count > 0) || second.Count == 0) {
        // A lone first-side pair that fails is taken only when the threshold is 100 or more, since
        // then the second side is never chosen.
        pairNo = Draw(first, threshold >= 100);
        // With a threshold of 60, a draw of 30 and a first side holding only the previous pair,
        // Draw gives nothing, so the second side is tried.
        firstGaveUp = first.Count > 0 && !pairNo;
    }
    if (!pairNo && ((draw > threshold && second.Count > 0) || first.Count == 0 || firstGaveUp)) {
        pairNo = Draw(second, true);
        from = 1;
    }
    return TakeDrawn(sides, from, pairNo);
}

TStep ContinueLevels()
{
    const TSelection& p = Selection();
    const TSides sides = SidesOf(qmHistory);
    const double t1 = p.UnlearnedThreshold;
    const double t2 = p.ShortTermThreshold;
    const int draw = ContinuingSideDraw();
    if (SetUp().Numerical == 1)
        return TakeNumericalFromSide(sides, draw < t1 ? 0 : draw < t1 + t2 ? 1 : 2);
    const TPairPool& unlearned = *sides.side[0].pool;
    const TPairPool& shortTerm = *sides.side[1].pool;
    const TPairPool& longTerm = *sides.side[2].pool;
    std::optional<int> pairNo;
    int from = 0;
    // A lone unlearned pair that fails is not taken, which leaves the later levels a chance.
    if ((draw <= t1 && unlearned.Count > 0) || (shortTerm.Count == 0 && longTerm.Count == 0))
        pairNo = Draw(unlearned, false);
    // The short-term level is tried for draws in (T1, T1 + T2], or when no pair has been found
    // yet.
    if (((t1 < draw && draw <= t1 + t2) || !pairNo) && shortTerm.Count > 0) {
        if (const auto drawn = Draw(shortTerm, t2 >= 100)) {
            pairNo = drawn;
            from = 1;
        }
    }
    // At draw = T1 + T2 the long-term pick replaces a short-term one.
    if ((draw >= t1 + t2 || !pairNo) && longTerm.Count > 0) {
        pairNo = Draw(longTerm, true);
        from = 2;
    }
    // from names the side the pair came from, so that a side whose last pair was taken rolls over.
    return TakeDrawn(sides, from, pairNo);
}

TStep ContinuePass(int mode)
{
    TStep step = TStep::Continue;
    switch (mode) {
    case qmPriorityList:
    case qmRange: step = ContinueTwoSides(mode); break;
    case qmHistory: step = ContinueLevels(); break;
    // One-pool modes take straight from the main pool, without checking whether the pass has run
    // out.
    default: MakeCurrent(TakeFrom(Selection().MainPool)); return TStep::Continue;
    }
    if (!DeckStillOpen())
        return TStep::Stop;
    // When every side is empty after the step, the pass is marked spent and the pick is redone,
    // which makes PickOnce start a new pass.
    if (step == TStep::Continue && AllSidesEmpty(SidesOf(mode))) {
        Deck().PassExhausted = true;
        return TStep::Again;
    }
    return step;
}

// plainStep: the pick only drew from the pools built at its start, which
// shows no dialog and changes no pair, so that the pools need filing again
// only for the pair it marks.
TStep EndPick(bool plainStep)
{
    TDeckSession& d = Deck();
    TSelection& p = Selection();
    // When SingleAfterRollover is set, this pick clears it instead of marking the pair asked.
    if (p.SingleAfterRollover)
        p.SingleAfterRollover = false;
    else if (ValidPair(d.CurrentPairNo))
        d.PassMark[size_t(d.CurrentPairNo)] = pmAsked;
    p.PreviousPairNo = d.CurrentPairNo;
    // The plain step rebuilds only around the marked pair; any other step rebuilds all the pools.
    if (plainStep)
        BuildSelectionPoolsAfterMarking(d.CurrentPairNo);
    else
        BuildSelectionPools();
    if (!DeckStillOpen())
        return TStep::Stop;

    // Below 5 the count tracks successive warned picks: it rises by one after each warning and
    // drops to 0 after a pick without one.
    if (p.LastPairWarningCount < 5) {
        p.LastPairWarningCount = p.LastPairWarned ? p.LastPairWarningCount + 1 : 0;
        return TStep::Continue;
    }
    // Values of 5 and above come from WarnLastPairInRange's question: 6 re-enables pairs, 7 widens
    // the range, and 5 changes nothing.
    const int fix = p.LastPairWarningCount;
    p.LastPairWarningCount = 0;
    if (fix == 6) {
        ReEnableDisabledPairs();
        // After re-enabling, the pick is redone so it can reach the pairs just enabled.
        return DeckStillOpen() ? TStep::Again : TStep::Stop;
    }
    if (fix == 7) {
        SetUp().RangeMode = rmEntireFile;
        return TStep::Again;
    }
    return TStep::Continue;
}

TStep PickOnce()
{
    TDeckSession& d = Deck();
    TDeckSetUp& s = SetUp();
    TSelection& p = Selection();
    if (!DeckStillOpen())
        return TStep::Stop;

    // The pair current before this pick is kept as the one to go back to.
    p.GoBackPairNo = d.CurrentPairNo;
    d.SecondsSincePair = 0;
    d.QuestionStage = true;
    p.LastPairWarned = false;
    // In one-pass runs, every pick except a return from the editor adds to the number asked that
    // the pass summary reports.
    if (s.OnePass == 1 && !d.ReturningFromEditor)
        ++s.IntermediatePassTotal;
    platform::randomSource().reseed();
    BuildSelectionPools();
    if (!DeckStillOpen())
        return TStep::Stop;
    // The build count is taken now, so EndPick can tell whether any other build happened during
    // the pick.
    const unsigned builds = p.PoolBuilds;
    // The flag is cleared here, so only a new yes to the missed-only question in AskToRunAgain
    // sets it for this pass.
    d.MissedOnlyPass = false;

    const int mode = PickingMode();
    const bool passEnded = PassEnded(mode);
    // The run-again question is skipped on the first pick of a run and right after one-pass was
    // switched on.
    if ((passEnded || d.PassExhausted) && s.OnePass == 1 && !d.OnePassSwitchedOn && !d.FirstPickOfRun) {
        if (AskToRunAgain(mode) == TStep::Stop)
            return TStep::Stop;
    }

    const bool newPass = d.OrderSetToNumerical || d.OrderSetToRandom || d.OnePassSwitchedOn || d.DirectionChanged
        || d.RangeModeChanged || d.QAModeChanged || (d.FirstPickOfRun && s.Resume != 1) || passEnded || d.PassExhausted;
    const TStep step = newPass ? StartNewPass(mode) : ContinuePass(mode);
    if (step != TStep::Continue)
        return step;
    // Modes 2 to 4 may recycle a side, which marks pairs anew.
    const bool oneSide = mode == qmEqual || mode == qmLeitner;
    // The cheaper rebuild is used only when continuing in Equal or Leitner mode with no pool build
    // since the one above.
    return EndPick(!newPass && oneSide && p.PoolBuilds == builds);
}

} // namespace

TPickerHooks& PickerHooks()
{
    // The hooks live in a function-local static, so the whole program shares one set of them.
    static TPickerHooks hooks;
    return hooks;
}

void PickNextPair()
{
    TWarningScope scope;
    // A side that rolls over, a spent pass and the range fixes start the pick
    // over; each time the pools come closer to a pair that can be asked.
    while (PickOnce() == TStep::Again) { }
}

void WarnLastPairInRange()
{
    TSelection& p = Selection();
    p.LastPairWarned = true;
    platform::showMessage(QStringLiteral("Last Pair in Range"),
        QStringLiteral("This is the last selected pair in the selected Range - it cannot be disabled!"), MsgButtons::OK,
        MsgIcon::Warning);
    // The fix question is asked only when the count is 2, which happens on the third warned pick
    // in a row.
    if (!DeckStillOpen() || p.LastPairWarningCount != 2)
        return;
    const QString text = QStringLiteral("This is the third successive ") + Quoted(QStringLiteral("Last Pair in Range"))
        + QStringLiteral(" error. It is probable that this has been caused by switching into a Range that previously has "
                         "had all of its pairs disabled. I can reenable all disabled pairs, switch the Range back to ")
        + Quoted(QStringLiteral("Use Entire File"))
        + QStringLiteral(" or do nothing and allow you to make some other adjustment to fix this problem. Click ")
        + Quoted(QStringLiteral("Yes")) + QStringLiteral(" to reset all pairs to enabled, ") + Quoted(QStringLiteral("No"))
        + QStringLiteral(" to switch back to ") + Quoted(QStringLiteral("Use Entire File")) + QStringLiteral(" or ")
        + Quoted(QStringLiteral("Cancel")) + QStringLiteral(" to continue without any changes ");
    const MsgAnswer answer = Ask(QStringLiteral("Fix Range Problem?"), text, MsgButtons::YesNoCancel);
    // Yes maps to 6, No to 7 and any other answer to 5; EndPick acts on each of these values.
    p.LastPairWarningCount = answer == MsgAnswer::Yes ? 6 : answer == MsgAnswer::No ? 7 : 5;
    p.LastPairWarned = false;
}

void DisableMainMenus()
{
    TSelection& p = Selection();
    const auto& names = MainMenuNames();
    for (size_t i = 0; i < names.size(); ++i) {
        // Without a MenuEnabled hook every saved state is false, so RestoreMainMenus leaves all
        // the menus disabled.
        p.MainMenuStates[i] = PickerHooks().MenuEnabled ? PickerHooks().MenuEnabled(names[i]) : false;
        SetMenuEnabled(names[i], false);
    }
}

void RestoreMainMenus()
{
    const TSelection& p = Selection();
    const auto& names = MainMenuNames();
    // The states come from the last DisableMainMenus call, so the two calls must come in pairs.
    for (size_t i = 0; i < names.size(); ++i)
        SetMenuEnabled(names[i], p.MainMenuStates[i]);
}
