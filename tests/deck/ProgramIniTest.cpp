/*
 * Tests for the program-wide settings file: reading whole numbers and strings by key, writes that
 * keep the rest of the file, the cut of long strings, one message per run when writing fails, and
 * TProgramIniScope. A scope reads the file once for its lifetime and writes each change at once.
 * Given bytes, it works in memory and leaves the file alone, and inner scopes share what the outer
 * one holds. Each test, and each case of the looped tests, makes a fresh DeckTestEnvironment and
 * writes its own settings file. ScriptedPrompt states which message a failing write must show.
 */
#include "deck/ProgramIni.h"
#include "DeckTestEnvironment.h"
#include "platform/SaveFile.h"
#include "support/ScriptedPrompt.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <functional>

using platform::MsgAnswer;

// A key is found whatever its case, as "mainleft" finds MainLeft. Blanks before a number are
// skipped, and "-5" keeps its sign. "12abc" reads as IniAbsent rather than 12, so the whole value
// must be a number. A key that is not there reads as 30000.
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
    // The write takes all 300 characters, but the read gives back only the first 256. A key that
    // is not there reads as an empty QString.
    ASSERT_TRUE(WriteIniString(QStringLiteral("StartDIR"), QString(300, u'd')));
    EXPECT_EQ(ReadIniString(QStringLiteral("StartDIR")).size(), 256);
    EXPECT_EQ(ReadIniString(QStringLiteral("Missing")), QString());
}

// The next read drops blanks at a value's end: a cut that leaves some would
// make the value change again at the second save.
TEST(ProgramIni, ACutValueIsStableFromItsFirstSave)
{
    // The blank run fills characters 250 to 255, so a plain cut at 256 would end in blanks. The
    // expected 250 shows that they go at the first read. A value of 300 characters with no blanks
    // keeps all 256, and a 16-character path is not changed.
    const QString cutAtBlanks = QString(250, u'd') + QStringLiteral("  \t   ") + QString(44, u'e');
    const struct {
        const char* key;
        QString stored;
        qsizetype expected;
    } cases[] = {
        {"StartDIR", cutAtBlanks, 250},
        {"ExportDIR", cutAtBlanks, 250},
        {"TextEditor", cutAtBlanks, 250},
        {"GraphicsEditor", cutAtBlanks, 250},
        {"UsedFilePath1", cutAtBlanks, 250},
        {"UsedFilePath9", QString(300, u'f'), 256},
        {"StartDIR", QStringLiteral("/home/anna/decks"), 16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // A fresh environment for each case, so the two StartDIR cases never see each other's
        // value.
        DeckTestEnvironment env;
        const QString key = QLatin1String(c.key);
        ASSERT_TRUE(WriteIniString(key, c.stored));
        const QString first = ReadIniString(key);
        EXPECT_EQ(first.size(), c.expected);
        // Writing the first read back and reading it again must give the same string.
        ASSERT_TRUE(WriteIniString(key, first));
        EXPECT_EQ(ReadIniString(key), first);
    }
}

TEST(ProgramIni, WritesKeepTheRestOfTheFile)
{
    DeckTestEnvironment env;
    const QString path = env.writeFile(QStringLiteral("QUORVANE.INI"), "[QUORVANE]\r\nA=1\r\nUsedFilePath1=C:\\x.qzs\r\n");
    // "a" changes the existing "A=1" line in place and keeps its spelling. The new MainWidth line
    // goes after the last line, and every other byte, CRLF endings included, stays.
    ASSERT_TRUE(WriteIniInt(QStringLiteral("a"), 25));
    ASSERT_TRUE(WriteIniInt(QStringLiteral("MainWidth"), 600));
    EXPECT_EQ(TestEnvironment::readFile(path), QByteArray("[QUORVANE]\r\nA=25\r\nUsedFilePath1=C:\\x.qzs\r\nMainWidth=600\r\n"));
}

// Every later write fails alike, so the learner hears of it once a run, in
// words that say what is not kept; every write still says it failed.
TEST(ProgramIni, AFileThatCannotBeWrittenIsToldOnceARun)
{
    // what names the case in the trace; make returns the path set as IniFile and may first build
    // something that blocks the write; outcome is the sentence the message must hold after the
    // path.
    struct Case {
        const char* what;
        std::function<QString(DeckTestEnvironment&)> make; // the settings file
        QString outcome;
    };
    const Case cases[] = {
        {"folder missing", [](DeckTestEnvironment& env) { return env.path(QStringLiteral("missing folder/QUORVANE.INI")); },
            QStringLiteral("Its folder ")},
        {"folder in its place",
            [](DeckTestEnvironment& env) {
                // A folder standing at the file's own path lets the folder around it exist, so the
                // message says the file was left as it was.
                QDir().mkpath(env.path(QStringLiteral("QUORVANE.INI")));
                return env.path(QStringLiteral("QUORVANE.INI"));
            },
            QStringLiteral("The file has been left as it was.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DeckTestEnvironment env;
        ScriptedPrompt prompt;
        Globals().IniFile = c.make(env);
        prompt.expectMessage(QStringLiteral("Settings Not Saved"), MsgAnswer::OK,
            QStringLiteral("The program settings could not be written to ") + Globals().IniFile + QStringLiteral(". ")
                + c.outcome);
        EXPECT_FALSE(WriteIniString(QStringLiteral("K"), QStringLiteral("v")));
        EXPECT_FALSE(WriteIniInt(QStringLiteral("MainLeft"), 10));
        {
            const TProgramIniScope scope;
            EXPECT_FALSE(WriteIniString(QStringLiteral("K"), QStringLiteral("w")));
        }
        ASSERT_EQ(prompt.seen().size(), 1u);
        EXPECT_TRUE(prompt.seen()[0].text.endsWith(
            QStringLiteral(" The program-wide settings of this run (folders, editors, recent files, window places) will not be "
                           "kept. This does not keep decks, their settings or their statistics from being saved.")));
    }
}

TEST(ProgramIni, AScopeReadsTheFileOnceAndWritesEachChangeAtOnce)
{
    DeckTestEnvironment env;
    const QString path = env.writeFile(QStringLiteral("QUORVANE.INI"), "[QUORVANE]\r\nA=1\r\nText=  some text  \r\n");
    {
        // The scope reads the file here. Reads inside it go to what it read, so the rewrite just
        // below is not seen, and " some text " comes back without its outer blanks.
        const TProgramIniScope scope;
        EXPECT_EQ(ReadIniInt(QStringLiteral("a")), 1);
        // Another writer's change is not seen within the operation ...
        env.writeFile(QStringLiteral("QUORVANE.INI"), "[QUORVANE]\r\nA=2\r\nText=other\r\n");
        EXPECT_EQ(ReadIniInt(QStringLiteral("A")), 1);
        EXPECT_EQ(ReadIniValue(QStringLiteral("Text"), QStringLiteral("-")), QStringLiteral("some text"));
        // ReadIniValue returns the given default when the key is missing.
        EXPECT_EQ(ReadIniValue(QStringLiteral("Missing"), QStringLiteral("-")), QStringLiteral("-"));
        // ... and a write goes to the file at once, as the scope read it.
        {
            const TProgramIniScope inner;
            ASSERT_TRUE(WriteIniInt(QStringLiteral("B"), 7));
        }
        EXPECT_EQ(TestEnvironment::readFile(path), QByteArray("[QUORVANE]\r\nA=1\r\nText=  some text  \r\nB=7\r\n"));
        // The written value is seen at once in the scope, again whatever the key's case.
        EXPECT_EQ(ReadIniInt(QStringLiteral("b")), 7);
    }
    // Without a scope every read takes the file.
    env.writeFile(QStringLiteral("QUORVANE.INI"), "[QUORVANE]\r\nA=3\r\n");
    // With no scope left, the read takes the file as it now is.
    EXPECT_EQ(ReadIniInt(QStringLiteral("A")), 3);
}

TEST(ProgramIni, AWriteThatFailsInAScopeIsNotKept)
{
    DeckTestEnvironment env;
    ScriptedPrompt prompt;
    const QString path = env.writeFile(QStringLiteral("QUORVANE.INI"), "[QUORVANE]\r\nA=1\r\n");
    const TProgramIniScope scope;
    EXPECT_EQ(ReadIniInt(QStringLiteral("A")), 1);
    // The same value again has nothing to write.
    QFile::remove(path);
    QDir().mkpath(path);
    // The scope already holds A=1, so this write has nothing to do and reports success even though
    // a folder now stands at the file's path.
    EXPECT_TRUE(WriteIniInt(QStringLiteral("A"), 1));
    // Something that cannot be replaced by a file stands where it goes.
    prompt.expectMessage(QStringLiteral("Settings Not Saved"), MsgAnswer::OK);
    // A changed value must reach the disk, which fails against the folder, and this raises the one
    // scripted message.
    EXPECT_FALSE(WriteIniInt(QStringLiteral("A"), 2));
    // After the failed write, A reads as IniAbsent, neither the old 1 nor the new 2.
    EXPECT_EQ(ReadIniInt(QStringLiteral("A")), IniAbsent);
    EXPECT_FALSE(WriteIniInt(QStringLiteral("A"), 2));
    EXPECT_TRUE(QFileInfo(path).isDir());
}

TEST(ProgramIni, SettingsGivenAsBytesAreReadAndWrittenInMemory)
{
    DeckTestEnvironment env;
    const QByteArray onDisk("[QUORVANE]\r\nA=9\r\n");
    const QString path = env.writeFile(QStringLiteral("QUORVANE.INI"), onDisk);
    {
        const TProgramIniScope file;
        {
            // This scope works on the given bytes only. The inner scope without arguments reads
            // the same bytes, and bytes() shows B=2 appended in the same form a file write takes.
            const TProgramIniScope settings(QByteArray("[QUORVANE]\r\nA=1\r\n"));
            EXPECT_EQ(ReadIniInt(QStringLiteral("A")), 1);
            EXPECT_TRUE(WriteIniInt(QStringLiteral("B"), 2));
            {
                // An inner scope takes the bytes too.
                const TProgramIniScope inner;
                EXPECT_EQ(ReadIniInt(QStringLiteral("B")), 2);
            }
            EXPECT_EQ(settings.bytes(), QByteArray("[QUORVANE]\r\nA=1\r\nB=2\r\n"));
        }
        // The scope around them has the file again.
        EXPECT_EQ(ReadIniInt(QStringLiteral("A")), 9);
    }
    // The write to B never reached the disk.
    EXPECT_EQ(TestEnvironment::readFile(path), onDisk);
}

TEST(ProgramIni, SeveralKeysGoInOneWriteAndNoneWhenNothingChanges)
{
    DeckTestEnvironment env;
    const QString path = env.writeFile(QStringLiteral("QUORVANE.INI"), "[QUORVANE]\r\nA=1\r\nOther=x\r\n");
    int writes = 0;
    platform::setWriteFault([&writes](const QString&) {
        ++writes;
        return false;
    });
    const std::pair<QString, QString> values[]
        = {{QStringLiteral("a"), QStringLiteral("2")}, {QStringLiteral("B"), QStringLiteral("3")}};
    // "a" changes the existing A line and B is new, yet both go in a single write.
    EXPECT_TRUE(WriteIniStrings(values));
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(TestEnvironment::readFile(path), QByteArray("[QUORVANE]\r\nA=2\r\nOther=x\r\nB=3\r\n"));
    // The same values again change nothing, so the call succeeds with no write and the count stays
    // 1.
    EXPECT_TRUE(WriteIniStrings(values));
    EXPECT_EQ(writes, 1);
    // The hook is cleared so later tests write without it.
    platform::setWriteFault({});
}
