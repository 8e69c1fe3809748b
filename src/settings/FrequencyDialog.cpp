/*
 * A base dialog whose subclasses add number boxes bound to int settings and then call
 * FinishLayout. FormShow copies each setting into its box and calls ShowOthers. OK checks every
 * box, writes all of them back, then calls TakeOthers and NameCaller, and closes only when
 * ValidateSetUp returns 1. Subclasses add their own show and take steps through the three virtual
 * hooks.
 */
#include "settings/FrequencyDialog.h"

#include "platform/gui/DialogOwner.h"

#include "deck/DeckSetUp.h"
#include "shell/ModalResult.h"

#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFrequencyDialog::TFrequencyDialog(
    QWidget* mainWindow, QWidget* parent, const QString& caption, const char* name, int helpContext)
    : QDialog(parent ? parent : mainWindow)
    , Body(new QVBoxLayout)
    , m_mainWindow(mainWindow)
    , m_helpContext(helpContext)
{
    setObjectName(QLatin1String(name));
    setWindowTitle(caption);
    setModal(true);
}

QLineEdit* TFrequencyDialog::NewNumberBox(const char* name, const QString& what, int* setting)
{
    auto* box = new QLineEdit(this);
    box->setObjectName(QLatin1String(name));
    // The width fits about eight digits plus a margin.
    box->setMaximumWidth(fontMetrics().horizontalAdvance(u'0') * 8 + 16);
    box->setToolTip(what);
    // The setting is read at every show and written at OK, so it must outlive the dialog.
    m_boxes.push_back({box, what, setting});
    return box;
}

void TFrequencyDialog::FinishLayout()
{
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(Body);
    layout->addStretch(1);
    const TDialogButtons buttons = AddDialogButtons(*layout, *this);
    OKBtn = buttons.OKBtn;
    CancelBtn = buttons.CancelBtn;
    HelpBtn = buttons.HelpBtn;
    connect(OKBtn, &QPushButton::clicked, this, &TFrequencyDialog::AnyOptionOKClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(HelpBtn, &QPushButton::clicked, this, &TFrequencyDialog::HelpBtnClick);
    OKBtn->setToolTip(QStringLiteral("Keep these settings"));
    CancelBtn->setToolTip(QStringLiteral("Close without changing the settings"));
    HelpBtn->setToolTip(QStringLiteral("Show the help for this dialog"));
    ShowToolTipsWhileTipsEnabled(*this);
}

void TFrequencyDialog::FormShow()
{
    if (m_mainWindow)
        setFont(m_mainWindow->font());
    for (const TSettingBox& entry : m_boxes)
        entry.box->setText(QString::number(*entry.setting));
    ShowOthers();
    platform::FitTitle(*this);
}

void TFrequencyDialog::AnyOptionOKClick()
{
    // The result is reset first, so an early return leaves the dialog open with no result.
    setResult(mrNone);
    // Nothing is taken while a box holds something other than a whole number.
    for (const TSettingBox& entry : m_boxes) {
        if (!AllWholeNumbers({{entry.box, entry.what}}))
            return;
    }
    // Settings are written only after every box has passed, so one bad box changes none of them.
    // If ValidateSetUp then fails, the written values stay and the dialog stays open.
    for (const TSettingBox& entry : m_boxes)
        *entry.setting = NumberIn(entry.box);
    TakeOthers();
    NameCaller();
    if (ValidateSetUp() != 1)
        return;
    done(mrOk);
}

void TFrequencyDialog::HelpBtnClick()
{
    OpenHelp(m_helpContext);
}
