/*
 * Tests the ScriptedPrompt helper. While one is alive, showMessage and prompt().input are answered
 * in order from its queued expectations, and each prompt shown is recorded. An unexpected prompt
 * or an unmet expectation gives a nonfatal failure.
 */
#include "support/ScriptedPrompt.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

using platform::MsgAnswer;
using platform::MsgButtons;

TEST(ScriptedPrompt, AnswersInOrderAndRecordsWhatWasShown)
{
    ScriptedPrompt script;
    script.expectMessage(QStringLiteral("Save Changes?"), MsgAnswer::No, QStringLiteral("changed"))
        .expectInput(QStringLiteral("Student ID"), QStringLiteral("AB12"));
    EXPECT_EQ(
        platform::showMessage(QStringLiteral("Save Changes?"), QStringLiteral("The deck has changed."), MsgButtons::YesNoCancel),
        MsgAnswer::No);
    EXPECT_EQ(
        platform::prompt().input({QStringLiteral("Student ID"), QStringLiteral("ID:"), {}, false, 4}), QStringLiteral("AB12"));
    ASSERT_EQ(script.seen().size(), 2u);
    EXPECT_EQ(script.seen()[0].buttons, MsgButtons::YesNoCancel);
    EXPECT_TRUE(script.allAnswered());
}

TEST(ScriptedPrompt, AnUnexpectedPromptFailsTheTest)
{
    // EXPECT_NONFATAL_FAILURE requires exactly one failure, so the unscripted message must still
    // be answered with No.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedPrompt script;
            EXPECT_EQ(platform::showMessage(QStringLiteral("Surprise"), QStringLiteral("?"), MsgButtons::YesNo), MsgAnswer::No);
        },
        "unexpected message \"Surprise\"");
    // The unmet expectation is reported when the script is destroyed at the end of the block.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedPrompt script;
            script.expectMessage(QStringLiteral("Never"), MsgAnswer::OK);
        },
        "never appeared");
}
