/*
 * Shows a modal window with the statistics of the deck's current pair: its access times, its
 * identifier, today's and over-time counts in a TOverTimeGroup, and its Leitner, history, priority
 * and disabled state. FormShow reads every value from Deck() through PairValue, so a pair number
 * outside the arrays shows zeros. Each clear button asks for confirmation, clears one group of
 * data for CurrentPairNo and calls FormShow to redraw the window. ShowPairStatistics asks the
 * prompt for the dialog named "TFProperties". RegisterPairStatisticsDialog supplies the factory
 * that builds a new window for each request.
 */
#include "shell/TFProperties.h"

#include "deck/DateTime.h"
#include "deck/DeckSession.h"
#include "deck/DeckStatistics.h"
#include "deck/ProgramSettings.h"
#include "platform/Prompt.h"
#include "platform/gui/DialogOwner.h"
#include "platform/gui/QtPrompt.h"
#include "shell/ModalResult.h"

#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// ShowPairStatistics and RegisterPairStatisticsDialog must use the same name for the request to
// find its factory.
const QString DialogName = QStringLiteral("TFProperties");

// The entry of a per-pair array, 0 for a pair it does not hold.
int PairValue(const std::vector<int>& values, int pairNo)
{
    // Three bounds are checked: entry 0 is never read, the index must lie inside the vector, and
    // it must not exceed PairCount. For example, pair 5 with a vector of size 5 gives 0.
    return pairNo >= 1 && std::size_t(pairNo) < values.size() && pairNo <= Deck().PairCount ? values[std::size_t(pairNo)] : 0;
}

QString TimeAndDate(int hms, int ymd)
{
    // Both numbers are converted to their decimal text for the locale helpers; a pair with no data
    // passes 0 for both.
    return HMSToLocaleTime(QString::number(hms)) + QStringLiteral(" - ") + YMDToLocaleDate(QString::number(ymd));
}

QString HistoryText(int state)
{
    switch (state) {
    case hsUnlearned: return QStringLiteral("Unlearned");
    case hsShortTerm: return QStringLiteral("Short-term Learned");
    case hsLongTerm: return QStringLiteral("Long-term Learned");
    // Any state other than the three known ones is shown as its number.
    default: return QString::number(state);
    }
}

} // namespace

TFProperties::TFProperties(QWidget* mainWindow, QWidget* parent)
    : QDialog(parent ? parent : mainWindow)
    , Panel2(new QLabel(this))
    , GroupBox1(new QGroupBox(QStringLiteral("Access Information"), this))
    , GroupBox2(new TOverTimeGroup(this))
    , GroupBox3(new QGroupBox(QStringLiteral("Mode-specific Status"), this))
    , m_mainWindow(mainWindow)
{
    setObjectName(QStringLiteral("FProperties"));
    setWindowTitle(QStringLiteral("Pair Statistics"));
    setModal(true);

    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel2->setAlignment(Qt::AlignCenter);

    // AddValueRow returns the value label it adds; the label is kept so that FormShow can fill it.
    auto* access = new QFormLayout(GroupBox1);
    LLastViewed = AddValueRow(*access, QStringLiteral("Last viewed:"), "LLastViewed");
    LLastEdited = AddValueRow(*access, QStringLiteral("Last edited:"), "LLastEdited");
    LPairID = AddValueRow(*access, QStringLiteral("Unique Pair Identifier:"), "LPairID");

    auto* modes = new QFormLayout(GroupBox3);
    LLeitner = AddValueRow(*modes, QStringLiteral("Leitner box:"), "LLeitner");
    LHistory = AddValueRow(*modes, QStringLiteral("History:"), "LHistory");
    LPriority = AddValueRow(*modes, QStringLiteral("On the priority list:"), "LPriority");
    LDisabled = AddValueRow(*modes, QStringLiteral("Disabled:"), "LDisabled");

    auto* buttons = new QHBoxLayout;
    BBClearToday = AddButton(*this, *buttons, QStringLiteral("Clear &Today"), "BBClearToday");
    BBClearLongTerm = AddButton(*this, *buttons, QStringLiteral("Clear &Long Term"), "BBClearLongTerm");
    BBClearModeSpecific = AddButton(*this, *buttons, QStringLiteral("Clear &Mode-specific"), "BBClearModeSpecific");
    buttons->addStretch();
    BBClose = AddButton(*this, *buttons, QStringLiteral(" &Close"), "BBClose");
    // Close is the default button, so Enter accepts and closes the window.
    BBClose->setDefault(true);
    connect(BBClearToday, &QPushButton::clicked, this, &TFProperties::BBClearTodayClick);
    connect(BBClearLongTerm, &QPushButton::clicked, this, &TFProperties::BBClearLongTermClick);
    connect(BBClearModeSpecific, &QPushButton::clicked, this, &TFProperties::BBClearModeSpecificClick);
    connect(BBClose, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Panel2);
    layout->addWidget(GroupBox1);
    layout->addWidget(GroupBox2);
    layout->addWidget(GroupBox3);
    layout->addStretch();
    layout->addLayout(buttons);
}

void TFProperties::FormShow()
{
    if (m_mainWindow)
        setFont(m_mainWindow->font());
    const TDeckSession& deck = Deck();
    const int n = deck.CurrentPairNo;
    const QString pair = QString::number(n);
    // The student ID appears in the heading only when MultiUser is 1 and the ID is not empty.
    Panel2->setText(ProgramSettings().MultiUser == 1 && !deck.StudentID.isEmpty()
            ? QStringLiteral("Statistics for Student ID ") + deck.StudentID + QStringLiteral(" for Pair ") + pair
            : QStringLiteral("Statistics for Pair ") + pair);
    LLastViewed->setText(TimeAndDate(PairValue(deck.LastViewedTime, n), PairValue(deck.LastViewedDate, n)));
    LLastEdited->setText(TimeAndDate(PairValue(deck.LastEditedTime, n), PairValue(deck.LastEditedDate, n)));
    LPairID->setNum(PairValue(deck.PairID, n));
    // The status is read once and used for both the priority line and the disabled line.
    const int status = PairValue(deck.PairStatus, n);
    LLeitner->setNum(PairValue(deck.LeitnerBox, n));
    LHistory->setText(HistoryText(PairValue(deck.HistoryState, n)));
    // Only a status equal to exactly psPriority, or to psPriority combined with psDisabled, reads
    // "Yes"; any other bit pattern reads "No".
    LPriority->setText(
        status == psPriority || status == (psPriority | psDisabled) ? QStringLiteral("Yes") : QStringLiteral("No"));
    // This line compares by value, not by bit: any status not below psDisabled reads as disabled.
    LDisabled->setText(status < psDisabled ? QStringLiteral("No") : QStringLiteral("Yes"));
    GroupBox2->ShowCounts(PairValue(deck.CorrectToday, n), PairValue(deck.IncorrectToday, n), PairValue(deck.CorrectSLC, n),
        PairValue(deck.IncorrectSLC, n));
}

void TFProperties::BBClearTodayClick()
{
    // If the user declines, the method returns before any data changes.
    if (!ConfirmClear(QStringLiteral("Reset Today's Statistics"),
            QStringLiteral("This will reset today's Statistics for this pair - are you sure?")))
        return;
    ClearPairToday(Deck().CurrentPairNo);
    // Redrawing from the deck shows the values as they are after the clear.
    FormShow();
}

void TFProperties::BBClearLongTermClick()
{
    if (!ConfirmClear(QStringLiteral("Reset Long Term Statistics"),
            QStringLiteral("This will reset the long term Statistics for this pair - are you sure?")))
        return;
    ClearPairLongTerm(Deck().CurrentPairNo);
    FormShow();
}

void TFProperties::BBClearModeSpecificClick()
{
    if (!ConfirmClear(QStringLiteral("Reset Mode-specific Data"),
            QStringLiteral("This will reset the Leitner, History, Priority and Disabled data for this pair - are you sure?")))
        return;
    // As with the other clears, FormShow re-reads the pair, so the cleared mode data shows at
    // once.
    ClearPairModeSpecific(Deck().CurrentPairNo);
    FormShow();
}

void ShowPairStatistics()
{
    // The request carries only the dialog name; its second field is left empty.
    platform::prompt().dialog({DialogName, {}});
}

void RegisterPairStatisticsDialog(platform::QtPrompt& prompt, QWidget* mainWindow)
{
    // mainWindow is captured by value. Each request builds the window on the stack, fills it, runs
    // it and destroys it on return, and reports mrOk whichever way the window was closed.
    prompt.registerDialog(DialogName, [mainWindow](const platform::DialogRequest&, QWidget* parent) {
        TFProperties window(mainWindow, parent);
        window.FormShow();
        platform::ExecDialog(window, parent);
        return platform::DialogResult{mrOk, {}};
    });
}
