/*
 * Tests the warning dialogs that the learner can turn off. Each kind of warning has a position,
 * counted from 1, in the WarningDlgEnable setting, where '1' means the warning is shown.
 * ShowWarning passes the title, the text and whether to offer Cancel to the named dialog and
 * returns how it was closed. Ticking the "don't show" box writes '0' at that warning's position,
 * and a turned-off warning returns OK without any dialog.
 */
#include "deck/Warnings.h"
#include "DeckTestEnvironment.h"
#include "deck/ProgramSettings.h"
#include "support/ScriptedPrompt.h"

#include <gtest/gtest.h>

namespace {

platform::DialogResult closed(int code, bool dontShow)
{
    // The result holds the button code and the state of the "don't show" box, stored under
    // WarningDontShowValue.
    return platform::DialogResult{code, {{WarningDontShowValue, dontShow}}};
}

} // namespace

TEST(Warnings, TheDialogGetsTitleTextAndTheCancelChoice)
{
    DeckTestEnvironment env;
    ScriptedPrompt prompt;
    prompt.expectDialog(WarningDialogName, closed(WarningResultOK, false));
    EXPECT_EQ(ShowWarning(wpPrintPreview, QStringLiteral("Generating Print Preview"), QStringLiteral("Please be patient."), true),
        WarningResultOK);
    ASSERT_EQ(prompt.seen().size(), 1u);
    const QVariantMap& args = prompt.seen().front().args;
    EXPECT_EQ(args.value(WarningTitleArg).toString(), QStringLiteral("Generating Print Preview"));
    EXPECT_EQ(args.value(WarningTextArg).toString(), QStringLiteral("Please be patient."));
    EXPECT_TRUE(args.value(WarningShowCancelArg).toBool());
    // The box was not ticked, so the setting stays at its ten ones.
    EXPECT_EQ(ProgramSettings().WarningDlgEnable, QStringLiteral("1111111111"));
}

TEST(Warnings, TickingTheBoxSilencesOnlyThatPosition)
{
    DeckTestEnvironment env;
    ProgramSettings().WarningDlgEnable = QStringLiteral("1101111110");
    ScriptedPrompt prompt;
    prompt.expectDialog(WarningDialogName, closed(WarningResultOK, true));
    ShowWarning(wpLeitnerTransfer, QStringLiteral("3 Pairs Have Been Transferred To Box 1"), QStringLiteral("text"));
    // wpLeitnerTransfer is position 8, so only that '1' becomes '0'.
    EXPECT_EQ(ProgramSettings().WarningDlgEnable, QStringLiteral("1101111010"));
    EXPECT_FALSE(WarningEnabled(wpLeitnerTransfer));
    // Silenced: no dialog any more, and the answer is OK.
    EXPECT_EQ(ShowWarning(wpLeitnerTransfer, QStringLiteral("1 Pair Has Been Transferred To Box 1"), QStringLiteral("t")),
        WarningResultOK);
}

TEST(Warnings, CancelCountsOnlyWhereItIsOffered)
{
    DeckTestEnvironment env;
    ScriptedPrompt prompt;
    prompt.expectDialog(WarningDialogName, closed(WarningResultCancel, false))
        .expectDialog(WarningDialogName, closed(WarningResultCancel, false));
    EXPECT_EQ(ShowWarning(wpAutoMultipleChoice, QStringLiteral("Automatic Multiple Choice From Standard Pairs"),
                  QStringLiteral("t"), true),
        WarningResultCancel);
    // The close box of a warning without Cancel still means OK.
    EXPECT_EQ(ShowWarning(wpTableViewLoad, QStringLiteral("Table View Load Times"), QStringLiteral("t")), WarningResultOK);
}

TEST(Warnings, PositionsOfShortOrDamagedSettings)
{
    DeckTestEnvironment env;
    const struct {
        const char* setting;
        int position;
        bool enabled;
    } cases[] = {
        {"1111111111", 1, true},
        {"0111111111", 1, false},
        {"1111111110", 10, false},
        {"111", 9, true},
        {"", 6, true},
        {"11111x1111", 6, false},
        {"1111111111", 0, false},
        {"1111111111", 11, false},
    };
    // A position past a short setting counts as enabled, any character other than '1' counts as
    // disabled, and positions 0 and 11 lie outside the ten and count as disabled.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting);
        ProgramSettings().WarningDlgEnable = QString::fromLatin1(c.setting);
        EXPECT_EQ(WarningEnabled(c.position), c.enabled);
    }

    ProgramSettings().WarningDlgEnable = QStringLiteral("111");
    ScriptedPrompt prompt;
    prompt.expectDialog(WarningDialogName, closed(WarningResultOK, true));
    ShowWarning(wpDisablePair, QStringLiteral("Disable Current Pair"), QStringLiteral("t"));
    // The short setting is first padded with '1's to ten places, then position 9, wpDisablePair,
    // is set to '0'.
    EXPECT_EQ(ProgramSettings().WarningDlgEnable, QStringLiteral("1111111101"));
}
