/*
 * Builds the Leitner options dialog as two tabs: one for the box count, the review intervals, the
 * promotion check boxes and two buttons that act on all pairs, and one for the pool of new pairs
 * in box 0. FormShow loads every control from the deck setup and the deck. OKBtnClick validates
 * the values, writes them back, and closes only when every step succeeded. The reset, transfer,
 * due-date shift and pool-use handlers change the deck at once after a confirmation. Intervals for
 * boxes 3 to 9 are recomputed from box 2's interval and the ratio whenever either of those
 * changes.
 */
#include "settings/TFLeitner.h"

#include "deck/DeckSession.h"
#include "deck/DeckSetUp.h"
#include "deck/Leitner.h"
#include "deck/ProductInfo.h"
#include "platform/Prompt.h"
#include "settings/LeitnerOptions.h"
#include "settings/SettingsDialogs.h"
#include "settings/TFHistory.h"
#include "shell/ModalResult.h"
#include "shell/StatisticsGroups.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>

using platform::MsgAnswer;
using platform::MsgButtons;
using platform::MsgIcon;

namespace {

// SE and LBox have ten slots, so they are indexed directly by box number; slots below 2 (LBox) and
// below 3 (SE) stay null.
constexpr int HighestBox = 9;

bool AskYes(const QString& caption, const QString& text)
{
    // Only an explicit Yes counts as agreement; every other answer is treated as no.
    return platform::showMessage(caption, text, MsgButtons::YesNo, MsgIcon::Warning) == MsgAnswer::Yes;
}

void Tell(const QString& text)
{
    platform::showMessage(ApplicationTitle, text);
}

QString Quoted(const QString& word)
{
    return u'"' + word + u'"';
}

QCheckBox* NewCheckBox(const QString& caption, const char* name, QWidget* parent)
{
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

QLineEdit* NewNumberEdit(const char* name, QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    // The width allows eight digit widths plus 16 pixels; with a 7-pixel digit that is a limit of
    // 72 pixels.
    box->setMaximumWidth(box->fontMetrics().horizontalAdvance(u'0') * 8 + 16);
    return box;
}

} // namespace

TFLeitner::TFLeitner(QWidget* mainWindow, QWidget* parent)
    : QDialog(parent ? parent : mainWindow)
    , PageControl1(new QTabWidget(this))
    , m_mainWindow(mainWindow)
{
    setObjectName(QStringLiteral("FLeitner"));
    setWindowTitle(QStringLiteral("Options For Leitner Box System Mode"));
    setModal(true);
    // Each Create method parents its page to PageControl1 before the page is added as a tab.
    PageControl1->addTab(CreateLeitnerPage(), QStringLiteral("&Leitner Settings"));
    PageControl1->addTab(CreatePoolPage(), QStringLiteral("&Pool (Box 0) Settings..."));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1);
    const TDialogButtons buttons = AddDialogButtons(*layout, *this);
    OKBtn = buttons.OKBtn;
    CancelBtn = buttons.CancelBtn;
    HelpBtn = buttons.HelpBtn;
    connect(OKBtn, &QPushButton::clicked, this, &TFLeitner::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(HelpBtn, &QPushButton::clicked, this, &TFLeitner::HelpBtnClick);
}

QWidget* TFLeitner::CreateLeitnerPage()
{
    auto* page = new QWidget(PageControl1);
    page->setObjectName(QStringLiteral("TabSheet1"));

    SELeitner = new QSpinBox(page);
    SELeitner->setObjectName(QStringLiteral("SELeitner"));
    // The spin box cannot go below three boxes or above HighestBox.
    SELeitner->setRange(3, HighestBox);
    auto* count = new QLabel(QStringLiteral("Number of Boxes (3-9)"), page);
    count->setBuddy(SELeitner);
    auto* countRow = new QHBoxLayout;
    countRow->addWidget(count);
    countRow->addWidget(SELeitner);
    countRow->addStretch(1);

    // The review interval of each box in days: box 2 is chosen, the others
    // follow from it by the ratio unless typed over.
    SE2 = new QSpinBox(page);
    SE2->setObjectName(QStringLiteral("SE2"));
    // Box 2's interval can be set from 1 to 999 days.
    SE2->setRange(1, 999);
    TB1 = new QSlider(Qt::Horizontal, page);
    TB1->setObjectName(QStringLiteral("TB1"));
    // FormShow widens this range when the stored ratio lies outside 10 to 50.
    TB1->setRange(10, 50);
    TB1->setTickPosition(QSlider::TicksBelow);
    TB1->setTickInterval(5);
    auto* ratio = new QLabel(QStringLiteral("Ratio"), page);
    ratio->setBuddy(TB1);
    auto* intervals = new QGridLayout;
    intervals->addWidget(ratio, 0, 0);
    intervals->addWidget(TB1, 0, 1, 1, 7);
    // Box 2 uses the SE2 spin box and boxes 3 to 9 get line edits stored at SE[box]. Grid column
    // box - 2 puts box 2 under column 0 and box 9 under column 7, beneath the slider's
    // seven-column span.
    for (int box = 2; box <= HighestBox; ++box) {
        LBox[size_t(box)] = new QLabel(QStringLiteral("Box ") + QString::number(box), page);
        QWidget* field = SE2;
        if (box > 2)
            field = SE[size_t(box)] = NewNumberEdit(QStringLiteral("SE%1").arg(box).toLatin1().constData(), page);
        LBox[size_t(box)]->setBuddy(field);
        intervals->addWidget(LBox[size_t(box)], 1, box - 2, Qt::AlignHCenter);
        intervals->addWidget(field, 2, box - 2);
    }

    CBAllowRetry = NewCheckBox(QStringLiteral("Allow manual override of demotion  "), "CBAllowRetry", page);
    CBWaitOneDay = NewCheckBox(QStringLiteral("Wait one day before repeating missed pairs"), "CBWaitOneDay", page);
    CBNoPromo = NewCheckBox(QStringLiteral("Do not promote Box #1 pairs"), "CBNoPromo", page);
    CBAskBeforeDue = NewCheckBox(QStringLiteral("Allow pairs to be asked before due"), "CBAskBeforeDue", page);
    CBPromoteBeforeDue = NewCheckBox(QStringLiteral("Allow pairs to be promoted before due"), "CBPromoteBeforeDue", page);

    auto* buttons = new QVBoxLayout;
    BBResetToUnlearned
        = AddButton(*page, *buttons, QStringLiteral("Reset all Pairs in this File to &Box #1"), "BBResetToUnlearned");
    BBShiftDueDates = AddButton(*page, *buttons, QStringLiteral("Shift all Due Dates Earlier or Later..."), "BBShiftDueDates");
    buttons->addStretch(1);
    RGPromo = NewPromoGroup(page);

    auto* checks = new QVBoxLayout;
    for (QCheckBox* box : {CBAllowRetry, CBWaitOneDay, CBNoPromo, CBAskBeforeDue, CBPromoteBeforeDue})
        checks->addWidget(box);
    auto* lower = new QHBoxLayout;
    lower->addLayout(checks, 1);
    lower->addLayout(buttons);
    auto* column = new QVBoxLayout(page);
    column->addLayout(countRow);
    column->addLayout(intervals);
    column->addLayout(lower);
    column->addWidget(RGPromo);
    column->addStretch(1);

    // A change in the box count only shows or hides fields. A change in the slider or in box 2
    // recomputes boxes 3 to 9 and overwrites anything typed there.
    connect(SELeitner, &QSpinBox::valueChanged, this, &TFLeitner::SELeitnerChange);
    connect(TB1, &QSlider::valueChanged, this, &TFLeitner::TB1Change);
    connect(SE2, &QSpinBox::valueChanged, this, &TFLeitner::TB1Change);
    connect(BBResetToUnlearned, &QPushButton::clicked, this, &TFLeitner::BBResetToUnlearnedClick);
    connect(BBShiftDueDates, &QPushButton::clicked, this, &TFLeitner::BBShiftDueDatesClick);
    return page;
}

QWidget* TFLeitner::CreatePoolPage()
{
    auto* page = new QWidget(PageControl1);
    page->setObjectName(QStringLiteral("TabSheet2"));
    RGBin0 = new TRadioGroup(QStringLiteral("Box 0 Use"),
        {QStringLiteral("New pairs and imported pairs are immediately due in Box 1"),
            QStringLiteral("New pairs and imported pairs are placed in Box 0 ")},
        "RGBin0", page);
    EBin0Max = NewNumberEdit("EBin0Max", page);
    LBin0Max = new QLabel(QStringLiteral("Maximum Box 0 pairs added per day:"), page);
    LBin0Max->setBuddy(EBin0Max);
    EMaxTotal = NewNumberEdit("EMaxTotal", page);
    LMaxTotal = new QLabel(QStringLiteral("Maximum total Box 0 pairs plus due pairs:"), page);
    LMaxTotal->setBuddy(EMaxTotal);
    RGBin0TransferMode = new TRadioGroup(QStringLiteral("Transfer Order"),
        {QStringLiteral("In the order they were created or imported"), QStringLiteral("At random")}, "RGBin0TransferMode", page);
    ETransfer = NewNumberEdit("ETransfer", page);
    LTransfer = new QLabel(QStringLiteral("Pairs to move from Box 0 to Box 1 now:"), page);
    LTransfer->setBuddy(ETransfer);
    auto* numbers = new QGridLayout;
    numbers->addWidget(LBin0Max, 0, 0);
    numbers->addWidget(EBin0Max, 0, 1);
    numbers->addWidget(LMaxTotal, 1, 0);
    numbers->addWidget(EMaxTotal, 1, 1);
    numbers->setColumnStretch(2, 1);
    auto* transfer = new QHBoxLayout;
    transfer->addWidget(LTransfer);
    transfer->addWidget(ETransfer);
    BBTransfer = AddButton(*page, *transfer, QStringLiteral("Transfer"), "BBTransfer");
    transfer->addStretch(1);
    auto* reset = new QHBoxLayout;
    BBResetToPool = AddButton(*page, *reset, QStringLiteral("Reset all Pairs in this &File to Box #0"), "BBResetToPool");
    reset->addStretch(1);

    auto* column = new QVBoxLayout(page);
    column->addWidget(RGBin0);
    column->addLayout(numbers);
    column->addWidget(RGBin0TransferMode);
    column->addLayout(transfer);
    column->addLayout(reset);
    column->addStretch(1);

    connect(RGBin0, &TRadioGroup::itemClicked, this, &TFLeitner::RGBin0Click);
    connect(RGBin0TransferMode, &TRadioGroup::itemClicked, this, &TFLeitner::RGBin0TransferModeClick);
    connect(BBTransfer, &QPushButton::clicked, this, &TFLeitner::BBTransferClick);
    connect(BBResetToPool, &QPushButton::clicked, this, &TFLeitner::BBResetToPoolClick);
    return page;
}

void TFLeitner::FormShow()
{
    if (m_mainWindow)
        setFont(m_mainWindow->font());
    const TDeckSetUp& s = SetUp();
    {
        // The intervals shown are the session's, not ones worked out afresh.
        const QSignalBlocker blockBoxes(SELeitner), blockRatio(TB1), blockBox2(SE2);
        // The blockers stop these setValue calls from firing TB1Change, which would replace the
        // stored intervals of boxes 3 to 9 with computed ones.
        SELeitner->setValue(s.LeitnerBoxes);
        // The range is widened to take in the stored ratio so setValue does not clamp it; a stored
        // 60 gives a range of 10 to 60.
        TB1->setRange(std::min(10, s.LeitnerRatio), std::max(50, s.LeitnerRatio));
        TB1->setValue(s.LeitnerRatio);
        SE2->setValue(s.LeitnerInterval);
    }
    for (int box = 3; box <= HighestBox; ++box)
        SE[size_t(box)]->setText(QString::number(s.BoxInterval[size_t(box)]));
    // Called directly because the blocked signal never fired, so boxes above the stored count are
    // hidden here.
    SELeitnerChange();
    // These settings are stored as integers, and only the value 1 counts as checked.
    CBAllowRetry->setChecked(s.LeitnerAllowRetry == 1);
    CBWaitOneDay->setChecked(s.LeitnerWaitOneDay == 1);
    CBNoPromo->setChecked(s.LeitnerNoPromo == 1);
    CBAskBeforeDue->setChecked(s.LeitnerAskBeforeDue == 1);
    CBPromoteBeforeDue->setChecked(s.LeitnerPromoteBeforeDue == 1);
    RGPromo->SetItemIndex(s.PromoMessage);
    EBin0Max->setText(QString::number(s.Bin0Max));
    EMaxTotal->setText(QString::number(s.Bin0TotalMax));
    // Whether box 0 is used is stored on the deck, not in the setup, and the pool controls are
    // enabled only when it is nonzero.
    RGBin0->SetItemIndex(Deck().UseBin0);
    RGBin0TransferMode->SetItemIndex(s.Bin0TransferMode);
    EnablePoolControls(Deck().UseBin0 != 0);
}

void TFLeitner::EnablePoolControls(bool on)
{
    // RGBin0 is not in this list, so it stays enabled and the learner can always switch box 0 use
    // back on.
    for (QWidget* control : std::initializer_list<QWidget*>{
             LBin0Max, EBin0Max, LMaxTotal, EMaxTotal, LTransfer, ETransfer, BBTransfer, BBResetToPool, RGBin0TransferMode})
        control->setEnabled(on);
}

void TFLeitner::SELeitnerChange()
{
    const int count = SELeitner->value();
    // Boxes 2 and 3 are never hidden because the count is at least 3; a count of 5 shows boxes 2
    // to 5 and hides 6 to 9.
    for (int box = 4; box <= HighestBox; ++box) {
        SE[size_t(box)]->setVisible(count >= box);
        LBox[size_t(box)]->setVisible(count >= box);
    }
}

void TFLeitner::TB1Change()
{
    // The returned array is indexed by box number; only boxes 3 to 9 are used, because box 2 is
    // SE2 itself.
    const std::array<int, 10> intervals = ComputeBoxIntervals(SE2->value(), TB1->value());
    for (int box = 3; box <= HighestBox; ++box)
        SE[size_t(box)]->setText(QString::number(intervals[size_t(box)]));
}

void TFLeitner::OKBtnClick()
{
    // The result is reset first, so any early return below leaves the dialog open with no stale
    // result.
    setResult(mrNone);
    // Each interval field is checked under its own name, and the first one that fails ends the
    // click before any setting is written.
    for (int box = 3; box <= HighestBox; ++box) {
        if (!AllWholeNumbers({{SE[size_t(box)], QStringLiteral("Box ") + QString::number(box) + QStringLiteral(" interval")}}))
            return;
    }
    TDeckSetUp& s = SetUp();
    s.LeitnerAllowRetry = CBAllowRetry->isChecked() ? 1 : 0;
    s.LeitnerWaitOneDay = CBWaitOneDay->isChecked() ? 1 : 0;
    s.LeitnerNoPromo = CBNoPromo->isChecked() ? 1 : 0;
    s.LeitnerAskBeforeDue = CBAskBeforeDue->isChecked() ? 1 : 0;
    s.LeitnerPromoteBeforeDue = CBPromoteBeforeDue->isChecked() ? 1 : 0;
    if (RGPromo->ItemIndex() >= 0)
        s.PromoMessage = RGPromo->ItemIndex();
    s.LeitnerRatio = TB1->value();
    s.LeitnerInterval = SE2->value();
    // Typed intervals hold for this session; the next load works them out again.
    s.BoxInterval[2] = s.LeitnerInterval;
    for (int box = 3; box <= HighestBox; ++box)
        s.BoxInterval[size_t(box)] = NumberIn(SE[size_t(box)]);
    // A negative index from either radio group leaves the stored value unchanged.
    if (RGBin0->ItemIndex() >= 0)
        Deck().UseBin0 = RGBin0->ItemIndex();
    if (RGBin0TransferMode->ItemIndex() >= 0)
        s.Bin0TransferMode = RGBin0TransferMode->ItemIndex();
    // Both pool numbers are taken, each with its own message.
    const bool addedTaken
        = TakePoolNumber(EBin0Max, s.Bin0Max, 10, QStringLiteral("Maximum Box 0 pairs added must be a positive integer"));
    const bool totalTaken = TakePoolNumber(
        EMaxTotal, s.Bin0TotalMax, 50, QStringLiteral("Maximum total Box 0 pairs plus due pairs must be a positive integer"));
    // TakeBoxCount runs whenever this line is reached, even when a pool number was refused. A
    // confirmed cut in the box count therefore still happens while the dialog stays open, and the
    // settings above are already stored by then.
    if (!TakeBoxCount() || !addedTaken || !totalTaken)
        return;
    done(mrOk);
}

bool TFLeitner::TakePoolNumber(QLineEdit* box, int& setting, int fallback, const QString& message)
{
    // When the text is not a whole number, for example "abc" in EBin0Max, the box is reset to 10,
    // the message is shown and the setting keeps its old value.
    if (const std::optional<int> number = WholeNumber(box->text())) {
        setting = *number;
        return true;
    }
    box->setText(QString::number(fallback));
    Tell(message);
    return false;
}

bool TFLeitner::TakeBoxCount()
{
    TDeckSetUp& s = SetUp();
    const int count = SELeitner->value();
    // A count equal to or higher than the current one is applied without asking; only a lower
    // count needs confirmation.
    if (count >= s.LeitnerBoxes) {
        s.LeitnerBoxes = count;
        return true;
    }
    const bool lower = platform::showMessage(QStringLiteral("Decrease Number of Leitner Boxes?"),
                           QStringLiteral("Reducing the number of boxes on a study file that has been used in Leitner Mode")
                               + QStringLiteral(" will have the effect of placing all the pairs that WERE in boxes higher")
                               + QStringLiteral(" than the new highest box into the new highest box. Once confirmed, this")
                               + QStringLiteral(" operation cannot be reversed. Click ") + Quoted(QStringLiteral("Yes"))
                               + QStringLiteral(" to continue, ") + Quoted(QStringLiteral("No")) + QStringLiteral(" to cancel."),
                           MsgButtons::YesNo, MsgIcon::Warning)
        == MsgAnswer::Yes;
    if (!lower) {
        // On No the spin box goes back to the stored count, and false keeps the dialog open.
        SELeitner->setValue(s.LeitnerBoxes);
        return false;
    }
    LowerLeitnerBoxes(count);
    return true;
}

void TFLeitner::BBResetToUnlearnedClick()
{
    // Every pair goes to box 1 as soon as Yes is answered, not when OK is pressed.
    if (AskYes(QStringLiteral("Move All Pairs to Box 1?"),
            QStringLiteral("This will move all pairs into Leitner Box 1 where they")
                + QStringLiteral(" will be due immediately. Are you sure?")))
        PutAllPairsInBox(1);
}

void TFLeitner::BBResetToPoolClick()
{
    if (AskYes(QStringLiteral("Move All Pairs to Box 0?"),
            QStringLiteral("This will move all pairs back to Leitner Box 0 - basically")
                + QStringLiteral(" starting the process over again. Are you sure?")))
        PutAllPairsInBox(0);
}

void TFLeitner::RGBin0Click(int index)
{
    // Item 1 (new pairs go to box 0) only enables the pool controls. Item 0 asks first; Yes moves
    // the existing pool pairs at once, and No checks item 1 again.
    if (index == 1) {
        EnablePoolControls(true);
        return;
    }
    if (AskYes(QStringLiteral("Move Any Existing Box 0 Pairs To Box 1?"),
            QStringLiteral("Switching to Box 1 as the initial location for new and imported pairs will cause any existing Box 0 "
                           "pairs to be moved to Box 1. This action cannot be undone. Is this OK?"))) {
        EnablePoolControls(false);
        MovePoolPairsToBoxOne();
    } else {
        RGBin0->SetItemIndex(1);
    }
}

void TFLeitner::RGBin0TransferModeClick(int index)
{
    // The transfer order is stored on the click itself, so Cancel does not undo it.
    SetUp().Bin0TransferMode = index;
}

void TFLeitner::BBTransferClick()
{
    // Fewer than one pair is no transfer either.
    const std::optional<int> wanted = WholeNumber(ETransfer->text());
    // Text that is not a number, 0 and any negative value are refused; 1 is the smallest transfer
    // accepted.
    if (!wanted || *wanted < 1) {
        platform::showMessage(QStringLiteral("Data Error"),
            QStringLiteral("Error in number to transfer value - must be an integer greater than 1 - please re-enter"),
            MsgButtons::OK, MsgIcon::Warning);
        return;
    }
    const TPoolTransfer transfer = TransferFromPool(*wanted);
    // When no deck is open after the transfer, the handler returns without a message.
    if (!Deck().DeckOpen)
        return;
    const QString n = QString::number(transfer.Moved);
    // Lowered means box 0 held fewer pairs than asked for; asking for 20 with 7 left reports "Only
    // 7".
    if (transfer.Lowered)
        Tell(QStringLiteral("Only ") + n
            + QStringLiteral(" pairs remained in Box 0. All have been transferred to Box 1 and are ready for use."));
    else
        Tell(n + QStringLiteral(" pairs were transferred from Box 0 to Box 1 and are now ready for use."));
}

void TFLeitner::BBShiftDueDatesClick()
{
    const std::optional<QString> answer
        = platform::prompt().input({QStringLiteral("Shift In Days"), QStringLiteral("Please Enter Number of Days"), QString()});
    // Cancelling the prompt or leaving it blank ends silently; only text that is not blank and not
    // a number brings up the message.
    if (!answer || answer->trimmed().isEmpty())
        return;
    const std::optional<int> days = WholeNumber(*answer);
    if (!days) {
        Tell(QStringLiteral("Please enter a valid positive or negative integer for the number of days you wish to move the due "
                            "dates."));
        return;
    }
    if (AskYes(QStringLiteral("Warning"),
            QStringLiteral("Are you sure you want to shift all Leitner due dates in this study file ")
                + (*days <= 0 ? QStringLiteral("earlier by ") : QStringLiteral("later by ")) + QString::number(std::abs(*days))
                + QStringLiteral(" days?")))
        ShiftDueDates(*days);
}

void TFLeitner::HelpBtnClick()
{
    // The Help button opens help page 82.
    OpenHelp(82);
}
