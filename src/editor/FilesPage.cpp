/*
 * Builds the associated-files page: one group box per side, each a grid with a media row and a
 * graphics row, each row with its browse and action buttons, plus a row for pasting and deleting a
 * picture. Below both groups sits a spin box for the quality of pictures pasted from the
 * clipboard. Each side's widgets are named from one pattern with the side's letter put in, so both
 * sides share one builder yet stay apart by name. The code here only creates and lays out the
 * widgets; it connects no buttons.
 */
#include "editor/FilesPage.h"

#include "editor/EditorWidgets.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// The names of one side's controls, "Q" or "A" put in where the side goes.
QByteArray SideName(const char* pattern, char side)
{
    QByteArray name(pattern);
    // Every '%' is replaced, so "B%PAVI" with 'Q' gives "BQPAVI".
    name.replace('%', side);
    return name;
}

// One row of a side: the label, the file name box and its two buttons.
QLineEdit* AddFileRow(QGridLayout* grid, int row, const QString& label, const QByteArray& boxName, QPushButton*& browse,
    const QByteArray& browseName, QPushButton*& action, const QByteArray& actionName, const QString& actionCaption)
{
    // The new widgets are parented to the widget that holds the grid, which is the side's group
    // box.
    QWidget* group = grid->parentWidget();
    auto* box = Named(new QLineEdit(group), boxName.constData());
    auto* caption = new QLabel(label, group);
    caption->setBuddy(box);
    browse = NewButton(group, browseName.constData(), QStringLiteral("Bro&wse"));
    action = NewButton(group, actionName.constData(), actionCaption);
    grid->addWidget(caption, row, 0);
    grid->addWidget(box, row, 1);
    grid->addWidget(browse, row, 2);
    grid->addWidget(action, row, 3);
    return box;
}

TSideFileControls BuildSide(QWidget* page, char side, const QString& caption)
{
    TSideFileControls c;
    c.Group = Named(new QGroupBox(caption, page), SideName("GBFiles%", side).constData());
    auto* grid = new QGridLayout(c.Group);
    // Only the file name column stretches, so the buttons keep their width as the page widens.
    grid->setColumnStretch(1, 1);
    c.MediaBox = AddFileRow(grid, 0, QStringLiteral("Audio or Video File *"), SideName("E%AVI", side), c.MediaBrowse,
        SideName("B%AVI", side), c.MediaPlay, SideName("B%PAVI", side), QStringLiteral("Pla&y"));
    c.GraphicBox = AddFileRow(grid, 1, QStringLiteral("Graphics File *"), SideName("E%BMP", side), c.GraphicBrowse,
        SideName("B%BMP", side), c.GraphicDisplay, SideName("B%PBMP", side), QStringLiteral("Dis&play"));
    auto* pasteRow = new QHBoxLayout;
    c.PasteGraphic = NewButton(c.Group, SideName("B%PasteGraphic", side).constData(), QStringLiteral("Paste fro&m Clipboard"));
    c.DeletePasted = NewButton(c.Group, SideName("B%DeletePasted", side).constData(), QStringLiteral("Dele&te"));
    pasteRow->addStretch(1);
    pasteRow->addWidget(c.PasteGraphic);
    pasteRow->addWidget(c.DeletePasted);
    // The paste row starts under the name box and spans it and both button columns; its leading
    // stretch pushes the two buttons to the right.
    grid->addLayout(pasteRow, 2, 1, 1, 3);
    return c;
}

} // namespace

FilesPage::FilesPage(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("FilesPage"));
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    Question = BuildSide(this, 'Q', QStringLiteral("Associated  Files for Question"));
    Answer = BuildSide(this, 'A', QStringLiteral("Associated  Files for Answer"));
    page->addWidget(Question.Group);
    page->addWidget(Answer.Group);

    auto* qualityRow = new QHBoxLayout;
    SEPGRes = Named(new QSpinBox(this), "SEPGRes");
    // The range is 25 to 100 and the value starts at 50; ArrowsOnly makes the text part read-only,
    // so the value changes by the arrows alone.
    SEPGRes->setRange(25, 100);
    SEPGRes->setValue(50);
    ArrowsOnly(SEPGRes);
    auto* qualityLabel = new QLabel(QStringLiteral("Resolution for graphics pasted from clipboard (100 is highest)"), this);
    qualityLabel->setBuddy(SEPGRes);
    qualityRow->addWidget(qualityLabel);
    qualityRow->addWidget(SEPGRes);
    qualityRow->addStretch(1);
    page->addLayout(qualityRow);
    // The trailing stretch keeps the groups at the top instead of spreading them over the page's
    // height.
    page->addStretch(1);
}
