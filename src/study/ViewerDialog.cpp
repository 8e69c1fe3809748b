/*
 * Base viewer window whose controls are built on demand. ShowContent builds them on its first
 * call, takes the main window's font, loads the rich-text document into the box and puts focus on
 * OK, which accepts the dialog. Derived windows call ShowContent before showing.
 */
#include "study/ViewerDialog.h"

#include "platform/gui/DialogOwner.h"

#include "richview/RichEdit.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TViewerDialog::TViewerDialog(QWidget* mainWindow)
    : QDialog(mainWindow)
    , m_mainWindow(mainWindow)
{
}

// Made at the first showing: the windows are created at start-up, few runs
// show them.
void TViewerDialog::BuildWindow()
{
    // A non-null Memo1 marks the controls as built, so later calls return before a second layout
    // is set.
    if (Memo1)
        return;
    Memo1 = new richview::RichView(this);
    OKButton = new QPushButton(QStringLiteral("OK"), this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OKButton);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Memo1, 1);
    layout->addLayout(buttons);
    resize(420, 300);
}

void TViewerDialog::ShowContent(const rvf::Document& content)
{
    BuildWindow();
    if (m_mainWindow)
        setFont(m_mainWindow->font());
    Memo1->loadDocument(content);
    OKButton->setFocus();
    platform::FitTitle(*this);
}
