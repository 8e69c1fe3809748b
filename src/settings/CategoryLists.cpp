/*
 * Creates, fills and lays out the two category list boxes, and moves entries between them. Every
 * fill goes through FillSorted, so both lists are back in order after each MoveSelected.
 * LayOutCategoryLists puts the lists in a three-column grid, with the two move buttons stacked and
 * vertically centred in the middle column.
 */
#include "settings/CategoryLists.h"

#include "shell/StatisticsGroups.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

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
    // Names are ordered case-insensitively. A case-sensitive comparison breaks ties, so "Art"
    // always comes before "art".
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

TCategoryListsLayout LayOutCategoryLists(
    QWidget& dialog, QListWidget* included, QListWidget* excluded, const QString& includeCaption)
{
    auto* includedLabel = new QLabel(QStringLiteral("Included Categories"), &dialog);
    includedLabel->setBuddy(included);
    auto* excludedLabel = new QLabel(QStringLiteral("Excluded Categories"), &dialog);
    excludedLabel->setBuddy(excluded);
    auto* moves = new QVBoxLayout;
    // The stretches above and below the buttons centre them vertically.
    moves->addStretch(1);
    QPushButton* exclude = AddButton(dialog, *moves, QStringLiteral("E&xclude >"), "BBExcludeCats");
    QPushButton* include = AddButton(dialog, *moves, includeCaption, "BBIncludeCats");
    moves->addStretch(1);
    auto* lists = new QGridLayout;
    lists->addWidget(includedLabel, 0, 0);
    lists->addWidget(excludedLabel, 0, 2);
    lists->addWidget(included, 1, 0);
    lists->addLayout(moves, 1, 1);
    lists->addWidget(excluded, 1, 2);
    // Only the list columns stretch, so the button column stays at its natural width.
    lists->setColumnStretch(0, 1);
    lists->setColumnStretch(2, 1);
    return {lists, exclude, include};
}
