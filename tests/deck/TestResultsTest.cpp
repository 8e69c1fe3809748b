/*
 * Tests how a finished test's results are written: as an encrypted zip archive named after the
 * student ID. The archive holds either a plain text result or, when the options ask for it, a rich
 * table document. The TakenTest fixture packs a compiled test from a generated question source and
 * a configuration file of test options, answers the sign-in dialog through the scripted prompt,
 * and loads it. answer() then fills the result records the way the question window would, and
 * WriteTestResults() turns those records into the archive. Every archive is checked with an
 * outside unzip run, which also proves it holds exactly one entry.
 */
#include "CompiledDeckFiles.h"

#include "deck/TestResults.h"
#include "platform/ZipArchive.h"
#include "support/RichDocuments.h"

#include <gtest/gtest.h>

using platform::MsgAnswer;

namespace {

// The archive is expected to be encrypted with this password; both the unzip run and ZipReader
// read with it, so a mismatch shows up as a failed extraction.
const QString Password = QStringLiteral("#tkW38R%");

// A two-pair test taken by Jane Doe, loaded and ready for its results.
class TakenTest : public CompiledDeckFiles {
public:
    TakenTest()
        : CompiledDeckFiles(QStringLiteral("Rivers.qzt"), ckTest)
    {
    }

    // Each option becomes one more CRLF-ended line under [Test Options], pairs sets how many pairs
    // the question source holds, and studentID is what the sign-in dialog returns, which later
    // names the archive; the result of load() is returned so callers can ASSERT on it.
    bool take(const QStringList& options = {}, int pairs = 3, const QString& studentID = QStringLiteral("jd123456"))
    {
        pack({{QStringLiteral("RIVERS.QZU"), richSource(pairs)},
            {QStringLiteral("RIVERS.CFG"),
                ("[Test Options]\r\nTestName=Rivers of Europe\r\n" + options.join(QStringLiteral("\r\n"))
                    + QStringLiteral("\r\n"))
                    .toLatin1()}});
        // The answer to the sign-in dialog is queued before load(), because load() raises that
        // dialog.
        prompt.expectDialog(TestIDDialog, signIn(QStringLiteral("Jane"), QStringLiteral("Doe"), studentID));
        return load();
    }

    // The student's answer and its verdict, the way the question window records them.
    void answer(int pairNo, const QString& question, const QString& right, const QString& given, int result)
    {
        // Records are indexed by pair number starting at 1.
        TTestResultRec& record = DeckDocuments().TestResults[size_t(pairNo)];
        // The question goes to cell 0 with text style 1, the right answer to cell 2 and the given
        // answer to cell 1, both with style 2; the text result writes cell 2 before cell 1, as
        // right=%=%given.
        record.Cells(0).setParagraph(question, 1);
        record.Cells(2).setParagraph(right, 2);
        record.Cells(1).setParagraph(given, 2);
        // In the text result trWrong is written as 0 and trRight as 1, straight after "R<n>=".
        record.Result = result;
    }

    // The one document inside the result archive, opened with unzip.
    QByteArray unzipped(const QString& archive, const QString& item)
    {
        // On a non-zero exit code, unzip's own output is printed to show why the extraction
        // failed.
        const infozip::Run run = infozip::unzip(root(), archive, Password, path(QStringLiteral("unzipped")));
        EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
        // Only the named item may be in the archive, so a stray temporary entry would fail here.
        EXPECT_EQ(infozip::names(root(), archive), QStringList{item});
        return readFile(path(QStringLiteral("unzipped/")) + item);
    }
};

} // namespace

// Each pair gives a question line "R<n>=<result><question>" and an answer line; a CRLF inside a
// question becomes one space, as the Paris question shows.
TEST(TestResults, ATextResultHoldsTheTwoHeaderSectionsAndTwoLinesAPair)
{
    TakenTest test;
    ASSERT_TRUE(test.take());
    Deck().PairCount = 2; // a two-pair test
    test.answer(1, QStringLiteral("Longest river?"), QStringLiteral("Volga"), QStringLiteral("Danube"), trWrong);
    test.answer(2, QStringLiteral("Flows through\r\nParis?"), QStringLiteral("Seine"), QStringLiteral("Seine"), trRight);

    // With no ResultDirectory option, the archive goes into the test's own decks folder, named by
    // the upper-cased student ID.
    ASSERT_TRUE(WriteTestResults());
    const QString archive = test.path(QStringLiteral("decks/JD123456.QZR"));
    EXPECT_EQ(test.unzipped(archive, QStringLiteral("RESULT.QZR")),
        QByteArray("[Fonts]\r\nQFontName=Arial\r\nAFontName=Tahoma\r\n"
                   "[TestInfo]\r\nStudentName=Doe, Jane\r\nTestName=Rivers of Europe\r\nTestDate=03/14/2026\r\n"
                   "R1=0Longest river?\r\nVolga=%=%Danube\r\n"
                   "R2=1Flows through Paris?\r\nSeine=%=%Seine\r\n"));
    // Nothing but the archive is left in its folder.
    EXPECT_EQ(QDir(test.path(QStringLiteral("decks"))).entryList(QDir::Files),
        (QStringList{QStringLiteral("JD123456.QZR"), QStringLiteral("Rivers.qzt")}));
}

TEST(TestResults, TheArchiveIsNamedByTheStudentIDInUpperCaseWhateverCharactersItHolds)
{
    // A hyphen, a non-ASCII letter and a blank are all kept as they are; only the case changes.
    const struct {
        const char* id;
        const char* archive;
    } cases[] = {{"jd-10314", "JD-10314.QZR"}, {"jä110314", "JÄ110314.QZR"}, {"jd 10314", "JD 10314.QZR"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        TakenTest test;
        ASSERT_TRUE(test.take({}, 3, QString::fromUtf8(c.id)));
        ASSERT_TRUE(WriteTestResults());
        const QString archive = test.path(QStringLiteral("decks/") + QString::fromUtf8(c.archive));
        // ResultFilePath() reports the path that was just written.
        EXPECT_EQ(ResultFilePath(), archive);
        EXPECT_TRUE(test.unzipped(archive, QStringLiteral("RESULT.QZR")).contains("StudentName=Doe, Jane\r\n"));
        // Every iteration builds a fresh TakenTest, so each folder should hold only its own
        // archive and the test file, with no temporary file left.
        EXPECT_EQ(QDir(test.path(QStringLiteral("decks"))).entryList(QDir::Files),
            (QStringList{QString::fromUtf8(c.archive), QStringLiteral("Rivers.qzt")}));
    }
}

TEST(TestResults, LongAnswersAreCutOnlyAtTheirOwnWordBoundary)
{
    TakenTest test;
    ASSERT_TRUE(test.take());
    // 289 characters each: together with the separator the line is 582 long.
    const QString right = QString(278, u'r') + QStringLiteral(" rightwords");
    const QString given = QString(278, u'g') + QStringLiteral(" givenwords");
    const QString question = QString(280, u'q') + QStringLiteral(" and more words after the limit");
    test.answer(1, question, right, given, trWrong);

    ASSERT_TRUE(WriteTestResults());
    const QList<QByteArray> lines
        = test.unzipped(test.path(QStringLiteral("decks/JD123456.QZR")), QStringLiteral("RESULT.QZR")).split('\n');
    ASSERT_GE(lines.size(), 9);
    // The question is cut at a word boundary within 289 characters: 280 q's plus " and " make 285,
    // and adding "more " would make 290, so the line ends after "and ".
    EXPECT_EQ(lines[7], "R1=0" + QString(280, u'q').toLatin1() + " and \r");
    // The right and given answers are each cut on their own: each one fits, so both stay whole
    // even though the whole line is 582 characters long.
    EXPECT_EQ(lines[8], (right + QStringLiteral("=%=%") + given).toLatin1() + "\r");
    EXPECT_EQ(lines[10], "=%=%\r"); // pair 2, not answered
}

TEST(TestResults, ARichResultIsATableOfTheRecordsWithTheirReadingDirections)
{
    TakenTest test;
    // OldStyleQZR=0 selects the rich result, which is stored as RESULTU.QZR rather than
    // RESULT.QZR.
    ASSERT_TRUE(test.take({QStringLiteral("OldStyleQZR=0")}));
    ::SetUp().DefaultBiDirQ = 1;
    test.answer(1, QStringLiteral("Longest river?"), QStringLiteral("Volga"), QStringLiteral("Danube"), trWrong);

    ASSERT_TRUE(WriteTestResults());
    const QByteArray bytes = test.unzipped(test.path(QStringLiteral("decks/JD123456.QZR")), QStringLiteral("RESULTU.QZR"));
    QBuffer stream;
    stream.setData(bytes);
    stream.open(QIODevice::ReadOnly);
    rvf::Document document(MakeDeckStyleSheet());
    ASSERT_TRUE(rvf::ReplaceWithRVFStream(document, stream));
    const rvf::TRVTableItemInfo* table = document.firstTable();
    ASSERT_TRUE(table);
    EXPECT_EQ(table->RowCount(), 4);
    EXPECT_EQ(table->ColCount(), 4);
    EXPECT_EQ(table->BorderWidth, 1);
    // Row 0 is the header, with name, test name, date and a count; row 1 holds pair 1 as result,
    // question, right answer and given answer; row 2 starts pair 2, which has no answers.
    const QString expected[][4] = {
        {QStringLiteral("Doe, Jane"), QStringLiteral("Rivers of Europe"), QStringLiteral("03/14/2026"), QStringLiteral("2")},
        {QStringLiteral("0"), QStringLiteral("Longest river?"), QStringLiteral("Volga"), QStringLiteral("Danube")},
        {QStringLiteral("2"), QString(), QString(), QString()},
    };
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col)
            EXPECT_EQ(table->cellText(row, col), expected[row][col]) << row << ',' << col;
    // A cell's reading direction is the BiDiMode of the paragraph style used by the cell's first
    // item, looked up in the document's style sheet.
    const auto direction = [&](int row, int col) {
        const rvf::TRVTableCellData& cell = table->Cell(row, col);
        return document.styleSheet().ParaStyles[size_t(cell.item(0).ParaNo)].BiDiMode;
    };
    // DefaultBiDirQ = 1 turns only the question cell right-to-left; the answer cells keep their
    // own direction.
    EXPECT_EQ(direction(1, 1), rvf::rvbdRightToLeft);
    EXPECT_NE(direction(1, 2), rvf::rvbdRightToLeft);
    // The question keeps its style: the text style of a question.
    EXPECT_EQ(table->Cell(1, 1).item(0).StyleNo, 1);
}

// A folder with the archive's name blocks the results folder, so writing falls back to the test's
// folder; the learner is told the new place, and WriteTestResults() still returns true.
TEST(TestResults, ResultsTheResultFolderRefusesAtTheEndGoToTheTestsFolder)
{
    TakenTest test;
    const QString results = test.folder(QStringLiteral("results"));
    ASSERT_TRUE(test.take({QStringLiteral("ResultDirectory=") + results}));
    test.answer(1, QStringLiteral("q"), QStringLiteral("r"), QStringLiteral("g"), trRight);
    // Something took the archive's name while the test ran.
    QDir(results).mkdir(QStringLiteral("JD123456.QZR"));
    const QString stored = test.path(QStringLiteral("decks/JD123456.QZR"));
    test.prompt.expectMessage(QStringLiteral("Changing .QZR Destination"), MsgAnswer::OK,
        QStringLiteral("They have been stored in ") + stored + QStringLiteral(" instead."));
    EXPECT_TRUE(WriteTestResults());
    EXPECT_TRUE(test.unzipped(stored, QStringLiteral("RESULT.QZR")).contains("R1=1q\r\nr=%=%g\r\n"));
}

// With no ResultDirectory the decks folder is the only target, so when it is blocked nothing is
// written, a message is shown and the result is false.
TEST(TestResults, AResultThatCanBeStoredNowhereIsReportedAndLeavesNoFile)
{
    TakenTest test;
    ASSERT_TRUE(test.take());
    test.answer(1, QStringLiteral("q"), QStringLiteral("r"), QStringLiteral("g"), trRight);
    // Where the archive and its temporary file would go, a folder stands.
    const QString decks = test.path(QStringLiteral("decks"));
    QDir(decks).mkdir(QStringLiteral("JD123456.QZR"));
    test.prompt.expectMessage(QStringLiteral("Test Results Not Saved"), MsgAnswer::OK,
        QStringLiteral("Your test results could not be stored in ") + decks + QStringLiteral("/JD123456.QZR"));
    EXPECT_FALSE(WriteTestResults());
    // Only the test file is left, so a failed write also removes its temporary file.
    EXPECT_EQ(QDir(decks).entryList(QDir::Files), QStringList{QStringLiteral("Rivers.qzt")});
}

// Between the two writes, the student ID and name on the deck change, and each archive, read back
// through ZipReader, must still hold its own name.
TEST(TestResults, TwoStudentsFinishingTogetherKeepTheirOwnResults)
{
    TakenTest test;
    ASSERT_TRUE(test.take());
    test.answer(1, QStringLiteral("q"), QStringLiteral("r"), QStringLiteral("first student"), trWrong);
    ASSERT_TRUE(WriteTestResults());
    Deck().TestStudentID = QStringLiteral("AB987654");
    Deck().TestStudentName = QStringLiteral("Roe, Ann");
    test.answer(1, QStringLiteral("q"), QStringLiteral("r"), QStringLiteral("second student"), trWrong);
    ASSERT_TRUE(WriteTestResults());

    for (const auto& [archive, name] : {std::pair{QStringLiteral("JD123456.QZR"), QByteArray("Doe, Jane")},
             std::pair{QStringLiteral("AB987654.QZR"), QByteArray("Roe, Ann")}}) {
        const auto reader = platform::ZipReader::openFile(test.path(QStringLiteral("decks/")) + archive);
        ASSERT_TRUE(reader);
        QByteArray text;
        // The entry is looked up by name and decrypted with the same password the unzip run uses.
        ASSERT_EQ(reader->read(reader->find(u"RESULT.QZR"), Password, text), platform::ZipResult::Ok);
        EXPECT_TRUE(text.contains("StudentName=" + name)) << text.toStdString();
    }
}
