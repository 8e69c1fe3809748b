#include "deck/ProgramIni.h"
#include "DeckTestEnvironment.h"

#include <QFile>
#include <gtest/gtest.h>

TEST(ProgramIni, IntegersAndTheirAbsentValue)
{
    DeckTestEnvironment env;
    env.writeFile(QStringLiteral("QUORVANE.INI"), "[Quorvane]\r\nMainLeft=  120\r\nBroken=12abc\r\nNegative=-5\r\n");
    EXPECT_EQ(ReadIniInt(QStringLiteral("mainleft")), 120);
    EXPECT_EQ(ReadIniInt(QStringLiteral("Negative")), -5);
    EXPECT_EQ(ReadIniInt(QStringLiteral("Broken")), IniAbsent);
    EXPECT_EQ(ReadIniInt(QStringLiteral("Missing")), 30000);
}

TEST(ProgramIni, StringsAreCutAt256Characters)
{
    DeckTestEnvironment env;
    ASSERT_TRUE(WriteIniString(QStringLiteral("StartDIR"), QString(300, u'd')));
    EXPECT_EQ(ReadIniString(QStringLiteral("StartDIR")).size(), 256);
    EXPECT_EQ(ReadIniString(QStringLiteral("Missing")), QString());
}

TEST(ProgramIni, WritesKeepTheRestOfTheFile)
{
    DeckTestEnvironment env;
    const QString path = env.writeFile(QStringLiteral("QUORVANE.INI"), "[QUORVANE]\r\nA=1\r\nUsedFilePath1=C:\\x.qzs\r\n");
    ASSERT_TRUE(WriteIniInt(QStringLiteral("a"), 25));
    ASSERT_TRUE(WriteIniInt(QStringLiteral("MainWidth"), 600));
    EXPECT_EQ(TestEnvironment::readFile(path), QByteArray("[QUORVANE]\r\nA=25\r\nUsedFilePath1=C:\\x.qzs\r\nMainWidth=600\r\n"));
    EXPECT_TRUE(Globals().IniWriteOk);
}

TEST(ProgramIni, AFailedWriteIsKept)
{
    DeckTestEnvironment env;
    Globals().IniFile = env.path(QStringLiteral("missing folder/QUORVANE.INI"));
    EXPECT_FALSE(WriteIniString(QStringLiteral("K"), QStringLiteral("v")));
    EXPECT_FALSE(Globals().IniWriteOk);
}
