#include "editor/GlossaryPanel.h"

#include "editor/EditorWidgets.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QSpinBox>

GlossaryPanel::GlossaryPanel(QWidget* parent, bool questionSide)
    : QWidget(parent)
{
    const QString side = questionSide ? QStringLiteral("Q") : QStringLiteral("A");
    setObjectName(QStringLiteral("PGlossary") + side);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 2);
    row->setSpacing(2);
    for (int n = 0; n < int(SBG.size()); ++n) {
        // Answer-side buttons show the numbers 11-20 while faces show numbers.
        auto* button = new QPushButton(QString::number(n + 1 + (questionSide ? 0 : 10)), this);
        button->setObjectName(QStringLiteral("SBG%1").arg(n + 1) + side);
        button->setMinimumWidth(GlossaryButtonMinimumWidth);
        button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        // Ten faces of a number or a character or two share the width of a box:
        // the wide padding a skin gives push buttons would hide them.
        button->setStyleSheet(QStringLiteral("QPushButton { padding-left: 1px; padding-right: 1px; }"));
        row->addWidget(button, 1);
        SBG[size_t(n)] = button;
    }
    // No key of its own: each letter of it belongs to a control on the same page.
    SBP = NewButton(this, questionSide ? "SBPQ" : "SBPA", QStringLiteral("Edit Buttons..."));
    row->addWidget(SBP);
    SE = Named(new QSpinBox(this), questionSide ? "SEQ" : "SEA");
    SE->setRange(1, 9);
    // The set is chosen with the arrows only.
    ArrowsOnly(SE);
    SE->setMinimumWidth(SE->fontMetrics().horizontalAdvance(QStringLiteral("99")) + 28);
    SE->setToolTip(QStringLiteral("Glossary set"));
    row->addWidget(SE);
}
