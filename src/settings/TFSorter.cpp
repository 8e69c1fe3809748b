/*
 * Builds and runs the Sort Options dialog, which asks for one column and a direction, and
 * registers it with the prompt under SorterDialog. The registered handler makes a new dialog for
 * each request. It fills the column list from the request's Columns argument through FormShow,
 * then runs the dialog modally. After Sort it returns the chosen column index and direction as
 * values; any other close gives mrCancel with no values. SortColumnNames gives the names a caller
 * can pass as that argument, taken from a table's first row.
 */
#include "settings/TFSorter.h"

#include "platform/gui/DialogOwner.h"
#include "platform/gui/QtPrompt.h"
#include "rvf/Table.h"
#include "shell/ModalResult.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TFSorter::TFSorter(QWidget* mainWindow)
    : QDialog(mainWindow, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , CBSortColumn(new QComboBox(this))
    , Ascending(new QRadioButton(QStringLiteral("&Ascending"), this))
    , Descending(new QRadioButton(QStringLiteral("&Descending"), this))
    , BBSort(new QPushButton(QStringLiteral("Sort"), this))
    , BBCancel(new QPushButton(QStringLiteral("Cancel"), this))
    , RGAscending(new QButtonGroup(this))
    , m_mainWindow(mainWindow)
{
    setObjectName(QStringLiteral("FSorter"));
    setWindowTitle(QStringLiteral("Sort Options"));
    CBSortColumn->setObjectName(QStringLiteral("CBSortColumn"));
    auto* label = new QLabel(QStringLiteral("Sort Table By:"), this);
    label->setBuddy(CBSortColumn);

    auto* direction = new QGroupBox(QStringLiteral("Direction"), this);
    direction->setObjectName(QStringLiteral("RGAscending"));
    // The ids 0 and 1 are what SortDirection turns into 1 for ascending and 2 for descending.
    RGAscending->addButton(Ascending, 0);
    RGAscending->addButton(Descending, 1);
    // Ascending starts checked, so the exclusive group always has a checked button and checkedId
    // is never -1.
    Ascending->setChecked(true);
    auto* directions = new QVBoxLayout(direction);
    directions->addWidget(Ascending);
    directions->addWidget(Descending);

    BBSort->setDefault(true);
    connect(BBSort, &QPushButton::clicked, this, &QDialog::accept);
    connect(BBCancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BBSort);
    buttons->addWidget(BBCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(CBSortColumn);
    layout->addWidget(direction);
    layout->addLayout(buttons);
    // The dialog takes its layout's size and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    setTabOrder(CBSortColumn, Ascending);
    setTabOrder(Ascending, Descending);
    setTabOrder(Descending, BBSort);
    setTabOrder(BBSort, BBCancel);
}

void TFSorter::FormShow(const QStringList& columns)
{
    if (m_mainWindow)
        setFont(m_mainWindow->font());
    CBSortColumn->clear();
    CBSortColumn->addItems(columns);
    // With no columns nothing is selected, so SortColumn then gives -1.
    CBSortColumn->setCurrentIndex(columns.isEmpty() ? -1 : 0);
    CBSortColumn->setFocus();
    platform::FitTitle(*this);
}

int TFSorter::SortColumn() const
{
    return CBSortColumn->currentIndex();
}

int TFSorter::SortDirection() const
{
    // For example, Descending checked gives id 1 and returns 2.
    return RGAscending->checkedId() + 1;
}

QStringList SortColumnNames(const rvf::TRVTableItemInfo& table)
{
    QStringList names;
    // An empty table gives no names, so the dialog then offers no column.
    if (table.RowCount() == 0)
        return names;
    for (int col = 0; col < table.ColCount(); ++col)
        names << (table.hasCell(0, col) ? table.cellText(0, col) : QString());
    return names;
}

void RegisterSorterDialog(platform::QtPrompt& prompt, QWidget* mainWindow)
{
    prompt.registerDialog(SorterDialog, [mainWindow](const platform::DialogRequest& request, QWidget* parent) {
        TFSorter dialog(mainWindow);
        dialog.FormShow(request.args.value(SorterColumnsArg).toStringList());
        // Any result but Accepted, including closing the window, counts as cancel.
        if (platform::ExecDialog(dialog, parent) != QDialog::Accepted)
            return platform::DialogResult{mrCancel, {}};
        return platform::DialogResult{
            mrOk, {{SortColumnValue, dialog.SortColumn()}, {SortDirectionValue, dialog.SortDirection()}}};
    });
}
