#pragma once

#include <QListWidget>
#include <QStringList>

namespace testsupport {

// Selects the entries of a category list that bear the names, and no others.
inline void Select(QListWidget* list, const QStringList& names)
{
    for (int row = 0; row < list->count(); ++row)
        list->item(row)->setSelected(names.contains(list->item(row)->text()));
}

} // namespace testsupport
