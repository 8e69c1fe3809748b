/*
 * Builds one row holding the set label and chooser, the character button and the glossary buttons.
 * Each glossary button emits entryClicked with its own number counted from 1, and none of the
 * glossary buttons takes the focus.
 */
#include "study/GlossaryPanel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QToolButton>

TGlossaryPanel::TGlossaryPanel(QWidget* parent)
    : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    Label = new QLabel(QStringLiteral("Current Glossary Set:"), this);
    row->addWidget(Label);
    SetNumber = new QSpinBox(this);
    // Nine glossary sets, so the chooser never shows 0.
    SetNumber->setRange(1, 9);
    SetNumber->setToolTip(QStringLiteral("Select glossary button set to use"));
    SetNumber->setAccessibleName(QStringLiteral("Current Glossary Set"));
    Label->setBuddy(SetNumber);
    row->addWidget(SetNumber);
    OWChar = new QToolButton(this);
    OWChar->setText(QStringLiteral("\u03A9"));
    OWChar->setAccessibleName(QStringLiteral("Insert a character"));
    row->addWidget(OWChar);
    // One button for each slot of Buttons, ten as the array is declared.
    for (int k = 0; k < int(Buttons.size()); ++k) {
        auto* button = new QToolButton(this);
        button->setText(QStringLiteral("G%1").arg(k + 1));
        button->setToolTip(QStringLiteral("Glossary buttons - see Help for programming information"));
        // The typing box keeps the focus while an entry is pasted into it.
        button->setFocusPolicy(Qt::NoFocus);
        // k is captured by value, so G1 emits 1 and G10 emits 10.
        connect(button, &QToolButton::clicked, this, [this, k] { emit entryClicked(k + 1); });
        Buttons[size_t(k)] = button;
        row->addWidget(button);
    }
    row->addStretch(1);
}
