#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

// The editor's list of categories, built from the pairs' categories.

inline constexpr int MaxCategoryCount = 200;

// Fills names from the categories of pairs 1..pairCount in pair order: "0"
// (none) is skipped; a category equal to an earlier entry without regard to
// case is not added again and the pair takes the entry's spelling; a new one
// is appended while there is room. Returns the number of entries.
int RebuildCategoryNames(std::vector<QString>& pairCategory, int pairCount, std::array<QString, MaxCategoryCount + 1>& names);

// The order of the category box: without regard to case.
bool CategoryBefore(const QString& a, const QString& b);

// The entries as the category box lists them, in that order.
QStringList SortedCategories(const std::array<QString, MaxCategoryCount + 1>& names, int count);
