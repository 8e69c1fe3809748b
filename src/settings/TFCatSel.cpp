/*
 * Splits the category names into an included and an excluded list, lets the learner move selected
 * names between them, and on OK stores the included names as the deck's selected categories. The
 * constructor builds both lists and their move buttons through shared layout helpers and wires
 * every button. FormShow has to run before each showing, since it is what fills the two lists from
 * the current choices. Only BBOKClick writes to the deck; Cancel and closing leave it unchanged,
 * and F1 opens the dialog's help page.
 */
#include "settings/TFCatSel.h"

#include "deck/DeckSession.h"
#include "deck/DeckSetUp.h"
#include "deck/ProductInfo.h"
#include "platform/Prompt.h"
#include "settings/CategoryChoices.h"
#include "settings/CategoryLists.h"
#include "settings/SettingsDialogs.h"
#include "shell/ModalResult.h"
#include "shell/StatisticsGroups.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

// The dialog is parented to the explicit parent when one is given and otherwise to the main
// window.
TFCatSel::TFCatSel(QWidget* mainWindow, QWidget* parent)
    : QDialog(parent ? parent : mainWindow)
    , LBInclude(NewCategoryList("LBInclude", this))
    , LBExclude(NewCategoryList("LBExclude", this))
    , m_mainWindow(mainWindow)
{
    setObjectName(QStringLiteral("FCatSel"));
    setWindowTitle(QStringLiteral("Select Categories for Inclusion"));
    setModal(true);

    // The helper builds the two lists' layout together with both move buttons, and the dialog
    // keeps those buttons so it can connect them and place them in the tab order.
    const TCategoryListsLayout lists = LayOutCategoryLists(*this, LBInclude, LBExclude, QStringLiteral("< &Include"));
    BBExcludeCats = lists.BBExcludeCats;
    BBIncludeCats = lists.BBIncludeCats;

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    BBOK = AddButton(*this, *buttons, QStringLiteral("OK"), "BBOK");
    BBOK->setDefault(true);
    BBCancel = AddButton(*this, *buttons, QStringLiteral("Cancel"), "BBCancel");

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(lists.Layout, 1);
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
    LBInclude->setToolTip(QStringLiteral("Categories whose pairs are studied"));
    LBExclude->setToolTip(QStringLiteral("Categories whose pairs are left out"));
    BBExcludeCats->setToolTip(QStringLiteral("Leave out the categories selected on the left"));
    BBIncludeCats->setToolTip(QStringLiteral("Study the categories selected on the right"));
    BBOK->setToolTip(QStringLiteral("Study the pairs of the included categories"));
    BBCancel->setToolTip(QStringLiteral("Close without changing the categories"));
    ShowToolTipsWhileTipsEnabled(*this);
}

void TFCatSel::FormShow()
{
    // The font is copied again on every showing, so a font change made after construction still
    // reaches the dialog.
    if (m_mainWindow)
        setFont(m_mainWindow->font());
    // Before any choice every name is included.
    const TCategorySplit split
        = SplitCategories(RebuildCategoryChoices(), NoCategoriesChosen() ? QStringList() : Deck().SelectedCategories);
    // Each list is refilled on every showing, so moves left over from a cancelled visit are not
    // kept.
    FillSorted(LBInclude, split.Included);
    FillSorted(LBExclude, split.Excluded);
}

void TFCatSel::BBExcludeCatsClick()
{
    // Only the names selected in the included list move, and they go to the excluded list.
    MoveSelected(LBInclude, LBExclude);
}

void TFCatSel::BBIncludeCatsClick()
{
    MoveSelected(LBExclude, LBInclude);
}

void TFCatSel::BBOKClick()
{
    // The result is reset first, so a refused OK cannot leave an earlier result in place while the
    // dialog stays open.
    setResult(mrNone);
    // The selection the deck has stays as it is until there is one to take its place.
    if (LBInclude->count() == 0) {
        platform::showMessage(ApplicationTitle, QStringLiteral("You must select at least one of the categories."));
        return;
    }
    // The texts of the included list become the selection, and CategoriesChosen is set with them.
    Deck().SelectedCategories = ListTexts(LBInclude);
    Deck().CategoriesChosen = true;
    done(mrOk);
}

void TFCatSel::keyPressEvent(QKeyEvent* event)
{
    // F1 opens help page 3, and every other key goes to QDialog so Enter and Escape keep their
    // usual dialog meaning.
    if (event->key() == Qt::Key_F1) {
        OpenHelp(3);
        return;
    }
    QDialog::keyPressEvent(event);
}
