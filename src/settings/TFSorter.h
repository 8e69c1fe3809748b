#pragma once

#include <QDialog>
#include <QStringList>

class QButtonGroup;
class QComboBox;
class QPushButton;
class QRadioButton;
namespace platform {
class QtPrompt;
}
namespace rvf {
class TRVTableItemInfo;
}

// The dialog "Sort Options": the column to sort by and the direction. Made
// for one use and released.
class TFSorter : public QDialog {
    Q_OBJECT
public:
    explicit TFSorter(QWidget* mainWindow = nullptr);

    // Takes the main window's font and offers the columns, the first chosen.
    void FormShow(const QStringList& columns);
    // After Sort: the column chosen (from 0) and the direction (1 ascending,
    // 2 descending).
    int SortColumn() const;
    int SortDirection() const;

    QComboBox* CBSortColumn;
    QRadioButton* Ascending;
    QRadioButton* Descending;
    QPushButton* BBSort;
    QPushButton* BBCancel;

private:
    QButtonGroup* RGAscending;
    QWidget* m_mainWindow;
};

// The prompt dialog SorterDialog: its arguments name the columns
// (SorterColumnsArg), its values give the choice after Sort.
inline const QString SorterDialog = QStringLiteral("TFSorter");
inline const QString SorterColumnsArg = QStringLiteral("Columns");
inline const QString SortColumnValue = QStringLiteral("SortColumn");
inline const QString SortDirectionValue = QStringLiteral("SortDirection");

// The names of a table's columns: the plain texts of its first row's cells,
// one per column.
QStringList SortColumnNames(const rvf::TRVTableItemInfo& table);

void RegisterSorterDialog(platform::QtPrompt& prompt, QWidget* mainWindow);
