#include "AnswerFixture.h"

#include "deck/Warnings.h"

// The disable buttons of the answer window read what the pair is after the
// click, also when disabling the last enabled pair enabled every pair again.

namespace {

using platform::MsgAnswer;

TEST_F(AnswerFixture, DisablingTheOnlyEnabledPairLeavesItEnabledAndSaysSo)
{
    open();
    ask(Standard);
    answerShown(true);
    for (int pair = 1; pair <= Deck().PairCount; ++pair)
        if (pair != Standard)
            Deck().PairStatus[size_t(pair)] = psDisabled + (pair % 2 == 0 ? psPriority : 0);
    prompt.expectDialog(WarningDialogName, {WarningResultOK, {}});
    prompt.expectMessage(QStringLiteral("No Enabled Questions"), MsgAnswer::OK,
        QStringLiteral("There are now no enabled Questions - all Questions will be re-enabled"));
    prompt.expectMessage(
        QStringLiteral("Priority List"), MsgAnswer::OK, QStringLiteral("The disabled Questions have been re-enabled"));
    answer->BBDisable1->click();
    for (int pair = 1; pair <= Deck().PairCount; ++pair)
        EXPECT_LT(Deck().PairStatus[size_t(pair)], psDisabled) << pair;
    for (QPushButton* button : {answer->BBDisable1, answer->BBDisable2})
        EXPECT_EQ(button->text(), QStringLiteral("&Disable this Pair"));

    // The button does what it says: the pair is disabled now that others are enabled.
    prompt.expectDialog(WarningDialogName, {WarningResultOK, {}});
    answer->BBDisable2->click();
    EXPECT_EQ(Deck().PairStatus[Standard], psDisabled);
    EXPECT_EQ(answer->BBDisable1->text(), QStringLiteral("Re-&enable this Pair"));
}

} // namespace
