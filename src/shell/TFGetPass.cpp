/*
 * A modal password box registered with the prompt under GetPassDialog. The request may set its
 * caption and label, and the answer carries the typed password back as a named value.
 */
#include "shell/TFGetPass.h"

#include "deck/CompiledArchive.h"
#include "platform/gui/DialogOwner.h"
#include "platform/gui/QtPrompt.h"
#include "shell/LineEntryLayout.h"
#include "shell/ModalResult.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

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
    connect(BBOK, &QPushButton::clicked, this, &TFGetPass::BBOKClick);
    LayOutLineEntry(*this, *Label1, *Password, *BBOK, *BBCancel);
    setMinimumWidth(300);
}

void TFGetPass::FormShow()
{
    if (m_mainWindow)
        setFont(m_mainWindow->font());
    // Both the box and the stored copy are emptied, so no earlier text carries over.
    Password->clear();
    m_password.clear();
    Password->setFocus();
}

void TFGetPass::BBOKClick()
{
    // The text is copied before accept because TypedPassword is read after exec returns.
    m_password = Password->text();
    accept();
}

void RegisterGetPassDialog(platform::QtPrompt& prompt, QWidget* mainWindow)
{
    prompt.registerDialog(GetPassDialog, [mainWindow](const platform::DialogRequest& request, QWidget* parent) {
        TFGetPass dialog(mainWindow);
        if (const QString caption = request.args.value(GetPassCaptionArg).toString(); !caption.isEmpty())
            dialog.setWindowTitle(caption);
        if (const QString label = request.args.value(GetPassLabelArg).toString(); !label.isEmpty())
            dialog.Label1->setText(label);
        dialog.FormShow();
        const bool ok = platform::ExecDialog(dialog, parent) == QDialog::Accepted;
        // The password value is sent on Cancel too. It is then the empty string FormShow left,
        // because only BBOKClick fills it.
        return platform::DialogResult{ok ? mrOk : mrCancel, {{GetPassPasswordValue, dialog.TypedPassword()}}};
    });
}
