/*
 * Asks where Copy Pair To or Move Pair To puts the pair. The Next, End and Cancel buttons end the
 * dialog with their own result code and set CopyTarget to 0. The location button first checks the
 * typed text with DeckLocation, then ends with the Cancel code and a positive CopyTarget.
 * RegisterCopyPairDialog turns that pair of values into a TCopyChoice, testing CopyTarget before
 * the result code.
 */
#include "editor/TFCopyPair.h"

#include "deck/ProductInfo.h"
#include "editor/PairStore.h"
#include "platform/Prompt.h"
#include "platform/gui/DialogOwner.h"
#include "platform/gui/QtPrompt.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

namespace {

// The modal results of the buttons.
constexpr int ResultYes = 6;
constexpr int ResultNo = 7;
constexpr int ResultCancel = 2;

} // namespace

TFCopyPair::TFCopyPair(bool moving, int pairCount, QWidget* parent)
    : QDialog(parent)
    , BCopyToNextPosition(new QPushButton(tr("Next Position in Deck"), this))
    , BCopyToEnd(new QPushButton(tr("End of the Deck"), this))
    , BCopyToDeckLocation(new QPushButton(tr("Deck Location"), this))
    , Edit1(new QLineEdit(this))
    , BCancel(new QPushButton(tr("Cancel"), this))
    , m_pairCount(pairCount)
{
    setWindowTitle(moving ? tr("Move Current Pair To...") : tr("Copy Current Pair To..."));
    // Only the title hint is kept, so the title bar has no close or system buttons and the dialog
    // ends through its own buttons or Escape.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    Edit1->setAccessibleName(tr("Deck Location"));
    // Stays disabled until Edit1Change sees text in the location box.
    BCopyToDeckLocation->setEnabled(false);
    BCopyToNextPosition->setDefault(true);
    auto* layout = new QGridLayout(this);
    layout->addWidget(BCopyToNextPosition, 0, 0, 1, 2);
    layout->addWidget(BCopyToEnd, 1, 0, 1, 2);
    layout->addWidget(BCopyToDeckLocation, 2, 0);
    layout->addWidget(Edit1, 2, 1);
    layout->addWidget(BCancel, 3, 0, 1, 2);
    setTabOrder(BCopyToNextPosition, BCopyToEnd);
    setTabOrder(BCopyToEnd, Edit1);
    setTabOrder(Edit1, BCopyToDeckLocation);
    setTabOrder(BCopyToDeckLocation, BCancel);
    connect(Edit1, &QLineEdit::textChanged, this, &TFCopyPair::Edit1Change);
    connect(BCopyToDeckLocation, &QPushButton::clicked, this, &TFCopyPair::BCopyToDeckLocationClick);
    connect(BCopyToNextPosition, &QPushButton::clicked, this, [this] { BCopyToNextPositionClick(ResultYes); });
    connect(BCopyToEnd, &QPushButton::clicked, this, [this] { BCopyToNextPositionClick(ResultNo); });
    connect(BCancel, &QPushButton::clicked, this, [this] { BCopyToNextPositionClick(ResultCancel); });
}

void TFCopyPair::FormShow()
{
    if (const QWidget* main = parentWidget())
        setFont(main->window()->font());
    // At 108 dots per inch or more the larger size is used: 120 dpi gives 282×204, while 96 dpi,
    // or no screen at all, gives 221×163.
    const bool large = screen() && screen()->logicalDotsPerInch() >= 108;
    resize(large ? QSize(282, 204) : QSize(221, 163));
    platform::FitTitle(*this);
}

void TFCopyPair::Edit1Change()
{
    // Emptying the box disables the location button again and gives Enter back to Next Position.
    const bool typed = !Edit1->text().isEmpty();
    BCopyToDeckLocation->setEnabled(typed);
    // Enter after a location goes there, and only there: a refused number leaves the dialog open.
    BCopyToDeckLocation->setDefault(typed);
    BCopyToNextPosition->setDefault(!typed);
}

void TFCopyPair::BCopyToDeckLocationClick()
{
    // An empty result means the text was refused. The message is shown and the dialog stays open
    // with the text still in the box.
    const std::optional<int> location = DeckLocation(Edit1->text(), m_pairCount);
    if (!location) {
        platform::showMessage(ApplicationTitle,
            QStringLiteral("Please enter a numerical location greater than 0 and less than ") + QString::number(m_pairCount),
            platform::MsgButtons::OK, platform::MsgIcon::Warning);
        return;
    }
    CopyTarget = *location;
    // The Cancel code is used here too, but the registered handler tests CopyTarget > 0 first, so
    // this ending reads as DeckLocation.
    done(ResultCancel);
}

void TFCopyPair::BCopyToNextPositionClick(int result)
{
    // A CopyTarget of 0 means no location was chosen, so the result code alone decides the choice.
    CopyTarget = 0;
    done(result);
}

void RegisterCopyPairDialog(platform::QtPrompt& prompt, QWidget& mainWindow)
{
    // The handler keeps a reference to the main window, so that window must outlive the
    // registration. The dialog is parented to the main window for its font, while ExecDialog
    // places it by the request's parent.
    prompt.registerDialog(CopyPairDialogName, [&mainWindow](const platform::DialogRequest& request, QWidget* parent) {
        TFCopyPair dialog(
            request.args.value(CopyPairMovingArg).toBool(), request.args.value(CopyPairCountArg).toInt(), &mainWindow);
        dialog.FormShow();
        const int result = platform::ExecDialog(dialog, parent, platform::DialogPlace::OnScreen);
        // For example, a typed 5 gives CopyTarget 5 and DeckLocation whatever the code. Next gives
        // 6 and NextPosition, End gives 7 and EndOfDeck. Cancel's 2, or the 0 that Escape's reject
        // returns, gives Cancel.
        const TCopyChoice choice = dialog.CopyTarget > 0 ? TCopyChoice::DeckLocation
            : result == ResultYes                        ? TCopyChoice::NextPosition
            : result == ResultNo                         ? TCopyChoice::EndOfDeck
                                                         : TCopyChoice::Cancel;
        // The choice travels as the result code and the target under CopyPairTargetValue; the
        // target is 0 for every choice except DeckLocation.
        return platform::DialogResult{int(choice), {{CopyPairTargetValue, dialog.CopyTarget}}};
    });
}
