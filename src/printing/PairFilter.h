#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

// Which pairs the print commands print: 22 include switches (learning state,
// marks, pair kind, Leitner box, and whether pairs without a category are
// printed) and a list of excluded categories.

inline constexpr int FilterSwitchCount = 22;
// Switches 1-21 are rows of the dialog's grid; switch 22 is the category
// list's entry for pairs without a category.
inline constexpr int FilterTypeCount = 21;
inline constexpr int NoCategorySwitch = 22;
inline const QString NoCategoryPairs = QStringLiteral("\"No Category\" Pairs");
// Excluded categories are kept cut to this length.
inline constexpr int ExcludedCategoryLength = 25;

// The grid's description of switch 1-21.
QString FilterTypeDescription(int switchNo);

struct TPrintFilter {
    TPrintFilter() { IncludeEverything(); }
    // Every switch on and no excluded category, as each print command starts.
    void IncludeEverything();
    bool Switch(int switchNo) const { return PrintFilterSwitches[size_t(switchNo)]; }

    std::array<bool, FilterSwitchCount + 1> PrintFilterSwitches{}; // from 1
    QStringList ExcludedCategories;
};

// A pair's kind as the filter tells it from its question side.
enum class TFilterKind { Standard, MultipleChoice, FillIn, TrueFalse, YesNo };
TFilterKind FilterKindOf(const QString& firstChoice, bool isFillIn);

// What the filter looks at of one pair.
struct TFilterPair {
    QString Category; // empty for none
    int HistoryState = 0;
    int PairStatus = 0;
    TFilterKind Kind = TFilterKind::Standard;
    int LeitnerBox = 0;
};
bool PairPassesFilter(const TPrintFilter& filter, const TFilterPair& pair);

// The numbers of the open deck's pairs that pass, in deck order. Each pair's
// question side is loaded into the current pair on the way.
std::vector<int> BuildPairList(const TPrintFilter& filter);

// The dialog's category entries: NoCategoryPairs, then the deck's distinct
// categories in the order they first appear.
QStringList FilterCategoryNames();

// What closing the dialog leaves: switches 1-21 from the grid, the excluded
// categories cut to their length, and switch 22 on while pairs without a
// category are among the included entries.
void TakeFilterChoices(TPrintFilter& filter, const std::array<bool, FilterTypeCount>& typesIncluded,
    const QStringList& includedCategories, const QStringList& excludedCategories);
