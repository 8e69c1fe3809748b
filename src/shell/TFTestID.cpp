/*
 * A modal sign-in dialog that collects a first name, a last name and a Student ID, checks them
 * with CheckSignIn and returns all three through the prompt registry. The registered handler
 * builds a fresh dialog for each request. It calls FormShow to copy the main window's font and put
 * focus in the first box, then runs the dialog through ExecDialog and returns mrOk or mrCancel
 * with the three texts. OK accepts only when CheckSignIn returns an empty string; otherwise the
 * problem is shown and the dialog stays open.
 */
#include "shell/TFTestID.h"

#include "deck/CompiledArchive.h"
#include "deck/ProductInfo.h"
#include "platform/Prompt.h"
#include "platform/gui/DialogOwner.h"
#include "platform/gui/QtPrompt.h"
#include "shell/ModalResult.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFTestID::TFTestID(QWidget* mainWindow)
    : QDialog(mainWindow)
    , EFirstName(new QLineEdit(this))
    , ELastName(new QLineEdit(this))
    , EStudentID(new QLineEdit(this))
    , BitBtn1(new QPushButton(QStringLiteral("OK"), this))
    , BitBtn2(new QPushButton(QStringLiteral("&Help"), this))
    , m_mainWindow(mainWindow)
{
    setWindowTitle(QStringLiteral("Please Enter Your Name And Student ID"));
    // OK is the default button, so Enter in any box runs the sign-in check through BitBtn1Click
    // rather than closing the dialog unchecked.
    BitBtn1->setDefault(true);
    connect(BitBtn1, &QPushButton::clicked, this, &TFTestID::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TFTestID::BitBtn2Click);

    auto* boxes = new QFormLayout;
    boxes->addRow(QStringLiteral("&First Name:"), EFirstName);
    boxes->addRow(QStringLiteral("&Last Name:"), ELastName);
    boxes->addRow(QStringLiteral("&Student ID:"), EStudentID);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(boxes);
    layout->addLayout(buttons);
    setMinimumWidth(360);
    setTabOrder(EFirstName, ELastName);
    setTabOrder(ELastName, EStudentID);
    setTabOrder(EStudentID, BitBtn1);
    setTabOrder(BitBtn1, BitBtn2);
}

void TFTestID::FormShow()
{
    // Without a main window the dialog keeps its own font, but focus still goes to the first-name
    // box.
    if (m_mainWindow)
        setFont(m_mainWindow->font());
    EFirstName->setFocus();
}

void TFTestID::BitBtn1Click()
{
    // CheckSignIn returns a non-empty message when the entries will not do; only an empty result
    // accepts.
    const QString problem = CheckSignIn(EFirstName->text(), ELastName->text(), EStudentID->text());
    if (problem.isEmpty()) {
        accept();
        return;
    }
    platform::showMessage(ApplicationTitle, problem, platform::MsgButtons::OK, platform::MsgIcon::None);
}

void TFTestID::BitBtn2Click()
{
    platform::showMessage(ApplicationTitle,
        QStringLiteral("Enter your first name in the top box, your last name in the second box and your eight-character "
                       "Student ID in the bottom box. ")
            + QStringLiteral("Your Student ID is usually your three initials, followed by a single number and the ")
            + QStringLiteral("four-digit current date (month and day). For example, Jane Ann Doe taking her first test on ")
            + QStringLiteral("March 14 would enter JAD10314. ")
            + QStringLiteral("If you are not sure which Student ID to use, ask your teacher."),
        platform::MsgButtons::OK, platform::MsgIcon::Information);
}

void RegisterTestIDDialog(platform::QtPrompt& prompt, QWidget* mainWindow)
{
    prompt.registerDialog(TestIDDialog, [mainWindow](const platform::DialogRequest&, QWidget* parent) {
        TFTestID dialog(mainWindow);
        dialog.FormShow();
        // The three texts are read after exec returns, so they come back on Cancel too; the caller
        // must check the result code before using them.
        const bool ok = platform::ExecDialog(dialog, parent) == QDialog::Accepted;
        return platform::DialogResult{ok ? mrOk : mrCancel,
            {{TestIDFirstNameValue, dialog.EFirstName->text()}, {TestIDLastNameValue, dialog.ELastName->text()},
                {TestIDStudentIDValue, dialog.EStudentID->text()}}};
    });
}
