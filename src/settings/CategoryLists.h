#pragma once

#include <QStringList>

class QGridLayout;
class QListWidget;
class QPushButton;
class QWidget;

// The two sorted category lists of the category dialogs, between which the
// user moves the selected entries.

// A list allowing several selected entries.
QListWidget* NewCategoryList(const char* name, QWidget* parent);
QStringList ListTexts(const QListWidget* list);
// The list then holds the names in sorted order, as a sorted list box keeps them.
void FillSorted(QListWidget* list, QStringList names);
// The selected names of one list go to the other.
void MoveSelected(QListWidget* from, QListWidget* to);

// The two lists under their headings "Included Categories" and "Excluded
// Categories", with the buttons that move entries between them.
struct TCategoryListsLayout {
    QGridLayout* Layout;
    QPushButton* BBExcludeCats;
    QPushButton* BBIncludeCats;
};
// includeCaption gives the include button its own access key where the dialog needs it.
TCategoryListsLayout LayOutCategoryLists(
    QWidget& dialog, QListWidget* included, QListWidget* excluded, const QString& includeCaption);
