#pragma once

#include <QListWidget>
#include <QStringList>

// The entries of a category list, and a selection of some of them by name.
namespace testsupport {

inline QStringList Texts(const QListWidget* list)
{
    QStringList texts;
    for (int row = 0; row < list->count(); ++row)
        texts.append(list->item(row)->text());
    return texts;
}

inline void Select(QListWidget* list, const QStringList& names)
{
    for (int row = 0; row < list->count(); ++row)
        list->item(row)->setSelected(names.contains(list->item(row)->text()));
}

} // namespace testsupport
