/*
 * One long-lived warning dialog serves every warning request that comes through the prompt
 * registry. Its widgets are built on the first FormShow. Each request sets the title, the text and
 * whether Cancel is visible. done() copies the check box into m_dontShow on every kind of close.
 * The handler reads that flag after exec, clears the box for the next warning, and returns
 * WarningResultOK or WarningResultCancel together with the flag.
 */
#include "shell/TFWarningDlg.h"

#include "deck/Warnings.h"
#include "platform/gui/DialogOwner.h"
#include "platform/gui/QtPrompt.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFWarningDlg::TFWarningDlg(QWidget* parent)
    : QDialog(parent)
{
}

// Made at the first warning: most starts warn of nothing.
void TFWarningDlg::BuildWindow()
{
    Memo1 = new QPlainTextEdit(this);
    CBDisable = new QCheckBox(tr("Don't display this information again"), this);
    BitBtn1 = new QPushButton(tr("OK"), this);
    CancelBtn = new QPushButton(tr("Cancel"), this);
    Memo1->setReadOnly(true);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    BitBtn1->setDefault(true);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(CBDisable);
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(CancelBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Memo1);
    layout->addLayout(buttons);
    resize(460, 260);
}

void TFWarningDlg::FormShow(const QString& WarningTitle, const QString& WarningText, bool showCancel)
{
    // Memo1 serves as the built flag. FormClose reads CBDisable, so the dialog must go through
    // FormShow before it can close.
    if (!Memo1)
        BuildWindow();
    setWindowTitle(WarningTitle);
    Memo1->setPlainText(WarningText);
    // This is set on every request, because the same dialog may have shown Cancel for an earlier
    // warning.
    CancelBtn->setVisible(showCancel);
}

void TFWarningDlg::FormClose()
{
    m_dontShow = CBDisable->isChecked();
}

// Every way of closing (OK, Cancel, Escape, the close box) ends here.
void TFWarningDlg::done(int result)
{
    FormClose();
    QDialog::done(result);
}

void RegisterWarningDialog(platform::QtPrompt& prompt, TFWarningDlg& dialog)
{
    prompt.registerDialog(WarningDialogName, [&dialog](const platform::DialogRequest& request, QWidget* parent) {
        dialog.FormShow(request.args.value(WarningTitleArg).toString(), request.args.value(WarningTextArg).toString(),
            request.args.value(WarningShowCancelArg).toBool());
        const int code = platform::ExecDialog(dialog, parent) == QDialog::Accepted ? WarningResultOK : WarningResultCancel;
        const bool dontShow = dialog.WarningDontShow();
        // The one dialog serves every warning: each starts unticked.
        dialog.CBDisable->setChecked(false);
        return platform::DialogResult{code, {{WarningDontShowValue, dontShow}}};
    });
}
