/*
 * Tests runAndWait, which runs a program with a list of arguments and returns its exit code, or -1
 * when the program cannot start.
 */
#include "platform/Process.h"
#include "support/TestEnvironment.h"

#include <QFileInfo>
#include <gtest/gtest.h>

TEST(Process, RunsWithAnArgumentListAndReturnsTheExitCode)
{
    TestEnvironment env;
    // The name holds a semicolon and spaces, which a shell would split apart.
    const QString marker = env.path(QStringLiteral("made by; rm -rf x"));
    EXPECT_EQ(platform::runAndWait(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("exit 7")}), 7);
    // A name full of shell characters reaches the program as one argument.
    EXPECT_EQ(platform::runAndWait(QStringLiteral("touch"), {marker}), 0);
    // The file exists under this name only if the whole name reached touch as one argument.
    EXPECT_TRUE(QFileInfo::exists(marker));
}

TEST(Process, AProgramThatCannotStartGivesMinusOne)
{
    // A path to no program gives -1 rather than an exit code.
    EXPECT_EQ(platform::runAndWait(QStringLiteral("/no/such/program"), {}), -1);
}
