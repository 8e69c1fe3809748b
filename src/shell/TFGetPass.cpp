#include "shell/TFGetPass.h"

#include "deck/CompiledArchive.h"
#include "platform/gui/QtPrompt.h"
#include "shell/ModalResult.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFGetPass::TFGetPass(QWidget* mainWindow)
    : QDialog(mainWindow)
    , Label1(new QLabel(QStringLiteral("Enter Password:"), this))
    , Password(new QLineEdit(this))
    , BBOK(new QPushButton(QStringLiteral("OK"), this))
    , BBCancel(new QPushButton(QStringLiteral("Cancel"), this))
    , m_mainWindow(mainWindow)
{
    setWindowTitle(QStringLiteral("Password Dialog"));
    Password->setEchoMode(QLineEdit::Password);
    Label1->setBuddy(Password);
    BBOK->setDefault(true);
    connect(BBOK, &QPushButton::clicked, this, &TFGetPass::BBOKClick);
    connect(BBCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BBOK);
    buttons->addWidget(BBCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(Password);
    layout->addLayout(buttons);
    setMinimumWidth(300);
}

void TFGetPass::FormShow()
{
    if (m_mainWindow)
        setFont(m_mainWindow->font());
    Password->clear();
    m_password.clear();
    Password->setFocus();
}

void TFGetPass::BBOKClick()
{
    m_password = Password->text();
    accept();
}

void RegisterGetPassDialog(platform::QtPrompt& prompt, QWidget* mainWindow)
{
    prompt.registerDialog(GetPassDialog, [mainWindow](const platform::DialogRequest& request, QWidget*) {
        TFGetPass dialog(mainWindow);
        if (const QString caption = request.args.value(GetPassCaptionArg).toString(); !caption.isEmpty())
            dialog.setWindowTitle(caption);
        if (const QString label = request.args.value(GetPassLabelArg).toString(); !label.isEmpty())
            dialog.Label1->setText(label);
        dialog.FormShow();
        const bool ok = dialog.exec() == QDialog::Accepted;
        return platform::DialogResult{ok ? mrOk : mrCancel, {{GetPassPasswordValue, dialog.TypedPassword()}}};
    });
}
