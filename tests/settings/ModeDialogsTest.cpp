/*
 * Exercises the priority list, range and history option dialogs on a deck of five empty pairs that
 * the fixture opens. Most tests fill a dialog with FormShow, type into its boxes and call
 * AnyOptionOKClick. They then check the dialog's result and the setup read through ::SetUp(). A
 * refused entry brings a scripted Data Error message and leaves the result at mrNone, so the
 * dialog stays open. The clear and reset buttons change the deck session's pair arrays directly,
 * without OK.
 */
#include "SettingsFixture.h"

#include "settings/SettingsDialogs.h"
#include "settings/TFHistory.h"
#include "settings/TFList.h"
#include "settings/TFRange.h"
#include "shell/ModalResult.h"
#include "support/Screenshots.h"

#include <QPushButton>
#include <QTabWidget>

namespace {

using platform::MsgAnswer;

class ModeDialogs : public SettingsFixture {
protected:
    ModeDialogs() { openDeck({{}, {}, {}, {}, {}}); }
};

TEST_F(ModeDialogs, PriorityListAndRangeTakeTheirFrequency)
{
    ::SetUp().Frequency = 35;
    TFList list;
    TFRange range;
    // Both dialogs are driven through their TFrequencyDialog base; only the line edit differs,
    // picked by comparing the pointer.
    for (TFrequencyDialog* dialog : std::initializer_list<TFrequencyDialog*>{&list, &range}) {
        QLineEdit* box = dialog == &list ? list.EditFrequency : range.EditFrequency;
        dialog->FormShow();
        EXPECT_EQ(box->text(), QStringLiteral("35"));
        // Spaces around the number are accepted: " 70 " is stored as 70.
        type(box, QStringLiteral(" 70 "));
        dialog->AnyOptionOKClick();
        EXPECT_EQ(dialog->result(), mrOk);
        EXPECT_EQ(::SetUp().Frequency, 70);
        ::SetUp().Frequency = 35;
    }
    // Only the range dialog names itself to the check.
    ::SetUp().SetUpCaller = CallerOptions;
    list.AnyOptionOKClick();
    EXPECT_EQ(::SetUp().SetUpCaller, CallerOptions);
    range.AnyOptionOKClick();
    EXPECT_EQ(::SetUp().SetUpCaller, CallerRange);
}

TEST_F(ModeDialogs, AFrequencyTheCheckRefusesKeepsTheDialogOpen)
{
    TFList list;
    list.FormShow();
    // 150 lies outside 0 to 100, so OK is refused and the result stays mrNone.
    type(list.EditFrequency, QStringLiteral("150"));
    prompt.expectMessage(QStringLiteral("Data Error"), MsgAnswer::OK,
        QStringLiteral("Error in Frequency value - must be an integer between 0 and 100 - please re-enter"));
    list.AnyOptionOKClick();
    EXPECT_EQ(list.result(), mrNone);
}

TEST_F(ModeDialogs, TextThatIsNoNumberIsRefusedAndNothingIsTaken)
{
    TDeckSetUp& s = ::SetUp();
    TFHistory history;
    history.FormShow();
    type(history.EditUnFrequency, QStringLiteral("60"));
    type(history.EditShortFrequency, QStringLiteral("30"));
    type(history.EditLongFrequency, QStringLiteral("10"));
    type(history.EditShortThreshold, QStringLiteral("3"));
    type(history.EditLongAnsThreshold, QStringLiteral("two"));
    prompt.expectMessage(QStringLiteral("Data Error"), MsgAnswer::OK,
        QStringLiteral("Error in Short Term to Long Term Promotion value - must be a whole number - please re-enter"));
    history.AnyOptionOKClick();
    EXPECT_EQ(history.result(), mrNone);
    // The boxes before the wrong one are not taken either.
    EXPECT_EQ(s.UnFrequency, 80);
    EXPECT_EQ(s.ShortThreshold, 2);
    // Focus is moved to the box holding the wrong text.
    EXPECT_EQ(history.focusWidget(), history.EditLongAnsThreshold);

    type(history.EditLongAnsThreshold, QStringLiteral("4"));
    history.RGPromo->SetItemIndex(2);
    // 60 + 30 + 10 make the 100 that the history check asks for, so this OK is taken together with
    // promotion message 2.
    history.AnyOptionOKClick();
    EXPECT_EQ(history.result(), mrOk);
    EXPECT_EQ(s.UnFrequency, 60);
    EXPECT_EQ(s.ShortFrequency, 30);
    EXPECT_EQ(s.LongFrequency, 10);
    EXPECT_EQ(s.ShortThreshold, 3);
    EXPECT_EQ(s.LongAnsThreshold, 4);
    EXPECT_EQ(s.PromoMessage, 2);
}

TEST_F(ModeDialogs, HistoryFrequenciesMustAddUpToAHundred)
{
    TFHistory history;
    history.FormShow();
    EXPECT_EQ(history.RGPromo->ItemIndex(), 0);
    // Only the unlearned share changes, from 80 to 50, so the three frequencies no longer add up
    // to 100.
    type(history.EditUnFrequency, QStringLiteral("50"));
    prompt.expectMessage(
        QStringLiteral("Data Error"), MsgAnswer::OK, QStringLiteral("Frequency values must add up to 100 - please re-enter"));
    history.AnyOptionOKClick();
    EXPECT_EQ(history.result(), mrNone);
}

TEST_F(ModeDialogs, ClearAndResetButtonsActOnThePairsAtOnce)
{
    TDeckSession& deck = Deck();
    deck.PairStatus[1] = psPriority;
    deck.PairStatus[2] = psPriority | psDisabled;
    deck.HistoryState[3] = hsLongTerm;
    TFList list;
    prompt.expectMessage(QStringLiteral("Priority List"), MsgAnswer::OK, QStringLiteral("The Priority List has been cleared"));
    // Clearing removes only the priority bit: pair 2's psPriority | psDisabled becomes psDisabled,
    // and pair 1 drops to 0.
    list.BBResetPriorityList->click();
    EXPECT_EQ(deck.PairStatus[1], 0);
    EXPECT_EQ(deck.PairStatus[2], psDisabled);

    TFHistory history;
    prompt.expectMessage(QStringLiteral("Reset To Unlearned"), MsgAnswer::No);
    // No leaves pair 3 long-term; the Yes below sets it back to unlearned.
    history.BBResetToUnlearned->click();
    EXPECT_EQ(deck.HistoryState[3], hsLongTerm);
    prompt.expectMessage(QStringLiteral("Reset To Unlearned"), MsgAnswer::Yes);
    history.BBResetToUnlearned->click();
    EXPECT_EQ(deck.HistoryState[3], hsUnlearned);
}

TEST_F(ModeDialogs, CaptionsAndAccelerators)
{
    TFList list;
    TFRange range;
    TFHistory history;
    EXPECT_EQ(list.windowTitle(), QStringLiteral("Options For Frequency Based On Priority List Mode"));
    EXPECT_EQ(range.windowTitle(), QStringLiteral("Options for Frequency Based on Range Mode"));
    EXPECT_EQ(history.windowTitle(), QStringLiteral("Options for Frequency Based on History Mode"));
    EXPECT_EQ(list.BBResetPriorityList->text(), QStringLiteral("Clear all Questions from &Priority List"));
    EXPECT_EQ(history.BBResetToUnlearned->text(), QStringLiteral("Reset All Pairs in this File to &Unlearned"));
    EXPECT_EQ(history.PageControl1->tabText(0), QStringLiteral("&Frequency/Threshold"));
    EXPECT_EQ(history.HelpBtn->text(), QStringLiteral("&Help"));
    EXPECT_TRUE(history.OKBtn->isDefault());
}

TEST_F(ModeDialogs, Screenshots)
{
    TFList list;
    TFRange range;
    TFHistory history;
    const struct {
        QDialog* dialog;
        const char* name;
    } windows[] = {{&list, "FList"}, {&range, "FRange"}, {&history, "FHistory"}};
    // Each dialog is filled by FormShow before its two screenshots, one at the normal size and one
    // at factor 2.
    list.FormShow();
    range.FormShow();
    history.FormShow();
    for (const auto& window : windows) {
        EXPECT_TRUE(testsupport::saveScreenshot(*window.dialog, QString::fromLatin1(window.name), QStringLiteral("shown")));
        EXPECT_TRUE(
            testsupport::saveScreenshot(*window.dialog, QString::fromLatin1(window.name), QStringLiteral("shown-200"), 2));
    }
}

} // namespace
