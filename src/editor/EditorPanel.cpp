/*
 * Builds the editor's right-hand panel as one vertical column. From top to bottom it holds the
 * editable category box with its label, Save, a row of four navigation buttons, the go-to-pair box
 * with its button, the pair command buttons and the two page switches, with a stretch at the end.
 * Each control gets its object name through Named and is kept in a public member of EditorPanel,
 * so the editor can reach and connect it after construction. The panel itself connects no signals.
 */
#include "editor/EditorPanel.h"

#include "deck/PlainSource.h"
#include "editor/EditorWidgets.h"
#include "shell/ProgramLook.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Makes one of the four navigation buttons. It shows only a standard style icon, so the hint is
// both its tooltip and its accessible name. It expands horizontally, so the four buttons share the
// row's width.
QToolButton* NavigationButton(QWidget* parent, const char* name, QStyle::StandardPixmap icon, const QString& hint)
{
    auto* button = Named(new QToolButton(parent), name);
    button->setIcon(StandardIcon(icon));
    button->setToolTip(hint);
    button->setAccessibleName(hint);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return button;
}

} // namespace

EditorPanel::EditorPanel(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TPanel1"));
    auto* column = new QVBoxLayout(this);
    // Only the left side gets a margin (4 pixels); the other sides of the column are flush with
    // the panel.
    column->setContentsMargins(4, 0, 0, 0);
    column->setSpacing(3);

    ECategory = Named(new QComboBox(this), "ECategory");
    ECategory->setEditable(true);
    // With NoInsert, text typed into the category box does not become an entry of its list; the
    // list changes only when code fills it.
    ECategory->setInsertPolicy(QComboBox::NoInsert);
    // A typed category is capped at PlainNameLength characters.
    ECategory->lineEdit()->setMaxLength(PlainNameLength);
    ECategory->setToolTip(QStringLiteral("Category of this pair"));
    auto* categoryLabel = new QLabel(QStringLiteral("Category"), this);
    categoryLabel->setBuddy(ECategory);
    column->addWidget(categoryLabel);
    column->addWidget(ECategory);

    BBSave = NewButton(this, "BBSave", QStringLiteral("&Save"), QStringLiteral("Save the deck"));
    column->addWidget(BBSave);

    auto* moves = new QHBoxLayout;
    moves->setSpacing(2);
    BBStart = NavigationButton(this, "BBStart", QStyle::SP_MediaSkipBackward, QStringLiteral("First pair (Ctrl+Alt+F)"));
    BBDown = NavigationButton(this, "BBDown", QStyle::SP_MediaSeekBackward, QStringLiteral("Previous pair (Ctrl+P)"));
    BBUp = NavigationButton(this, "BBUp", QStyle::SP_MediaSeekForward, QStringLiteral("Next pair (Ctrl+N)"));
    BBEnd = NavigationButton(this, "BBEnd", QStyle::SP_MediaSkipForward, QStringLiteral("Last pair (Ctrl+Alt+L)"));
    // The buttons are added in this order, which is their left-to-right order: first, previous,
    // next, last.
    for (QToolButton* button : {BBStart, BBDown, BBUp, BBEnd})
        moves->addWidget(button);
    column->addLayout(moves);

    auto* goTo = new QHBoxLayout;
    goTo->setSpacing(2);
    EGoToPair = Named(new QLineEdit(this), "EGoToPair");
    EGoToPair->setToolTip(QStringLiteral("Number of the pair to go to"));
    EGoToPair->setAccessibleName(QStringLiteral("Pair number"));
    // Every letter of its caption is another control's key; Enter in the number box goes.
    BBGoToPair = NewButton(this, "BBGoToPair", QStringLiteral("Go To"), QStringLiteral("Go to the pair numbered in the box"));
    // The stretch factor 1 gives the row's spare width to the number box, while the Go To button
    // keeps its own size.
    goTo->addWidget(EGoToPair, 1);
    goTo->addWidget(BBGoToPair);
    column->addLayout(goTo);

    BBAddPair = NewButton(this, "BBAddPair", QStringLiteral("&Insert  "), QStringLiteral("Insert a new pair after this pair"));
    BBAddAtEnd
        = NewButton(this, "BBAddAtEnd", QStringLiteral("Add at End (Ctrl &L)"), QStringLiteral("Add a new pair at the end"));
    BBDeletePair = NewButton(this, "BBDeletePair", QStringLiteral("&Delete"), QStringLiteral("Delete this pair"));
    BBCopyPairTo = NewButton(this, "BBCopyPairTo", QStringLiteral("C&opy Pair To..."), QStringLiteral("Copy this pair"));
    BBMovePairTo = NewButton(this, "BBMovePairTo", QStringLiteral("Mo&ve Pair To..."), QStringLiteral("Move this pair"));
    BBRunPair = NewButton(this, "BBRunPair", QStringLiteral("P&review Pair"), QStringLiteral("Show this pair as it is studied"));
    BBFind = NewButton(this, "BBFind", QStringLiteral("Find/Replace Te&xt"), QStringLiteral("Find and replace text"));
    BBSpellPair = NewButton(this, "BBSpellPair", QStringLiteral("Spell Check Pair"), QStringLiteral("Launch spell checking"));
    BBHelp = NewButton(this, "BBHelp", QStringLiteral("&Help"), QStringLiteral("Help on the editor"));
    BBClose = NewButton(this, "BBClose", QStringLiteral("Clos&e"), QStringLiteral("Close the editor"));
    // The command buttons are added in this list's order, which is their top-to-bottom order in
    // the panel.
    for (QPushButton* button :
        {BBAddPair, BBAddAtEnd, BBDeletePair, BBCopyPairTo, BBMovePairTo, BBRunPair, BBFind, BBSpellPair, BBHelp, BBClose})
        column->addWidget(button);

    CBAutoResetPage = Named(new QCheckBox(QStringLiteral("Auto-reset Pa&ge"), this), "CBAutoResetPage");
    CBAutoResetPage->setToolTip(QStringLiteral("Each move returns to the question page"));
    CBOpenToQuickDeck = Named(new QCheckBox(QStringLiteral("Ope&n To QuickDeck"), this), "CBOpenToQuickDeck");
    CBOpenToQuickDeck->setToolTip(QStringLiteral("The editor always opens on the QuickDeck page"));
    column->addWidget(CBAutoResetPage);
    column->addWidget(CBOpenToQuickDeck);
    // The stretch takes any height left below the switches, so the controls stay packed at the
    // top.
    column->addStretch(1);
}
