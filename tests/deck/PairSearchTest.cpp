/*
 * Checks the text search over deck pairs: how FindSubjectToConditions applies its case and
 * whole-word rules to one string, which columns PairHoldsText searches, that text in a table
 * nested inside a cell is reached, and how FindPairInRange walks a range of pairs either way. Each
 * test builds its own deck table inside a DeckTableScope.
 */
#include "deck/PairSearch.h"
#include "deck/DeckDocuments.h"
#include "deck/DeckSession.h"
#include "deck/DeckTypes.h"
#include "rvf/Table.h"
#include "support/DeckTables.h"

#include <gtest/gtest.h>

using testsupport::DeckTableScope;
using testsupport::makeDeckTable;

TEST(FindSubjectToConditions, FollowsTheWholeWordAndCaseRules)
{
    // Judged by the cases below, the first flag makes case matter, the second asks for a whole
    // word and the third adds the category columns to the search.
    const TFindOptions words{false, true, false};
    const TFindOptions plain{};
    const TFindOptions exact{true, false, false};
    // Position is the 1-based index of the first occurrence, or 0 when there is none. It is
    // reported even when the whole-word rule rejects that occurrence, so "concat, cat" gives 4 and
    // the later free-standing "cat" is never tried. A tab, a line break or a letter such as é next
    // to the word joins it to the word, while punctuation such as $ ( ; ? does not. Search text is
    // taken literally, never as a pattern, and case folding covers É and é.
    const struct {
        const char* subject;
        const char* search;
        TFindOptions options;
        bool found;
        int position;
    } cases[] = {
        {"the cat.", "cat", words, true, 5},
        {"(cat)", "cat", words, true, 2},
        {"cat", "cat", words, true, 1},
        {"cats", "cat", words, false, 1},
        {"cat-fish", "cat", words, false, 1},
        {"a\tcat", "cat", words, false, 3},
        {"cat\r\nline", "cat", words, false, 1},
        {"concat, cat", "cat", words, false, 4},
        {"$cat%", "cat", words, true, 2},
        {"=cat>", "cat", words, true, 2},
        {"!cat?", "cat", words, true, 2},
        {"a cat; b", "cat", words, true, 3},
        {"\u00e9cat", "cat", words, false, 2},
        {"concat", "cat", plain, true, 4},
        {"CAT", "cat", plain, true, 1},
        {"CAT", "cat", exact, false, 0},
        {"Cat", "Cat", exact, true, 1},
        {"\u00c9t\u00e9", "\u00e9T\u00c9", plain, true, 1},
        {"a.*b and a+b", ".*", plain, true, 2},
        {"a+b", "a+b", words, true, 1},
        {"[x](y)^$", "](y)^", plain, true, 3},
        {"back\\slash", "\\s", plain, true, 5},
        {"anything", "", plain, false, 0},
        {"", "cat", plain, false, 0},
    };
    for (const auto& c : cases) {
        // Starting at -1 shows that the position is written even on a miss or an empty search.
        int position = -1;
        EXPECT_EQ(
            FindSubjectToConditions(QString::fromUtf8(c.subject), QString::fromUtf8(c.search), c.options, &position), c.found)
            << c.subject << " / " << c.search;
        EXPECT_EQ(position, c.position) << c.subject << " / " << c.search;
    }
    // The subject is 100000 characters long. A search longer than its subject is a miss. The
    // trimmed copy stops before the last space, so it matches as a whole word.
    const QString longText = QString(QStringLiteral("word ")).repeated(20000);
    EXPECT_TRUE(FindSubjectToConditions(longText + QStringLiteral("needle"), QStringLiteral("needle"), words));
    EXPECT_FALSE(FindSubjectToConditions(longText, longText + u'x', plain));
    EXPECT_TRUE(FindSubjectToConditions(longText, longText.trimmed(), words));
}

TEST(PairSearch, ReachesEverySearchedCellAndNoOther)
{
    DeckTableScope scope;
    // Pair column+1 holds text only in its own column, so each call tests one column. The capitals
    // check that case is ignored by default.
    std::vector<testsupport::PairCells> pairs(PairColumnCount);
    for (int column = 0; column < PairColumnCount; ++column)
        pairs[size_t(column)] = {{column, QStringLiteral("needle in column %1").arg(column)}};
    makeDeckTable(pairs);
    for (const bool categories : {false, true}) {
        const TFindOptions options{false, false, categories};
        for (int column = 0; column < PairColumnCount; ++column) {
            const bool searched = column != pcQGraphic && column != pcQMedia && column != pcQType && column != pcAGraphic
                && column != pcAMedia && column != pcAnswerCode && column != pcPairID
                && (categories || (column != pcQCategory && column != pcACategory));
            EXPECT_EQ(PairHoldsText(column + 1, QStringLiteral("NEEDLE"), options), searched)
                << "column " << column << (categories ? " with categories" : "");
        }
    }
}

TEST(PairSearch, FindsTextInATableInsideACell)
{
    DeckTableScope scope;
    makeDeckTable({{{pcQText, QStringLiteral("outer")}}, {{pcQText, QStringLiteral("plain")}}});
    // Row 0 is pair 1. The nested 2x2 table has text only in cell (1,1).
    rvf::TRVTableCellData& cell = DeckDocuments().DeckTable->Cell(0, pcAText);
    auto inner = std::make_unique<rvf::TRVTableItemInfo>(2, 2, DeckDocuments().RichViewEdit1);
    inner->setCellText(1, 1, u"hidden word", 0);
    cell.appendItem(rvf::TCustomRVItemInfo::makeNonText(std::move(inner), 0));
    EXPECT_EQ(FindPairInRange(1, 2, true, QStringLiteral("hidden"), {}), 1);
    EXPECT_EQ(FindPairInRange(1, 2, true, QStringLiteral("word"), {false, true, false}), 1);
}

TEST(PairSearch, WalksTheRangeEitherWay)
{
    DeckTableScope scope;
    makeDeckTable(
        {{{pcQText, QStringLiteral("alpha")}}, {{pcAText, QStringLiteral("beta")}}, {{pcHint2, QStringLiteral("alpha beta")}},
            {{pcQGraphic, QStringLiteral("alpha.jpg")}}, {{pcQCategory, QStringLiteral("Alpha")}}});
    const TFindOptions options{};
    // Pair 4 has "alpha" only in an unsearched graphic cell, and pair 5 has it only in a category.
    // The start bound is included. Walking backward starts at the higher bound, so (1, 5, false)
    // meets pair 3 first. A low bound above the high one gives 0, bounds outside the deck still
    // find pair 2, and an empty search finds nothing.
    EXPECT_EQ(FindPairInRange(1, 5, true, u"alpha", options), 1);
    EXPECT_EQ(FindPairInRange(2, 5, true, u"alpha", options), 3);
    EXPECT_EQ(FindPairInRange(1, 5, false, u"alpha", options), 3);
    EXPECT_EQ(FindPairInRange(4, 5, true, u"alpha", options), 0);
    EXPECT_EQ(FindPairInRange(4, 5, true, u"alpha", {false, false, true}), 5);
    EXPECT_EQ(FindPairInRange(1, 2, false, u"beta", options), 2);
    EXPECT_EQ(FindPairInRange(3, 2, true, u"beta", options), 0);
    EXPECT_EQ(FindPairInRange(0, 99, true, u"beta", options), 2);
    EXPECT_EQ(FindPairInRange(1, 5, true, u"", options), 0);
}
