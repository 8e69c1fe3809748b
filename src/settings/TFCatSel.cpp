#include "settings/TFCatSel.h"

#include "deck/DeckSession.h"
#include "deck/ProductInfo.h"
#include "platform/Prompt.h"
#include "settings/CategoryChoices.h"
#include "settings/SettingsDialogs.h"
#include "shell/ModalResult.h"
#include "shell/StatisticsGroups.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QListWidget* NewList(const char* name, QWidget* parent)
{
    auto* list = new QListWidget(parent);
    list->setObjectName(QLatin1String(name));
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    return list;
}

QStringList Texts(const QListWidget* list)
{
    QStringList texts;
    for (int row = 0; row < list->count(); ++row)
        texts.append(list->item(row)->text());
    return texts;
}

// The list then holds the names in sorted order, as a sorted list box keeps them.
void FillSorted(QListWidget* list, QStringList names)
{
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int order = QString::compare(a, b, Qt::CaseInsensitive);
        return order != 0 ? order < 0 : a < b;
    });
    list->clear();
    list->addItems(names);
}

// The selected names of one list go to the other.
void MoveSelected(QListWidget* from, QListWidget* to)
{
    QStringList stay;
    QStringList moving;
    for (int row = 0; row < from->count(); ++row)
        (from->item(row)->isSelected() ? moving : stay).append(from->item(row)->text());
    FillSorted(to, Texts(to) + moving);
    FillSorted(from, stay);
}

} // namespace

TFCatSel::TFCatSel(QWidget* mainWindow, QWidget* parent)
    : QDialog(parent ? parent : mainWindow)
    , LBInclude(NewList("LBInclude", this))
    , LBExclude(NewList("LBExclude", this))
    , m_mainWindow(mainWindow)
{
    setObjectName(QStringLiteral("FCatSel"));
    setWindowTitle(QStringLiteral("Select Categories for Inclusion"));
    setModal(true);

    auto* included = new QLabel(QStringLiteral("Included Categories"), this);
    included->setBuddy(LBInclude);
    auto* excluded = new QLabel(QStringLiteral("Excluded Categories"), this);
    excluded->setBuddy(LBExclude);
    auto* moves = new QVBoxLayout;
    moves->addStretch(1);
    BBExcludeCats = AddButton(*this, *moves, QStringLiteral("E&xclude >"), "BBExcludeCats");
    BBIncludeCats = AddButton(*this, *moves, QStringLiteral("< &Include"), "BBIncludeCats");
    moves->addStretch(1);

    auto* lists = new QGridLayout;
    lists->addWidget(included, 0, 0);
    lists->addWidget(excluded, 0, 2);
    lists->addWidget(LBInclude, 1, 0);
    lists->addLayout(moves, 1, 1);
    lists->addWidget(LBExclude, 1, 2);
    lists->setColumnStretch(0, 1);
    lists->setColumnStretch(2, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    BBOK = AddButton(*this, *buttons, QStringLiteral("OK"), "BBOK");
    BBOK->setDefault(true);
    BBCancel = AddButton(*this, *buttons, QStringLiteral("Cancel"), "BBCancel");

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(lists, 1);
    layout->addLayout(buttons);

    connect(BBExcludeCats, &QPushButton::clicked, this, &TFCatSel::BBExcludeCatsClick);
    connect(BBIncludeCats, &QPushButton::clicked, this, &TFCatSel::BBIncludeCatsClick);
    connect(BBOK, &QPushButton::clicked, this, &TFCatSel::BBOKClick);
    connect(BBCancel, &QPushButton::clicked, this, &QDialog::reject);
    // The two lists are long; a user tabs from one to the other over the buttons.
    setTabOrder(LBInclude, BBExcludeCats);
    setTabOrder(BBExcludeCats, BBIncludeCats);
    setTabOrder(BBIncludeCats, LBExclude);
    setTabOrder(LBExclude, BBOK);
    setTabOrder(BBOK, BBCancel);
}

void TFCatSel::FormShow()
{
    if (m_mainWindow)
        setFont(m_mainWindow->font());
    const TCategorySplit split = SplitCategories(RebuildCategoryChoices(), Deck().SelectedCategories);
    FillSorted(LBInclude, split.Included);
    FillSorted(LBExclude, split.Excluded);
}

void TFCatSel::BBExcludeCatsClick()
{
    MoveSelected(LBInclude, LBExclude);
}

void TFCatSel::BBIncludeCatsClick()
{
    MoveSelected(LBExclude, LBInclude);
}

void TFCatSel::BBOKClick()
{
    setResult(mrNone);
    // The selection the deck has stays as it is until there is one to take its place.
    if (LBInclude->count() == 0) {
        platform::showMessage(ApplicationTitle, QStringLiteral("You must select at least one of the categories."));
        return;
    }
    Deck().SelectedCategories = Texts(LBInclude);
    done(mrOk);
}

void TFCatSel::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1) {
        OpenHelp(3);
        return;
    }
    QDialog::keyPressEvent(event);
}
