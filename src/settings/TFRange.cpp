/*
 * Builds the range mode's options dialog on the shared frequency dialog: one number box for the
 * set-up's Frequency, and a NameCaller override that names this mode's caller.
 */
#include "settings/TFRange.h"

#include "deck/DeckSetUp.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

TFRange::TFRange(QWidget* mainWindow, QWidget* parent)
    : TFrequencyDialog(mainWindow, parent, QStringLiteral("Options for Frequency Based on Range Mode"), "FRange", 13)
{
    auto* form = new QFormLayout;
    EditFrequency = NewNumberBox("EditFrequency", QStringLiteral("Frequency"), &SetUp().Frequency);
    form->addRow(QStringLiteral("Percent chance that an in-range pair is chosen against a not-in-range pair:"), EditFrequency);
    Body->addLayout(form);
    FinishLayout();
}

void TFRange::NameCaller()
{
    // Called through the NameCaller override, so the set-up's caller becomes CallerRange.
    SetUp().SetUpCaller = CallerRange;
}
