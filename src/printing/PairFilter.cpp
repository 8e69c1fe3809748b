/*
 * Decides which of the open deck's pairs the print commands take. BuildPairList loads each pair's
 * question side and gathers its category, learning state, status bits, kind and Leitner box into a
 * TFilterPair. PairPassesFilter then tests that pair against the TPrintFilter's switches and
 * excluded categories. FilterCategoryNames fills the dialog's category list, and TakeFilterChoices
 * writes the dialog's choices back into the filter that BuildPairList reads. Switches count from
 * 1: 1-3 learning state, 4-5 priority, 6 disabled, 7-11 kind, 12-21 Leitner boxes 0-9, and 22
 * pairs without a category.
 */
#include "printing/PairFilter.h"

#include "deck/DeckDocuments.h"
#include "deck/DeckLoad.h"
#include "deck/DeckSession.h"

#include <QSet>

namespace {

// Switches 7-11, by kind.
int KindSwitch(TFilterKind kind)
{
    // Any value outside the five kinds falls through to switch 7, the standard one.
    switch (kind) {
    case TFilterKind::Standard: return 7;
    case TFilterKind::MultipleChoice: return 8;
    case TFilterKind::FillIn: return 9;
    case TFilterKind::TrueFalse: return 10;
    case TFilterKind::YesNo: return 11;
    }
    return 7;
}

constexpr int FirstBoxSwitch = 12;
constexpr int BoxCount = 10;

bool NoCategory(const QString& category)
{
    // A category of "0" counts as none, like an empty one; such pairs answer to switch 22 only and
    // are never matched against the excluded list.
    return category.isEmpty() || category == u"0";
}

} // namespace

QString FilterTypeDescription(int switchNo)
{
    static const char* const fixed[] = {"Unlearned Pairs", "Short Term Learned Pairs", "Long Term Learned Pairs",
        "Priority Pairs", "NonPriority Pairs", "Disabled Pairs", "Standard Pairs", "Multiple Choice Pairs",
        "Fill-In-The-Blank Pairs", "True/False Pairs", "Yes/No Pairs"};
    // Switches 1-11 read from the fixed table, so switch 4 gives "Priority Pairs". Switches 12-21
    // name boxes 0-9, so switch 14 gives "Leitner Box 2 Pairs". Any other number gives an empty
    // string.
    if (switchNo >= 1 && switchNo < FirstBoxSwitch)
        return QString::fromLatin1(fixed[switchNo - 1]);
    if (switchNo >= FirstBoxSwitch && switchNo <= FilterTypeCount)
        return QStringLiteral("Leitner Box %1 Pairs").arg(switchNo - FirstBoxSwitch);
    return {};
}

void TPrintFilter::IncludeEverything()
{
    PrintFilterSwitches.fill(true);
    ExcludedCategories.clear();
}

TFilterKind FilterKindOf(const QString& firstChoice, bool isFillIn)
{
    // With no first choice the pair is fill-in only in a fill-in deck. The two exact strings mark
    // true/false and yes/no, and any other first choice marks multiple choice.
    if (firstChoice.isEmpty())
        return isFillIn ? TFilterKind::FillIn : TFilterKind::Standard;
    if (firstChoice == u"TrueFalse Pair")
        return TFilterKind::TrueFalse;
    if (firstChoice == u"YesNo Pair")
        return TFilterKind::YesNo;
    return TFilterKind::MultipleChoice;
}

bool PairPassesFilter(const TPrintFilter& filter, const TFilterPair& pair)
{
    const bool noCategory = NoCategory(pair.Category);
    // The excluded list is matched on the whole category and case-sensitively.
    if (!noCategory && filter.ExcludedCategories.contains(pair.Category, Qt::CaseSensitive))
        return false;
    if (noCategory && !filter.Switch(NoCategorySwitch))
        return false;
    // Learning states 0, 1 and 2 need switches 1, 2 and 3; any other state skips this test.
    if (pair.HistoryState >= 0 && pair.HistoryState <= 2 && !filter.Switch(1 + pair.HistoryState))
        return false;
    // Bit 0 of the status picks switch 4 when set or 5 when clear, and any status above 1 also
    // needs switch 6. A status of 3, for example, needs both switch 4 and switch 6.
    const bool priority = (pair.PairStatus & 1) != 0;
    if (!filter.Switch(priority ? 4 : 5))
        return false;
    if (pair.PairStatus > 1 && !filter.Switch(6))
        return false;
    if (!filter.Switch(KindSwitch(pair.Kind)))
        return false;
    // A box from 0 to 9 needs switch 12 plus the box, so box 3 needs switch 15; boxes outside that
    // range pass.
    return pair.LeitnerBox < 0 || pair.LeitnerBox >= BoxCount || filter.Switch(FirstBoxSwitch + pair.LeitnerBox);
}

std::vector<int> BuildPairList(const TPrintFilter& filter)
{
    TDeckSession& deck = Deck();
    const TCurrentPair& current = DeckDocuments().CurrentPair;
    std::vector<int> list;
    // A negative pair count reserves nothing and the loop below does not run.
    list.reserve(size_t(std::max(deck.PairCount, 0)));
    for (int pairNo = 1; pairNo <= deck.PairCount; ++pairNo) {
        // Loading fills the current pair, whose first option cell gives the kind on the next
        // lines; a pair whose question side fails to load is left out.
        if (!LoadPairSide(u'Q', pairNo))
            continue;
        const size_t n = size_t(pairNo);
        TFilterPair pair;
        // The category as the dialog lists it: a rich deck's cell may hold more
        // than the list keeps, and an excluded entry must match its pairs.
        pair.Category = deck.PairCategory[n];
        pair.HistoryState = deck.HistoryState[n];
        pair.PairStatus = deck.PairStatus[n];
        pair.LeitnerBox = deck.LeitnerBox[n];
        // With no first option cell the text is empty, so the pair counts as standard or fill-in.
        const QString firstChoice = current.OptionCells[0] ? current.OptionCells[0]->plainText() : QString();
        pair.Kind = FilterKindOf(firstChoice, deck.IsFillIn);
        if (PairPassesFilter(filter, pair))
            list.push_back(pairNo);
    }
    return list;
}

QStringList FilterCategoryNames()
{
    const TDeckSession& deck = Deck();
    QStringList names{NoCategoryPairs};
    QSet<QString> seen;
    // Bounded by both the pair count and the vector (whose index 0 is unused), so a category
    // vector shorter than the deck is never read past its end.
    const int last = std::min(deck.PairCount, int(deck.PairCategory.size()) - 1);
    for (int pairNo = 1; pairNo <= last; ++pairNo) {
        const QString& category = deck.PairCategory[size_t(pairNo)];
        if (NoCategory(category) || seen.contains(category))
            continue;
        seen.insert(category);
        names.append(category);
    }
    return names;
}

void TakeFilterChoices(TPrintFilter& filter, const std::array<bool, FilterTypeCount>& typesIncluded,
    const QStringList& includedCategories, const QStringList& excludedCategories)
{
    // The grid's array counts from 0 and the switches from 1, hence the offset.
    for (int switchNo = 1; switchNo <= FilterTypeCount; ++switchNo)
        filter.PrintFilterSwitches[size_t(switchNo)] = typesIncluded[size_t(switchNo - 1)];
    filter.ExcludedCategories.clear();
    for (const QString& category : excludedCategories)
        filter.ExcludedCategories.append(category.left(ExcludedCategoryLength));
    // Membership, not the first place: a category that sorts before the
    // entry (one starting with a blank or "!") must not drop these pairs.
    filter.PrintFilterSwitches[NoCategorySwitch] = includedCategories.contains(NoCategoryPairs);
}
