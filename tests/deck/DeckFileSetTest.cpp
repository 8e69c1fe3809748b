/*
 * Tests deleting, copying and finding the files of a deck set. Each test fills a decks folder
 * through DeckFolder, usually from DeckSet, whose names differ only in case, and Neighbours, whose
 * names look alike but belong to no set. The sorted listing of the folder after each call is
 * compared with what should remain. File names are matched without regard to case, while the
 * copies take their case from the new source or from a file already there.
 */
#include "deck/DeckFileSet.h"
#include "DeckTestEnvironment.h"
#include "deck/CompanionFiles.h"
#include "platform/SaveFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

class DeckFolder : public DeckTestEnvironment {
public:
    // Returns the full path of the file written, so tests can pass it on or read it back.
    QString file(const QString& name, const QByteArray& bytes = "x") const
    {
        return writeFile(QStringLiteral("decks/") + name, bytes);
    }
    QString deck(const QString& name) const { return path(QStringLiteral("decks/") + name); }
    QStringList entries() const
    {
        // System and Hidden are included so that links, even those that lead nowhere, and dot
        // files are listed and must be accounted for.
        return QDir(path(QStringLiteral("decks"))).entryList(QDir::Files | QDir::System | QDir::Hidden, QDir::Name);
    }
};

// Every file of a deck named Deck, in the cases other programs may have used.
const QStringList DeckSet{"Deck.qzs", "DECK.QZU", "Deck.qzd", "DeckABCD.qzd", "DECKWXYZ.QZD", "DECKQ1.RTF", "deckA12.wav",
    "DECKQ3.JPG", "DeckA2.mp3", "Deck.~ZS", "DECK.~ZD", "Deck.int", "DECKINT.WAV", "DeckNotes.rtf"};
// Files beside it that are not the deck's: a neighbour whose name starts the
// same, with a data file of a student's form, and names that only look alike.
const QStringList Neighbours{
    "DeckQuiz.qzs", "DeckQuiz.qzd", "DECKQUIZQ1.RTF", "DECKQ01.RTF", "DECKQX.RTF", "DECKQ1.RTF.bak", "DECKQ1.TXT", "Other.qzd"};

} // namespace

TEST(DeleteQZSFileSet, DeletesTheWholeSetAndNothingOfItsNeighbours)
{
    DeckFolder folder;
    for (const QString& name : DeckSet + Neighbours)
        folder.file(name);
    // With false nothing is kept, so only the Neighbours remain, sorted the way the listing sorts.
    EXPECT_TRUE(DeleteQZSFileSet(folder.deck(QStringLiteral("Deck.qzs")), false).isEmpty());
    QStringList left = Neighbours;
    left.sort();
    EXPECT_EQ(folder.entries(), left);
}

TEST(DeleteQZSFileSet, KeepingTheSourcesKeepsTheSourcesAndTheirData)
{
    DeckFolder folder;
    for (const QString& name : DeckSet)
        folder.file(name);
    // Keeping the sources from the .QZU path keeps every source of the set and the plain data
    // file, while student data files such as DeckABCD.qzd are removed.
    EXPECT_TRUE(DeleteQZSFileSet(folder.deck(QStringLiteral("DECK.QZU")), true).isEmpty());
    EXPECT_EQ(folder.entries(), (QStringList{"DECK.QZU", "Deck.qzd", "Deck.qzs"}));
}

// Three links are set up: one to a file, one to a folder and one to a path that doesn't exist. All
// three are removed, and the file and folder they lead to are left as they were.
TEST(DeleteQZSFileSet, ALinkIsRemovedAsALinkAndWhatItLeadsToStays)
{
    DeckFolder folder;
    folder.file(QStringLiteral("Deck.qzs"));
    const QString outside = folder.writeFile(QStringLiteral("elsewhere/precious.rtf"), "precious");
    ASSERT_TRUE(QFile::link(outside, folder.deck(QStringLiteral("DECKQ1.RTF"))));
    ASSERT_TRUE(QFile::link(folder.path(QStringLiteral("elsewhere")), folder.deck(QStringLiteral("DECKQ2.RTF"))));
    ASSERT_TRUE(QFile::link(folder.path(QStringLiteral("gone")), folder.deck(QStringLiteral("DECKQ3.RTF"))));
    EXPECT_TRUE(DeleteQZSFileSet(folder.deck(QStringLiteral("Deck.qzs")), false).isEmpty());
    EXPECT_TRUE(folder.entries().isEmpty());
    EXPECT_EQ(TestEnvironment::readFile(outside), QByteArray("precious"));
    EXPECT_EQ(QDir(folder.path(QStringLiteral("elsewhere"))).entryList(QDir::Files), QStringList{"precious.rtf"});
}

TEST(DeckFileSetCopies, CopyTheSetUnderTheNewNameAndClearWhatTheNewNameHadBefore)
{
    DeckFolder folder;
    const QString oldSource = folder.file(QStringLiteral("French.qzs"));
    const QString data = folder.file(QStringLiteral("French.qzd"), "data");
    folder.file(QStringLiteral("FrenchABCD.qzd"), "student");
    folder.file(QStringLiteral("French.int"), "intro");
    folder.file(QStringLiteral("FRENCHNOTES.RTF"), "notes");
    folder.file(QStringLiteral("FRENCHQ1.RTF"), "q1");
    folder.file(QStringLiteral("frenchA3.mp3"), "a3");
    folder.file(QStringLiteral("FRENCHQ4.JPG"), "beyond the pairs");
    // What a deck of the new name left: a file the set replaces, one it
    // clears and one beyond its pairs.
    folder.file(QStringLiteral("spanishq1.rtf"), "old q1");
    folder.file(QStringLiteral("SPANISHA2.WAV"), "old a2");
    folder.file(QStringLiteral("SPANISHQ7.RTF"), "old q7");
    const QString outside = folder.writeFile(QStringLiteral("elsewhere/secret"), "secret");
    ASSERT_TRUE(QFile::link(outside, folder.deck(QStringLiteral("FRENCHA1.JPG"))));

    const QString newSource = folder.deck(QStringLiteral("Spanish.qzu"));
    // The 3 bounds the pairs copied, so FRENCHQ4.JPG isn't copied and the old SPANISHQ7.RTF beyond
    // them stays. SPANISHA2.WAV is cleared because French has no A2, and the linked FRENCHA1.JPG
    // isn't copied. The French q1 goes into the existing spanishq1.rtf under its lowercase name.
    // The last argument, true, brings the student file along.
    EXPECT_TRUE(CopyFileSet(DeckFileSetCopies(oldSource, data, newSource, 3, true)).isEmpty());
    EXPECT_EQ(TestEnvironment::readFile(folder.deck(QStringLiteral("Spanish.qzd"))), QByteArray("data"));
    EXPECT_EQ(TestEnvironment::readFile(folder.deck(QStringLiteral("SPANISHABCD.QZD"))), QByteArray("student"));
    EXPECT_EQ(TestEnvironment::readFile(folder.deck(QStringLiteral("SPANISH.INT"))), QByteArray("intro"));
    EXPECT_EQ(TestEnvironment::readFile(folder.deck(QStringLiteral("SPANISHNOTES.RTF"))), QByteArray("notes"));
    EXPECT_EQ(TestEnvironment::readFile(folder.deck(QStringLiteral("spanishq1.rtf"))), QByteArray("q1"));
    EXPECT_EQ(TestEnvironment::readFile(folder.deck(QStringLiteral("SPANISHA3.MP3"))), QByteArray("a3"));
    const QStringList entries = folder.entries();
    for (const char* gone : {"SPANISHA2.WAV", "SPANISHQ4.JPG", "SPANISHA1.JPG", "SPANISHQ1.RTF"})
        EXPECT_FALSE(entries.contains(QLatin1String(gone))) << gone;
    EXPECT_TRUE(entries.contains(QStringLiteral("SPANISHQ7.RTF")));
}

TEST(DeckFileSetCopies, StudentsFilesOnlyWhenAsked)
{
    DeckFolder folder;
    const QString oldSource = folder.file(QStringLiteral("French.qzs"));
    folder.file(QStringLiteral("FrenchABCD.qzd"), "student");
    EXPECT_TRUE(
        CopyFileSet(DeckFileSetCopies(oldSource, QString(), folder.deck(QStringLiteral("FRENCHBAK.QZS")), 3, false)).isEmpty());
    EXPECT_FALSE(folder.entries().contains(QStringLiteral("FRENCHBAKABCD.QZD")));
}

TEST(CopyFileSet, ATargetThatCannotBeWrittenIsNamedAndTheRestIsCopied)
{
    DeckFolder folder;
    const QString a = folder.file(QStringLiteral("a"), "a");
    const QString b = folder.file(QStringLiteral("b"), "b");
    // The fault makes each write to a path ending in /a2 fail. It is cleared before the checks, so
    // a failed check doesn't leave it set for later tests.
    platform::setWriteFault([](const QString& path) { return path.endsWith(QStringLiteral("/a2")); });
    const QStringList failed = CopyFileSet({{a, folder.deck(QStringLiteral("a2"))}, {b, folder.deck(QStringLiteral("b2"))}});
    platform::setWriteFault({});
    // Only the target that failed is returned, and b2 is still written.
    EXPECT_EQ(failed, QStringList{folder.deck(QStringLiteral("a2"))});
    EXPECT_EQ(folder.entries(), (QStringList{"a", "b", "b2"}));
}

TEST(FindPairCompanions, ExactlyTheBaseASideAPairNumberAndACompanionExtension)
{
    DeckFolder folder;
    for (const QString& name : DeckSet + Neighbours)
        folder.file(name);
    const QString source = folder.deck(QStringLiteral("Deck.qzs"));
    QStringList found;
    // Only names made of the base, Q or A, a pair number and an extension are found, with the side
    // and extension in capitals. DECKQ01.RTF, DECKQX.RTF, DECKQ1.TXT, DECKQ1.RTF.bak and the
    // DeckQuiz files are not found.
    for (const TPairCompanion& companion : FindPairCompanions(source, TFolderFiles(folder.path(QStringLiteral("decks")))))
        found.append(QStringLiteral("%1%2%3").arg(companion.Side).arg(companion.PairNo).arg(companion.Extension));
    found.sort();
    EXPECT_EQ(found, (QStringList{"A12.WAV", "A2.MP3", "Q1.RTF", "Q3.JPG"}));
    // An existing file is returned under its own name, such as deckA12.wav. With no file there,
    // the name is built in capitals, as with DECKQ5.RTF, and CompanionBase is the path with its
    // base in capitals and no extension.
    EXPECT_EQ(PairCompanionFile(source, u'A', 12, QStringLiteral(".WAV")), folder.deck(QStringLiteral("deckA12.wav")));
    EXPECT_EQ(PairCompanionFile(source, u'Q', 5, QStringLiteral(".rtf")), folder.deck(QStringLiteral("DECKQ5.RTF")));
    EXPECT_EQ(CompanionBase(source), folder.deck(QStringLiteral("DECK")));
}
