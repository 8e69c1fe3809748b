/*
 * Builds the history-mode options dialog on the shared frequency-dialog base. A single tab holds
 * the three relative frequencies, the three promotion thresholds set inside the sentences that
 * explain them, a button that resets the pairs to unlearned, and the promotion-message radio
 * group. Each number box is made by NewNumberBox with the address of the TDeckSetUp field it
 * belongs to. ShowOthers and TakeOthers handle the one setting that is not a number box, the
 * promotion message. NewPromoGroup is defined here and also used by the Leitner dialog.
 */
#include "settings/TFHistory.h"

#include "deck/DeckSetUp.h"
#include "deck/PairHistory.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

TRadioGroup* NewPromoGroup(QWidget* parent)
{
    // The order of the three items is the meaning of PromoMessage: Regular is 0, Timed is 1 and
    // None is 2.
    return new TRadioGroup(QStringLiteral("Promotion Messages"),
        {QStringLiteral("Regular"), QStringLiteral("Timed"), QStringLiteral("None")}, "RGPromo", parent);
}

TFHistory::TFHistory(QWidget* mainWindow, QWidget* parent)
    : TFrequencyDialog(mainWindow, parent, QStringLiteral("Options for Frequency Based on History Mode"), "FHistory", 14)
    , PageControl1(new QTabWidget(this))
{
    // Each NewNumberBox call below is passed the address of its field in this setup object,
    // together with a name for the field.
    TDeckSetUp& s = SetUp();
    auto* page = new QWidget(PageControl1);
    page->setObjectName(QStringLiteral("TabSheet1"));
    PageControl1->addTab(page, QStringLiteral("&Frequency/Threshold"));

    auto* frequencies = new QFormLayout;
    EditUnFrequency = NewNumberBox("EditUnFrequency", QStringLiteral("Unlearned Frequency"), &s.UnFrequency);
    frequencies->addRow(QStringLiteral("Relative frequency of an unlearned pair:"), EditUnFrequency);
    EditShortFrequency = NewNumberBox("EditShortFrequency", QStringLiteral("Short Term Frequency"), &s.ShortFrequency);
    frequencies->addRow(QStringLiteral("Relative frequency of a short-term-learned pair:"), EditShortFrequency);
    EditLongFrequency = NewNumberBox("EditLongFrequency", QStringLiteral("Long Term Frequency"), &s.LongFrequency);
    frequencies->addRow(QStringLiteral("Relative frequency of a long-term-learned pair:"), EditLongFrequency);

    // The thresholds sit inside the sentences that explain them.
    auto* thresholds = new QGridLayout;
    // Every caption is created with the page as parent, so it belongs to the page that holds the
    // grid.
    const auto text = [page](const QString& caption) { return new QLabel(caption, page); };
    EditShortThreshold
        = NewNumberBox("EditShortThreshold", QStringLiteral("Unlearned to Short Term Promotion"), &s.ShortThreshold);
    thresholds->addWidget(text(QStringLiteral("Promote an unlearned pair after")), 0, 0);
    thresholds->addWidget(EditShortThreshold, 0, 1);
    thresholds->addWidget(text(QStringLiteral("correct answers")), 0, 2);
    EditLongAnsThreshold
        = NewNumberBox("EditLongAnsThreshold", QStringLiteral("Short Term to Long Term Promotion"), &s.LongAnsThreshold);
    thresholds->addWidget(text(QStringLiteral("Promote a short-term-learned pair after")), 1, 0);
    thresholds->addWidget(EditLongAnsThreshold, 1, 1);
    thresholds->addWidget(text(QStringLiteral("more ") + QStringLiteral("correct answers")), 1, 2);
    EditLongDayThreshold = NewNumberBox("EditLongDayThreshold", QStringLiteral("Number of Days Threshold"), &s.LongDayThreshold);
    // This label is right-aligned so it ends beside its box and reads on from the sentence in the
    // row above.
    thresholds->addWidget(text(QStringLiteral("occuring on at least")), 2, 0, Qt::AlignRight);
    thresholds->addWidget(EditLongDayThreshold, 2, 1);
    thresholds->addWidget(text(QStringLiteral("more different days ")), 2, 2);
    // Column 3 takes all the extra width, so the label, box and label columns stay packed at the
    // left.
    thresholds->setColumnStretch(3, 1);

    BBResetToUnlearned = new QPushButton(QStringLiteral("Reset All Pairs in this File to &Unlearned"), page);
    BBResetToUnlearned->setObjectName(QStringLiteral("BBResetToUnlearned"));
    // With autoDefault off, the button never becomes the default button when it has focus, so
    // pressing Enter cannot start the reset.
    BBResetToUnlearned->setAutoDefault(false);
    BBResetToUnlearned->setToolTip(QStringLiteral("Mark every pair of this file as not learned yet"));
    connect(BBResetToUnlearned, &QPushButton::clicked, this, &TFHistory::BBResetToUnlearnedClick);
    RGPromo = NewPromoGroup(page);
    RGPromo->setToolTip(QStringLiteral("How a pair's promotion to the next history level is announced"));

    auto* column = new QVBoxLayout(page);
    column->addLayout(frequencies);
    column->addSpacing(8);
    column->addLayout(thresholds);
    column->addSpacing(8);
    column->addWidget(BBResetToUnlearned, 0, Qt::AlignLeft);
    column->addWidget(RGPromo);
    column->addStretch(1);
    // The tab widget goes into the base class's Body, and FinishLayout is called only after the
    // whole page has been built.
    Body->addWidget(PageControl1);
    FinishLayout();
}

void TFHistory::ShowOthers()
{
    // Checks the radio item whose index is the stored PromoMessage.
    RGPromo->SetItemIndex(SetUp().PromoMessage);
}

void TFHistory::TakeOthers()
{
    // A negative index leaves the stored PromoMessage as it is.
    if (RGPromo->ItemIndex() >= 0)
        SetUp().PromoMessage = RGPromo->ItemIndex();
}

void TFHistory::BBResetToUnlearnedClick()
{
    // The reset runs when the button is clicked, not when OK is pressed.
    ResetToUnlearned();
}
