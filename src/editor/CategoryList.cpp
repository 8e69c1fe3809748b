/*
 * Builds the editor's category list from the pairs' categories and hands it out in the category
 * box's order. RebuildCategoryNames fills the list and also rewrites each pair's category to the
 * spelling of its first matching entry. SortedCategories then takes the count that
 * RebuildCategoryNames returned.
 */
#include "editor/CategoryList.h"

#include <QHash>

#include <algorithm>

int RebuildCategoryNames(std::vector<QString>& pairCategory, int pairCount, std::array<QString, MaxCategoryCount + 1>& names)
{
    QHash<QString, int> entryOf; // by the case-folded spelling
    int count = 0;
    // pairCategory is indexed by pair number from 1, so a vector shorter than pairCount + 1 caps
    // the loop; an empty vector gives -1 and no pass at all.
    const int last = std::min(pairCount, int(pairCategory.size()) - 1);
    for (int pair = 1; pair <= last; ++pair) {
        QString& category = pairCategory[size_t(pair)];
        if (category == u"0" || category.isEmpty())
            continue;
        const QString key = category.toCaseFolded();
        if (const auto found = entryOf.constFind(key); found != entryOf.cend()) {
            category = names[size_t(*found)];
            continue;
        }
        // A deck read from its file may hold more categories than the list has
        // room for; those pairs keep their own spelling.
        if (count == MaxCategoryCount)
            continue;
        entryOf.insert(key, count);
        names[size_t(count++)] = category;
    }
    // Entries from count on are cleared, so a shorter rebuild leaves no earlier names behind; as
    // count is at most MaxCategoryCount, the array's last slot is always cleared.
    for (size_t entry = size_t(count); entry < names.size(); ++entry)
        names[entry].clear();
    return count;
}

bool CategoryBefore(const QString& a, const QString& b)
{
    return QString::compare(a, b, Qt::CaseInsensitive) < 0;
}

QStringList SortedCategories(const std::array<QString, MaxCategoryCount + 1>& names, int count)
{
    // The clamp keeps a negative or too large count inside the array: -1 gives an empty list, 250
    // gives 200 names.
    QStringList sorted(names.begin(), names.begin() + std::clamp(count, 0, MaxCategoryCount));
    std::sort(sorted.begin(), sorted.end(), CategoryBefore);
    return sorted;
}
