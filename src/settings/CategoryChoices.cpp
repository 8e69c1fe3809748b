/*
 * Builds the category entries offered by the category range dialogs and splits them by a
 * selection. RebuildCategoryChoices reads the open deck's pair categories and writes the entries
 * into the global CategoryNames array, whose size caps how many entries are gathered.
 * SplitCategories only divides a given entry list in two.
 */
#include "settings/CategoryChoices.h"

#include "deck/DeckSession.h"
#include "deck/Globals.h"

#include <QSet>

QString NoCategoryEntry()
{
    return QStringLiteral("\"No Category\"") + QStringLiteral(" Pairs");
}

QStringList RebuildCategoryChoices()
{
    const TDeckSession& deck = Deck();
    auto& names = Globals().CategoryNames;
    QStringList entries{NoCategoryEntry()};
    QSet<QString> seen;
    // Pairs count from 1. The last pair read is PairCount or the array's last index, whichever is
    // lower.
    const int last = std::min(deck.PairCount, int(deck.PairCategory.size()) - 1);
    for (int pair = 1; pair <= last && entries.size() < qsizetype(names.size()); ++pair) {
        const QString& category = deck.PairCategory[size_t(pair)];
        if (category == u"0" || category.isEmpty() || seen.contains(category))
            continue;
        seen.insert(category);
        entries.append(category);
    }
    // Slots beyond the entries are cleared, so no stale names remain.
    for (size_t k = 0; k < names.size(); ++k)
        names[k] = k < size_t(entries.size()) ? entries[qsizetype(k)] : QString();
    return entries;
}

TCategorySplit SplitCategories(const QStringList& entries, const QStringList& selected)
{
    TCategorySplit split;
    const QSet<QString> chosen(selected.begin(), selected.end());
    for (const QString& entry : entries) {
        if (selected.isEmpty() || chosen.contains(entry))
            split.Included.append(entry);
        else
            split.Excluded.append(entry);
    }
    return split;
}
