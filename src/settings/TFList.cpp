/*
 * Builds the priority-list mode's settings dialog on the shared frequency dialog: a percent box
 * bound to SetUp().Frequency and a button that clears the priority list, both added to the base's
 * Body before FinishLayout runs.
 */
#include "settings/TFList.h"

#include "deck/DeckSetUp.h"
#include "deck/PairHistory.h"
#include "shell/StatisticsGroups.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFList::TFList(QWidget* mainWindow, QWidget* parent)
    : TFrequencyDialog(mainWindow, parent, QStringLiteral("Options For Frequency Based On Priority List Mode"), "FList", 12)
{
    auto* form = new QFormLayout;
    EditFrequency = NewNumberBox("EditFrequency", QStringLiteral("Frequency"), &SetUp().Frequency);
    form->addRow(QStringLiteral("Percent chance that a priority pair is chosen against a non-priority pair:"), EditFrequency);
    Body->addLayout(form);
    auto* row = new QHBoxLayout;
    BBResetPriorityList
        = AddButton(*this, *row, QStringLiteral("Clear all Questions from &Priority List"), "BBResetPriorityList");
    row->addStretch(1);
    Body->addLayout(row);
    connect(BBResetPriorityList, &QPushButton::clicked, this, &TFList::BBResetPriorityListClick);
    FinishLayout();
}

// The click forwards straight to ClearPriorityList, and no confirmation is asked here.
void TFList::BBResetPriorityListClick()
{
    ClearPriorityList();
}
