/*
 * Builds the answer page on a two-pane splitter. The top pane holds the glossary buttons over the
 * answer box, which takes the spare height. The lower panel holds the multiple fill-in check box
 * and a group whose six labelled fill-in boxes are placed by a fill-in BoxRowsLayout, not by an
 * ordinary layout. All widgets are public members for the editor to use.
 */
#include "editor/AnswerPage.h"

#include "editor/BoxRows.h"
#include "editor/EditorWidgets.h"
#include "editor/GlossaryPanel.h"
#include "richview/RichEdit.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QSplitter>
#include <QVBoxLayout>

AnswerPage::AnswerPage(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("AnswerPage"));
    SplitterA = PageSplitter(this, "SplitterA");

    auto* top = new QWidget(SplitterA);
    auto* topColumn = new QVBoxLayout(top);
    topColumn->setContentsMargins(0, 0, 0, 0);
    topColumn->setSpacing(2);
    PGlossaryA = new GlossaryPanel(top, false);
    topColumn->addWidget(PGlossaryA);
    AMemo = NewRichBox(top, "AMemo");
    AMemo->setMinimumHeight(48);
    topColumn->addWidget(AMemo, 1);

    Panel13 = Named(new QWidget(SplitterA), "Panel13");
    auto* lower = new QVBoxLayout(Panel13);
    lower->setContentsMargins(0, 2, 0, 0);
    lower->setSpacing(2);
    CBConjugate
        = Named(new QCheckBox(QStringLiteral("Use &Multiple Fill-in Mode (all answers must match answers above)"), Panel13),
            "CBConjugate");
    lower->addWidget(CBConjugate);
    GroupBox6 = Named(new QGroupBox(QStringLiteral("Possible Fill-in-the-Blank Answers"), Panel13), "GroupBox6");
    FillInRows = new BoxRowsLayout(BoxRowsLayout::Kind::FillIns, GroupBox6);
    // The object names LFIB1..LFIB6 and EFIB1..EFIB6 come from k + 1.
    for (int k = 0; k < 6; ++k) {
        const QByteArray number = QByteArray::number(k + 1);
        auto* label = Named(new QLabel(QStringLiteral("FIB #%1").arg(k + 1), GroupBox6), ("LFIB" + number).constData());
        LFIB[size_t(k)] = label;
        EFIB[size_t(k)] = NewRichBox(GroupBox6, ("EFIB" + number).constData());
        // With the box as the label's buddy, activating the label moves focus to its box.
        label->setBuddy(EFIB[size_t(k)]);
        // Fill-in rows have neither a browse nor a play button.
        FillInRows->addRow(label, EFIB[size_t(k)]);
    }
    lower->addWidget(GroupBox6, 1);
    // Equal stretch factors make the two panes share resizing evenly.
    SplitterA->setStretchFactor(0, 1);
    SplitterA->setStretchFactor(1, 1);
}
