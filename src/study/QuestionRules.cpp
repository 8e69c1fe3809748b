/*
 * Works out the question window's decisions from the shared deck session, set-up and study state.
 * These cover its caption, the pool count and score texts of its status bar, its place and
 * smallest size, and which answer panel a pair gets. They also give the shuffled display order of
 * choice slots, the chosen slots after "Check", and whether a typed answer or set of blanks is
 * right. The functions keep no state of their own; only ShuffledChoiceOrder draws from the random
 * generator.
 */
#include "study/QuestionRules.h"

#include "deck/DeckDocuments.h"
#include "deck/DeckSession.h"
#include "deck/DeckSetUp.h"
#include "deck/MultipleChoice.h"
#include "deck/Random.h"
#include "deck/SelectionPools.h"
#include "platform/WinPath.h"
#include "study/StudyState.h"

#include <cmath>

namespace winpath = platform::winpath;

QString StudyCaptionName()
{
    const TDeckSession& deck = Deck();
    QString name = winpath::fileName(deck.SourceFile);
    // A compiled deck swaps the last character of its name: "words.abc" becomes "words.abT" for a
    // test, then "WORDS.ABT" after upper-casing.
    if (deck.CompiledKind != ckSource && !name.isEmpty())
        name = name.chopped(1) + (deck.CompiledKind == ckTest ? u'T' : u'Z');
    name = name.toUpper();
    // With statistics in their own file, the four characters that begin its last eight are added,
    // not upper-cased: "stats0042.sts" adds "/0042".
    if (!winpath::sameName(deck.StatsFile, deck.DeckDataFile) && deck.StatsFile.size() >= 8)
        name += u'/' + deck.StatsFile.mid(deck.StatsFile.size() - 8, 4);
    return name;
}

QString QuestionCaption()
{
    static const char* const modePrefixes[] = {
        "Question - Ask All Questions Equally Often Mode - ",
        "Question - Frequency Based on List Mode - ",
        "Question - Frequency Based on Range Mode - ",
        "Question - Frequency Based on History Mode - ",
        "Question - Leitner Box System Mode - ",
        "Question - Unscored Browse Mode - ",
        "Question - Unscored Timed Mode - ",
    };
    QString prefix;
    const int mode = SetUp().QAMode;
    // A test outranks the preview and the preview outranks the mode; a mode outside the table
    // leaves only the deck name.
    if (Deck().CompiledKind == ckTest)
        prefix = QStringLiteral("Test - ");
    else if (Study().EditorPreview)
        prefix = QStringLiteral("Question - Preview from Editor - ");
    else if (mode >= qmEqual && mode <= qmFastTimed)
        prefix = QString::fromLatin1(modePrefixes[mode - qmEqual]);
    return prefix + StudyCaptionName();
}

int PoolCountForMode()
{
    const TDeckSetUp& s = SetUp();
    const TSelection& pools = Selection();
    switch (s.QAMode) {
    case qmEqual:
    case qmLeitner: return pools.MainPool.Count;
    // A frequency of 50 or more counts the favoured pool, below 50 the other one.
    case qmPriorityList: return s.Frequency >= 50 ? pools.PriorityPool.Count : pools.NonPriorityPool.Count;
    case qmRange: return s.Frequency >= 50 ? pools.InRangePool.Count : pools.OutOfRangePool.Count;
    case qmHistory: {
        const int u = s.UnFrequency;
        const int sh = s.ShortFrequency;
        // The long-term share is what unlearned and short-term leave of 100. Only a strictly
        // largest unlearned or short-term share wins; ties fall to long-term. E.g. u 40, sh 40, l
        // 20 gives the long-term count.
        const int l = 100 - u - sh;
        if (l < u && sh < u)
            return pools.UnlearnedPool.Count;
        if (u < sh && l < sh)
            return pools.ShortTermPool.Count;
        return pools.LongTermPool.Count;
    }
    default: return 666;
    }
}

TScoreTexts SessionScoreTexts()
{
    const TDeckSession& deck = Deck();
    const int total = deck.SessionCorrect + deck.SessionWrong;
    // No answers yet, or autopilot on, gives four empty texts.
    if (total < 1 || SetUp().AutoPilot != 0)
        return {};
    // Halves go to the even neighbour, as the default rounding does.
    const double percent = std::nearbyint(double(deck.SessionCorrect) / total * 100.0);
    // E.g. 1 right of 8 is 12.5, shown as "12 %"; 3 of 8 is 37.5, shown as "38 %".
    return {QString::number(total), QString::number(deck.SessionCorrect), QString::number(deck.SessionWrong),
        QString::number(qint64(percent)) + QStringLiteral(" %")};
}

QPoint StudyWindowPlace(int left, int top, QSize desktop)
{
    // Each axis is checked on its own: x 1900 on a 1920-wide desktop comes back to 30 while an
    // in-range y stays.
    return {left > desktop.width() - 50 ? 30 : left, top > desktop.height() - 50 ? 52 : top};
}

QSize StudyWindowMinimumSize(double dotsPerInch)
{
    return dotsPerInch > 107 ? QSize(760, 470) : QSize(610, 376);
}

bool ReversalCandidate(double draw)
{
    const TDeckSetUp& s = SetUp();
    // A fixed answer-first setting always makes a candidate; the random one does so for draws
    // below 0.5, or on every draw while automatic multiple choice is active.
    return s.AnsFirst == 1 || (s.RandAnsFirst == 1 && (draw < 0.5 || Deck().AutoMCActive == 1));
}

TQuestionPanel ChooseQuestionPanel(const TPanelFacts& facts)
{
    const TDeckSession& deck = Deck();
    const bool preview = Study().EditorPreview;
    const int mode = SetUp().QAMode;
    // Browse and timed modes take their own panels before any pair facts are looked at, except in
    // an editor preview.
    if (mode == qmBrowse && !preview)
        return TQuestionPanel::BR;
    if (mode == qmFastTimed && !preview)
        return TQuestionPanel::TM;
    // Own choices count only when the question side is asked; automatic multiple choice takes any
    // pair that is not fill-in.
    if ((facts.ownChoices && !facts.reversed) || (deck.AutoMCActive == 1 && !facts.fillIn))
        return TQuestionPanel::MC;
    // A reversed fill-in pair is typed only with at most one answer blank. Automatic fill-in makes
    // every remaining pair typed, and fill-in-as-standard sends even typed pairs to DE.
    const bool typed = (facts.fillIn && (!facts.reversed || facts.answerBlanks <= 1)) || deck.AutoFIBActive == 1;
    if (!typed || deck.FIBAsStandardActive == 1)
        return TQuestionPanel::DE;
    return facts.conjugate ? TQuestionPanel::CO : TQuestionPanel::FI;
}

std::array<int, 7> ShuffledChoiceOrder(int count)
{
    // Position 0 is unused and positions past count keep their own number: with count 3 the order
    // might be {0,2,3,1,4,5,6}.
    std::array<int, 7> order{0, 1, 2, 3, 4, 5, 6};
    // Counts above six are cut to six; zero or less leaves the identity order.
    count = std::clamp(count, 0, 6);
    std::array<bool, 7> used{};
    for (int k = 1; k <= count; ++k) {
        int r = 0;
        // Draws again until an unused slot in 1..count comes up, so each slot appears once.
        do
            r = RandomBelow(count, 1) + 1;
        while (r < 1 || r > count || used[size_t(r)]);
        used[size_t(r)] = true;
        order[size_t(k)] = r;
    }
    return order;
}

std::array<int, 7> InverseChoiceOrder(const std::array<int, 7>& order)
{
    std::array<int, 7> inverse{0, 1, 2, 3, 4, 5, 6};
    // A position holding an out-of-range slot leaves the identity there. E.g. order
    // {0,2,3,1,4,5,6} gives inverse {0,3,1,2,4,5,6}.
    for (int k = 1; k <= 6; ++k)
        if (order[size_t(k)] >= 1 && order[size_t(k)] <= 6)
            inverse[size_t(order[size_t(k)])] = k;
    return inverse;
}

int AnsweredTestPairs()
{
    const std::vector<TTestResultRec>& results = DeckDocuments().TestResults;
    int answered = 0;
    // Record 0 is skipped; counting starts at the first pair's record.
    for (size_t n = 1; n < results.size(); ++n)
        answered += results[n].Result != trNotAnswered ? 1 : 0;
    return answered;
}

TChosenChoices ChosenChoices(
    const std::array<bool, 7>& visible, const std::array<bool, 7>& chosen, const std::array<int, 7>& order)
{
    TChosenChoices result;
    // Bit slot-1 marks a slot: shownSlots gathers every visible choice, chosenSlots the chosen
    // ones.
    unsigned shownSlots = 0;
    unsigned chosenSlots = 0;
    for (int k = 1; k <= 6; ++k) {
        const int slot = order[size_t(k)];
        if (!visible[size_t(k)] || slot < 1 || slot > 6)
            continue;
        shownSlots |= 1u << (slot - 1);
        if (!chosen[size_t(k)])
            continue;
        chosenSlots |= 1u << (slot - 1);
        // Slots are named in display order, e.g. "Number 3 And Number 1".
        result.Words
            += (result.Chosen.empty() ? QStringLiteral("Number ") : QStringLiteral(" And Number ")) + QString::number(slot);
        result.Chosen.emplace_back(k, slot);
    }
    result.None = chosenSlots == 0;
    // All needs every visible slot chosen, not all six; nothing chosen is None even when nothing
    // is visible.
    result.All = !result.None && chosenSlots == shownSlots;
    // Every choice shown is "A", whichever slots they are.
    result.Code = result.All ? QStringLiteral("A") : MCChoiceCode(chosenSlots, 6);
    // These words replace the slot list built above.
    if (result.None)
        result.Words = QStringLiteral("None Of The Above");
    else if (result.All)
        result.Words = QStringLiteral("All Of The Above");
    return result;
}

bool SameTypedAnswer(const QString& typed, const QString& answer, bool checkCase)
{
    // No trimming is done, so a trailing space makes a typed answer differ.
    return typed.compare(answer, checkCase ? Qt::CaseSensitive : Qt::CaseInsensitive) == 0;
}

bool TypedAnswerRight(const QString& typed, const std::vector<QString>& answers, bool checkCase)
{
    return std::any_of(answers.begin(), answers.end(),
        [&](const QString& answer) { return !answer.isEmpty() && SameTypedAnswer(typed, answer, checkCase); });
}

bool BlanksRight(const std::vector<QString>& blanks, const std::vector<QString>& answers, bool checkOrder, bool checkCase)
{
    // In free order each answer may match only one blank.
    std::vector<bool> used(answers.size(), false);
    bool right = true;
    for (size_t i = 0; i < blanks.size(); ++i) {
        // Once a blank fails in free order, later blanks are no longer matched and right stays
        // false.
        if (!checkOrder && right) {
            right = false;
            for (size_t x = 0; x < answers.size(); ++x) {
                if (!used[x] && SameTypedAnswer(blanks[i], answers[x], checkCase)) {
                    used[x] = true;
                    right = true;
                    break;
                }
            }
        } else if (i >= answers.size() || !SameTypedAnswer(blanks[i], answers[i], checkCase)) {
            right = false;
        }
    }
    // No blanks gives true, and answers beyond the last blank are not required.
    return right;
}
