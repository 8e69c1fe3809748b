/*
 * Checks the outline logic that needs no window: ParseOutline turns tab-indented bytes into a
 * TOutline tree and OutlineBytes writes one back, while other calls tell deck paths from subject
 * names, pick icons, order entries, find the recent entry, build the text shown after a deck,
 * prune missing decks, rename a deck inside the stored outline file and keep the window's place.
 * Flattened turns a tree into "parent/child" strings, so a whole tree is compared in one
 * EXPECT_EQ. The OutlineDecoration fixture pins today's date and writes deck and data files into a
 * ShellTestEnvironment, so lookups and decorations see only what each test wrote.
 */
#include "shell/ShellTestEnvironment.h"

#include "deck/LeitnerSummary.h"
#include "deck/PairStatLine.h"
#include "deck/ProductInfo.h"
#include "deck/ProgramIni.h"
#include "deck/UsedFile.h"
#include "outline/SubjectOutline.h"
#include "shell/ModalResult.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

using Entries = TOutline;

// The outline as "text/child/grandchild" lines, one per entry in tree order.
QStringList Flattened(const TOutline& outline, const QString& prefix = {})
{
    QStringList lines;
    for (const TOutlineEntry& entry : outline) {
        lines.append(prefix + entry.Text);
        // Pre-order: an entry comes before its children, and each child carries its parent's
        // flattened text plus '/', so a deck under Subjects and Languages reads
        // "Subjects/Languages/c:\decks\french.qzs".
        lines += Flattened(entry.Children, prefix + entry.Text + u'/');
    }
    return lines;
}

TEST(OutlineFile, ReadsTheTreeByItsTabs)
{
    // Each case pairs raw bytes with the flattened tree expected and the line number ParseOutline
    // should report as misplaced, 0 when every line fits; the deep case reports 3 for its third
    // line and the indented-first-line case 1, and the trees are built even then.
    const struct Case {
        const char* name;
        QByteArray bytes;
        QStringList entries;
        int misplacedLine;
    } cases[] = {
        {"nested", "Subjects\r\n\tLanguages\r\n\t\tc:\\decks\\french.qzs\r\n\t\tc:\\decks\\spanish.qzu\r\n\tMath\r\n",
            {"Subjects", "Subjects/Languages", "Subjects/Languages/c:\\decks\\french.qzs",
                "Subjects/Languages/c:\\decks\\spanish.qzu", "Subjects/Math"},
            0},
        {"LF and CR line ends, no last line end", "Subjects\n\tA\r\tB", {"Subjects", "Subjects/A", "Subjects/B"}, 0},
        {"empty lines are skipped", "Subjects\r\n\r\n\t\r\n\tA\r\n", {"Subjects", "Subjects/A"}, 0},
        {"a line two levels deeper joins the entry before it", "Subjects\r\n\tA\r\n\t\t\tdeep\r\n\tB\r\n",
            {"Subjects", "Subjects/A", "Subjects/A/deep", "Subjects/B"}, 3},
        {"an indented first line is a top entry", "\tSubjects\r\n\tA\r\n", {"Subjects", "Subjects/A"}, 1},
        {"several top entries are kept", "Subjects\r\nMore\r\n\tA\r\n", {"Subjects", "More", "More/A"}, 0},
        {"empty", "", {}, 0},
    };
    for (const Case& c : cases) {
        const TOutlineFile file = ParseOutline(c.bytes);
        EXPECT_EQ(Flattened(file.Entries), c.entries) << c.name;
        EXPECT_EQ(file.MisplacedLine, c.misplacedLine) << c.name;
        EXPECT_EQ(file.State, c.misplacedLine ? TOutlineFileState::Misplaced : TOutlineFileState::Read) << c.name;
    }
}

TEST(OutlineFile, WritesWhatItReadsInTheCodePageOrElseUtf8)
{
    // The bytes hold a single-byte code-page character that must read as the "ç" of the deck name;
    // they are also the exact form OutlineBytes must return: CRLF line ends, one tab per level, no
    // mark in front.
    const QByteArray western = "Subjects Outline View\r\n\tLanguages\r\n\t\tc:\\decks\\fran\xE7"
                               "ais.qzs\r\n\t\tEmpty\r\n\tMath\r\n";
    const TOutlineFile read = ParseOutline(western);
    EXPECT_EQ(read.Entries[0].Children[0].Children[0].Text, QStringLiteral("c:\\decks\\français.qzs"));
    // Byte-for-byte equality means an outline the code page can hold is written back in that code
    // page, not as UTF-8.
    EXPECT_EQ(OutlineBytes(read.Entries), western);

    // A name the code page cannot hold is kept whole: the file is written as UTF-8 with a mark.
    TOutline outline{{QStringLiteral("Subjects Outline View"), {{QStringLiteral("/home/anna/Русский.qzu"), {}}}}};
    const QByteArray bytes = OutlineBytes(outline);
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    // Parsing the written bytes gives back the same tree, so the mark in front is taken off on
    // reading rather than ending up in the first entry's text.
    EXPECT_EQ(Flattened(ParseOutline(bytes).Entries), Flattened(outline));
}

TEST(OutlineFile, DeckPathsAndIcons)
{
    const struct {
        const char* text;
        bool deckPath;
    } paths[] = {{"c:\\decks\\french.qzs", true}, {"\\\\server\\decks\\a.qzu", true}, {"/home/anna/a.qzz", true},
        {"d:/decks/a.qzs", true}, {"C:\\DECKS\\OLD.QZT", true}, {"Languages", false}, {"Math - Algebra", false}, {"", false},
        // Subjects named like paths or addresses are subjects.
        {"Web: https://example.org notes", false}, {"/bin subjects", false}, {"c:\\decks", false}, {"\\\\server\\share", false},
        {"Notes on c:\\decks\\french.qzs", false}, {"/home/anna/notes.txt", false}, {"french.qzs", false}};
    // In these cases only a whole absolute path counts as a deck: a drive letter with either
    // slash, a UNC share or a leading slash, ending in a deck extension in any case; a bare
    // folder, a relative name, another extension or a path inside longer text stays a subject.
    for (const auto& c : paths)
        EXPECT_EQ(IsDeckPathText(QString::fromUtf8(c.text)), c.deckPath) << c.text;

    const struct {
        const char* text;
        bool exists;
        int icon;
    } icons[] = {{"/d/a.qzs", true, oiPlainSource}, {"/d/a.qzz", true, oiStudyFile}, {"/d/a.qzu", true, oiRichSource},
        {"/d/a.qzt", true, oiOtherFile}, {"/d/A.QZS", true, oiPlainSource}, {"/d/B.Qzu", true, oiRichSource},
        {"/d/a.qzs", false, oiSubject}, {"Languages", false, oiSubject}};
    // Only an existing file gets a file icon, chosen by extension without regard to case; a path
    // whose file is missing shows as a subject, as a plain subject name does.
    for (const auto& c : icons)
        EXPECT_EQ(OutlineIconOf(QString::fromUtf8(c.text), c.exists), c.icon) << c.text;
}

TEST(OutlineFile, SortingRecentEntryAndSubjectNames)
{
    // Ordering ignores case first, so "apple" comes before "Banana"; between texts that differ
    // only in case, the capitalised "Math" comes first.
    EXPECT_TRUE(OutlineTextLess(QStringLiteral("apple"), QStringLiteral("Banana")));
    EXPECT_TRUE(OutlineTextLess(QStringLiteral("Math"), QStringLiteral("math")));
    EXPECT_FALSE(OutlineTextLess(QStringLiteral("Zoo"), QStringLiteral("apple")));

    // Index 3 is the bare path, found by a query that differs from it only in case; the decorated
    // entry at index 1 is not the result.
    const QStringList texts{QStringLiteral("Subjects"), QStringLiteral("/d/french.qzs - 03/12/2026"), QStringLiteral("Copies"),
        QStringLiteral("/d/french.qzs")};
    // The last match in tree order, without case.
    EXPECT_EQ(RecentEntryIndex(texts, QStringLiteral("/D/French.qzs")), 3);
    EXPECT_EQ(RecentEntryIndex(texts, QStringLiteral("/d/other.qzs")), -1);
    EXPECT_EQ(RecentEntryIndex(texts, QString()), -1);

    // Tab, CR and LF each become one blank, which is why the CRLF pair leaves two blanks; a stored
    // name then cannot break the one-entry-per-line, tab-indented file.
    EXPECT_EQ(StorableSubjectName(QStringLiteral("\tVerbs\r\nold")), QStringLiteral(" Verbs  old"));
}

// Statistics records of the given boxes, each viewed on its date at 12:00.
QByteArray Records(const std::vector<std::pair<int, int>>& boxAndDate)
{
    QByteArray out;
    int pairNo = 1;
    for (const auto& [box, date] : boxAndDate) {
        TPairStatLine line;
        // The box goes in the third field and the date in the first and eleventh; pair numbers run
        // from 1 in the order given, and CRLF after each record keeps it on its own line after the
        // data file's header.
        line.Fields = {date, 0, box, 0, 0, 0, 0, 0, 0, 120000, date, 120000, 10000000 + pairNo, 0};
        AppendPairStatLine(out, pairNo++, line);
        out += "\r\n";
    }
    return out;
}

class OutlineDecoration : public ::testing::Test {
protected:
    // Today is fixed before any case runs, so due boxes and review dates never depend on the
    // clock.
    OutlineDecoration() { Globals().Today = 20260314; }
    QString deck(const QString& name, const QByteArray& data = {}) const
    {
        const QString path = env.writeFile(QStringLiteral("Decks/") + name, "[Quorvane]\r\n");
        // A null array means no data file at all, as for "nodata.qzs"; otherwise the data file's
        // name swaps the last letter for 'd', so "plain.qzs" pairs with "plain.qzd".
        if (!data.isNull())
            env.writeFile(QStringLiteral("Decks/") + QString(name).replace(name.size() - 1, 1, u'd'), data);
        return path;
    }
    ShellTestEnvironment env;
};

TEST_F(OutlineDecoration, LastUsedDateAndLeitnerReview)
{
    // Header shared by the Leitner cases; with it the decoration grows a review part, while the
    // NoPriority 1 header gives only the last-used date.
    const QByteArray leitner = "[QUORVANE]\r\nNoPriority=  5\r\nUseNamedRange=  3\r\nLastDayUsed=20260312\r\n";
    const struct Case {
        const char* name;
        QByteArray data;
        const char* decoration;
    } cases[] = {
        {"plain.qzs", "[QUORVANE]\r\nNoPriority=  1\r\nLastDayUsed=20260312\r\n", " - 03/12/2026"},
        {"nodata.qzs", QByteArray(), ""},
        {"nolastday.qzu", "[QUORVANE]\r\nNoPriority=  1\r\n", " - xx/xx/xxxx"},
        // Box 1 is due the day it was viewed and box 2 three days later, each a day more when viewed
        // later in the day than now.
        {"leitner.qzz", leitner + Records({{2, 20260312}, {1, 20260313}}), " - 03/12/2026 Review Date: 03/14/2026 (1)"},
        {"pool.qzs", leitner + Records({{0, 20260312}, {0, 20260312}}),
            " - 03/12/2026 Review Date: ALL PAIRS STILL IN BOX 0 - NONE DUE"},
        {"student.qzs", leitner, " - 03/12/2026 Review Date: xx/xx/xxxx (N/A)"},
        {"garbage.qzs", "\x01\x02\xFF\r\n", " - xx/xx/xxxx"},
    };
    // Decorations expected: nothing without a data file, placeholder x's when LastDayUsed is
    // missing or the file is unreadable, "(N/A)" when the Leitner header has no records, and the
    // box-0 message when every record is in box 0.
    for (const Case& c : cases) {
        const QString path = deck(QString::fromLatin1(c.name), c.data);
        EXPECT_EQ(DeckDecoration(path, OutlineIconOf(path, true)), QString::fromLatin1(c.decoration)) << c.name;
    }
    // A test gets none, whatever its data file says.
    const QString test = deck(QStringLiteral("capitals.qzt"), "[QUORVANE]\r\nLastDayUsed=20260312\r\n");
    // The .qzt file has a data file with a last-used date and still gets a null string, not even
    // the placeholder.
    EXPECT_EQ(DeckDecoration(test, OutlineIconOf(test, true)), QString());
}

TEST_F(OutlineDecoration, DataFileFoundWithoutCaseAndDateInTheUsersOrder)
{
    const QString path = env.writeFile(QStringLiteral("Decks/FRENCH.QZS"), "[Quorvane]\r\n");
    env.writeFile(QStringLiteral("Decks/FRENCH.QZD"), "[QUORVANE]\r\nLastDayUsed=20260312\r\n");
    platform::LocaleInfo dayFirst;
    dayFirst.dateOrder = 1;
    dayFirst.dateSeparator = QStringLiteral(".");
    env.setLocale(dayFirst);
    const QString stored = path.toLower();
    // The file written in upper case is found through its lower-case spelling and returned as the
    // disk spells it; its data file FRENCH.QZD is then read for the decoration, in the day-first,
    // dot-separated form set above.
    const QString file = ExistingDeckFile(stored);
    ASSERT_EQ(file, path);
    // Stored in lower case, as older outlines hold decks: shown as the disk spells it.
    EXPECT_EQ(DeckDecoration(file, OutlineIconOf(stored, true)), QStringLiteral(" - 12.03.2026"));
    // AsSpelledOnDisk gives the existing file's spelling when the text names it in any case, keeps
    // the text when no file was found, and keeps a text naming another path even when an existing
    // file is passed.
    const struct {
        QString text;
        QString existing;
        QString shown;
    } spellings[] = {{stored, file, path}, {path, file, path}, {stored, QString(), stored},
        {QStringLiteral("c:\\decks\\french.qzs"), file, QStringLiteral("c:\\decks\\french.qzs")}};
    for (const auto& c : spellings)
        EXPECT_EQ(AsSpelledOnDisk(c.text, c.existing), c.shown) << c.text.toStdString();
}

TEST_F(OutlineDecoration, PruneTakesOutMissingDecksWithWhatIsBelowThem)
{
    const QString french = deck(QStringLiteral("french.qzs"));
    // Below the gone deck sits a child that must go with it; the French path is stored lower-cased
    // but its file exists, and the childless subject "Empty" stays.
    TOutline outline{{QStringLiteral("Subjects"),
        {{QStringLiteral("Languages"),
             {{french.toLower(), {}}, {env.path(QStringLiteral("Decks/gone.qzs")), {{QStringLiteral("Below"), {}}}},
                 {QStringLiteral("c:\\old\\deck.qzs"), {}}}},
            {QStringLiteral("Empty"), {}}, {QStringLiteral("c:\\OLD\\GONE.QZZ"), {}}}}};
    PruneOutline(outline);
    EXPECT_EQ(Flattened(outline),
        (QStringList{QStringLiteral("Subjects"), QStringLiteral("Subjects/Languages"),
            QStringLiteral("Subjects/Languages/") + french.toLower(), QStringLiteral("Subjects/Empty")}));
}

TEST_F(OutlineDecoration, PruneKeepsSubjectsNamedLikePathsWithTheirDecks)
{
    const QString french = deck(QStringLiteral("french.qzs"));
    // Texts shaped like a link, a root-slash phrase, a drive folder and the real Decks folder;
    // none is a deck path, so each keeps its child deck through pruning.
    const QStringList subjects{QStringLiteral("Web: https://example.org notes"), QStringLiteral("/bin subjects"),
        QStringLiteral("c:\\school"), env.path(QStringLiteral("Decks"))};
    TOutline outline{{QStringLiteral("Subjects"), {}}};
    QStringList kept{QStringLiteral("Subjects")};
    for (const QString& subject : subjects) {
        outline[0].Children.push_back({subject, {{french, {}}}});
        kept << QStringLiteral("Subjects/") + subject << QStringLiteral("Subjects/") + subject + u'/' + french;
    }
    PruneOutline(outline);
    EXPECT_EQ(Flattened(outline), kept);
    for (const QString& subject : subjects)
        EXPECT_EQ(OutlineIconOf(subject, !ExistingDeckFile(subject).isEmpty()), oiSubject) << subject.toStdString();
}

// A deck made rich in its place keeps its entries (wherever they stand, in
// whatever case older outlines stored them); nothing else changes, and a file
// the outline window would not take as it stands is left to it.
TEST_F(OutlineDecoration, ADeckMadeRichKeepsItsEntries)
{
    // RenameOutlineDeck works on the outline in the user's files folder, so that folder is pointed
    // at the environment's before the outline is written there.
    Globals().MyFilesFolder = env.myFiles();
    const QString plain = env.path(QStringLiteral("Decks/French.qzs"));
    const QString rich = env.path(QStringLiteral("Decks/French.qzu"));
    const QString other = deck(QStringLiteral("FrenchQuiz.qzs"));
    // The plain deck appears as written, upper-cased in a nested subject, and lower-cased with "
    // notes" after it, which makes that line a subject; a deck whose name begins the same way sits
    // beside it.
    const QByteArray before
        = (QStringLiteral("Subjects\r\n\t") + plain + QStringLiteral("\r\n\tLanguages\r\n\t\t") + plain.toUpper()
            + QStringLiteral("\r\n\t\t") + other + QStringLiteral("\r\n\t") + plain.toLower() + QStringLiteral(" notes\r\n"))
              .toLatin1();
    const QString outline = env.writeFile(QStringLiteral("PersonalDocuments/My Quorvane Files/quorvane.sub"), before);
    RenameOutlineDeck(plain, rich);
    EXPECT_EQ(Flattened(ReadOutlineFile(outline).Entries),
        (QStringList{QStringLiteral("Subjects"), QStringLiteral("Subjects/") + rich, QStringLiteral("Subjects/Languages"),
            QStringLiteral("Subjects/Languages/") + rich, QStringLiteral("Subjects/Languages/") + other,
            QStringLiteral("Subjects/") + plain.toLower() + QStringLiteral(" notes")}));

    // Three tabs under a top entry make this outline misplaced, so the rename must leave its bytes
    // exactly as they were.
    const QByteArray damaged = "Subjects\r\n\t\t\t" + plain.toLatin1() + "\r\n";
    env.writeFile(QStringLiteral("PersonalDocuments/My Quorvane Files/quorvane.sub"), damaged);
    RenameOutlineDeck(plain, rich);
    EXPECT_EQ(env.readFile(outline), damaged);
}

TEST(OutlineWindowPlace, DefaultsWrittenBackAndKeptOnTheDesktop)
{
    ShellTestEnvironment env;
    Globals().IniFile = env.iniFile();
    env.writeSettings({});
    // Missing values take the defaults checked below, and SubjectWidth and ExpandAll are written
    // back to the settings at once.
    const TSubjectPlace fresh = ReadSubjectPlace(1, QSize(1920, 1080));
    EXPECT_EQ(fresh.Left, 10);
    EXPECT_EQ(fresh.Top, 10);
    EXPECT_EQ(fresh.Width, 453);
    EXPECT_EQ(fresh.Height, 226);
    EXPECT_EQ(fresh.ExpandAll, 1);
    EXPECT_EQ(ReadIniInt(QStringLiteral("SubjectWidth")), 453);
    EXPECT_EQ(ReadIniInt(QStringLiteral("ExpandAll")), 1);

    // On one 1920 by 1080 screen a negative corner moves to 0,0 but with two screens it is kept; a
    // corner at 1900,1040 goes back to the default 10,10, while one at 1870,1030 is kept even
    // though the 600-wide window runs off the screen.
    const struct {
        int left, top, screens;
        int expectedLeft, expectedTop;
    } cases[] = {{-40, -5, 1, 0, 0}, {-40, -5, 2, -40, -5}, {1900, 1040, 1, 10, 10}, {1870, 1030, 1, 1870, 1030}};
    for (const auto& c : cases) {
        // The braces fill left, top, width, height and ExpandAll in that order, as the checks
        // below confirm.
        WriteSubjectPlace({c.left, c.top, 600, 400, 0});
        const TSubjectPlace place = ReadSubjectPlace(c.screens, QSize(1920, 1080));
        EXPECT_EQ(place.Left, c.expectedLeft) << c.left;
        EXPECT_EQ(place.Top, c.expectedTop) << c.top;
        EXPECT_EQ(place.Width, 600);
        EXPECT_EQ(place.Height, 400);
        EXPECT_EQ(place.ExpandAll, 0);
    }
}

} // namespace
