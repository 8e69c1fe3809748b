/*
 * Tests the list of recently used decks. It has UsedFileCount slots (nine, by the expected lists),
 * kept in the program's ini file under the keys UsedFilePath1 onward and loaded into
 * Globals().UsedFiles. The fixture writes paths straight into the ini file and loads them;
 * listed() reads the list in memory and storedKeys() reads the ini file again, so comparing both
 * checks that they stay in step. Adding moves a deck to the top, drops the oldest and takes in
 * keys written by another copy of the program. Paths that exist match when they lead to the same
 * file; missing paths match without regard to case. The tests also cover menu captions and path
 * shortening.
 */
#include "deck/UsedFile.h"

#include "DeckTestEnvironment.h"
#include "deck/ProgramIni.h"

#include <QFile>

#include <gtest/gtest.h>

#include <vector>

namespace {

class UsedFileTest : public ::testing::Test {
protected:
    // Stores the paths as slots 0.. and loads them.
    void store(const std::vector<QString>& paths)
    {
        // Slot keys count from 1 while the vector counts from 0, so paths[0] goes to
        // UsedFilePath1.
        for (size_t i = 0; i < paths.size(); ++i)
            WriteIniString(QStringLiteral("UsedFilePath%1").arg(i + 1), paths[i]);
        LoadUsedFiles();
    }
    // Empty slots are included, so expected lists must be padded to UsedFileCount entries.
    static std::vector<QString> listed() { return {Globals().UsedFiles.begin(), Globals().UsedFiles.begin() + UsedFileCount}; }
    static std::vector<QString> storedKeys()
    {
        std::vector<QString> keys;
        for (int n = 1; n <= UsedFileCount; ++n)
            keys.push_back(ReadIniString(QStringLiteral("UsedFilePath%1").arg(n)));
        return keys;
    }
    // These paths do not exist on disk, so they are compared by name without regard to case.
    static QString deck(int n) { return QStringLiteral("C:\\Decks\\deck%1.qzs").arg(n); }

    DeckTestEnvironment env;
};

// Loading keeps each slot where it is: with slots 1 and 4 filled, slot 2 stays empty and the
// highest slot is 4.
TEST_F(UsedFileTest, LoadFindsTheHighestFilledSlot)
{
    WriteIniString(QStringLiteral("UsedFilePath1"), deck(1));
    WriteIniString(QStringLiteral("UsedFilePath4"), deck(4));
    LoadUsedFiles();
    EXPECT_EQ(Globals().HighestUsedFileSlot, 4);
    EXPECT_EQ(Globals().UsedFiles[3], deck(4));
    EXPECT_TRUE(Globals().UsedFiles[1].isEmpty());

    // Once the keys are cleared, loading again finds no filled slot.
    ClearUsedFiles();
    LoadUsedFiles();
    EXPECT_EQ(Globals().HighestUsedFileSlot, 0);
}

// The list is full, but the re-added deck is already in it, so nothing drops out; the decks that
// were above it each move down one place.
TEST_F(UsedFileTest, ReopeningADeckMovesItToTheTopAndKeepsTheRest)
{
    store({deck(0), deck(1), deck(2), deck(3), deck(4), deck(5), deck(6), deck(7), deck(8)});
    AddUsedFile(deck(3));
    const std::vector<QString> expected{deck(3), deck(0), deck(1), deck(2), deck(4), deck(5), deck(6), deck(7), deck(8)};
    EXPECT_EQ(listed(), expected);
    EXPECT_EQ(storedKeys(), expected);
}

// After ten adds, the newest is on top and deck(0) falls off the end; no tenth key is ever
// written.
TEST_F(UsedFileTest, ATenthDeckDropsTheOldest)
{
    for (int n = 0; n < 10; ++n)
        AddUsedFile(deck(n));
    const std::vector<QString> expected{deck(9), deck(8), deck(7), deck(6), deck(5), deck(4), deck(3), deck(2), deck(1)};
    EXPECT_EQ(storedKeys(), expected);
    EXPECT_EQ(ReadIniString(QStringLiteral("UsedFilePath10")), QString());
}

TEST_F(UsedFileTest, AddingTakesOverWhatAnotherCopyWrote)
{
    store({deck(1)});
    // Another copy of the program adds a deck behind this one's back.
    WriteIniString(QStringLiteral("UsedFilePath2"), deck(2));
    // Adding reads the ini file first, so the deck written by the other copy ends up in slot 3,
    // after the new deck and deck(1).
    AddUsedFile(deck(3));
    EXPECT_EQ(storedKeys()[0], deck(3));
    EXPECT_EQ(storedKeys()[1], deck(1));
    EXPECT_EQ(storedKeys()[2], deck(2));
}

TEST_F(UsedFileTest, TheSameDeckInAnotherCaseTakesOneSlotWithTheLaterForm)
{
    // The later spelling replaces the earlier one and moves to the top; the third slot stays empty
    // because the two spellings share a slot.
    AddUsedFile(QStringLiteral("C:\\DECKS\\FRENCH.QZS"));
    AddUsedFile(deck(2));
    AddUsedFile(QStringLiteral("c:\\decks\\french.qzs"));
    EXPECT_EQ(listed()[0], QStringLiteral("c:\\decks\\french.qzs"));
    EXPECT_EQ(listed()[1], deck(2));
    EXPECT_TRUE(listed()[2].isEmpty());
}

// Decks on the disk share a slot when their paths lead to the same file: two
// decks whose names differ only in case are two decks here.
TEST_F(UsedFileTest, PathsShareASlotWhenTheyLeadToTheSameFile)
{
    // Both spellings exist side by side here, so the file system keeps them as two files.
    const QString french = env.writeFile(QStringLiteral("Decks/French.qzs"), "x");
    const QString upper = env.writeFile(QStringLiteral("Decks/FRENCH.qzs"), "x");
    const QString spanish = env.writeFile(QStringLiteral("Decks/Spanish.qzs"), "x");
    const struct {
        std::vector<QString> added;
        std::vector<QString> listed;
    } cases[] = {
        {{french, upper}, {upper, french}},
        {{french, upper, french}, {french, upper}},
        // A path kept by the Windows program, in another case than the disk's.
        {{env.path(QStringLiteral("DECKS/spanish.QZS")), spanish}, {spanish}},
        {{env.path(QStringLiteral("Decks/../Decks/Spanish.qzs")), spanish}, {spanish}},
        // Decks not found compare as their names are looked for: without case.
        {{QStringLiteral("C:\\GONE\\FRENCH.QZS"), QStringLiteral("c:\\gone\\french.qzs")},
            {QStringLiteral("c:\\gone\\french.qzs")}},
    };
    for (const auto& c : cases) {
        // The list is cleared for each case, so no case sees decks left over from the one before.
        ClearUsedFiles();
        for (const QString& path : c.added)
            AddUsedFile(path);
        std::vector<QString> expected = c.listed;
        expected.resize(UsedFileCount);
        EXPECT_EQ(listed(), expected) << c.added.front().toStdString();
    }
}

// A deck deleted is removed by its own path, not a deck named like it in another case.
TEST_F(UsedFileTest, RemovingADeletedDeckLeavesItsNamesakeInAnotherCase)
{
    // The lower-case deck is deleted, so its path is missing and matches only as a name; both
    // stored orders are tried, so the slot it is in makes no difference.
    const QString french = env.writeFile(QStringLiteral("Decks/French.qzs"), "x");
    const QString upper = env.writeFile(QStringLiteral("Decks/FRENCH.qzs"), "x");
    QFile::remove(french);
    for (const std::vector<QString>& stored : {std::vector<QString>{french, upper}, std::vector<QString>{upper, french}}) {
        store(stored);
        RemoveUsedFile(french);
        EXPECT_EQ(listed()[0], upper);
        EXPECT_TRUE(listed()[1].isEmpty());
    }
}

// The decks after the removed one move up, and all nine keys are written again, the emptied ones
// as empty strings.
TEST_F(UsedFileTest, RemovingClosesTheGapAndWritesEveryKey)
{
    store({deck(0), deck(1), deck(2)});
    RemoveUsedFile(deck(1));
    const std::vector<QString> expected{deck(0), deck(2), {}, {}, {}, {}, {}, {}, {}};
    EXPECT_EQ(listed(), expected);
    EXPECT_EQ(storedKeys(), expected);
}

TEST_F(UsedFileTest, RemovingIgnoresCaseAsAddingDoes)
{
    store({deck(0), QStringLiteral("C:\\Decks\\French.qzs")});
    RemoveUsedFile(QStringLiteral("c:\\DECKS\\french.QZS"));
    EXPECT_EQ(listed()[0], deck(0));
    EXPECT_TRUE(listed()[1].isEmpty());
}

TEST_F(UsedFileTest, RemovingAnUnknownPathChangesNothing)
{
    store({deck(0)});
    // The ini file is compared byte for byte, which proves that no key was rewritten.
    const QByteArray before = TestEnvironment::readFile(Globals().IniFile);
    RemoveUsedFile(deck(5));
    EXPECT_EQ(TestEnvironment::readFile(Globals().IniFile), before);
}

// Slots count from 0 but captions number from 1, as "&n" followed by two blanks; an empty slot
// gives an empty caption.
TEST_F(UsedFileTest, CaptionsInTheThreeStyles)
{
    store({QStringLiteral("C:\\Users\\Ann\\Documents\\My Quorvane Files\\Spanish\\verbs.qzu"), {},
        QStringLiteral("/home/ann/a/b/c/d/e/capitals.qzs"), QStringLiteral("/decks/R&D/Q&A.qzs")});
    struct Case {
        int slot;
        int style;
        QString caption;
    };
    // ufShortPath shortens the path the way ShortenUsedFilePath does, and UsedFileCaption gives
    // the same text as the full-path style.
    const Case cases[] = {
        {0, ufFileNameOnly, QStringLiteral("&1  verbs.qzu")},
        {0, ufShortPath, QStringLiteral("&1  C:\\..\\My Quorvane Files\\Spanish\\verbs.qzu")},
        {0, ufFullPath, QStringLiteral("&1  C:\\Users\\Ann\\Documents\\My Quorvane Files\\Spanish\\verbs.qzu")},
        {1, ufFullPath, QString()},
        {2, ufFileNameOnly, QStringLiteral("&3  capitals.qzs")},
        {2, ufShortPath, QStringLiteral("&3  /home/ann/a/.../capitals.qzs")},
        {2, ufFullPath, QStringLiteral("&3  /home/ann/a/b/c/d/e/capitals.qzs")},
        // An "&" in a path is shown, not taken for the mark of an access key.
        {3, ufFileNameOnly, QStringLiteral("&4  Q&&A.qzs")},
        {3, ufShortPath, QStringLiteral("&4  /decks/R&&D/Q&&A.qzs")},
        {3, ufFullPath, QStringLiteral("&4  /decks/R&&D/Q&&A.qzs")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UsedFileMenuCaption(c.slot, c.style), c.caption) << "slot " << c.slot << " style " << c.style;
    EXPECT_EQ(UsedFileCaption(2), QStringLiteral("&3  /home/ann/a/b/c/d/e/capitals.qzs"));
}

// The drive or root counts as the first component; a path with more than four components before
// the file name keeps the first four, then "..." and the name.
TEST(ShortenUsedFilePath, Cases)
{
    struct Case {
        QString text;
        QString expected;
    };
    const Case cases[] = {
        // seven folders: the first four components, "...\" and the name
        {QStringLiteral("C:\\a\\b\\c\\d\\e\\f\\g\\deck.qzs"), QStringLiteral("C:\\a\\b\\c\\...\\deck.qzs")},
        // any folder beyond the first four components is left out, a single one too
        {QStringLiteral("C:\\a\\b\\c\\d\\deck.qzs"), QStringLiteral("C:\\a\\b\\c\\...\\deck.qzs")},
        {QStringLiteral("/a/b/c/d/name.qzs"), QStringLiteral("/a/b/c/.../name.qzs")},
        // four components or fewer show whole
        {QStringLiteral("C:\\a\\b\\c\\deck.qzs"), QStringLiteral("C:\\a\\b\\c\\deck.qzs")},
        {QStringLiteral("/a/b/c/name.qzs"), QStringLiteral("/a/b/c/name.qzs")},
        {QStringLiteral("C:\\a\\deck.qzs"), QStringLiteral("C:\\a\\deck.qzs")},
        {QStringLiteral("C:\\a\\b\\c\\d\\e\\deck.qzs"), QStringLiteral("C:\\a\\b\\c\\...\\deck.qzs")},
        // under the program's own folders: the drive, "..\" and the path from that folder on
        {QStringLiteral("D:\\x\\y\\My Quorvane Files\\deck.qzu"), QStringLiteral("D:\\..\\My Quorvane Files\\deck.qzu")},
        {QStringLiteral("C:\\Users\\Public\\Documents\\Shared Quorvane Files\\EXAMPLES\\MULTIPLY.QZZ"),
            QStringLiteral("C:\\..\\Shared Quorvane Files\\EXAMPLES\\MULTIPLY.QZZ")},
        {QStringLiteral("/home/ann/Documents/My Quorvane Files/deck.qzu"), QStringLiteral("/../My Quorvane Files/deck.qzu")},
        // a network path keeps its two leading backslashes
        {QStringLiteral("\\\\server\\share\\a\\b\\c\\d\\deck.qzs"), QStringLiteral("\\\\server\\share\\a\\b\\...\\deck.qzs")},
        // a caption loses its "&n  " first
        {QStringLiteral("&2  C:\\a\\b\\c\\d\\e\\f\\deck.qzs"), QStringLiteral("C:\\a\\b\\c\\...\\deck.qzs")},
        // no folder at all
        {QStringLiteral("deck.qzs"), QStringLiteral("deck.qzs")},
        {QString(), QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShortenUsedFilePath(c.text), c.expected) << c.text.toStdString();
}

// With a home folder given, a path under it starts with "~", and components are counted from
// there; "/home/anna" is not under "/home/ann" because the match must cover whole components, and
// the home folder alone stays as it is.
TEST(ShortenUsedFilePath, UnderTheHomeFolderFromTilde)
{
    const QString home = QStringLiteral("/home/ann");
    struct Case {
        QString text;
        QString expected;
    };
    const Case cases[] = {
        {QStringLiteral("/home/ann/.local/share/Shared Quorvane Files/EXAMPLES/Sampler.qzs"),
            QStringLiteral("~/.../Shared Quorvane Files/EXAMPLES/Sampler.qzs")},
        {QStringLiteral("/home/ann/Documents/My Quorvane Files/French.qzs"),
            QStringLiteral("~/.../My Quorvane Files/French.qzs")},
        // nothing left out, nothing marked
        {QStringLiteral("/home/ann/My Quorvane Files/French.qzs"), QStringLiteral("~/My Quorvane Files/French.qzs")},
        {QStringLiteral("/home/ann/French.qzs"), QStringLiteral("~/French.qzs")},
        // four components counted from "~"
        {QStringLiteral("/home/ann/a/b/c/d/e/deck.qzs"), QStringLiteral("~/a/b/c/.../deck.qzs")},
        {QStringLiteral("&1  /home/ann/a/deck.qzs"), QStringLiteral("~/a/deck.qzs")},
        // elsewhere, as before
        {QStringLiteral("/home/anna/French.qzs"), QStringLiteral("/home/anna/French.qzs")},
        {QStringLiteral("/srv/Shared Quorvane Files/a.qzs"), QStringLiteral("/../Shared Quorvane Files/a.qzs")},
        {QStringLiteral("/home/ann"), QStringLiteral("/home/ann")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShortenUsedFilePath(c.text, home), c.expected) << c.text.toStdString();
}

} // namespace
