/*
 * Checks how the program turns a deck path from the command line into the file it opens. The long
 * name is the file's own spelling on disk. A copy number like [1] that a browser's cache adds is
 * taken off by renaming the file. A compiled deck whose short name is taken is refused with
 * CannotRename. The last test runs a badly cased cached path through the main window to the open
 * deck.
 */
#include "ShellTestEnvironment.h"

#include "deck/ProductInfo.h"
#include "shell/CommandLine.h"
#include "shell/TFMain.h"

#include <QFileInfo>

#include <gtest/gtest.h>

// Decks named on the command line: their long names and the copies a web
// browser's cache hands over.

namespace {

using platform::MsgAnswer;

// The text must match the prompt's message exactly, because ScriptedPrompt compares it.
const QString CannotRename = QStringLiteral(
    "Your browser software does not allow the renaming operation needed to directly run .qzz or .qzt files. Please save "
    "the file to your computer and open it directly with Quorvane.");

// The lookup ignores case. It gives an empty string for wildcards, a network share path, a missing
// file and a folder.
TEST(CommandLineDecks, TheLongNameIsTheFileAsItIsOnDisk)
{
    TestEnvironment env;
    const QString deck = env.writeFile(QStringLiteral("My Decks/French Verbs.qzs"), "x");
    EXPECT_EQ(ExpandLongPathName(env.path(QStringLiteral("my decks/FRENCH VERBS.QZS"))), deck);
    EXPECT_TRUE(ExpandLongPathName(env.path(QStringLiteral("My Decks/*.qzs"))).isEmpty());
    EXPECT_TRUE(ExpandLongPathName(env.path(QStringLiteral("My Decks/French?Verbs.qzs"))).isEmpty());
    EXPECT_TRUE(ExpandLongPathName(QStringLiteral("\\\\server\\decks\\French.qzs")).isEmpty());
    EXPECT_TRUE(ExpandLongPathName(env.path(QStringLiteral("My Decks/Gone.qzs"))).isEmpty());
    EXPECT_TRUE(ExpandLongPathName(env.path(QStringLiteral("My Decks"))).isEmpty());
}

// Only the last bracketed number just before the extension goes, so "Verbs [2][3]" keeps "[2]".
// Letters in the brackets, brackets in a folder name, or a folder outside the cache leave the path
// as it was.
TEST(CommandLineDecks, OnlyTheBrowsersCopyNumberIsTakenOff)
{
    const struct {
        const char* given;
        const char* shorter;
    } cases[] = {
        {"C:/Temporary Internet Files/Content.IE5/X1/French[1].qzz", "C:/Temporary Internet Files/Content.IE5/X1/French.qzz"},
        {"/home/a/Internet/French[12].qzt", "/home/a/Internet/French.qzt"},
        {"/home/a/Internet/Verbs [2][3].qzs", "/home/a/Internet/Verbs [2].qzs"},
        // Not from a browser's cache, or no copy number before the extension: unchanged.
        {"/home/a/Decks/French[1].qzz", "/home/a/Decks/French[1].qzz"},
        {"/home/a/Internet/French[a].qzz", "/home/a/Internet/French[a].qzz"},
        {"/home/a/Internet/[1].x/French.qzz", "/home/a/Internet/[1].x/French.qzz"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BrowserCacheShortName(QLatin1String(c.given)), QLatin1String(c.shorter)) << c.given;
}

// The first call renames the file, so the bracketed copy is gone. The upper-case .QZT still counts
// as compiled.
TEST(CommandLineDecks, ACachedDeckIsRenamedOrItsCompiledCopyRefused)
{
    ShellTestEnvironment env;
    ScriptedPrompt prompt;
    const QString cached = env.writeFile(QStringLiteral("Temporary Internet Files/French[10].qzs"), "deck");
    EXPECT_EQ(TakeBrowserCacheDeck(cached), env.path(QStringLiteral("Temporary Internet Files/French.qzs")));
    EXPECT_FALSE(QFileInfo::exists(cached));

    // The short name is taken already: a plain deck opens under its long name, a compiled one not at all.
    const QString again = env.writeFile(QStringLiteral("Temporary Internet Files/French[2].qzs"), "deck");
    EXPECT_EQ(TakeBrowserCacheDeck(again), again);
    env.writeFile(QStringLiteral("Temporary Internet Files/Test.qzt"), "test");
    const QString test = env.writeFile(QStringLiteral("Temporary Internet Files/Test[1].QZT"), "test");
    // Set before the call, because the message is shown during it.
    prompt.expectMessage(ApplicationTitle, MsgAnswer::OK, CannotRename);
    EXPECT_EQ(TakeBrowserCacheDeck(test), std::nullopt);
    EXPECT_TRUE(QFileInfo::exists(test));
}

TEST(CommandLineDecks, ADeckFromTheBrowsersCacheOpensUnderItsShortName)
{
    ShellTestEnvironment env;
    env.writeSettings({QStringLiteral("EnableStartupTips=0")});
    ScriptedPrompt prompt;
    TFMain main({QStringLiteral("quorvane")});
    main.ShowMain();
    env.writeFile(QStringLiteral("Temporary Internet Files/Content/Verbs[1].qzs"), env.plainDeck(4));
    main.OpenCommandLineDecks(
        {QStringLiteral("quorvane"), env.path(QStringLiteral("temporary internet files/content/VERBS[1].QZS"))});
    // ASSERT stops the test here, since SourceFile means nothing without an open deck.
    ASSERT_TRUE(Deck().DeckOpen);
    EXPECT_EQ(Deck().SourceFile, env.path(QStringLiteral("Temporary Internet Files/Content/Verbs.qzs")));
    EXPECT_EQ(Globals().UsedFiles[0], Deck().SourceFile);
    main.FileExitQAClick();
}

} // namespace
