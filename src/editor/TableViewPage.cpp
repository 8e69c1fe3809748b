#include "editor/TableViewPage.h"

#include "editor/EditorWidgets.h"
#include "richview/RichEdit.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

TableViewPage::TableViewPage(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TableViewPage"));
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    auto* controls = new QHBoxLayout;
    SETableFont = Named(new QSpinBox(this), "SETableFont");
    SETableFont->setRange(6, 16);
    SETableFont->setValue(10);
    auto* fontLabel = new QLabel(QStringLiteral("Font si&ze"), this);
    fontLabel->setBuddy(SETableFont);
    CBOneLineTable = Named(new QCheckBox(QStringLiteral("One line per pai&r"), this), "CBOneLineTable");
    BBSort = NewButton(this, "BBSort", QStringLiteral("Sort &Pairs..."));
    controls->addWidget(fontLabel);
    controls->addWidget(SETableFont);
    controls->addSpacing(12);
    controls->addWidget(CBOneLineTable);
    controls->addStretch(1);
    controls->addWidget(BBSort);
    page->addLayout(controls);
    RichViewEdit1 = Named(new richview::RichView(this), "RichViewEdit1");
    page->addWidget(RichViewEdit1, 1);
}
