/*
 * Builds a test's result document from DeckDocuments().TestResults, read from index 1, either as
 * INI-style text or as a four-column rich table. WriteTestResults chooses between them by
 * OldStyleQZR and zips the document under ArchivePassword(). It saves the zip to ResultFilePath()
 * and, when that fails, to the same file name in the deck's data folder. An empty document or a
 * failed zip skips both saves and ends in the error message.
 */
#include "deck/TestResults.h"

#include "deck/CompiledArchive.h"
#include "deck/DateTime.h"
#include "deck/DeckDocuments.h"
#include "deck/DeckSession.h"
#include "deck/DeckSetUp.h"
#include "deck/Globals.h"
#include "deck/ParaBiDiMode.h"
#include "deck/StringUtils.h"
#include "platform/CodePage.h"
#include "platform/Prompt.h"
#include "platform/SaveFile.h"
#include "platform/WinPath.h"
#include "platform/ZipArchive.h"
#include "rvf/RVFStream.h"

#include <QBuffer>

namespace winpath = platform::winpath;

namespace {

// Indices into a record's Cells. The stored answer is cell 1 and the right answer cell 2, while
// both outputs put the right answer before the stored one.
enum TTestColumn : int {
    tcQuestion = 0,
    tcStoredAnswer = 1,
    tcRightAnswer = 2,
};

QString testDate()
{
    // Today is passed as its decimal digits to YMDToLocaleDate.
    return YMDToLocaleDate(QString::number(Globals().Today));
}

// A cell's text on one line, shortened at a word boundary.
QString resultText(const rvf::TRVTableCellData& cell)
{
    // CR-LF pairs are removed first, so a cell of several lines becomes one before it is cut.
    return CutAtWordBoundary(RemoveAll(cell.plainText(), QStringLiteral("\r\n")));
}

void copyCell(const rvf::TRVTableCellData& source, rvf::TRVTableCellData& target, bool rightToLeft)
{
    rvf::ReplaceRichContent(source, target);
    if (rightToLeft)
        SetRichDataBiDiMode(target, rvf::rvbdRightToLeft);
}

} // namespace

QByteArray TextTestResult()
{
    const TDeckSession& deck = Deck();
    const TDeckSetUp& s = SetUp();
    // Lines are as long as their texts: no answer is cut but by the word boundary.
    QStringList lines{QStringLiteral("[Fonts]"), QStringLiteral("QFontName=") + s.QuestionFont.Name,
        QStringLiteral("AFontName=") + s.AnswerFont.Name, QStringLiteral("[TestInfo]"),
        QStringLiteral("StudentName=") + deck.TestStudentName, QStringLiteral("TestName=") + deck.TestName,
        QStringLiteral("TestDate=") + testDate()};
    const std::vector<TTestResultRec>& results = DeckDocuments().TestResults;
    // Slot 0 of the results is never read. The loop stops at PairCount or at the end of the
    // results, whichever comes first.
    for (int pairNo = 1; pairNo <= deck.PairCount && size_t(pairNo) < results.size(); ++pairNo) {
        const TTestResultRec& record = results[size_t(pairNo)];
        // The result is written straight before the question text: pair 3 with result 1 and
        // question "Cat" gives "R3=1Cat".
        lines << QStringLiteral("R") + QString::number(pairNo) + u'=' + QString::number(record.Result)
                + resultText(record.Cells(tcQuestion));
        lines << resultText(record.Cells(tcRightAnswer)) + QStringLiteral("=%=%") + resultText(record.Cells(tcStoredAnswer));
    }
    // Every line, the last included, ends in CR-LF before the whole text is encoded.
    return platform::encode(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

QByteArray RichTestResult()
{
    const TDeckSession& deck = Deck();
    const TDeckSetUp& s = SetUp();
    const std::vector<TTestResultRec>& results = DeckDocuments().TestResults;
    // One heading row plus the pairs present. With PairCount 20 and 16 records, min(20, 15) + 1
    // gives 16 rows.
    const int rows = std::min(deck.PairCount, int(results.size()) - 1) + 1;
    // The document gets its own copy of the question style sheet.
    rvf::Document document(std::make_shared<rvf::StyleSheet>(*DeckDocuments().RVStyleQ));
    auto table = std::make_unique<rvf::TRVTableItemInfo>(rows, 4, document);
    table->Color = rvf::clNone;
    table->BestWidth = 500;
    table->BorderWidth = 1;
    table->CellBorderWidth = 1;
    // Bit 0 marks right-to-left answers and bit 1 right-to-left questions, so both together give
    // 3.
    const int direction = (s.DefaultBiDirA == 1 ? 1 : 0) + (s.DefaultBiDirQ == 1 ? 2 : 0);
    // Row 0 holds the student, the test name, the date and the direction code, one per column.
    const QString heading[] = {deck.TestStudentName, deck.TestName, testDate(), QString::number(direction)};
    for (int col = 0; col < 4; ++col)
        table->setCellText(0, col, heading[col], 0);
    for (int row = 1; row < rows; ++row) {
        const TTestResultRec& record = results[size_t(row)];
        table->setCellText(row, 0, QString::number(record.Result), 0);
        // Question cells follow the question direction; both answer cells follow the answer
        // direction.
        copyCell(record.Cells(tcQuestion), table->Cell(row, 1), s.DefaultBiDirQ == 1);
        copyCell(record.Cells(tcRightAnswer), table->Cell(row, 2), s.DefaultBiDirA == 1);
        copyCell(record.Cells(tcStoredAnswer), table->Cell(row, 3), s.DefaultBiDirA == 1);
    }
    document.appendItem(rvf::TCustomRVItemInfo::makeNonText(std::move(table), 0));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // A failed stream write gives an empty array, which WriteTestResults treats as having no
    // archive.
    return rvf::WriteRVFStream(document, buffer) ? bytes : QByteArray();
}

bool WriteTestResults()
{
    const TDeckSession& deck = Deck();
    const bool text = deck.OldStyleQZR == 1;
    const QByteArray document = text ? TextTestResult() : RichTestResult();
    const std::optional<QByteArray> archive = document.isEmpty()
        ? std::nullopt
        : platform::makeZip({{text ? QStringLiteral("RESULT.QZR") : QStringLiteral("RESULTU.QZR"), document}}, ArchivePassword());
    const QString target = ResultFilePath();
    if (archive && platform::saveFileAtomically(target, *archive))
        return true;
    // The fallback keeps the target's file name in the data file's folder. It is skipped when it
    // names the target itself, so the failed place is not tried twice.
    const QString fallback = winpath::join(winpath::folderOf(deck.DataFile), winpath::fileName(target));
    if (archive && !winpath::sameName(fallback, target) && platform::saveFileAtomically(fallback, *archive)) {
        platform::showMessage(QStringLiteral("Changing .QZR Destination"),
            QStringLiteral("Your test results could not be stored in ") + target + QStringLiteral(". They have been stored in ")
                + fallback + QStringLiteral(" instead. Please tell the person administering this test."),
            platform::MsgButtons::OK, platform::MsgIcon::Warning);
        return true;
    }
    platform::showMessage(QStringLiteral("Test Results Not Saved"),
        QStringLiteral("Your test results could not be stored in ") + target
            + QStringLiteral(". Please tell the person administering this test now."),
        platform::MsgButtons::OK, platform::MsgIcon::Error);
    return false;
}
