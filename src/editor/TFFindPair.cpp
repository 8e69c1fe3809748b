/*
 * Builds the "Search String" dialog, a one-line rich edit box with OK and Cancel, and registers it
 * and the find message with the Qt prompt under their class names. OK copies the box's plain text
 * into FindPairText and into the find window's search text, then ends the dialog with mrOk. Cancel
 * ends it with mrCancel and changes neither. Each registered handler builds a fresh dialog per
 * request, runs it modally and passes back the modal result.
 */
#include "editor/TFFindPair.h"

#include "editor/TFFind.h"
#include "editor/TFFindMessage.h"
#include "platform/gui/DialogOwner.h"
#include "platform/gui/QtPrompt.h"
#include "richview/RichEdit.h"
#include "shell/ModalResult.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TFFindPair::TFFindPair(TFFind* find, QWidget* parent)
    : QDialog(parent)
    , Label1(new QLabel(QStringLiteral("Enter the string to search for:"), this))
    , EFindPair(new richview::RichEdit(this))
    , BBOK(new QPushButton(QStringLiteral("&OK"), this))
    , BBCancel(new QPushButton(QStringLiteral("&Cancel"), this))
    , m_find(find)
{
    setWindowTitle(QStringLiteral("Search String"));
    MakeOneLineBox(EFindPair, BBOK);
    Label1->setBuddy(EFindPair);
    BBOK->setDefault(true);
    // FormClose runs before done, so FindPairText is set before ExecDialog returns and the handler
    // reads it.
    connect(BBOK, &QPushButton::clicked, this, [this] {
        FormClose(true);
        done(mrOk);
    });
    connect(BBCancel, &QPushButton::clicked, this, [this] {
        FormClose(false);
        done(mrCancel);
    });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BBOK);
    buttons->addWidget(BBCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(EFindPair);
    layout->addLayout(buttons);
    setMinimumWidth(320);
}

void TFFindPair::FormShow()
{
    // Each showing starts with an empty box, not the last search.
    EFindPair->clearDocument();
    EFindPair->setFocus();
}

void TFFindPair::FormClose(bool ok)
{
    if (!ok)
        return;
    // Plain text: any formatting typed in the box is dropped from the search text.
    FindPairText = EFindPair->toPlainText();
    if (m_find)
        m_find->SetSearchText(FindPairText);
}

void RegisterFindDialogs(platform::QtPrompt& prompt, TFFind& find)
{
    prompt.registerDialog(QStringLiteral("TFFindMessage"), [&find](const platform::DialogRequest& request, QWidget* parent) {
        // The message's search text is read from the find window's box at the time of the request,
        // so it keeps its look.
        TFFindMessage message(request.args.value(QStringLiteral("Title")).toString(),
            FindMessageText(request.args.value(QStringLiteral("Opening")).toString(), find.EFind->readDocument(),
                request.args.value(QStringLiteral("Ending")).toString()),
            request.args.value(QStringLiteral("YesNo")).toBool(), parent);
        return platform::DialogResult{platform::ExecDialog(message, parent), {}};
    });
    prompt.registerDialog(QStringLiteral("TFFindPair"), [&find](const platform::DialogRequest&, QWidget* parent) {
        TFFindPair dialog(&find, parent);
        dialog.FormShow();
        const int code = platform::ExecDialog(dialog, parent);
        // Any other code, such as closing the window, is answered as mrCancel; FindPairText then
        // stays empty, because FormClose(false) sets nothing.
        return platform::DialogResult{code == mrOk ? mrOk : mrCancel, {{QStringLiteral("FindPairText"), dialog.FindPairText}}};
    });
}
