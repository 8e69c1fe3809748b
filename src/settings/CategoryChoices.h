#pragma once

#include <QString>
#include <QStringList>

// The categories a category range can include: the no-category entry, then
// each distinct category of the deck's pairs.

// The entry that stands for the pairs without a category.
QString NoCategoryEntry();

// Rebuilds Globals().CategoryNames: entry 0 the no-category entry, then every
// distinct category of the deck's pairs in pair order ("0", none, skipped;
// names compared exactly) while there is room. Returns the entries.
QStringList RebuildCategoryChoices();

// The entries split into the included and the excluded ones: those in the
// selected-categories list are included; with an empty list all are.
struct TCategorySplit {
    QStringList Included;
    QStringList Excluded;
};
TCategorySplit SplitCategories(const QStringList& entries, const QStringList& selected);
