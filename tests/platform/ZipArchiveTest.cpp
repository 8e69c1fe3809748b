#include "platform/ZipArchive.h"
#include "support/InfoZip.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

using platform::ZipReader;
using platform::ZipResult;

const QString Password = QStringLiteral("#tkW38R%");

// Bytes that deflate well, so that an archive item is much smaller than its content.
QByteArray Repetitive(int size)
{
    QByteArray bytes;
    while (bytes.size() < size)
        bytes += "All work and no play. ";
    bytes.truncate(size);
    return bytes;
}

class ZipArchive : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(infozip::available()) << "zip and unzip are needed (scripts/install-deps.sh)"; }
    TestEnvironment env;
};

TEST_F(ZipArchive, WhatInfoZipEncryptsOpensWithTheSamePasswordOnly)
{
    const QByteArray plain = "[Quorvane]\r\nQ1=Paris\r\nA1=France\r\n";
    const QByteArray picture = Repetitive(100000);
    env.writeFile(QStringLiteral("in/Capitals.qzs"), plain);
    env.writeFile(QStringLiteral("in/CAPITALSQ1.JPG"), picture);
    ASSERT_EQ(infozip::zip(env.path(QStringLiteral("in")), env.path(QStringLiteral("Capitals.qzz")), Password,
                  {QStringLiteral("Capitals.qzs"), QStringLiteral("CAPITALSQ1.JPG")}),
        0);

    const auto reader = ZipReader::openFile(env.path(QStringLiteral("Capitals.qzz")));
    ASSERT_TRUE(reader);
    ASSERT_EQ(reader->items().size(), 2u);
    EXPECT_TRUE(reader->items()[0].encrypted);
    EXPECT_EQ(reader->items()[1].size, quint64(picture.size()));
    // Names are found without regard to case.
    const int source = reader->find(u"CAPITALS.QZS");
    ASSERT_EQ(source, 0);
    EXPECT_EQ(reader->find(u"capitals.qzu"), -1);

    QByteArray bytes;
    EXPECT_EQ(reader->read(source, Password, bytes), ZipResult::Ok);
    EXPECT_EQ(bytes, plain);
    EXPECT_EQ(reader->read(1, Password, bytes), ZipResult::Ok);
    EXPECT_EQ(bytes, picture);
    for (const QString& wrong : {QStringLiteral("#tkW38R"), QStringLiteral("wrong"), QString()}) {
        EXPECT_EQ(reader->read(source, wrong, bytes), ZipResult::WrongPassword) << wrong.toStdString();
        EXPECT_TRUE(bytes.isEmpty());
    }
}

TEST_F(ZipArchive, WhatIsMadeHereOpensWithUnzipAndHoldsExactlyItsItems)
{
    const QByteArray text = "[TestInfo]\r\nStudentName=Doe, Jane\r\n";
    const QByteArray large = Repetitive(300000);
    const auto archive = platform::makeZip({{QStringLiteral("RESULT.QZR"), text}, {QStringLiteral("BIG.BIN"), large}}, Password);
    ASSERT_TRUE(archive);
    const QString file = env.writeFile(QStringLiteral("JD123456.QZR"), *archive);

    EXPECT_EQ(infozip::names(env.root(), file), (QStringList{QStringLiteral("RESULT.QZR"), QStringLiteral("BIG.BIN")}));
    const infozip::Run unpacked = infozip::unzip(env.root(), file, Password, env.path(QStringLiteral("out")));
    ASSERT_EQ(unpacked.exitCode, 0) << unpacked.output.toStdString();
    EXPECT_EQ(env.readFile(env.path(QStringLiteral("out/RESULT.QZR"))), text);
    EXPECT_EQ(env.readFile(env.path(QStringLiteral("out/BIG.BIN"))), large);
    // Without the password unzip gets nothing out (a wrong password passes the
    // one-byte header check once in 256 and then fails the checksum).
    const infozip::Run refused = infozip::unzip(env.root(), file, QStringLiteral("nope"), env.path(QStringLiteral("no")));
    EXPECT_NE(refused.exitCode, 0);
    EXPECT_NE(env.readFile(env.path(QStringLiteral("no/RESULT.QZR"))), text);

    // And it reads back here, from memory as from the file.
    const auto reader = ZipReader::openBytes(*archive);
    ASSERT_TRUE(reader);
    QByteArray bytes;
    EXPECT_EQ(reader->read(reader->find(u"result.qzr"), Password, bytes), ZipResult::Ok);
    EXPECT_EQ(bytes, text);
}

TEST_F(ZipArchive, DamagedOrForeignBytesAreRefused)
{
    const auto archive = platform::makeZip({{QStringLiteral("A.QZS"), Repetitive(50000)}}, Password);
    ASSERT_TRUE(archive);
    const QByteArray cases[] = {
        QByteArray("not a zip archive at all"),
        archive->first(archive->size() / 2),
        archive->first(archive->size() - 10),
    };
    for (const QByteArray& bytes : cases)
        EXPECT_FALSE(ZipReader::openBytes(bytes)) << bytes.size();
    // No bytes at all make an archive without items.
    const auto empty = ZipReader::openBytes(QByteArray());
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->items().empty());

    // Damage inside the item's data: the directory still reads, the item does not.
    QByteArray flipped = *archive;
    flipped[200] = char(flipped[200] ^ 0x5A);
    const auto reader = ZipReader::openBytes(flipped);
    ASSERT_TRUE(reader);
    QByteArray bytes;
    EXPECT_NE(reader->read(0, Password, bytes), ZipResult::Ok);
    EXPECT_TRUE(bytes.isEmpty());
    EXPECT_EQ(reader->read(7, Password, bytes), ZipResult::Damaged);
}

// An item that states a small size but inflates to far more: reading stops at
// the stated size instead of filling the memory or the disk.
TEST_F(ZipArchive, AnItemLargerThanItStatesIsCutOffAndRefused)
{
    const QByteArray content = Repetitive(1 << 20);
    auto archive = platform::makeZip({{QStringLiteral("BOMB.BIN"), content}}, QString());
    ASSERT_TRUE(archive);
    // The uncompressed size sits at offset 22 of the local header and at
    // offset 24 of the central directory entry.
    const qsizetype central = archive->indexOf(QByteArray("PK\x01\x02", 4));
    ASSERT_GT(central, 0);
    const char stated[4] = {0x00, 0x10, 0x00, 0x00}; // 4096
    archive->replace(22, 4, stated, 4);
    archive->replace(central + 24, 4, stated, 4);

    const auto reader = ZipReader::openBytes(*archive);
    ASSERT_TRUE(reader);
    EXPECT_EQ(reader->items()[0].size, 4096u);
    QByteArray bytes;
    EXPECT_NE(reader->read(0, QString(), bytes), ZipResult::Ok);
    EXPECT_TRUE(bytes.isEmpty());
    const QString target = env.path(QStringLiteral("BOMB.BIN"));
    EXPECT_NE(reader->extractToFile(0, QString(), target), ZipResult::Ok);
    EXPECT_FALSE(QFileInfo::exists(target));
}

// Strong encryption (an item flag this reader does not know) is refused
// before the item is opened at all.
TEST_F(ZipArchive, AnItemOfAnUnknownMethodIsDamaged)
{
    auto archive = platform::makeZip({{QStringLiteral("A.QZS"), QByteArray("deck")}}, Password);
    ASSERT_TRUE(archive);
    const qsizetype central = archive->indexOf(QByteArray("PK\x01\x02", 4));
    ASSERT_GT(central, 0);
    const char strong[2] = {0x41, 0x00};
    archive->replace(6, 2, strong, 2);
    archive->replace(central + 8, 2, strong, 2);
    const auto reader = ZipReader::openBytes(*archive);
    ASSERT_TRUE(reader);
    EXPECT_FALSE(reader->items()[0].readable);
    QByteArray bytes;
    EXPECT_EQ(reader->read(0, Password, bytes), ZipResult::Damaged);
}

TEST_F(ZipArchive, ExtractingReplacesALinkInsteadOfWritingThroughIt)
{
    const auto archive = platform::makeZip({{QStringLiteral("A.QZS"), QByteArray("new content")}}, Password);
    ASSERT_TRUE(archive);
    const QString outside = env.writeFile(QStringLiteral("outside/keep.txt"), "precious");
    QDir().mkpath(env.path(QStringLiteral("unpack")));
    const QString target = env.path(QStringLiteral("unpack/A.QZS"));
    ASSERT_TRUE(QFile::link(outside, target));

    const auto reader = ZipReader::openBytes(*archive);
    ASSERT_TRUE(reader);
    EXPECT_EQ(reader->extractToFile(0, Password, target), ZipResult::Ok);
    EXPECT_FALSE(QFileInfo(target).isSymLink());
    EXPECT_EQ(env.readFile(target), "new content");
    EXPECT_EQ(env.readFile(outside), "precious");
    // A wrong password leaves no file behind.
    const QString second = env.path(QStringLiteral("unpack/B.QZS"));
    EXPECT_EQ(reader->extractToFile(0, QStringLiteral("bad"), second), ZipResult::WrongPassword);
    EXPECT_FALSE(QFileInfo::exists(second));
}

TEST_F(ZipArchive, ManyItemsUnpackTogetherAndAFailureIsReported)
{
    std::vector<std::pair<QString, QByteArray>> items;
    for (int n = 0; n < 24; ++n)
        items.emplace_back(QStringLiteral("ITEM%1.BIN").arg(n), Repetitive(1000 + n * 3000) + QByteArray::number(n));
    const auto archive = platform::makeZip(items, Password);
    ASSERT_TRUE(archive);
    const QString file = env.writeFile(QStringLiteral("many.qzz"), *archive);
    for (const bool fromFile : {true, false}) {
        const QString folder = env.path(fromFile ? QStringLiteral("fromFile") : QStringLiteral("fromBytes"));
        QDir().mkpath(folder);
        const auto reader = fromFile ? ZipReader::openFile(file) : ZipReader::openBytes(*archive);
        ASSERT_TRUE(reader);
        std::vector<std::pair<int, QString>> targets;
        for (int n = 0; n < 24; ++n)
            targets.emplace_back(n, folder + u'/' + items[size_t(n)].first);
        EXPECT_EQ(reader->startExtracting(targets, Password)->wait(), ZipResult::Ok);
        for (const auto& [name, bytes] : items)
            EXPECT_EQ(env.readFile(folder + u'/' + name), bytes) << name.toStdString();
        // Started in the background, the extraction is finished once it is dropped.
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        reader->startExtracting(targets, Password).reset();
        EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 24);

        // A folder where one item goes: that item fails, and so does the whole.
        QDir(folder).removeRecursively();
        QDir().mkpath(folder + QStringLiteral("/ITEM7.BIN"));
        EXPECT_EQ(reader->startExtracting(targets, Password)->wait(), ZipResult::WriteFailed);
        EXPECT_EQ(reader->startExtracting(targets, QStringLiteral("wrong"))->wait(), ZipResult::WrongPassword);
        // Nothing asked for: done at once.
        EXPECT_EQ(reader->startExtracting({}, Password)->wait(), ZipResult::Ok);
    }
}

// The library loads with the first archive opened, not at start. Where it
// cannot load, being no library or lacking a function, nothing opens or is
// made, nothing crashes and the reason is said once.
TEST_F(ZipArchive, TheLibraryLoadsOnFirstUseAndWithoutItNothingOpensOrIsMade)
{
    const auto archive = platform::makeZip({{QStringLiteral("A.QZS"), QByteArray("content")}}, Password);
    ASSERT_TRUE(archive);
    const QString file = env.writeFile(QStringLiteral("a.qzz"), *archive);
    env.writeFile(QStringLiteral("nolibrary/libzip.so.4"), "not a library");
    const QByteArray failed = "start: not loaded\nopenFile: nothing\nopenBytes: nothing\nmakeZip: nothing\nend: not loaded\n";
    struct Case {
        QString searchedFirst; // the folder put first on the library path
        QByteArray output;
        QString reason; // what the loader says, after the library's path
    };
    for (const Case& c : {
             Case{QString(), "start: not loaded\nopenFile: ok\nopenBytes: ok\nmakeZip: ok\nend: loaded\n", QString()},
             Case{env.path(QStringLiteral("nolibrary")), failed, QStringLiteral("libzip.so.4: file too short")},
             Case{QStringLiteral(QV_NOT_LIBZIP_DIR), failed, QStringLiteral("libzip.so.4: undefined symbol: zip_close")},
         }) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        if (!c.searchedFirst.isEmpty()) {
            const QString searched = environment.value(QStringLiteral("LD_LIBRARY_PATH"));
            environment.insert(
                QStringLiteral("LD_LIBRARY_PATH"), searched.isEmpty() ? c.searchedFirst : c.searchedFirst + u':' + searched);
        }
        QProcess child;
        child.setProcessEnvironment(environment);
        child.start(QStringLiteral(QV_ZIP_CHILD), {file});
        ASSERT_TRUE(child.waitForFinished(30000)) << c.searchedFirst.toStdString();
        EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(child.exitCode(), 0);
        EXPECT_EQ(child.readAllStandardOutput(), c.output) << c.searchedFirst.toStdString();
        const QString errors = QString::fromLocal8Bit(child.readAllStandardError());
        const QString said = QStringLiteral("Zip archives cannot be opened or written: the zip library did not load: ");
        if (c.reason.isEmpty()) {
            EXPECT_EQ(errors, QString());
        } else {
            EXPECT_EQ(errors.count(said), 1) << errors.toStdString();
            EXPECT_TRUE(errors.contains(c.reason)) << errors.toStdString();
        }
    }
}

TEST(ArchiveKindFromName, ArchiveExtensionsAreZipWhateverTheirCase)
{
    using platform::ArchiveKind;
    for (const char* name : {"a.zip", "B.QZZ", "c.Qzt", "JD123456.QZR", "d:\\x\\y.qzr"})
        EXPECT_EQ(platform::ArchiveKindFromName(QString::fromLatin1(name), ArchiveKind::Unknown), ArchiveKind::Zip) << name;
    for (const char* name : {"a.qzs", "b.qzu", "zip", "c.zipx"})
        EXPECT_EQ(platform::ArchiveKindFromName(QString::fromLatin1(name), ArchiveKind::Unknown), ArchiveKind::Unknown) << name;
}

} // namespace
