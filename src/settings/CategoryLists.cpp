#include "settings/CategoryLists.h"

#include <QListWidget>

#include <algorithm>

QListWidget* NewCategoryList(const char* name, QWidget* parent)
{
    auto* list = new QListWidget(parent);
    list->setObjectName(QLatin1String(name));
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    return list;
}

QStringList ListTexts(const QListWidget* list)
{
    QStringList texts;
    for (int row = 0; row < list->count(); ++row)
        texts.append(list->item(row)->text());
    return texts;
}

void FillSorted(QListWidget* list, QStringList names)
{
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int order = QString::compare(a, b, Qt::CaseInsensitive);
        return order != 0 ? order < 0 : a < b;
    });
    list->clear();
    list->addItems(names);
}

void MoveSelected(QListWidget* from, QListWidget* to)
{
    QStringList stay;
    QStringList moving;
    for (int row = 0; row < from->count(); ++row)
        (from->item(row)->isSelected() ? moving : stay).append(from->item(row)->text());
    FillSorted(to, ListTexts(to) + moving);
    FillSorted(from, stay);
}
