/*
 * Tests the winpath helpers for Windows-style stored paths: splitting names on either separator,
 * checking name parts for portability and mapping stored paths to local ones. It also covers
 * resolving a path against the disk without regard to case, and wildcard matching of folder
 * entries. The disk tests create names under a TestEnvironment, some differing only in case, such
 * as Decks and decks.
 */
#include "platform/WinPath.h"
#include "support/TestEnvironment.h"

#include <QFile>

#include <gtest/gtest.h>

#include <filesystem>

namespace wp = platform::winpath;

TEST(WinPath, SplitsNamesWithEitherSeparator)
{
    struct Case {
        const char* path;
        const char* file;
        const char* folder;
        const char* ext;
    } cases[] = {
        {"C:\\Decks\\French.qzs", "French.qzs", "C:\\Decks", ".qzs"},
        {"/home/u/decks/spanish.QZU", "spanish.QZU", "/home/u/decks", ".QZU"},
        {"C:\\top.qzd", "top.qzd", "C:\\", ".qzd"},
        {"mixed/sub\\pic.jpg", "pic.jpg", "mixed/sub", ".jpg"},
        {"noext", "noext", "", ""},
        {"/root.file", "root.file", "/", ".file"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(wp::fileName(QString::fromUtf8(c.path)), QLatin1String(c.file)) << c.path;
        EXPECT_EQ(wp::folderOf(QString::fromUtf8(c.path)), QLatin1String(c.folder)) << c.path;
        EXPECT_EQ(wp::extension(QString::fromUtf8(c.path)), QLatin1String(c.ext)) << c.path;
    }
    // Only a dot in the last name counts, so the dot in the folder "a.b" stays.
    EXPECT_EQ(wp::withoutExtension(u"C:\\a.b\\deck.qzs"), "C:\\a.b\\deck");
    EXPECT_EQ(wp::join(u"C:\\Decks", u"x.rtf"), "C:\\Decks\\x.rtf");
    // A backslash joins a backslash-style folder; a folder already ending in a slash gets no
    // second separator.
    EXPECT_EQ(wp::join(u"/tmp/", u"x.rtf"), "/tmp/x.rtf");
}

TEST(WinPath, PortableNamePartsHoldWhatEverySystemsFileNamesCan)
{
    const struct {
        const char* text;
        // Non-ASCII letters and an inner space or dot are allowed. An empty part is rejected, as
        // are separators, reserved characters, tab and DEL, a leading dot, a trailing space and
        // "..". The DEL literal is split because "\x7fb" would be read as one hex escape.
        bool portable;
    } cases[] = {{"JD123456", true}, {"JD-10314", true}, {"JÄ110314", true}, {"a b", true}, {"x.y", true}, {"", false},
        {"a/b", false}, {"a\\b", false}, {"a:b", false}, {"a*b", false}, {"a?b", false}, {"a\"b", false}, {"a<b", false},
        {"a>b", false}, {"a|b", false}, {"a\tb", false},
        {"a\x7f"
         "b",
            false},
        {".ab", false}, {"ab ", false}, {"..", false}};
    for (const auto& c : cases)
        EXPECT_EQ(wp::isPortableNamePart(QString::fromUtf8(c.text)), c.portable) << c.text;
}

TEST(WinPath, StoredNamesBecomeLocal)
{
    // The drive letter is dropped and the path becomes rooted; a relative path stays relative; a
    // bare drive becomes "/".
    EXPECT_EQ(wp::toLocal(u"C:\\Pictures\\cat.jpg"), "/Pictures/cat.jpg");
    EXPECT_EQ(wp::toLocal(u"pics\\cat.jpg"), "pics/cat.jpg");
    EXPECT_EQ(wp::toLocal(u"D:"), "/");
}

TEST(WinPath, ResolvesWithoutRegardToCase)
{
    TestEnvironment env;
    env.writeFile(QStringLiteral("Decks/Sub Folder/Cat.JPG"), "x");
    // The stored path mixes backslashes with letters of another case; the result is the spelling
    // actually on disk.
    const QString stored = env.root() + QStringLiteral("\\DECKS\\sub folder\\cat.jpg");
    EXPECT_EQ(wp::resolveExisting(stored), env.path(QStringLiteral("Decks/Sub Folder/Cat.JPG")));
    EXPECT_EQ(wp::resolveExisting(env.root() + QStringLiteral("/decks/missing.jpg")), QString());
    EXPECT_EQ(wp::resolveExisting(u""), QString());
}

TEST(WinPath, NamesWrittenExactlyWinOverOtherCases)
{
    TestEnvironment env;
    env.writeFile(QStringLiteral("Decks/cat.jpg"), "x");
    env.writeFile(QStringLiteral("decks/CAT.JPG"), "y");
    // At each level an exact name wins over other case matches. "decks" picks that folder, where
    // only CAT.JPG matches Cat.jpg; "Decks" picks the other folder and its cat.jpg.
    EXPECT_EQ(wp::resolveExisting(env.root() + QStringLiteral("/decks/Cat.jpg")), env.path(QStringLiteral("decks/CAT.JPG")));
    EXPECT_EQ(wp::resolveExisting(env.root() + QStringLiteral("/Decks/Cat.jpg")), env.path(QStringLiteral("Decks/cat.jpg")));
}

TEST(WinPath, WildcardsMatchWithoutCase)
{
    TestEnvironment env;
    for (const char* name : {"FRENCH.qzs", "frenchQ1.RTF", "FrenchQ12.rtf", "FRENCHA3.rtf", "noext"})
        env.writeFile(QLatin1String(name), "x");
    env.writeFile(QStringLiteral("frenchQ9.rtf/inner"), "folder, not a file");
    auto names = [&](const char* pattern, wp::EntryKind kind = wp::EntryKind::Files) {
        QStringList out;
        for (const QString& p : wp::findMatching(env.root(), QString::fromLatin1(pattern), kind))
            out << wp::fileName(p);
        return out.join(u',');
    };
    // "*" also matches several characters, as in Q12. The folder frenchQ9.rtf is excluded because
    // Files was asked for.
    EXPECT_EQ(names("frenchq*.rtf"), "FrenchQ12.rtf,frenchQ1.RTF");
    // "?" matches exactly one character, so FrenchQ12.rtf, one character longer, is left out.
    EXPECT_EQ(names("french?1.rtf"), "frenchQ1.RTF");
    // "*.*" also matches "noext", which has no dot, giving all five files.
    EXPECT_EQ(names("*.*").count(u',') + 1, 5);
    EXPECT_EQ(names("frenchq*.rtf", wp::EntryKind::Folders), "frenchQ9.rtf");
}

TEST(WinPath, NamesInAFolderAreFoundAgainAfterItChanges)
{
    TestEnvironment env;
    using platform::winpath::resolveExisting;
    const QString folder = env.path(QStringLiteral("Pictures"));
    env.writeFile(QStringLiteral("Pictures/Map.jpg"), "x");
    // An old folder, as a deck's folder usually is when it is read.
    std::filesystem::last_write_time(folder.toStdString(), std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
    EXPECT_EQ(resolveExisting(folder + QStringLiteral("/MAP.JPG")), folder + QStringLiteral("/Map.jpg"));
    EXPECT_EQ(resolveExisting(folder + QStringLiteral("/ROUTE.JPG")), QString());
    // A file added since is seen, and a removed one is gone.
    env.writeFile(QStringLiteral("Pictures/Route.jpg"), "x");
    QFile::remove(folder + QStringLiteral("/Map.jpg"));
    // The added Route.jpg must be found and the removed Map.jpg must not.
    EXPECT_EQ(resolveExisting(folder + QStringLiteral("/route.jpg")), folder + QStringLiteral("/Route.jpg"));
    EXPECT_EQ(resolveExisting(folder + QStringLiteral("/map.JPG")), QString());
    // Of two names that differ only in case, the one sorting first is taken.
    env.writeFile(QStringLiteral("Pictures/route.JPG"), "x");
    // In code-point order "Route.jpg" sorts before "route.JPG", because capital letters come
    // before lowercase ones.
    EXPECT_EQ(resolveExisting(folder + QStringLiteral("/ROUTE.jpg")), folder + QStringLiteral("/Route.jpg"));
}
