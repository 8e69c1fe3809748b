/*
 * Tests the deck file commands New, Save As, Backup and Delete end to end against a real Decks
 * folder in the test environment. Each fixture writes settings, builds a TFMain and shows it. Its
 * ScriptedPrompt receives the file and message questions the test queues, each with the answer to
 * give and part of the text to check. Helpers build the French deck with its data, multi-user
 * data, companions and notes, open it as if named on the command line, and read back the open
 * deck's counts and question cells. platform::setWriteFault makes chosen paths fail to write, and
 * the fixture's destructor clears it so no fault carries into the next test.
 */
#include "ShellTestEnvironment.h"

#include "deck/DeckDocuments.h"
#include "deck/NewDeck.h"
#include "deck/PairStatLine.h"
#include "deck/ProductInfo.h"
#include "deck/Warnings.h"
#include "editor/TFEditor.h"
#include "platform/SaveFile.h"
#include "platform/gui/QtPrompt.h"
#include "shell/DeckFileCommands.h"
#include "shell/TFMain.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

namespace {

using platform::MsgAnswer;

// Keeps only lines that PairStatLineNumber accepts, trimmed of their '\r'. Headers and blank lines
// drop out, so size() counts a file's records.
std::vector<TPairStatLine> Records(const QByteArray& qzd)
{
    std::vector<TPairStatLine> records;
    for (const QByteArray& line : qzd.split('\n'))
        if (PairStatLineNumber(line.trimmed()))
            records.push_back(ParsePairStatLine(line.trimmed()));
    return records;
}

// Builds a data file with one CRLF-ended record per pair. The 10 + k value is what counts() later
// reads back as CorrectSLC, giving 11 to 14 for four pairs.
QByteArray RecordsWithCounts(int pairs)
{
    QByteArray out = "[QUORVANE]\r\n";
    for (int k = 1; k <= pairs; ++k) {
        AppendPairStatLine(
            out, k, TPairStatLine{{20260310, 0, 1, 10 + k, 0, 0, 0, 0, 0, 93005, 20260101, 120000, 40000000 + k, 0}});
        out += "\r\n";
    }
    return out;
}

class FileCommands : public ::testing::Test {
protected:
    FileCommands()
    {
        // The editor's plain-source warning is not what these tests look at.
        env.writeSettings({QStringLiteral("EnableStartupTips=0"), QStringLiteral("WarningDlgEnable=1011111111")});
        // The argument list holds only the program name, so no deck opens at start.
        main = std::make_unique<TFMain>(QStringList{QStringLiteral("quorvane")});
        main->ShowMain();
    }
    // Clears any write fault a test set, so it cannot leak into later tests.
    ~FileCommands() override { platform::setWriteFault({}); }

    QString decks() const { return env.path(QStringLiteral("Decks")); }
    QString deckFile(const QString& name) const { return decks() + u'/' + name; }
    QString write(const QString& name, const QByteArray& bytes) const
    {
        return env.writeFile(QStringLiteral("Decks/") + name, bytes);
    }
    // File names only, sorted by name; tests compare whole lists, so any stray file fails them.
    QStringList entries() const { return QDir(decks()).entryList(QDir::Files, QDir::Name); }

    // French, a plain deck of four pairs with counts in its records, a
    // student's file, two companions and notes.
    QString french()
    {
        // Both data files carry the same counts, so the counts survive whichever one a command
        // copies or reads.
        const QString deck = write(QStringLiteral("French.qzs"), env.plainDeck(4));
        write(QStringLiteral("French.qzd"), RecordsWithCounts(4));
        write(QStringLiteral("FrenchABCD.qzd"), RecordsWithCounts(4));
        write(QStringLiteral("FRENCHQ2.RTF"), "q2");
        write(QStringLiteral("FRENCHA4.WAV"), "a4");
        write(QStringLiteral("FrenchNotes.rtf"), "notes");
        return deck;
    }
    void open(const QString& deck)
    {
        // A failed ASSERT here returns only from this helper, and the calling test carries on with
        // its own checks.
        main->OpenCommandLineDecks({QStringLiteral("quorvane"), deck});
        ASSERT_TRUE(Deck().DeckOpen);
    }
    // The folder's write test fails the way a protected folder fails it.
    void protect(const QString& folder) const { QDir(folder).mkdir(QStringLiteral("X2Y3Z1A4.ZZZ")); }

    std::vector<int> counts() const
    {
        std::vector<int> out;
        // Pair numbers run from 1 to PairCount, so CorrectSLC index 0 is never read here.
        for (int n = 1; n <= Deck().PairCount; ++n)
            out.push_back(Deck().CorrectSLC[size_t(n)]);
        return out;
    }
    QStringList questions() const
    {
        QStringList out;
        // Table rows are 0-based, unlike the pair numbers counts() uses.
        for (int row = 0; row < Deck().PairCount; ++row)
            out.append(DeckDocuments().DeckTable->cellText(row, pcQText));
        return out;
    }

    ShellTestEnvironment env;
    ScriptedPrompt prompt;
    std::unique_ptr<TFMain> main;
};

// The question texts and counts of the four-pair French deck once it is open.
const QStringList FourQuestions{"Question 1", "Question 2", "Question 3", "Question 4"};
const std::vector<int> FourCounts{11, 12, 13, 14};

} // namespace

TEST(DeckFileCommands, NamesAndTheSaveAsTable)
{
    // An extension is added only when the name has none or ends in a bare dot. Any existing
    // extension stays in its own case, even one that is not a deck source.
    EXPECT_EQ(WithSourceExtension(QStringLiteral("/d/Deck")), QStringLiteral("/d/Deck.qzu"));
    EXPECT_EQ(WithSourceExtension(QStringLiteral("/d/Deck.")), QStringLiteral("/d/Deck.qzu"));
    EXPECT_EQ(WithSourceExtension(QStringLiteral("/d/Deck.QZS")), QStringLiteral("/d/Deck.QZS"));
    EXPECT_EQ(WithSourceExtension(QStringLiteral("/d/Deck.txt")), QStringLiteral("/d/Deck.txt"));

    // rich is the open deck's format. For example, A.qzu to a.QZS in the same folder is refused
    // because roots match without regard to case, while the same root in another folder only asks
    // plain or rich. A.qzs to A.QZU asks to replace the plain source, and A.qzs to itself goes on.
    const struct {
        bool rich;
        const char* from;
        const char* to;
        TSaveAsStep step;
    } cases[] = {
        {true, "/d/A.qzu", "/d/B.qzu", TSaveAsStep::GoOn},
        {true, "/d/A.qzu", "/d/a.QZS", TSaveAsStep::SameRootRefused},
        {true, "/d/A.qzu", "/e/A.qzs", TSaveAsStep::AskPlainOrRich},
        {true, "/d/A.qzu", "/d/B.qzs", TSaveAsStep::AskPlainOrRich},
        {false, "/d/A.qzs", "/d/A.QZU", TSaveAsStep::AskReplacePlain},
        {false, "/d/A.qzs", "/d/B.qzu", TSaveAsStep::GoOn},
        {false, "/d/A.qzs", "/d/B.qzs", TSaveAsStep::GoOn},
        {false, "/d/A.qzs", "/d/A.qzs", TSaveAsStep::GoOn},
        {false, "/d/A.qzs", "/d/B.txt", TSaveAsStep::AnotherExtension},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SaveAsStep(c.rich, QLatin1String(c.from), QLatin1String(c.to)), c.step) << c.from << " " << c.to;
}

TEST_F(FileCommands, ANewRichDeckHasThreePlaceholderPairsAndOpens)
{
    QDir().mkpath(decks());
    // A name with no extension becomes a .qzu, so no format question is asked.
    prompt.expectFile(QStringLiteral("Create New Quorvane Source File"), deckFile(QStringLiteral("Verbs")));
    main->FileNew->trigger();
    ASSERT_TRUE(Deck().DeckOpen);
    EXPECT_EQ(Deck().SourceFile, deckFile(QStringLiteral("Verbs.qzu")));
    EXPECT_TRUE(Deck().IsRichSource);
    EXPECT_EQ(Deck().PairCount, 3);
    EXPECT_TRUE(questions()[0].startsWith(QStringLiteral("This is the first dummy question in the newly-created .QZU file.  ")));
    EXPECT_TRUE(
        questions()[0].endsWith(QStringLiteral(" Answers and then continue to add to the file using the Insert function")));
    EXPECT_EQ(questions().mid(1), (QStringList{"Second dummy question", "Third dummy question"}));
    const rvf::TRVTableItemInfo& table = *DeckDocuments().DeckTable;
    EXPECT_EQ(table.ColCount(), PairColumnCount);
    EXPECT_EQ(table.cellText(2, pcAText), QStringLiteral("Third dummy answer"));
    EXPECT_EQ(table.Cell(0, pcQText).item(0).StyleNo, 1);
    EXPECT_EQ(table.Cell(0, pcAText).item(0).StyleNo, 2);
    EXPECT_EQ(table.BestWidth, 1000);
    EXPECT_EQ(Globals().UsedFiles[0], Deck().SourceFile);
    // The global SetUp is qualified because inside a fixture the name SetUp means the test's own
    // member.
    EXPECT_EQ(::SetUp().RangeMode, rmEntireFile);
    EXPECT_EQ(::SetUp().HighRange, 3);
    // The new deck goes straight into the editor, on its first pair.
    ASSERT_NE(main->FEditor, nullptr);
    EXPECT_TRUE(main->FEditor->isVisible());
    EXPECT_EQ(Deck().CurrentPairNo, 1);
}

TEST_F(FileCommands, ANewPlainDeckAfterTheFormatQuestion)
{
    QDir().mkpath(decks());
    // Asking for .qzs first shows the warning, answered OK with don't-show ticked, then the format
    // question. Answering No makes the plain deck, and the ticked box turns the warning off
    // afterwards.
    prompt.expectFile(QStringLiteral("Create New Quorvane Source File"), deckFile(QStringLiteral("Verbs.qzs")))
        .expectDialog(WarningDialogName, {WarningResultOK, {{WarningDontShowValue, true}}})
        .expectMessage(QStringLiteral("Create New-Style .QZU File?"), MsgAnswer::No,
            QStringLiteral("If you wish to create the new file in .qzu format, click \"Yes\". If you wish to create it in .qzs "
                           "format, click \"No\""));
    main->FileNew->trigger();
    ASSERT_TRUE(Deck().DeckOpen);
    EXPECT_FALSE(WarningEnabled(wpNewFileType));
    // Only the first 200 bytes are compared; the end of the file is checked separately below.
    EXPECT_EQ(env.readFile(deckFile(QStringLiteral("Verbs.qzs"))).left(200),
        QByteArray(
            "[Quorvane]\r\nQ1=This is the first dummy question in the newly-created .QZS file.  Each new file is initially "
            "created with three rudimentary Q&A pairs to comply with internal Quorvane requirements.^ ^Simply overwrite")
            .left(200));
    EXPECT_TRUE(env.readFile(deckFile(QStringLiteral("Verbs.qzs")))
                    .endsWith("Insert function. \r\nA1=First dummy answer\r\nQ2=Second dummy question\r\nA2=Second dummy "
                              "answer\r\nQ3=Third dummy question\r\nA3=Third dummy answer\r\n"));
    EXPECT_EQ(questions()[2], QStringLiteral("Third dummy question"));
    EXPECT_FALSE(Deck().IsRichSource);
}

TEST_F(FileCommands, ANewDeckNameThatIsTakenOrNoSourcesIsAskedAgain)
{
    const QString deck = write(QStringLiteral("French.qzs"), env.plainDeck(3));
    const QByteArray before = env.readFile(deck);
    // FRENCH.qzu clashes with French.qzs despite case and extension, and a .txt name is refused.
    // Each refusal reopens the file dialog, and the final nullopt cancels.
    prompt.expectFile(QStringLiteral("Create New Quorvane Source File"), deckFile(QStringLiteral("FRENCH.qzu")))
        .expectMessage(QStringLiteral("File Already Exists"), MsgAnswer::OK,
            QStringLiteral("Creating a new source file with the same name and path as an existing file (either .QZS OR .QZU) is "
                           "not allowed"))
        .expectFile(QStringLiteral("Create New Quorvane Source File"), deckFile(QStringLiteral("Verbs.txt")))
        .expectMessage(QStringLiteral("Invalid Source File Extension"), MsgAnswer::OK,
            QStringLiteral("Source files must have either a .QZS or .QZU extension"))
        .expectFile(QStringLiteral("Create New Quorvane Source File"), std::nullopt);
    main->FileNew->trigger();
    EXPECT_FALSE(Deck().DeckOpen);
    EXPECT_EQ(entries(), QStringList{QStringLiteral("French.qzs")});
    // The refused attempts must leave the existing deck byte for byte as it was.
    EXPECT_EQ(env.readFile(deck), before);
}

TEST_F(FileCommands, ANewDeckOnAProtectedDiskOrAFullOneIsNotMade)
{
    QDir().mkpath(decks());
    protect(decks());
    prompt.expectFile(QStringLiteral("Create New Quorvane Source File"), deckFile(QStringLiteral("Verbs.qzu")))
        .expectMessage(QStringLiteral("Write-Protected Disk Warning"), MsgAnswer::OK,
            deckFile(QStringLiteral("Verbs.qzu"))
                + QStringLiteral(
                    " would be located on a write-protected or read-only disk (perhaps a CDROM). New files cannot be "
                    "written to read-only media"));
    main->FileNew->trigger();
    // Removing the probe folder lets the second attempt get past the write test to the writing
    // itself.
    QDir(decks()).rmdir(QStringLiteral("X2Y3Z1A4.ZZZ"));

    // Every .qzu path now fails to write, so the folder passes its test but the new deck cannot be
    // written. Nothing may be left behind, and the recent-files list gains nothing.
    platform::setWriteFault([](const QString& path) { return path.endsWith(QStringLiteral(".qzu")); });
    prompt.expectFile(QStringLiteral("Create New Quorvane Source File"), deckFile(QStringLiteral("Verbs.qzu")))
        .expectMessage(QStringLiteral("Save Error"), MsgAnswer::OK, QStringLiteral("The new deck could not be written to "));
    main->FileNew->trigger();
    EXPECT_FALSE(Deck().DeckOpen);
    EXPECT_TRUE(entries().isEmpty());
    EXPECT_TRUE(Globals().UsedFiles[0].isEmpty());
}

TEST_F(FileCommands, SaveAsPlainToRichAndBackKeepsPairsStatisticsAndFiles)
{
    const QString deck = french();
    open(deck);
    const QString spanish = deckFile(QStringLiteral("Spanish.qzu"));
    // A new root of the other format in the same folder goes on without a format question, leaving
    // only the data files question.
    prompt.expectFile(QStringLiteral("Save Current File to New Source File"), spanish)
        .expectMessage(QStringLiteral("Copy Multi-user .QZD Files?"), MsgAnswer::Yes,
            QStringLiteral("The source file ") + deck + QStringLiteral(" has companion multi-user .QZD files"));
    main->FileSaveAs->trigger();
    ASSERT_TRUE(Deck().DeckOpen);
    EXPECT_EQ(Deck().SourceFile, spanish);
    EXPECT_TRUE(Deck().IsRichSource);
    EXPECT_EQ(questions(), FourQuestions);
    EXPECT_EQ(counts(), FourCounts);
    EXPECT_EQ(Globals().UsedFiles[0], spanish);
    // Companions are copied under the new root in capitals, whatever case the old root had on
    // disk.
    EXPECT_EQ(env.readFile(deckFile(QStringLiteral("SPANISHQ2.RTF"))), QByteArray("q2"));
    EXPECT_EQ(env.readFile(deckFile(QStringLiteral("SPANISHA4.WAV"))), QByteArray("a4"));
    EXPECT_EQ(env.readFile(deckFile(QStringLiteral("SPANISHNOTES.RTF"))), QByteArray("notes"));
    // The multi-user data file is copied because the question was answered Yes.
    EXPECT_EQ(Records(env.readFile(deckFile(QStringLiteral("SPANISHABCD.QZD")))).size(), 4u);
    // The old deck is all there, and no second source of either root.
    for (const char* name : {"French.qzs", "French.qzd", "FrenchABCD.qzd", "FRENCHQ2.RTF", "FRENCHA4.WAV"})
        EXPECT_TRUE(entries().contains(QLatin1String(name))) << name;
    EXPECT_FALSE(entries().contains(QStringLiteral("French.qzu")));

    const QString german = deckFile(QStringLiteral("German.qzs"));
    // Going from rich to plain asks about the format first. The data files question is answered No
    // here, so no GERMANABCD.QZD appears.
    prompt.expectFile(QStringLiteral("Save Current File to New Source File"), german)
        .expectMessage(QStringLiteral("Save as Plain Text .qzs File?"), MsgAnswer::Yes,
            QStringLiteral("The current source file is a Unicode (.qzu) format file. "))
        .expectMessage(QStringLiteral("Copy Multi-user .QZD Files?"), MsgAnswer::No);
    main->FileSaveAs->trigger();
    ASSERT_TRUE(Deck().DeckOpen);
    EXPECT_EQ(Deck().SourceFile, german);
    EXPECT_FALSE(Deck().IsRichSource);
    EXPECT_EQ(questions(), FourQuestions);
    EXPECT_EQ(counts(), FourCounts);
    EXPECT_FALSE(entries().contains(QStringLiteral("Spanish.qzs")));
    EXPECT_FALSE(entries().contains(QStringLiteral("GERMANABCD.QZD")));
    EXPECT_EQ(env.readFile(deckFile(QStringLiteral("GERMANQ2.RTF"))), QByteArray("q2"));
}

TEST_F(FileCommands, SaveAsRefusesAPlainSourceBesideTheRichOneAndNamesThatAreNoSources)
{
    QDir().mkpath(decks());
    ASSERT_TRUE(WriteNewDeck(deckFile(QStringLiteral("French.qzu")), true));
    open(deckFile(QStringLiteral("French.qzu")));
    const QStringList before = entries();
    // The same root as the rich source is refused with a message. The .txt name reopens the dialog
    // without a message, and nullopt cancels.
    prompt.expectFile(QStringLiteral("Save Current File to New Source File"), deckFile(QStringLiteral("French.qzs")))
        .expectMessage(ApplicationTitle, MsgAnswer::OK,
            QStringLiteral("Source files with the same root name - e.g. \"MyDeck\" cannot co-exist in the same directory.  "))
        .expectFile(QStringLiteral("Save Current File to New Source File"), deckFile(QStringLiteral("Other.txt")))
        .expectFile(QStringLiteral("Save Current File to New Source File"), std::nullopt);
    main->FileSaveAs->trigger();
    EXPECT_TRUE(Deck().DeckOpen);
    EXPECT_EQ(entries(), before);
}

TEST_F(FileCommands, SaveAsRichInPlaceOfThePlainSourceOfTheSameRoot)
{
    const QString deck = french();
    open(deck);
    const QString rich = deckFile(QStringLiteral("French.qzu"));
    // Replacing the plain source of the same root removes French.qzs, but the companions keep
    // their names because the root is unchanged.
    prompt.expectFile(QStringLiteral("Save Current File to New Source File"), rich)
        .expectMessage(QStringLiteral("Replace Plain Text .qzs File With Unicode .qzu File?"), MsgAnswer::Yes,
            QStringLiteral("Source files with the same root name - e.g. \"MyDeck\" cannot co-exist"));
    main->FileSaveAs->trigger();
    ASSERT_TRUE(Deck().DeckOpen);
    EXPECT_EQ(Deck().SourceFile, rich);
    EXPECT_TRUE(Deck().IsRichSource);
    EXPECT_FALSE(entries().contains(QStringLiteral("French.qzs")));
    EXPECT_EQ(counts(), FourCounts);
    EXPECT_EQ(questions(), FourQuestions);
    EXPECT_EQ(Globals().UsedFiles[0], rich);
    // The replaced plain source is not kept as the next recent entry.
    EXPECT_NE(Globals().UsedFiles[1], deck);
    EXPECT_TRUE(entries().contains(QStringLiteral("FRENCHQ2.RTF")));
}

TEST_F(FileCommands, SaveAsOverAnotherDeckAsksAndReplacesItsWholeSet)
{
    const QString deck = french();
    write(QStringLiteral("Spanish.qzu"), "old spanish");
    write(QStringLiteral("Spanish.qzd"), "old data");
    write(QStringLiteral("SPANISHQ9.RTF"), "old q9");
    open(deck);
    const QString spanish = deckFile(QStringLiteral("Spanish.qzs"));
    const QString replace = QStringLiteral("The file ") + spanish + QStringLiteral(" already exists.  Replace the contents of");
    // Answering No to the replace question reopens the file dialog; the second Yes goes on.
    prompt.expectFile(QStringLiteral("Save Current File to New Source File"), spanish)
        .expectMessage(QStringLiteral("Replace Existing File?"), MsgAnswer::No, replace)
        .expectFile(QStringLiteral("Save Current File to New Source File"), spanish)
        .expectMessage(QStringLiteral("Replace Existing File?"), MsgAnswer::Yes, replace)
        .expectMessage(QStringLiteral("Copy Multi-user .QZD Files?"), MsgAnswer::No);
    main->FileSaveAs->trigger();
    ASSERT_TRUE(Deck().DeckOpen);
    EXPECT_EQ(Deck().SourceFile, spanish);
    EXPECT_EQ(counts(), FourCounts);
    // The old Spanish set goes as a whole, including its .qzu source and a companion the French
    // deck has no match for.
    for (const char* gone : {"Spanish.qzu", "SPANISHQ9.RTF"})
        EXPECT_FALSE(entries().contains(QLatin1String(gone))) << gone;
}

TEST_F(FileCommands, SaveAsThatCannotWriteEveryFileLeavesNothingUnderTheNewName)
{
    const QString deck = french();
    open(deck);
    const QByteArray source = env.readFile(deck);
    // The failure of one companion copy must undo the whole Save As: the deck keeps its old name,
    // counts and source bytes, and no Spanish-named file remains.
    platform::setWriteFault([](const QString& path) { return path.endsWith(QStringLiteral("SPANISHA4.WAV")); });
    prompt.expectFile(QStringLiteral("Save Current File to New Source File"), deckFile(QStringLiteral("Spanish.qzu")))
        .expectMessage(QStringLiteral("Copy Multi-user .QZD Files?"), MsgAnswer::Yes)
        .expectMessage(QStringLiteral("Save As Failed"), MsgAnswer::OK, deckFile(QStringLiteral("SPANISHA4.WAV")));
    main->FileSaveAs->trigger();
    ASSERT_TRUE(Deck().DeckOpen);
    EXPECT_EQ(Deck().SourceFile, deck);
    EXPECT_EQ(counts(), FourCounts);
    EXPECT_EQ(env.readFile(deck), source);
    for (const QString& name : entries())
        EXPECT_FALSE(name.startsWith(QStringLiteral("Spanish"), Qt::CaseInsensitive)) << name.toStdString();

    // A source that cannot be written: the open deck stays open as it was.
    platform::setWriteFault([](const QString& path) { return path.endsWith(QStringLiteral("Spanish.qzu")); });
    prompt.expectFile(QStringLiteral("Save Current File to New Source File"), deckFile(QStringLiteral("Spanish.qzu")))
        .expectMessage(QStringLiteral("Save Error"), MsgAnswer::OK, QStringLiteral("The deck could not be written"));
    main->FileSaveAs->trigger();
    EXPECT_TRUE(Deck().DeckOpen);
    EXPECT_EQ(Deck().SourceFile, deck);
    for (const QString& name : entries())
        EXPECT_FALSE(name.startsWith(QStringLiteral("Spanish"), Qt::CaseInsensitive)) << name.toStdString();
}

TEST_F(FileCommands, SaveAsIntoAProtectedFolderIsRefusedAndTheDeckKeepsItsRights)
{
    const QString deck = french();
    open(deck);
    const QString other = env.path(QStringLiteral("Other"));
    QDir().mkpath(other);
    protect(other);
    prompt.expectFile(QStringLiteral("Save Current File to New Source File"), other + QStringLiteral("/French.qzs"))
        .expectMessage(QStringLiteral("Write-Protected Disk Warning"), MsgAnswer::OK,
            QStringLiteral(" Files cannot be saved to read-only media"));
    main->FileSaveAs->trigger();
    EXPECT_TRUE(Deck().DeckOpen);
    // A refused Save As must not mark the open deck read-only.
    EXPECT_FALSE(Deck().ReadOnlyDeck);
    EXPECT_EQ(QDir(other).entryList(QDir::Files), QStringList());
}

TEST_F(FileCommands, BackupCopiesTheSetAndReopensTheDeck)
{
    const QString deck = french();
    // A stale backup companion that the deck has no match for must be gone after the backup.
    write(QStringLiteral("FRENCHBAKQ1.RTF"), "stale backup");
    open(deck);
    // Both files named as the disk spells them.
    prompt.expectMessage(ApplicationTitle, MsgAnswer::OK,
        QStringLiteral("Source file ") + deck
            + QStringLiteral(" and all associated files have been successfully backed up under the name ")
            + deckFile(QStringLiteral("FRENCHBAK.QZS")));
    main->VndBackupCurrentSourceFile->trigger();
    ASSERT_TRUE(Deck().DeckOpen);
    EXPECT_EQ(Deck().SourceFile, deck);
    EXPECT_EQ(env.readFile(deckFile(QStringLiteral("FRENCHBAK.QZS"))), env.readFile(deck));
    EXPECT_EQ(Records(env.readFile(deckFile(QStringLiteral("FRENCHBAK.QZD")))).size(), 4u);
    EXPECT_EQ(env.readFile(deckFile(QStringLiteral("FRENCHBAKQ2.RTF"))), QByteArray("q2"));
    EXPECT_EQ(env.readFile(deckFile(QStringLiteral("FRENCHBAKA4.WAV"))), QByteArray("a4"));
    EXPECT_EQ(env.readFile(deckFile(QStringLiteral("FRENCHBAKNOTES.RTF"))), QByteArray("notes"));
    EXPECT_EQ(Records(env.readFile(deckFile(QStringLiteral("FRENCHBAKABCD.QZD")))).size(), 4u);
    EXPECT_FALSE(entries().contains(QStringLiteral("FRENCHBAKQ1.RTF")));

    // A backup that cannot be written whole says so, and the deck is as it was.
    platform::setWriteFault([](const QString& path) { return path.endsWith(QStringLiteral("FRENCHBAK.QZD")); });
    prompt.expectMessage(QStringLiteral("Backup Failed"), MsgAnswer::OK, deckFile(QStringLiteral("FRENCHBAK.QZD")));
    main->VndBackupCurrentSourceFile->trigger();
    ASSERT_TRUE(Deck().DeckOpen);
    EXPECT_EQ(counts(), FourCounts);

    // A name whose letters change in upper case is not shown upper-cased.
    platform::setWriteFault({});
    const QString pupil = write(QStringLiteral("\u00c9l\u00e8ve \u00dcn\u00efcode \u65e5\u672c deck.qzs"), env.plainDeck(3));
    open(pupil);
    prompt.expectMessage(ApplicationTitle, MsgAnswer::OK,
        QStringLiteral("Source file ") + pupil
            + QStringLiteral(" and all associated files have been successfully backed up under the name ")
            + deckFile(QStringLiteral("\u00c9L\u00c8VE \u00dcN\u00cfCODE \u65e5\u672c DECKBAK.QZS")));
    // The expected message carries the backup name as the root in capitals: accented letters take
    // their capitals, and characters with no case stay as they are.
    main->VndBackupCurrentSourceFile->trigger();
    EXPECT_EQ(Deck().SourceFile, pupil);
}

TEST_F(FileCommands, DeleteRemovesTheSetAndItsBackupsAndNothingOfANeighbour)
{
    const QString deck = french();
    write(QStringLiteral("FRENCHBAK.QZS"), "backup");
    write(QStringLiteral("FRENCHBAKQ2.RTF"), "backup q2");
    write(QStringLiteral("French.~ZS"), "old");
    // FrenchQuiz shares the French prefix but has a root of its own, so its files must survive the
    // delete.
    write(QStringLiteral("FrenchQuiz.qzs"), env.plainDeck(3));
    write(QStringLiteral("FRENCHQUIZQ1.RTF"), "quiz");
    // The kinds the confirmation must name besides the source, data and RTF files.
    write(QStringLiteral("FRENCHQ1.JPG"), "pasted picture");
    write(QStringLiteral("FRENCHA3.MP3"), "sound");
    open(deck);
    // Written once the deck is open, which would show the introduction.
    write(QStringLiteral("French.int"), "introduction");
    write(QStringLiteral("FRENCHINT.WAV"), "introduction's sound");
    prompt
        .expectMessage(ApplicationTitle, MsgAnswer::Yes,
            QStringLiteral("This operation will delete the source file ") + deck
                + QStringLiteral(" , its .QZD file and any multi-user .QZD files associated with this source file.  It will also "
                                 "delete any .RTF files, direct-recorded .WAV files and .INT files, pasted .JPG pictures, .MP3 "
                                 "sound files, the introduction's .WAV sound file and the notes file associated with it AND ANY "
                                 "BACKUPS MADE BY QUORVANE. ARE YOU SURE??"))
        .expectMessage(ApplicationTitle, MsgAnswer::OK,
            QStringLiteral("Source file ") + deck + QStringLiteral(" and all associated files have been successfully deleted"));
    main->VndDeleteCurrentSourceFile->trigger();
    EXPECT_FALSE(Deck().DeckOpen);
    // Only the neighbouring deck's files remain; backups, companions, pictures, sounds, notes and
    // introduction files are all gone.
    EXPECT_EQ(entries(), (QStringList{"FRENCHQUIZQ1.RTF", "FrenchQuiz.qzs"}));
    EXPECT_NE(Globals().UsedFiles[0], deck);
}

TEST_F(FileCommands, DeleteThatIsRefusedDeletesNothingAndSaysSo)
{
    const QString deck = french();
    const PlainUserRights rights(env.root());
    open(deck);
    prompt.expectMessage(ApplicationTitle, MsgAnswer::Yes)
        .expectMessage(QStringLiteral("Delete Failed"), MsgAnswer::OK,
            QStringLiteral("Source file ") + deck + QStringLiteral(" could not be deleted; nothing of it has been deleted:"));
    // Without write permission on the folder no entry can be removed. The permission is restored
    // right after the command so later checks and clean-up can use the folder.
    QFile::setPermissions(decks(), QFile::ReadOwner | QFile::ExeOwner);
    main->VndDeleteCurrentSourceFile->trigger();
    QFile::setPermissions(decks(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    for (const char* name : {"French.qzs", "French.qzd", "FrenchABCD.qzd", "FRENCHQ2.RTF", "FRENCHA4.WAV", "FrenchNotes.rtf"})
        EXPECT_TRUE(entries().contains(QLatin1String(name))) << name;
    // A refused delete leaves the deck in the recent-files list.
    EXPECT_EQ(Globals().UsedFiles[0], deck);
}

namespace {

// The file dialogs shown for real; every other prompt goes to the script.
class RealFileDialogs final : public InFrontOfScript {
public:
    using InFrontOfScript::InFrontOfScript;
    // Only file requests go to a real Qt file dialog; everything else goes through the base class.
    std::optional<QString> file(const platform::FileRequest& request) override { return m_real.file(request); }

private:
    platform::QtPrompt m_real;
};

} // namespace

// Each command shows the real file dialog and the name of an existing file is chosen in it. Only
// the command's own question, answered Cancel, may come up; the dialog must not ask one of its
// own.
TEST_F(FileCommands, NewAndSaveAsAskOnlyTheirOwnQuestionAboutAFileThatExists)
{
    const QString deck = french();
    const QString spanish = write(QStringLiteral("Spanish.qzu"), "old spanish");
    const struct {
        const char* command;
        QAction* item;
        QString chosen;
        const char* question;
    } cases[] = {
        {"New", main->FileNew, write(QStringLiteral("German.qzu"), "old german"), "File Already Exists"},
        {"Save As", main->FileSaveAs, spanish, "Replace Existing File?"},
    };
    RealFileDialogs dialogs(prompt);
    open(deck);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        QStringList dialogQuestions;
        // The file dialog, once up, takes the name; a question of the
        // dialog's own comes up inside its Save and is answered Yes.
        std::function<void()> choose = [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog) {
                // The file dialog may not be up yet, so choose queues itself again until the
                // dialog is the active modal widget; this is why it refers to itself by reference.
                QTimer::singleShot(0, choose);
                return;
            }
            dialog->selectFile(c.chosen);
            // Queued before Save is clicked because a confirmation of the dialog's own would block
            // inside the click, and a zero-delay timer still fires in that modal loop.
            QTimer::singleShot(0, [&] {
                if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                    dialogQuestions.append(box->text());
                    box->button(QMessageBox::Yes)->click();
                }
            });
            dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Save)->click();
        };
        QTimer::singleShot(0, choose);
        prompt.expectMessage(QString::fromLatin1(c.question), MsgAnswer::Cancel);
        c.item->trigger();
        // Every queued question, the command's own included, must have been asked.
        EXPECT_TRUE(prompt.allAnswered());
        EXPECT_EQ(dialogQuestions, QStringList());
        if (!Deck().DeckOpen)
            open(deck);
    }
    // Cancelling the replace question left the existing Spanish file untouched.
    EXPECT_EQ(env.readFile(spanish), "old spanish");
}
