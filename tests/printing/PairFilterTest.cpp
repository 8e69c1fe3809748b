/*
 * Tests the print filter. PairPassesFilter decides each TFilterPair (category, history, status,
 * kind and Leitner box) against a TPrintFilter's numbered switches and its excluded categories.
 * TakeFilterChoices sets a filter from the type boxes and the category lists of the filter dialog.
 * On a loaded deck, FilterCategoryNames lists the categories and BuildPairList gives the pair
 * numbers that pass, in deck order. Two fixtures load a plain deck and a rich one.
 */
#include "printing/PairFilter.h"
#include "deck/DeckFiles.h"
#include "rvf/RVFStream.h"
#include "rvf/Table.h"

#include <gtest/gtest.h>

namespace {

// Builds a filter pair, its fields in the order category, history, status, kind, Leitner box.
TFilterPair Pair(const char* category, int history, int status, TFilterKind kind, int box)
{
    return {QString::fromUtf8(category), history, status, kind, box};
}

// Every filter type switched on, as the filter dialog's boxes would give it.
std::array<bool, FilterTypeCount> AllTypes()
{
    std::array<bool, FilterTypeCount> on;
    on.fill(true);
    return on;
}

// A plain deck of five pairs: categories, kinds and, after the load, statistics.
class PairFilterDeck : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Pairs 1 and 4 are in Rivers, pair 3 in !Odd, and pairs 2 and 5 have none. By their
        // question sides the kinds are standard, true/false, multiple choice, fill-in and yes/no.
        files.writeSource(DeckFiles::plainSource({
            "Q1=<NAM>Rivers%Which river flows through Cairo?",
            "A1=The Nile",
            "Q2=<MC1>TrueFalse Pair%Water boils at 100 degrees.",
            "A2=<FIB>A%True",
            "Q3=<NAM>!Odd<MC1>Red<MC2>Blue%Which is a colour?",
            "A3=<FIB>A%Both",
            "Q4=<NAM>Rivers<FIB>%The ____ flows through Paris.",
            "A4=<MC1>Seine%Seine",
            "Q5=<MC1>YesNo Pair%Is the sky blue?",
            "A5=<FIB>A%Yes",
        }));
        ASSERT_TRUE(files.load());
        TDeckSession& deck = Deck();
        // The arrays are indexed by pair number and leave index 0 unused: pairs 2 and 3 are in box
        // 3, pair 4 in box 9 and pair 5 in box 0.
        deck.LeitnerBox = {0, 1, 3, 3, 9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        deck.HistoryState = {0, 0, 1, 2, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        deck.PairStatus = {0, 0, 1, 2, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    }

    DeckFiles files;
};

// A rich deck of three pairs whose categories are cells of any length.
class RichPairFilterDeck : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Categories of 27 characters, of 6 characters, and none for row 3.
        const QString categories[] = {QStringLiteral("Rivers of the ancient world"), QStringLiteral("Rivers"), QString()};
        rvf::Document document(MakeDeckStyleSheet());
        // A table of three rows whose columns reach pcPairID, each side written to its own cell.
        auto table = std::make_unique<rvf::TRVTableItemInfo>(3, pcPairID + 1, document);
        for (int row = 0; row < 3; ++row) {
            if (!categories[row].isEmpty()) {
                table->setCellText(row, pcQCategory, categories[row], 0);
                table->setCellText(row, pcACategory, categories[row], 0);
            }
            table->setCellText(row, pcQText, QStringLiteral("Question %1").arg(row + 1), 1);
            table->setCellText(row, pcAText, QStringLiteral("Answer %1").arg(row + 1), 2);
        }
        document.appendItem(rvf::TCustomRVItemInfo::makeNonText(std::move(table), 0));
        // Written as a rich file and loaded as the fixture's deck.
        ASSERT_TRUE(rvf::WriteRVFFile(document, files.source));
        ASSERT_TRUE(files.load());
    }

    DeckFiles files{QStringLiteral("decks/Rivers.qzu")};
};

} // namespace

TEST(PairFilter, EachSwitchDropsItsPairsAlone)
{
    using K = TFilterKind;
    struct Case {
        int switchNo;
        TFilterPair dropped;
        TFilterPair kept;
    };
    // Switches 1 to 3 test history states, 4 to 6 statuses, 7 to 11 kinds, and 12 to 21 Leitner
    // boxes 0 to 9, box + 12. Switch 22 is the pairs with no category, and a category of "0"
    // counts among them.
    const Case cases[] = {
        {1, Pair("", 0, 0, K::Standard, 1), Pair("", 1, 0, K::Standard, 1)},
        {2, Pair("", 1, 0, K::Standard, 1), Pair("", 2, 0, K::Standard, 1)},
        {3, Pair("", 2, 0, K::Standard, 1), Pair("", 0, 0, K::Standard, 1)},
        {4, Pair("", 0, 1, K::Standard, 1), Pair("", 0, 0, K::Standard, 1)},
        {5, Pair("", 0, 2, K::Standard, 1), Pair("", 0, 3, K::Standard, 1)},
        {6, Pair("", 0, 2, K::Standard, 1), Pair("", 0, 1, K::Standard, 1)},
        {7, Pair("", 0, 0, K::Standard, 1), Pair("", 0, 0, K::FillIn, 1)},
        {8, Pair("", 0, 0, K::MultipleChoice, 1), Pair("", 0, 0, K::TrueFalse, 1)},
        {9, Pair("", 0, 0, K::FillIn, 1), Pair("", 0, 0, K::YesNo, 1)},
        {10, Pair("", 0, 0, K::TrueFalse, 1), Pair("", 0, 0, K::YesNo, 1)},
        {11, Pair("", 0, 0, K::YesNo, 1), Pair("", 0, 0, K::MultipleChoice, 1)},
        {12, Pair("", 0, 0, K::Standard, 0), Pair("", 0, 0, K::Standard, 1)},
        {15, Pair("", 0, 0, K::Standard, 3), Pair("", 0, 0, K::Standard, 4)},
        {21, Pair("", 0, 0, K::Standard, 9), Pair("", 0, 0, K::Standard, 8)},
        {22, Pair("", 0, 0, K::Standard, 1), Pair("Rivers", 0, 0, K::Standard, 1)},
        {22, Pair("0", 0, 0, K::Standard, 1), Pair("Lakes", 0, 0, K::Standard, 1)},
    };
    for (const Case& c : cases) {
        TPrintFilter filter;
        // A new filter lets every pair pass; turning off one switch drops its pair and keeps the
        // neighbouring one.
        EXPECT_TRUE(PairPassesFilter(filter, c.dropped)) << c.switchNo;
        filter.PrintFilterSwitches[size_t(c.switchNo)] = false;
        EXPECT_FALSE(PairPassesFilter(filter, c.dropped)) << c.switchNo;
        EXPECT_TRUE(PairPassesFilter(filter, c.kept)) << c.switchNo;
    }
    EXPECT_EQ(FilterTypeDescription(1), QStringLiteral("Unlearned Pairs"));
    EXPECT_EQ(FilterTypeDescription(9), QStringLiteral("Fill-In-The-Blank Pairs"));
    EXPECT_EQ(FilterTypeDescription(12), QStringLiteral("Leitner Box 0 Pairs"));
    EXPECT_EQ(FilterTypeDescription(21), QStringLiteral("Leitner Box 9 Pairs"));
}

TEST(PairFilter, AnExcludedCategoryWinsOverAnIncludedBox)
{
    TPrintFilter filter;
    filter.ExcludedCategories = {QStringLiteral("Rivers")};
    // The excluded category drops the pair even though its box 3 is still switched on.
    EXPECT_FALSE(PairPassesFilter(filter, Pair("Rivers", 0, 0, TFilterKind::Standard, 3)));
    EXPECT_TRUE(PairPassesFilter(filter, Pair("rivers", 0, 0, TFilterKind::Standard, 3))) << "names compare by case";
    EXPECT_TRUE(PairPassesFilter(filter, Pair("", 0, 0, TFilterKind::Standard, 3)));
}

TEST(PairFilter, PairsWithoutACategoryFollowTheirEntryWhereverItSorts)
{
    TPrintFilter filter;
    const std::array<bool, FilterTypeCount> allTypes = AllTypes();
    // A category starting with a blank or "!" sorts before the entry; the entry is still included.
    TakeFilterChoices(
        filter, allTypes, {QStringLiteral(" Aside"), QStringLiteral("!Odd"), NoCategoryPairs, QStringLiteral("Rivers")}, {});
    EXPECT_TRUE(filter.Switch(NoCategorySwitch));
    // The entry among the excluded names turns the switch off. Excluded names are kept to 25
    // characters.
    TakeFilterChoices(filter, allTypes, {QStringLiteral("!Odd"), QStringLiteral("Rivers")},
        {NoCategoryPairs, QStringLiteral("A category name longer than twenty-five")});
    EXPECT_FALSE(filter.Switch(NoCategorySwitch));
    EXPECT_EQ(filter.ExcludedCategories, (QStringList{NoCategoryPairs, QStringLiteral("A category name longer th")}));
    std::array<bool, FilterTypeCount> someTypes = allTypes;
    // Type array index i sets switch i + 1: index 2 is switch 3 and index 20 is switch 21.
    someTypes[2] = false;
    someTypes[20] = false;
    // Each call sets the excluded list anew, so the one from the call before is gone.
    TakeFilterChoices(filter, someTypes, {NoCategoryPairs}, {});
    EXPECT_FALSE(filter.Switch(3));
    EXPECT_FALSE(filter.Switch(21));
    EXPECT_TRUE(filter.Switch(20));
    EXPECT_TRUE(filter.ExcludedCategories.isEmpty());
    // IncludeEverything switches every type back on.
    filter.IncludeEverything();
    EXPECT_TRUE(filter.Switch(3));
}

TEST_F(PairFilterDeck, TheListHoldsThePassingPairsInDeckOrder)
{
    // The entry for pairs without a category comes first, then the categories in the order they
    // are met in the deck.
    EXPECT_EQ(FilterCategoryNames(), (QStringList{NoCategoryPairs, QStringLiteral("Rivers"), QStringLiteral("!Odd")}));

    TPrintFilter filter;
    EXPECT_EQ(BuildPairList(filter), (std::vector<int>{1, 2, 3, 4, 5})) << "a filter never opened prints every pair";

    filter.PrintFilterSwitches[NoCategorySwitch] = false;
    // Pairs 2 and 5 have no category.
    EXPECT_EQ(BuildPairList(filter), (std::vector<int>{1, 3, 4}));

    filter.IncludeEverything();
    // Excluding Rivers drops 1 and 4, and box 3 drops 2 and 3, so pair 5 of box 0 is left.
    filter.ExcludedCategories = {QStringLiteral("Rivers")};
    filter.PrintFilterSwitches[15] = false; // box 3
    EXPECT_EQ(BuildPairList(filter), (std::vector<int>{5}));

    // The kinds as the question side tells them.
    struct Case {
        int switchNo;
        std::vector<int> left;
    };
    // Each kind switch drops the one pair of that kind; pair 2 counts as true/false though its
    // answer side is fill-in.
    for (const Case& c :
        {Case{7, {2, 3, 4, 5}}, Case{8, {1, 2, 4, 5}}, Case{9, {1, 2, 3, 5}}, Case{10, {1, 3, 4, 5}}, Case{11, {1, 2, 3, 4}}}) {
        filter.IncludeEverything();
        filter.PrintFilterSwitches[size_t(c.switchNo)] = false;
        EXPECT_EQ(BuildPairList(filter), c.left) << c.switchNo;
    }

    filter.IncludeEverything();
    // Every type switch off: no pair can pass.
    for (int switchNo = 1; switchNo <= FilterTypeCount; ++switchNo)
        filter.PrintFilterSwitches[size_t(switchNo)] = false;
    EXPECT_TRUE(BuildPairList(filter).empty());
}

TEST_F(RichPairFilterDeck, ALongCategoryIsExcludedAsItIsListed)
{
    const QStringList names = FilterCategoryNames();
    // Listed names are cut to 20 characters.
    ASSERT_EQ(names, (QStringList{NoCategoryPairs, QStringLiteral("Rivers of the ancien"), QStringLiteral("Rivers")}));
    const std::array<bool, FilterTypeCount> allTypes = AllTypes();
    struct Case {
        QString excluded;
        std::vector<int> left;
    };
    // Excluding the cut name drops only the row with the long category, not the row named Rivers.
    const Case cases[] = {{names[1], {2, 3}}, {names[2], {1, 3}}, {NoCategoryPairs, {1, 2}}};
    for (const Case& c : cases) {
        TPrintFilter filter;
        QStringList included = names;
        // The included list is every listed name but the excluded one.
        included.removeOne(c.excluded);
        TakeFilterChoices(filter, allTypes, included, {c.excluded});
        EXPECT_EQ(BuildPairList(filter), c.left) << c.excluded.toStdString();
    }
}
