/*
 * Shows the two-minute warning. The constructor lays out a centred message above a default OK
 * button, and ShowWarning refreshes the font and fits the title before handing the window to
 * platform::ShowDialog.
 */
#include "study/TFWarn2Min.h"

#include "platform/gui/DialogOwner.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TFWarn2Min::TFWarn2Min(QWidget* mainWindow)
    : QDialog(mainWindow)
    , Label1(new QLabel(QStringLiteral("Two Minutes Left !!!"), this))
    , BBOK(new QPushButton(QStringLiteral("OK"), this))
    , m_mainWindow(mainWindow)
{
    setWindowTitle(QStringLiteral("Two Minute Warning!"));
    Label1->setAlignment(Qt::AlignCenter);
    BBOK->setDefault(true);
    // OK only hides the window, so the same window can be shown again later.
    connect(BBOK, &QPushButton::clicked, this, &QWidget::hide);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1, 1);
    layout->addWidget(BBOK, 0, Qt::AlignCenter);
    setMinimumWidth(240);
}

void TFWarn2Min::FormShow()
{
    if (m_mainWindow)
        setFont(m_mainWindow->font());
    platform::FitTitle(*this);
}

void TFWarn2Min::ShowWarning()
{
    FormShow();
    platform::ShowDialog(*this, nullptr);
}
