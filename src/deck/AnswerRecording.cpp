/*
 * Turns a verdict on the deck's current pair into its statistics. Each public entry first checks
 * that the pair can be recorded and bumps the session and per-pair counters. It then branches on
 * the question mode: history promotion, a Leitner box change, or only a date and time stamp.
 * Promotion and demotion texts are collected in a TNotes and shown only at the end, after every
 * counter has changed.
 */
#include "deck/AnswerRecording.h"

#include "deck/DateTime.h"
#include "deck/DeckSession.h"
#include "deck/DeckSetUp.h"
#include "deck/Globals.h"
#include "deck/SelectionPools.h"
#include "platform/Prompt.h"

#include <QStringList>

#include <algorithm>

namespace {

// Counters stop at their caps so that each still fits its field of the
// statistics record; a damaged negative count starts again from 0.
int CountUp(int value, int cap)
{
    // The result always lies in 1..cap. For example, CountUp(99, 99) clamps to 98 and returns 99,
    // and CountUp(-3, 99) returns 1.
    return std::clamp(value, 0, cap - 1) + 1;
}

bool Recordable(int pairNo)
{
    // The per-pair arrays are indexed by the pair number itself, so only 1..PairCount is valid.
    // Modes from qmBrowse upward are not scored.
    return SetUp().QAMode < qmBrowse && DeckStillOpen() && pairNo >= 1 && pairNo <= Deck().PairCount;
}

void Stamp(int pairNo)
{
    Deck().LastViewedDate[size_t(pairNo)] = Globals().Today;
    Deck().LastViewedTime[size_t(pairNo)] = TimeAsHMS();
}

// Promotion and demotion texts for the "Pair Promotion" window. They are shown
// after the statistics have changed, so that a handler running while a window
// is up (one that closes and saves the deck, say) sees the answer recorded.
class TNotes {
public:
    void Add(const QString& text)
    {
        // A PromoMessage setting of 2 silences every promotion and demotion text, but the
        // statistics still change.
        if (SetUp().PromoMessage != 2)
            m_texts.append(text);
    }
    void Show() const
    {
        for (const QString& text : std::as_const(m_texts)) {
            // A window shown earlier may have closed the deck. If so, the remaining texts are
            // dropped.
            if (!DeckStillOpen())
                return;
            ShowPromoMessage(text);
        }
    }

private:
    QStringList m_texts;
};

void RecordHistoryRight(int n, TNotes& notes)
{
    TDeckSession& d = Deck();
    const TDeckSetUp& s = SetUp();
    // With the switch set, answers are still stamped, but the history state and the long-term day
    // count stay as they are.
    const bool promote = !Globals().NoHistorySwitch;
    // For example, with ShortThreshold 3, the third right answer of the day moves an unlearned
    // pair to short term and clears its pass mark.
    if (d.CorrectToday[size_t(n)] >= s.ShortThreshold && d.HistoryState[size_t(n)] == hsUnlearned) {
        Stamp(n);
        if (promote) {
            d.HistoryState[size_t(n)] = hsShortTerm;
            d.PassMark[size_t(n)] = pmNotAsked;
            notes.Add(QStringLiteral("Congratulations!! This Question has been promoted to the Short Term Learned category"));
        }
    }
    // The stamp marks the day already counted toward long-term learning.
    if (d.CorrectToday[size_t(n)] == s.LongAnsThreshold && d.HistoryState[size_t(n)] == hsShortTerm
        && d.LastViewedDate[size_t(n)] < Globals().Today) {
        // The day count is capped at 9: CountUp(9, 9) stays 9. The stamp that follows keeps a
        // second right answer on the same day from counting the day again.
        if (promote)
            d.LongDayCount[size_t(n)] = CountUp(d.LongDayCount[size_t(n)], 9);
        Stamp(n);
    }
    // This can follow the day count in the same call. For example, with LongDayThreshold 3, the
    // answer that counts the third day also promotes the pair to long term.
    if (d.LongDayCount[size_t(n)] >= s.LongDayThreshold && d.HistoryState[size_t(n)] == hsShortTerm && promote) {
        d.HistoryState[size_t(n)] = hsLongTerm;
        d.PassMark[size_t(n)] = pmNotAsked;
        notes.Add(QStringLiteral("Congratulations!! This Question has been promoted to the Long Term Learned category"));
    }
}

void RecordLeitnerRight(int n, TNotes& notes)
{
    TDeckSession& d = Deck();
    const TDeckSetUp& s = SetUp();
    const bool due = LeitnerPairDue(n);
    if (!Recordable(n))
        return;
    // A pair that is not due is neither promoted nor stamped, unless promotion before the due date
    // is switched on.
    if (!due && s.LeitnerPromoteBeforeDue != 1)
        return;
    // A negative box is treated as box 0.
    const int box = std::max(d.LeitnerBox[size_t(n)], 0);
    // Boxes stop at 9 whatever "LeitnerBoxes" says: the record holds one digit.
    if (box < std::min(s.LeitnerBoxes, 9)) {
        // Boxes 0 and 1 move up only when LeitnerNoPromo is 0. The pair is stamped either way.
        if (box > 1 || s.LeitnerNoPromo == 0) {
            d.LeitnerBox[size_t(n)] = box + 1;
            notes.Add(QStringLiteral("Congratulations!! This Question has been promoted to Box # ") + QString::number(box + 1));
        }
    } else {
        notes.Add(
            QStringLiteral("Congratulations!! This Question will remain in the highest Box - Box # ") + QString::number(box));
    }
    Stamp(n);
}

void RecordLeitnerWrong(int n, TNotes& notes)
{
    TDeckSession& d = Deck();
    // A pair in box 0 or 1 has nothing to fall back to.
    if (d.LeitnerBox[size_t(n)] < 2)
        return;
    // Without the retry option the pair is demoted at once, with no question asked.
    if (SetUp().LeitnerAllowRetry != 1) {
        d.LeitnerBox[size_t(n)] = 1;
        notes.Add(QStringLiteral("Sorry - this Question will be demoted back to Box 1"));
        return;
    }
    const platform::MsgAnswer answer = platform::showMessage(QStringLiteral("Move Pair Back to Box #1?"),
        QStringLiteral("This Pair has") + QStringLiteral(" been incorrectly answered and should be moved back to Box #1.")
            + QStringLiteral(" Click the 'Yes' button to do this or the 'No' button if you wish to override"),
        platform::MsgButtons::YesNo, platform::MsgIcon::Question);
    // The deck may have been closed while the question was up, so the pair is checked again before
    // the box changes.
    if (answer != platform::MsgAnswer::Yes || !Recordable(n))
        return;
    d.LeitnerBox[size_t(n)] = 1;
    notes.Add(QStringLiteral("This Question has been demoted back to Box 1"));
}

} // namespace

void RecordCorrectAnswer()
{
    TWarningScope scope;
    TDeckSession& d = Deck();
    const int n = d.CurrentPairNo;
    if (!Recordable(n))
        return;
    TNotes notes;
    ++d.SessionCorrect;
    d.CorrectToday[size_t(n)] = CountUp(d.CorrectToday[size_t(n)], 99);
    d.CorrectSLC[size_t(n)] = CountUp(d.CorrectSLC[size_t(n)], 9999);
    switch (SetUp().QAMode) {
    case qmHistory: RecordHistoryRight(n, notes); break;
    case qmLeitner: RecordLeitnerRight(n, notes); break;
    // Other scored modes only stamp the pair.
    default: Stamp(n); break;
    }
    notes.Show();
}

void RecordWrongAnswer()
{
    TDeckSession& d = Deck();
    const int n = d.CurrentPairNo;
    if (!Recordable(n))
        return;
    TNotes notes;
    ++d.SessionWrong;
    d.IncorrectToday[size_t(n)] = CountUp(d.IncorrectToday[size_t(n)], 99);
    d.IncorrectSLC[size_t(n)] = CountUp(d.IncorrectSLC[size_t(n)], 99);
    // The pair is stamped here for every mode, so the Leitner branch does not stamp it again.
    Stamp(n);
    switch (SetUp().QAMode) {
    case qmHistory:
        // A wrong answer undoes the learning even with "/H".
        if (d.HistoryState[size_t(n)] != hsUnlearned)
            notes.Add(QStringLiteral("Sorry - this Question will be demoted back to Unlearned status"));
        // Clearing both counts makes any later promotion start again from zero right answers and
        // zero days.
        d.CorrectToday[size_t(n)] = 0;
        d.LongDayCount[size_t(n)] = 0;
        d.HistoryState[size_t(n)] = hsUnlearned;
        break;
    case qmLeitner: RecordLeitnerWrong(n, notes); break;
    default: break;
    }
    notes.Show();
}

void ShowPromoMessage(const QString& text)
{
    // The text reaches the window as its "CongratLabel" argument.
    platform::prompt().dialog({TimPromoDialog, {{QStringLiteral("CongratLabel"), text}}});
}
