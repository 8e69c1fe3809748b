/*
 * Helpers for the printed table: heading texts and column widths by table style, the margin turned
 * into millimetres, and an in-place shuffle of the pair list.
 */
#include "printing/TableLayout.h"

#include "platform/RandomSource.h"
#include "printing/PrintOptions.h"

#include <algorithm>
#include <cmath>
#include <utility>

QStringList TableHeadings(int tableStyle)
{
    switch (tableStyle) {
    case tsQuestionsOnly: return {QStringLiteral("Pair"), QStringLiteral("Question")};
    case tsAnswersOnly: return {QStringLiteral("Pair"), QStringLiteral("Answer")};
    default: return {QStringLiteral("Pair"), QStringLiteral("Question"), QStringLiteral("Answer")};
    }
}

std::vector<int> TableColumnPercents(int tableStyle)
{
    // Both lists sum to 100: a narrow pair column and either two equal side columns or one wide
    // one.
    return tableStyle == tsQuestionsAndAnswers ? std::vector<int>{6, 47, 47} : std::vector<int>{6, 94};
}

int TableMarginMillimetres(int tenthsOfInch)
{
    // Tenths of an inch times 2.54, rounded; 5 tenths gives 12.7 and so 13 millimetres.
    return int(std::lround(tenthsOfInch * 127 / 50.0));
}

void ShufflePairList(std::vector<int>& list)
{
    const size_t n = list.size();
    platform::RandomSource& random = platform::randomSource();
    // Entry i (from 1) trades places with one of the entries after it.
    for (size_t i = 1; i < n; ++i) {
        const size_t span = n - i;
        // The min keeps r at span - 1 at most even if the product reaches span. With 3 entries,
        // the first step swaps entry 0 with entry 1 or 2, and the last swaps 1 with 2.
        const size_t r = std::min(size_t(random.uniform() * double(span)), span - 1);
        std::swap(list[i - 1], list[i + r]);
    }
}
