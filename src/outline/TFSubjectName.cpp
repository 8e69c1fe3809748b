/*
 * Asks for a new subject's name in a small modal dialog, with a label, a line edit and OK and
 * Cancel buttons placed by the shared line-entry layout. OK keeps the typed text only when it is
 * not empty. Registering the dialog with the prompt lets callers ask for it by SubjectNameDialog
 * and get back either mrOk with the value "SubjectName" or mrCancel with no values.
 */
#include "outline/TFSubjectName.h"

#include "deck/ProductInfo.h"
#include "platform/Prompt.h"
#include "platform/gui/DialogOwner.h"
#include "platform/gui/QtPrompt.h"
#include "shell/LineEntryLayout.h"
#include "shell/ModalResult.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TFSubjectName::TFSubjectName(QWidget* parent)
    : QDialog(parent)
    , Label1(new QLabel(QStringLiteral("Enter New Subject Name:"), this))
    , Edit1(new QLineEdit(this))
    , BBOK(new QPushButton(QStringLiteral("OK"), this))
    , BBCancel(new QPushButton(QStringLiteral("Cancel"), this))
{
    setObjectName(QStringLiteral("FSubjectName"));
    setWindowTitle(QStringLiteral("Name for Current Subject"));
    Edit1->setObjectName(QStringLiteral("Edit1"));
    connect(BBOK, &QPushButton::clicked, this, &TFSubjectName::BBOKClick);
    LayOutLineEntry(*this, *Label1, *Edit1, *BBOK, *BBCancel);
    setMinimumWidth(320);
    platform::FitTitle(*this);
}

void TFSubjectName::BBOKClick()
{
    // The text is not trimmed, so a name of spaces alone passes this check. An empty field keeps
    // the dialog open and puts focus back in the edit.
    if (Edit1->text().isEmpty()) {
        platform::showMessage(ApplicationTitle, QStringLiteral("Please enter at least a one-letter name for the new subject"),
            platform::MsgButtons::OK, platform::MsgIcon::None);
        Edit1->setFocus();
        return;
    }
    m_subjectName = Edit1->text();
    accept();
}

void RegisterSubjectNameDialog(platform::QtPrompt& prompt)
{
    prompt.registerDialog(SubjectNameDialog, [](const platform::DialogRequest&, QWidget* parent) {
        // Each request builds a new dialog on the stack, and it is gone when the lambda returns.
        // Copying the parent's font makes it match the window that asked.
        TFSubjectName dialog(parent);
        if (parent)
            dialog.setFont(parent->font());
        // Every result other than Accepted counts as a cancel and carries no name, including
        // closing the window.
        if (platform::ExecDialog(dialog, parent) != QDialog::Accepted)
            return platform::DialogResult{mrCancel, {}};
        return platform::DialogResult{mrOk, {{QStringLiteral("SubjectName"), dialog.SubjectName()}}};
    });
}
