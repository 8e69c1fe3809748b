/*
 * Checks the folder and file helpers inside a scratch folder that DeckTestEnvironment supplies.
 * The helpers cover creating folders and reporting the first failure, deleting a tree that holds
 * links and read-only files, testing whether a folder can be written, wildcard copying with
 * renames, searching for the newest file, listing students' data files and showing the cannot-open
 * message. Each test builds its own environment, so no files carry over from one test to the next.
 */
#include "deck/FileUtils.h"
#include "DeckTestEnvironment.h"
#include "support/ScriptedPrompt.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

TEST(FileUtils, ForceDirsCreatesParentsAndNamesTheFirstFailure)
{
    DeckTestEnvironment env;
    // Backslashes and a trailing separator are both accepted, and an empty result means every
    // level now exists.
    EXPECT_EQ(ForceDirs(env.root() + QStringLiteral("\\a\\b\\c\\")), QString());
    EXPECT_TRUE(QFileInfo(env.path(QStringLiteral("a/b/c"))).isDir());
    // A folder that already exists also counts as success.
    EXPECT_EQ(ForceDirs(env.path(QStringLiteral("a/b"))), QString());
    env.writeFile(QStringLiteral("file"), "x");
    // A plain file where a folder must go stops the chain. The result is the path of that file,
    // the first level that could not be made.
    EXPECT_EQ(ForceDirs(env.path(QStringLiteral("file/sub/deeper"))), env.path(QStringLiteral("file")));
}

TEST(FileUtils, DeleteTreeNeverFollowsALink)
{
    DeckTestEnvironment env;
    env.writeFile(QStringLiteral("keep/precious.txt"), "mine");
    env.writeFile(QStringLiteral("temp/qv/deck.qzs"), "x");
    env.writeFile(QStringLiteral("temp/qv/sub/pic.jpg"), "x");
    // A read-only file must still be removed. The two links, one to a folder and one to a file,
    // must be removed as links so that keep/ and its file survive.
    QFile::setPermissions(env.path(QStringLiteral("temp/qv/deck.qzs")), QFile::ReadOwner);
    ASSERT_TRUE(QFile::link(env.path(QStringLiteral("keep")), env.path(QStringLiteral("temp/qv/link"))));
    ASSERT_TRUE(QFile::link(env.path(QStringLiteral("keep/precious.txt")), env.path(QStringLiteral("temp/filelink"))));
    EXPECT_TRUE(DeleteTree(env.path(QStringLiteral("temp"))));
    EXPECT_FALSE(QFileInfo::exists(env.path(QStringLiteral("temp"))));
    EXPECT_EQ(TestEnvironment::readFile(env.path(QStringLiteral("keep/precious.txt"))), "mine");
}

TEST(FileUtils, IsDirWritable)
{
    DeckTestEnvironment env;
    EXPECT_TRUE(IsDirWritable(env.root()));
    // After the check, nothing by this name is left in the folder.
    EXPECT_FALSE(QFileInfo::exists(env.path(QStringLiteral("X2Y3Z1A4.ZZZ"))));
    EXPECT_FALSE(IsDirWritable(env.path(QStringLiteral("nope"))));
}

TEST(FileUtils, ShellCopyFilesCopiesSelectionsAndRenamesOnCollision)
{
    DeckTestEnvironment env;
    env.writeFile(QStringLiteral("Shared/Tutorial/Lesson.qzs"), "new");
    env.writeFile(QStringLiteral("Shared/Tutorial/pics/a.jpg"), "pic");
    env.writeFile(QStringLiteral("Mine/Tutorial/Lesson.qzs"), "old");
    // The wildcard source copies the folder's contents, subfolders included. The existing
    // Lesson.qzs is kept and the incoming copy takes the " - Copy" name.
    EXPECT_TRUE(
        ShellCopyFiles(env.root() + QStringLiteral("\\Shared\\Tutorial\\*.*"), env.path(QStringLiteral("Mine/Tutorial"))));
    EXPECT_EQ(TestEnvironment::readFile(env.path(QStringLiteral("Mine/Tutorial/Lesson.qzs"))), "old");
    EXPECT_EQ(TestEnvironment::readFile(env.path(QStringLiteral("Mine/Tutorial/Lesson - Copy.qzs"))), "new");
    EXPECT_EQ(TestEnvironment::readFile(env.path(QStringLiteral("Mine/Tutorial/pics/a.jpg"))), "pic");

    EXPECT_TRUE(ShellCopyFiles(env.path(QStringLiteral("Shared/Tutorial/Lesson.qzs")), env.path(QStringLiteral("New/Folder"))));
    EXPECT_FALSE(QFileInfo::exists(env.path(QStringLiteral("New/Folder/Lesson.qzs"))));
    EXPECT_EQ(TestEnvironment::readFile(env.path(QStringLiteral("New/Folder"))), "new"); // a single file to a new name
    // A source that does not exist gives false.
    EXPECT_FALSE(ShellCopyFiles(env.path(QStringLiteral("missing.qzs")), env.path(QStringLiteral("x"))));
}

TEST(FileUtils, FindNewestFile)
{
    DeckTestEnvironment env;
    const QString older = env.writeFile(QStringLiteral("tree/a/Deck.QZS"), "1");
    const QString newer = env.writeFile(QStringLiteral("tree/b/c/deck.qzs"), "2");
    env.writeFile(QStringLiteral("tree/.hidden/deck.qzs"), "3");
    QFile f(older);
    f.open(QIODevice::ReadWrite);
    // Setting one file's time two days back makes the other one the newest, whatever order they
    // were written in.
    f.setFileTime(QDateTime::currentDateTime().addDays(-2), QFileDevice::FileModificationTime);
    f.close();
    // A stale value left in this global must not be returned as the result.
    Globals().NewestFileFound = QStringLiteral("/gone/deck.qzs");
    // Only the file-name part of the second argument counts, matched without regard to case, and
    // the file under the hidden folder is not the one returned.
    EXPECT_EQ(FindNewestFile(env.path(QStringLiteral("tree")), QStringLiteral("C:\\old place\\DECK.qzs")), newer);
    EXPECT_EQ(FindNewestFile(env.path(QStringLiteral("no such")), QStringLiteral("deck.qzs")), QString());
}

TEST(FileUtils, ListMultiUserFilesMatchesExactlyFourCharacterIds)
{
    DeckTestEnvironment env;
    // Any four characters a Student ID may hold; not another deck's data file, nor a name no ID makes.
    for (const char* name :
        {"French.qzs", "French.qzd", "FrenchAB12.qzd", "frenchZZ99.QZD", "FrenchABC.qzd", "FrenchABCDE.qzd", "FrenchQUIZ.qzs",
            "FrenchQUIZ.qzd", "French-_x1.qzd", "FrenchJÄ-1.QZD", "French.x12.qzd", "FrenchAB1 .qzd", "Spanish1234.qzd"})
        env.writeFile(QString::fromUtf8(name), "x");
    QStringList files = ListMultiUserFiles(env.path(QStringLiteral("French.qzs"))).split(u',');
    // The listing's order is not relied on, so it is sorted before the comparison.
    files.sort(Qt::CaseInsensitive);
    EXPECT_EQ(files.join(u','), QStringLiteral("French-_x1.qzd,FrenchAB12.qzd,FrenchJÄ-1.QZD,frenchZZ99.QZD"));
    // With no matching file the result is empty.
    EXPECT_EQ(ListMultiUserFiles(env.path(QStringLiteral("Nothing.qzs"))), QString());
}

TEST(FileUtils, ShowCantOpenFile)
{
    DeckTestEnvironment env;
    ScriptedPrompt script;
    // Only a fragment of the text is compared, and it must carry the file name.
    script.expectMessage(QStringLiteral("Can't Open File"), platform::MsgAnswer::OK,
        QStringLiteral("doesn't know how to open the file clip.mid. Either the driver"));
    ShowCantOpenFile(QStringLiteral("clip.mid"));
}
