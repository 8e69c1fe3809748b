/*
 * Drives the Leitner options dialog against a deck the fixture opens, checking what FormShow puts
 * into the controls and what OKBtnClick and the buttons write back into the deck session and its
 * setup. The fixture puts the setup into Leitner mode with seven boxes, a box-two interval of 3
 * and a ratio of 20, and computes the box intervals from those last two. Each test then opens its
 * own deck and calls FormShow where it needs the controls filled. Every message or input box a
 * test expects is scripted through prompt before the action that raises it.
 */
#include "SettingsFixture.h"

#include "settings/LeitnerOptions.h"
#include "settings/SettingsDialogs.h"
#include "settings/TFLeitner.h"
#include "shell/ModalResult.h"
#include "support/Screenshots.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>

namespace {

using platform::MsgAnswer;

class LeitnerDialog : public SettingsFixture {
protected:
    LeitnerDialog()
    {
        TDeckSetUp& s = ::SetUp();
        s.QAMode = qmLeitner;
        s.LeitnerBoxes = 7;
        s.LeitnerInterval = 3;
        s.LeitnerRatio = 20;
        s.BoxInterval = ComputeBoxIntervals(3, 20);
    }
    // Reads the interval text of boxes 3 to 9 from SE, which is indexed by box number, so element
    // 0 of the result is box 3. Hidden boxes are read too, so the list always has seven entries
    // whatever the box count.
    QStringList intervalsShown() const
    {
        QStringList shown;
        for (int box = 3; box <= 9; ++box)
            shown.append(dialog.SE[size_t(box)]->text());
        return shown;
    }
    // Lists each pair's Leitner box in pair order. LeitnerBox is indexed from 1 up to PairCount,
    // so element 0 is pair 1.
    QList<int> boxes() const
    {
        QList<int> result;
        for (int n = 1; n <= Deck().PairCount; ++n)
            result.append(Deck().LeitnerBox[size_t(n)]);
        return result;
    }

    // As a member it is constructed before the fixture's constructor body runs, so before the
    // Leitner settings above are set and before any test opens its deck.
    TFLeitner dialog;
};

TEST_F(LeitnerDialog, ShowsTheSettingsAndTheBoxesInUse)
{
    // Three pairs, all in box 1; openDeckInBox takes the count first and the box second.
    openDeckInBox(3, 1);
    TDeckSetUp& s = ::SetUp();
    s.LeitnerWaitOneDay = 1;
    s.PromoMessage = 1;
    // A typed interval of this session is shown as it is.
    s.BoxInterval[4] = 10;
    dialog.FormShow();
    EXPECT_EQ(dialog.SELeitner->value(), 7);
    EXPECT_EQ(dialog.TB1->value(), 20);
    EXPECT_EQ(dialog.SE2->value(), 3);
    // With interval 3 and ratio 20, each box doubles the one below: box 3 is 6, box 5 is 24 and
    // box 9 is 384. Box 5 doubles the computed 12 of box 4, not the typed 10, so a typed interval
    // does not feed the boxes above it.
    EXPECT_EQ(intervalsShown(), QStringList({"6", "10", "24", "48", "96", "192", "384"}));
    // Only boxes 3 to 7 are visible for seven boxes; boxes 8 and 9 stay hidden.
    for (int box = 3; box <= 9; ++box)
        EXPECT_EQ(dialog.SE[size_t(box)]->isVisibleTo(&dialog), box <= 7) << box;
    EXPECT_TRUE(dialog.CBWaitOneDay->isChecked());
    EXPECT_FALSE(dialog.CBAllowRetry->isChecked());
    EXPECT_EQ(dialog.RGPromo->ItemIndex(), 1);
    EXPECT_EQ(dialog.RGBin0->ItemIndex(), 0);
    // Without the pool its controls are disabled.
    for (QWidget* control : std::initializer_list<QWidget*>{dialog.LBin0Max, dialog.EBin0Max, dialog.LMaxTotal, dialog.EMaxTotal,
             dialog.BBTransfer, dialog.BBResetToPool, dialog.RGBin0TransferMode})
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();

    // Lowering the count in the spin box hides boxes 5 to 9 at once, before OK is pressed.
    dialog.SELeitner->setValue(4);
    for (int box = 3; box <= 9; ++box)
        EXPECT_EQ(dialog.SE[size_t(box)]->isVisibleTo(&dialog), box <= 4) << box;
}

TEST_F(LeitnerDialog, TheRatioWorksTheIntervalsOutFromBoxTwo)
{
    openDeckInBox(3, 1);
    dialog.FormShow();
    dialog.TB1->setValue(25);
    // Ratio 25 makes the factor 2.5. Box 3 is 3 × 2.5 = 7.5, shown as 8, and box 4 is 3 × 2.5² =
    // 18.75, shown as 19. Each box is rounded from the unrounded product: 3 × 2.5⁷ ≈ 1831.05 gives
    // 1831, where chaining the rounded values would drift away from that.
    EXPECT_EQ(intervalsShown(), QStringList({"8", "19", "47", "117", "293", "732", "1831"}));
    dialog.SE2->setValue(2);
    // A box-two interval of 2 gives box 3 the value 2 × 2.5 = 5.
    EXPECT_EQ(intervalsShown().first(), QStringLiteral("5"));
}

TEST_F(LeitnerDialog, OkTakesEverySettingAndTheTypedIntervals)
{
    openDeckInBox(3, 1);
    dialog.FormShow();
    dialog.CBAllowRetry->setChecked(true);
    dialog.CBNoPromo->setChecked(true);
    dialog.CBAskBeforeDue->setChecked(true);
    dialog.CBPromoteBeforeDue->setChecked(true);
    dialog.RGPromo->SetItemIndex(2);
    dialog.TB1->setValue(25);
    dialog.SE[5]->setText(QStringLiteral("50"));
    dialog.RGBin0->SetItemIndex(1);
    dialog.RGBin0TransferMode->SetItemIndex(1);
    dialog.EBin0Max->setText(QStringLiteral("7"));
    dialog.EMaxTotal->setText(QStringLiteral("30"));
    dialog.SELeitner->setValue(9);
    // OK takes every control together. Box 5 keeps its typed 50, boxes 3 and 9 keep the ratio's 8
    // and 1831, and the box count of 9 is stored with them.
    dialog.OKBtnClick();
    EXPECT_EQ(dialog.result(), mrOk);
    const TDeckSetUp& s = ::SetUp();
    EXPECT_EQ(s.LeitnerAllowRetry, 1);
    // LeitnerWaitOneDay was never ticked, so it stays 0.
    EXPECT_EQ(s.LeitnerWaitOneDay, 0);
    EXPECT_EQ(s.LeitnerNoPromo, 1);
    EXPECT_EQ(s.LeitnerAskBeforeDue, 1);
    EXPECT_EQ(s.LeitnerPromoteBeforeDue, 1);
    EXPECT_EQ(s.PromoMessage, 2);
    EXPECT_EQ(s.LeitnerRatio, 25);
    EXPECT_EQ(s.BoxInterval[3], 8);
    EXPECT_EQ(s.BoxInterval[5], 50);
    EXPECT_EQ(s.BoxInterval[9], 1831);
    // UseBin0 is a field of the deck session, while the other pool settings live in the setup.
    EXPECT_EQ(Deck().UseBin0, 1);
    EXPECT_EQ(s.Bin0TransferMode, 1);
    EXPECT_EQ(s.Bin0Max, 7);
    EXPECT_EQ(s.Bin0TotalMax, 30);
    EXPECT_EQ(s.LeitnerBoxes, 9);
}

TEST_F(LeitnerDialog, FewerBoxesMovePairsDownOnlyAfterYes)
{
    // The four pairs sit in boxes 6, 7, 2 and 5.
    openDeck({{"0", 6}, {"0", 7}, {"0", 2}, {"0", 5}});
    ::SetUp().HighLeitner = 6;
    dialog.FormShow();
    dialog.SELeitner->setValue(5);
    prompt.expectMessage(QStringLiteral("Decrease Number of Leitner Boxes?"), MsgAnswer::No,
        QStringLiteral("into the new highest box. Once confirmed, this operation cannot be reversed. Click \"Yes\" to continue, "
                       "\"No\" to cancel."));
    // Answering No leaves the dialog open with mrNone, puts the spin box back to the seven boxes
    // in use and moves no pair.
    dialog.OKBtnClick();
    EXPECT_EQ(dialog.result(), mrNone);
    EXPECT_EQ(dialog.SELeitner->value(), 7);
    EXPECT_EQ(boxes(), QList<int>({6, 7, 2, 5}));

    dialog.SELeitner->setValue(5);
    prompt.expectMessage(QStringLiteral("Decrease Number of Leitner Boxes?"), MsgAnswer::Yes);
    // Answering Yes moves every pair above box 5 down into box 5, here pairs 1 and 2 from boxes 6
    // and 7. It also lowers HighLeitner from 6 to 5 along with the box count.
    dialog.OKBtnClick();
    EXPECT_EQ(dialog.result(), mrOk);
    EXPECT_EQ(boxes(), QList<int>({5, 5, 2, 5}));
    EXPECT_EQ(::SetUp().HighLeitner, 5);
    EXPECT_EQ(::SetUp().LeitnerBoxes, 5);
}

TEST_F(LeitnerDialog, NumbersThatAreNoNumbers)
{
    openDeckInBox(3, 1);
    dialog.FormShow();
    // A typed interval is checked before anything is taken.
    dialog.SE[4]->setText(QStringLiteral("ten"));
    dialog.CBNoPromo->setChecked(true);
    prompt.expectMessage(QStringLiteral("Data Error"), MsgAnswer::OK,
        QStringLiteral("Error in Box 4 interval value - must be a whole number - please re-enter"));
    dialog.OKBtnClick();
    // mrNone means the dialog stayed open.
    EXPECT_EQ(dialog.result(), mrNone);
    EXPECT_EQ(::SetUp().LeitnerNoPromo, 0);

    // A pool number gets its default back with its message; the rest is taken.
    dialog.SE[4]->setText(QStringLiteral("12"));
    dialog.EBin0Max->setText(QStringLiteral("x"));
    dialog.EMaxTotal->setText(QString());
    prompt.expectMessage(ApplicationTitle, MsgAnswer::OK, QStringLiteral("Maximum Box 0 pairs added must be a positive integer"))
        .expectMessage(ApplicationTitle, MsgAnswer::OK,
            QStringLiteral("Maximum total Box 0 pairs plus due pairs must be a positive integer"));
    // Both pool messages come in that order and the two boxes are refilled with 10 and 50. The
    // dialog still stays open, even though the other settings, such as interval 12 for box 4, were
    // stored.
    dialog.OKBtnClick();
    EXPECT_EQ(dialog.result(), mrNone);
    EXPECT_EQ(dialog.EBin0Max->text(), QStringLiteral("10"));
    EXPECT_EQ(dialog.EMaxTotal->text(), QStringLiteral("50"));
    EXPECT_EQ(::SetUp().LeitnerNoPromo, 1);
    EXPECT_EQ(::SetUp().BoxInterval[4], 12);
    // The refilled defaults now pass, so a second OK closes the dialog.
    dialog.OKBtnClick();
    EXPECT_EQ(dialog.result(), mrOk);
}

TEST_F(LeitnerDialog, ResetButtonsMoveEveryPairAfterYes)
{
    openDeck({{"0", 3}, {"0", 0}, {"0", 6}});
    const struct {
        QPushButton* button;
        const char* caption;
        MsgAnswer answer;
        QList<int> after;
    } cases[] = {
        {dialog.BBResetToUnlearned, "Move All Pairs to Box 1?", MsgAnswer::No, {3, 0, 6}},
        {dialog.BBResetToUnlearned, "Move All Pairs to Box 1?", MsgAnswer::Yes, {1, 1, 1}},
        {dialog.BBResetToPool, "Move All Pairs to Box 0?", MsgAnswer::No, {1, 1, 1}},
        {dialog.BBResetToPool, "Move All Pairs to Box 0?", MsgAnswer::Yes, {0, 0, 0}},
    };
    // The cases run on one deck in order, so each starts from the boxes the case before left. The
    // No to box 0 therefore sees all pairs already in box 1 from the preceding Yes.
    for (const auto& c : cases) {
        prompt.expectMessage(QString::fromLatin1(c.caption), c.answer);
        c.button->click();
        EXPECT_EQ(boxes(), c.after) << c.caption;
    }
}

TEST_F(LeitnerDialog, LeavingThePoolMovesItsPairsToBoxOne)
{
    openDeck({{"0", 0}, {"0", 2}, {"0", 0}});
    Deck().UseBin0 = 1;
    dialog.FormShow();
    EXPECT_TRUE(dialog.BBTransfer->isEnabled());
    prompt.expectMessage(QStringLiteral("Move Any Existing Box 0 Pairs To Box 1?"), MsgAnswer::No);
    // Clicking the first item leaves the pool and asks first. On No, the group goes back to item 1
    // and the box-0 pairs stay where they are.
    dialog.RGBin0->Item(0)->click();
    EXPECT_EQ(dialog.RGBin0->ItemIndex(), 1);
    EXPECT_EQ(boxes(), QList<int>({0, 2, 0}));
    EXPECT_TRUE(dialog.BBTransfer->isEnabled());

    prompt.expectMessage(QStringLiteral("Move Any Existing Box 0 Pairs To Box 1?"), MsgAnswer::Yes,
        QStringLiteral("This action cannot be undone. Is this OK?"));
    dialog.RGBin0->Item(0)->click();
    // On Yes, the two box-0 pairs go to box 1 while the pair in box 2 stays, and the transfer
    // button is disabled now that the pool is left.
    EXPECT_EQ(boxes(), QList<int>({1, 2, 1}));
    EXPECT_FALSE(dialog.BBTransfer->isEnabled());
    // Choosing the pool again re-enables the transfer button without asking anything.
    dialog.RGBin0->Item(1)->click();
    EXPECT_TRUE(dialog.BBTransfer->isEnabled());
    // The transfer order is taken at once.
    dialog.RGBin0TransferMode->Item(1)->click();
    EXPECT_EQ(::SetUp().Bin0TransferMode, 1);
}

TEST_F(LeitnerDialog, TransfersMovePoolPairsInTheirOrder)
{
    openDeckInBox(15, 0);
    // Of fifteen pairs in box 0, pairs 1 to 3 are moved to box 2, which leaves twelve in the pool.
    Deck().LeitnerBox[1] = Deck().LeitnerBox[2] = Deck().LeitnerBox[3] = 2;
    Deck().UseBin0 = 1;
    ::SetUp().RangeMode = rmPairRange;
    dialog.FormShow();
    dialog.ETransfer->setText(QStringLiteral("2"));
    prompt.expectMessage(ApplicationTitle, MsgAnswer::OK,
        QStringLiteral("2 pairs were transferred from Box 0 to Box 1 and are now ready for use."));
    dialog.BBTransferClick();
    // The transfer takes the first two pool pairs in pair order, pairs 4 and 5, and leaves pair 6
    // and the rest in box 0.
    EXPECT_EQ(boxes().mid(0, 6), QList<int>({2, 2, 2, 1, 1, 0}));
    // The range in force is given back.
    EXPECT_EQ(::SetUp().RangeMode, rmPairRange);

    // Asking for 20 with ten left (15 − 3 − 2) moves all ten and reports the shortfall.
    dialog.ETransfer->setText(QStringLiteral("20"));
    prompt.expectMessage(ApplicationTitle, MsgAnswer::OK,
        QStringLiteral("Only 10 pairs remained in Box 0. All have been transferred to Box 1 and are ready for use."));
    dialog.BBTransferClick();
    EXPECT_EQ(boxes().count(0), 0);
}

TEST_F(LeitnerDialog, TransfersMoveOnlyPoolPairsInEveryMode)
{
    // In history mode the pool the pairs are drawn from is still box 0's,
    // not the unlearned pairs of every box.
    openDeck({{"0", 3}, {"0", 0}, {"0", 2}});
    Deck().UseBin0 = 1;
    ::SetUp().QAMode = qmHistory;
    dialog.FormShow();
    dialog.ETransfer->setText(QStringLiteral("5"));
    prompt.expectMessage(ApplicationTitle, MsgAnswer::OK, QStringLiteral("Only 1 pairs remained in Box 0."));
    dialog.BBTransferClick();
    // Only pair 2, the one pair in box 0, moves to box 1; the pairs in boxes 3 and 2 stay put, and
    // the mode is still history afterwards.
    EXPECT_EQ(boxes(), QList<int>({3, 1, 2}));
    EXPECT_EQ(::SetUp().QAMode, qmHistory);
}

TEST_F(LeitnerDialog, ATransferNeedsAWholeNumberOfPairs)
{
    openDeckInBox(4, 0);
    dialog.FormShow();
    // Empty text, a word and zero are each refused with the same message, and all four pool pairs
    // stay in box 0.
    for (const char* typed : {"", "many", "0"}) {
        dialog.ETransfer->setText(QString::fromLatin1(typed));
        prompt.expectMessage(QStringLiteral("Data Error"), MsgAnswer::OK,
            QStringLiteral("Error in number to transfer value - must be an integer greater than 1 - please re-enter"));
        dialog.BBTransferClick();
        EXPECT_EQ(boxes(), QList<int>({0, 0, 0, 0})) << typed;
    }
}

TEST_F(LeitnerDialog, DueDatesShiftByTheDaysTyped)
{
    // Each pair gives its text, its box and its last viewed date as a year-month-day number, where
    // 0 means never viewed.
    openDeck({{"0", 2, 20260301}, {"0", 3, 20251231}, {"0", 1, 0}});
    prompt.expectInput(QStringLiteral("Shift In Days"), QStringLiteral("-2"))
        .expectMessage(QStringLiteral("Warning"), MsgAnswer::Yes,
            QStringLiteral("Are you sure you want to shift all Leitner due dates in this study file earlier by 2 days?"));
    // The shift of −2 carries pair 1's date back across a month end, so it is worked out as date
    // arithmetic rather than as a plain subtraction from the number.
    dialog.BBShiftDueDatesClick();
    EXPECT_EQ(Deck().LastViewedDate[1], 20260227);
    EXPECT_EQ(Deck().LastViewedDate[2], 20251229);
    // A pair never viewed keeps its empty date.
    EXPECT_EQ(Deck().LastViewedDate[3], 0);

    prompt.expectInput(QStringLiteral("Shift In Days"), QStringLiteral("3"))
        .expectMessage(QStringLiteral("Warning"), MsgAnswer::No, QStringLiteral("later by 3 days?"));
    // Answering No to the warning shifts no date.
    dialog.BBShiftDueDatesClick();
    EXPECT_EQ(Deck().LastViewedDate[1], 20260227);

    // An empty answer and a cancelled input box, given as nullopt, are scripted with no message
    // after them.
    prompt.expectInput(QStringLiteral("Shift In Days"), QString());
    dialog.BBShiftDueDatesClick();
    prompt.expectInput(QStringLiteral("Shift In Days"), std::nullopt);
    dialog.BBShiftDueDatesClick();
    prompt.expectInput(QStringLiteral("Shift In Days"), QStringLiteral("a week"))
        .expectMessage(ApplicationTitle, MsgAnswer::OK,
            QStringLiteral("Please enter a valid positive or negative integer for the number of days you wish to move the due "
                           "dates."));
    // Text that is no whole number gets its message, and the dates stay as the first shift left
    // them.
    dialog.BBShiftDueDatesClick();
    EXPECT_EQ(Deck().LastViewedDate[2], 20251229);
}

TEST_F(LeitnerDialog, CaptionsAndScreenshots)
{
    openDeckInBox(3, 1);
    Deck().UseBin0 = 1;
    dialog.FormShow();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Options For Leitner Box System Mode"));
    EXPECT_EQ(dialog.PageControl1->tabText(0), QStringLiteral("&Leitner Settings"));
    EXPECT_EQ(dialog.PageControl1->tabText(1), QStringLiteral("&Pool (Box 0) Settings..."));
    EXPECT_EQ(dialog.CBAllowRetry->text(), QStringLiteral("Allow manual override of demotion  "));
    EXPECT_EQ(dialog.RGBin0->title(), QStringLiteral("Box 0 Use"));
    EXPECT_EQ(dialog.RGBin0->Item(1)->text(), QStringLiteral("New pairs and imported pairs are placed in Box 0 "));
    // Each page is saved twice: at the normal size, and at factor 2 under a name ending in -200.
    for (int page = 0; page < 2; ++page) {
        dialog.PageControl1->setCurrentIndex(page);
        const QString name = page == 0 ? QStringLiteral("leitner") : QStringLiteral("pool");
        EXPECT_TRUE(testsupport::saveScreenshot(dialog, QStringLiteral("FLeitner"), name));
        EXPECT_TRUE(testsupport::saveScreenshot(dialog, QStringLiteral("FLeitner"), name + QStringLiteral("-200"), 2));
    }
}

} // namespace
