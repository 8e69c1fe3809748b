/*
 * Builds the Hints/Comments page: a splitter holding two group boxes of the same form, each with
 * three rows made by BuildNotes. The hints group is added first, so it sits above the comments
 * group.
 */
#include "editor/HintsPage.h"

#include "editor/BoxRows.h"
#include "editor/EditorWidgets.h"
#include "richview/RichEdit.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace {

// Object names come from the stem or side letter plus the row number. For example, stem "EH" and
// side 'H' give EH1, BBrowseH1 and BPlayH1 for the first row.
TNoteRows BuildNotes(
    QWidget* parent, const char* groupName, const QString& caption, const QString& labelWord, const char* boxStem, char side)
{
    TNoteRows n;
    n.Group = Named(new QGroupBox(caption, parent), groupName);
    n.Rows = new BoxRowsLayout(BoxRowsLayout::Kind::Notes, n.Group);
    for (int k = 0; k < 3; ++k) {
        const QByteArray number = QByteArray::number(k + 1);
        n.Labels[size_t(k)] = new QLabel(labelWord + QString::number(k + 1), n.Group);
        n.Boxes[size_t(k)] = NewRichBox(n.Group, (boxStem + number).constData(), true);
        n.Labels[size_t(k)]->setBuddy(n.Boxes[size_t(k)]);
        n.Browse[size_t(k)] = NewButton(n.Group, (QByteArray("BBrowse") + side + number).constData(), QStringLiteral("Bro&wse"));
        n.Play[size_t(k)] = NewButton(n.Group, (QByteArray("BPlay") + side + number).constData(), QStringLiteral("Pla&y"));
        n.Rows->addRow(n.Labels[size_t(k)], n.Boxes[size_t(k)], n.Browse[size_t(k)], n.Play[size_t(k)]);
    }
    // The struct holds only pointers; the widgets belong to the group box, which belongs to the
    // parent.
    return n;
}

} // namespace

HintsPage::HintsPage(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("HintsPage"));
    SplitterHC = PageSplitter(this, "SplitterHC");
    Hints = BuildNotes(SplitterHC, "GroupBox3", QStringLiteral("Hints"), QStringLiteral("HINT "), "EH", 'H');
    Comments = BuildNotes(SplitterHC, "GroupBox7", QStringLiteral("Comments "), QStringLiteral("CMT "), "ECMT", 'C');
}
