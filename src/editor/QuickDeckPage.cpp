/*
 * Builds the QuickDeck page as a splitter that holds a question group above an answer group, each
 * group a captioned box around one rich box.
 */
#include "editor/QuickDeckPage.h"

#include "editor/EditorWidgets.h"
#include "richview/RichEdit.h"

#include <QGroupBox>
#include <QSplitter>
#include <QVBoxLayout>

namespace {

// Makes a named group box with a single four-pixel-margin column around a new rich box. The box
// comes back through the box reference, so the caller's member is set while the group is built,
// and the group is returned.
QGroupBox* BoxGroup(QWidget* parent, const char* name, const QString& caption, richview::RichEdit*& box, const char* boxName)
{
    auto* group = Named(new QGroupBox(caption, parent), name);
    auto* column = new QVBoxLayout(group);
    column->setContentsMargins(4, 4, 4, 4);
    box = NewRichBox(group, boxName);
    column->addWidget(box);
    return group;
}

} // namespace

QuickDeckPage::QuickDeckPage(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("QuickDeckPage"));
    SplitterQD = PageSplitter(this, "SplitterQD");
    QuestionGroup = BoxGroup(SplitterQD, "GBQuickDeckQuestion",
        QStringLiteral("Question Text - Tab to Move To Answer Text; Shift-Tab to Move To Previous Pair"), QQDMemo, "QQDMemo");
    AnswerGroup = BoxGroup(SplitterQD, "GBQuickDeckAnswer",
        QStringLiteral("Answer Text - Tab to Move To or Add Next Pair; Shift-Tab to Move To Question Text"), AQDMemo, "AQDMemo");
}
