/*
 * Tests saveFileAtomically. A save replaces the bytes and fsyncs the file's folder, and a failed
 * save leaves the old bytes. In a read-only folder, a writable file is rewritten in place only
 * while a recovery folder is set. setWriteFault makes chosen paths fail. An fsync override records
 * each synced directory by resolving its descriptor through /proc/self/fd. When running as root,
 * permission checks run in a forked child that drops to uid 65534, after the files have been
 * handed to that user.
 */
#include "platform/SaveFile.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <vector>

namespace {

// Every folder synced by this program, by path.
std::vector<QString>& syncedFolders()
{
    // A function-local static gives the fsync override and the tests one shared list; tests clear
    // it just before the call they observe.
    static std::vector<QString> folders;
    return folders;
}

} // namespace

// Watches the program's fsync calls: a folder's is noted, and every call goes on
// to the C library's own.
extern "C" int fsync(int fd)
{
    using Fsync = int (*)(int);
    // Looked up once; RTLD_NEXT yields the next fsync definition in lookup order, so the real sync
    // still happens after recording.
    static const auto next = reinterpret_cast<Fsync>(dlsym(RTLD_NEXT, "fsync"));
    struct stat info { };
    // Only directory descriptors are recorded; the folder's path is the target of the descriptor's
    // /proc link.
    if (fstat(fd, &info) == 0 && S_ISDIR(info.st_mode))
        syncedFolders().push_back(QFileInfo(QStringLiteral("/proc/self/fd/%1").arg(fd)).symLinkTarget());
    return next(fd);
}

namespace {

// The user and group the child drops to; giveToPlainUser chowns the test files to this id.
constexpr uid_t Nobody = 65534;

// Runs the check with the rights of a plain user, so that folder permissions
// hold: as root in a child process that drops its rights (the files must
// belong to that user then), else in this process.
bool asPlainUser(const std::function<bool()>& check)
{
    // A non-root run already obeys permissions, so the check runs in this process.
    if (geteuid() != 0)
        return check();
    const pid_t child = fork();
    if (child == 0) {
        // Supplementary groups are cleared and the gid is set before the uid, because once setuid
        // gives up root the other two calls would be refused. _exit skips the parent's atexit
        // handlers in the child.
        const bool dropped = setgroups(0, nullptr) == 0 && setgid(Nobody) == 0 && setuid(Nobody) == 0;
        _exit(dropped && check() ? 0 : 1);
    }
    int status = 0;
    // True only if fork succeeded, the child exited normally and its code was 0; a failed drop and
    // a failed check both give 1.
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Hands the path to the plain user of asPlainUser.
void giveToPlainUser(const QString& path)
{
    if (geteuid() == 0) {
        EXPECT_EQ(chown(QFile::encodeName(path).constData(), Nobody, Nobody), 0);
    }
}

TEST(SaveFile, ReplacesTheFileAndSyncsItsFolder)
{
    TestEnvironment env;
    const QString file = env.writeFile(QStringLiteral("decks/French.qzd"), "old");
    syncedFolders().clear();
    ASSERT_TRUE(platform::saveFileAtomically(file, "new"));
    EXPECT_EQ(TestEnvironment::readFile(file), QByteArray("new"));
    // Exactly one directory sync is expected, and it must be the file's own folder.
    EXPECT_EQ(syncedFolders(), std::vector<QString>{QFileInfo(file).absolutePath()});
}

TEST(SaveFile, AFailedWriteLeavesTheOldFile)
{
    TestEnvironment env;
    const QString file = env.writeFile(QStringLiteral("decks/French.qzd"), "old");
    // Saving into a missing folder fails instead of creating the path.
    EXPECT_FALSE(platform::saveFileAtomically(env.path(QStringLiteral("no/such/folder/x.qzd")), "new"));
    // A folder stands where the file goes.
    QDir().mkpath(env.path(QStringLiteral("decks/Spanish.qzd")));
    EXPECT_FALSE(platform::saveFileAtomically(env.path(QStringLiteral("decks/Spanish.qzd")), "new"));
    EXPECT_EQ(TestEnvironment::readFile(file), QByteArray("old"));
}

class ReadOnlyFolder : public ::testing::Test {
protected:
    ReadOnlyFolder()
    {
        // Others get read and search rights on the root, so the dropped user can reach the folders
        // inside it.
        QFile::setPermissions(env.root(),
            QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther | QFile::ReadGroup
                | QFile::ExeGroup);
        file = env.writeFile(QStringLiteral("decks/French.qzd"), "old bytes");
        QDir().mkpath(recovery);
        for (const QString& path : {folder, file, recovery})
            giveToPlainUser(path);
        // The decks folder becomes read and search only, even for its owner, so no new entry can
        // be created beside the file, while the file itself stays writable.
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
        platform::setRecoveryFolder(recovery);
    }
    ~ReadOnlyFolder() override
    {
        platform::setRecoveryFolder({});
        // Owner write access is given back so the folder's contents can be deleted again.
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    TestEnvironment env;
    QString folder = env.path(QStringLiteral("decks"));
    QString recovery = env.path(QStringLiteral("user data/Recovery"));
    QString file;
};

TEST_F(ReadOnlyFolder, AWritableFileIsRewrittenInPlaceAndItsRecoveryCopyRemoved)
{
    EXPECT_TRUE(asPlainUser([&] {
        // A longer write followed by a shorter one checks that an in-place rewrite also truncates;
        // "short" must not keep the tail of the longer bytes.
        return platform::saveFileAtomically(file, "new bytes, longer than the old ones")
            && platform::saveFileAtomically(file, "short");
    }));
    EXPECT_EQ(TestEnvironment::readFile(file), QByteArray("short"));
    EXPECT_TRUE(QDir(recovery).isEmpty());
    // Besides the empty recovery folder, no temporary file may remain beside the deck.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("French.qzd")});
}

TEST_F(ReadOnlyFolder, WithoutARecoveryFolderNothingIsWritten)
{
    platform::setRecoveryFolder({});
    EXPECT_TRUE(asPlainUser([&] { return !platform::saveFileAtomically(file, "new"); }));
    EXPECT_EQ(TestEnvironment::readFile(file), QByteArray("old bytes"));
}

TEST_F(ReadOnlyFolder, AFileThatIsReadOnlyTooStaysAsItWas)
{
    QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadOther);
    EXPECT_TRUE(asPlainUser([&] { return !platform::saveFileAtomically(file, "new"); }));
    EXPECT_EQ(TestEnvironment::readFile(file), QByteArray("old bytes"));
    EXPECT_TRUE(QDir(recovery).isEmpty());
}

} // namespace

TEST(WriteFault, FailsTheWritesItPicksAndLeavesTheirFilesAsTheyWere)
{
    TestEnvironment env;
    const QString picked = env.writeFile(QStringLiteral("French.qzd"), "old");
    const QString other = env.path(QStringLiteral("French.qzs"));
    // Only paths ending in .qzd are made to fail, so the .qzs save in the same folder still
    // succeeds.
    platform::setWriteFault([](const QString& path) { return path.endsWith(QStringLiteral(".qzd")); });
    EXPECT_FALSE(platform::saveFileAtomically(picked, "new"));
    EXPECT_TRUE(platform::saveFileAtomically(other, "source"));
    platform::setWriteFault({});
    EXPECT_EQ(TestEnvironment::readFile(picked), QByteArray("old"));
    // The failed save leaves no temporary file; only the old deck and the newly saved source
    // exist.
    EXPECT_EQ(QDir(env.root()).entryList(QDir::Files), (QStringList{QStringLiteral("French.qzd"), QStringLiteral("French.qzs")}));
    EXPECT_TRUE(platform::saveFileAtomically(picked, "new"));
    EXPECT_EQ(TestEnvironment::readFile(picked), QByteArray("new"));
}
