/*
 * Checks the deck editor's store path and the pair commands built on it. Storing copies the pair
 * shown in the editor into the deck's in-memory table, and insert, delete, copy, move, save and
 * preview must keep three things in step: the source file, the per-pair companion files and the
 * student's statistics records. The fixture writes a deck of numbered pairs. It also writes a
 * student .qzd with one record per pair, whose right-answer count is 100 plus the pair number, and
 * a question companion STOREQn.RTF holding "qn". It then opens the editor on that deck. Helpers
 * read back table cells, question lines on disk, companions and counts, so each test can follow a
 * pair by position. Prompts and dialog answers are queued before the action that raises them, and
 * a write fault installed by a test is cleared again in the destructor.
 */
#include "EditorFixture.h"

#include "deck/Globals.h"
#include "deck/PairEdits.h"
#include "deck/PairStatLine.h"
#include "deck/ProductInfo.h"
#include "editor/CategoryList.h"
#include "editor/EditorTexts.h"
#include "editor/FilesPage.h"
#include "editor/HintsPage.h"
#include "editor/PairStore.h"
#include "editor/TFCopyPair.h"
#include "platform/SaveFile.h"
#include "shell/MainBlock.h"
#include "study/StudyState.h"
#include "study/TFAnswer.h"
#include "study/TFQuestion.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

using platform::MsgAnswer;

// A plain deck open in the editor, with a student's file and a question
// companion for every pair, so that each change can be followed on disk.
class EditorStore : public EditorFixture {
protected:
    EditorStore()
        : EditorFixture({QStringLiteral("WarningDlgEnable=1011111111"), QStringLiteral("OpenToQuickDeck=0")})
    {
    }
    // Clears any write fault a test left installed. Without this, a test that stops between
    // setting and clearing it would make every later test's writes fail.
    ~EditorStore() override { platform::setWriteFault({}); }

    // Writes Store.qzs from the given lines, or from pairs numbered 1..pairs when none are given.
    // It then writes the student file and one question companion per pair, opens the editor on the
    // deck and keeps the editor in the member. Pair k's record carries 100 + k right answers and
    // its companion holds "qk": pair 3 gives 103 and "q3". That is how later checks tell which
    // pair's data ended up at which position.
    TFEditor* editDeck(int pairs, const QByteArray& lines = {})
    {
        source = writeDeck(QStringLiteral("Store.qzs"), lines.isEmpty() ? NumberedPairs(pairs) : lines);
        // The student file starts with this section line, then takes one record per pair, each
        // closed with CRLF.
        QByteArray student = "[QUORVANE]\r\n";
        for (int k = 1; k <= pairs; ++k) {
            // Only the right-answer count differs between records: pair 1 reads 101, pair 5 reads
            // 105.
            AppendPairStatLine(
                student, k, TPairStatLine{{20260310, 0, 1, 100 + k, 0, 0, 0, 0, 0, 93005, 20260101, 120000, 0, 0}});
            student += "\r\n";
            env.writeFile(QStringLiteral("Decks/STOREQ%1.RTF").arg(k), "q" + QByteArray::number(k));
        }
        // The student file is complete before edit() opens the deck.
        env.writeFile(QStringLiteral("Decks/StoreABCD.qzd"), student);
        editor = edit(source);
        return editor;
    }
    // Pair numbers are 1-based and table rows 0-based, so pair 1 reads row 0.
    QString cell(int pairNo, int column) const { return DeckDocuments().DeckTable->cellText(pairNo - 1, column); }
    // The question lines of the source on disk, in order.
    QStringList questionsOnDisk() const
    {
        QStringList out;
        // Reads whatever file the deck now names as its source, so a save that renames it to .qzu
        // is followed. Splitting on LF leaves a CR that trimmed() removes. A blank question such
        // as "Q3=" yields an empty string rather than being skipped, so an inserted pair keeps its
        // place in the list.
        for (const QByteArray& line : env.readFile(Deck().SourceFile).split('\n'))
            if (line.startsWith('Q'))
                out.append(QString::fromLatin1(line.mid(line.indexOf('=') + 1).trimmed()));
        return out;
    }
    QByteArray companion(int pairNo) const
    {
        const QString file = env.path(QStringLiteral("Decks/STOREQ%1.RTF").arg(pairNo));
        // A missing file reads as the literal "none", so absence compares like content. After an
        // insert at 3, companion(3) is "none".
        return QFileInfo::exists(file) ? env.readFile(file) : QByteArray("none");
    }
    // The statistics records of a .qzd.
    static QByteArray records(const QByteArray& qzd)
    {
        QByteArray out;
        for (const QByteArray& line : qzd.split('\n'))
            if (PairStatLineNumber(line.trimmed()))
                out += line + '\n';
        return out;
    }
    // The student's records by their right-answer counts (a new pair's is 0).
    std::vector<int> studentCounts() const
    {
        std::vector<int> out;
        for (const QByteArray& line : env.readFile(env.path(QStringLiteral("Decks/StoreABCD.qzd"))).split('\n'))
            if (PairStatLineNumber(line.trimmed()))
                out.push_back(ParsePairStatLine(line.trimmed()).Fields[sfCorrectSLC]);
        return out;
    }
    // Queues the answer for the copy/move target dialog: the choice as its result and the location
    // in CopyPairTargetValue. Location 0 is used where the choice needs none. It must be called
    // before the Copy or Move button is clicked.
    void chooseCopyTarget(TCopyChoice choice, int location = 0)
    {
        prompt.expectDialog(CopyPairDialogName, {int(choice), {{CopyPairTargetValue, location}}});
    }

    QString source;
    TFEditor* editor = nullptr;
};

} // namespace

TEST_F(EditorStore, AStoreWritesTheShownPairIntoItsRow)
{
    editDeck(3);
    Retype(editor->Question->QMemo, QStringLiteral("New question"));
    Retype(editor->Answer->AMemo, QStringLiteral("New answer"));
    Retype(editor->Hints->Hints.Boxes[0], QStringLiteral("A hint"));
    editor->Files->Question.MediaBox->setText(QStringLiteral("bell.wav"));
    editor->TPanel1->ECategory->setEditText(QStringLiteral("Verbs"));
    // Moving up stores the shown pair first, so pair 1's row holds every edited field afterwards.
    editor->TPanel1->BBUp->click();
    EXPECT_EQ(Deck().CurrentPairNo, 2);
    EXPECT_EQ(cell(1, pcQText), QStringLiteral("New question"));
    EXPECT_EQ(cell(1, pcAText), QStringLiteral("New answer"));
    EXPECT_EQ(cell(1, pcHint1), QStringLiteral("A hint"));
    EXPECT_EQ(cell(1, pcQMedia), QStringLiteral("bell.wav"));
    // One category entry fills both the question and the answer category columns.
    EXPECT_EQ(cell(1, pcQCategory), QStringLiteral("Verbs"));
    EXPECT_EQ(cell(1, pcACategory), QStringLiteral("Verbs"));
    // PairCategory is indexed by pair number, so index 1 is pair 1.
    EXPECT_EQ(Deck().PairCategory[1], QStringLiteral("Verbs"));
    // The new name takes the first slot of the global category list.
    EXPECT_EQ(Globals().CategoryNames[0], QStringLiteral("Verbs"));
    EXPECT_EQ(Deck().LastEditedDate[1], Globals().Today);
    EXPECT_TRUE(Deck().DeckChanged);
    // The editor remembers which pair it changed in the plain deck.
    EXPECT_EQ(EditorState().EditedPlainPairNo, 1);
    // The table changed, not the file: that comes with Save or the close.
    EXPECT_EQ(questionsOnDisk().first(), QStringLiteral("Question 1"));
}

TEST_F(EditorStore, APictureNameBehindAPastedPictureOrRTFCompanionIsKeptByAStore)
{
    // Every pair has a question RTF companion; pair 1's answer and pair 2's
    // question have a pasted picture instead. The study window finds two
    // pictures for each question it shows as the deck opens.
    for (const QString& question : {QStringLiteral("Question     1."), QStringLiteral("Question     2.")})
        prompt.expectMessage(QStringLiteral("Graphics Panel Conflict"), MsgAnswer::OK, question);
    editDeck(3,
        "Q1=<BMP>qmap.png%Question 1\r\nA1=<BMP>amap.png%Answer 1\r\n"
        "Q2=<BMP>q2.png%Question 2\r\nA2=Answer 2\r\nQ3=Question 3\r\nA3=Answer 3\r\n");
    // Pair 1's answer and pair 2's question get picture files on disk; pair 2's RTF companion is
    // swapped for a JPG.
    env.writeFile(QStringLiteral("Decks/STOREA1.JPG"), "jpeg");
    QFile::remove(env.path(QStringLiteral("Decks/STOREQ2.RTF")));
    env.writeFile(QStringLiteral("Decks/STOREQ2.JPG"), "jpeg");
    // Starting from the last pair, so each GoTo below leaves one pair and lands on another.
    editor->TPanel1->BBEnd->click();
    const struct {
        int pairNo;
        int column;
        QString name;
    } cases[] = {{1, pcQGraphic, "qmap.png"}, {1, pcAGraphic, "amap.png"}, {2, pcQGraphic, "q2.png"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        editor->TPanel1->EGoToPair->setText(QString::number(c.pairNo));
        editor->BBGoToPairClick();
        // The graphic box for that side is disabled and blank, yet the store below must keep the
        // name taken from the source line.
        const QLineEdit* box = (c.column == pcQGraphic ? editor->Files->Question : editor->Files->Answer).GraphicBox;
        EXPECT_FALSE(box->isEnabled());
        EXPECT_TRUE(box->text().isEmpty());
        Retype(editor->Question->QMemo, QStringLiteral("Edited"));
        // Leaving the pair stores it. The edited text proves the store ran, while the graphic
        // column still holds the <BMP> name.
        editor->TPanel1->BBEnd->click();
        EXPECT_EQ(cell(c.pairNo, pcQText), QStringLiteral("Edited"));
        EXPECT_EQ(cell(c.pairNo, c.column), c.name);
    }
}

TEST_F(EditorStore, EachSideHoldsFewerThan4096Characters)
{
    editDeck(3);
    // 4095 characters is the largest side that stores.
    Retype(editor->Question->QMemo, QString(4095, u'q'));
    EXPECT_TRUE(editor->SavePair(0));
    EXPECT_EQ(cell(1, pcQText).size(), 4095);
    // 4091 characters plus the five letters of "Sixes" make the 4096 the message reports, one over
    // the limit. The category counts toward the question's total.
    Retype(editor->Question->QMemo, QString(4091, u'q'));
    editor->TPanel1->ECategory->setEditText(QStringLiteral("Sixes"));
    prompt.expectMessage(QStringLiteral("Question Section Too Large"), MsgAnswer::OK,
        QStringLiteral("This Question contains a total of   4096 characters and needs to be shortened"));
    EXPECT_FALSE(editor->SavePair(0));
    // A refused store leaves both the text and the category in the row untouched.
    EXPECT_EQ(cell(1, pcQText).size(), 4095);
    EXPECT_EQ(cell(1, pcQCategory), QString());
    Retype(editor->Question->QMemo, QStringLiteral("Short"));
    Retype(editor->Answer->AMemo, QString(5000, u'a'));
    prompt.expectMessage(QStringLiteral("Answer Section Too Large"), MsgAnswer::OK,
        QStringLiteral("This Answer contains a total of   5000 characters"));
    // A refused store also blocks moving: BBUp stays on pair 1 and the memo keeps its 5000
    // characters.
    editor->TPanel1->BBUp->click();
    EXPECT_EQ(Deck().CurrentPairNo, 1);
    EXPECT_EQ(cell(1, pcQText).size(), 4095);
    EXPECT_EQ(editor->Answer->AMemo->toPlainText().size(), 5000);
}

TEST_F(EditorStore, APairBeyondTheLimitIsNotStored)
{
    editDeck(3);
    // A pair number past MaxPairCount is one the deck cannot take. SavePair refuses it with the
    // size message, and the count stays 3.
    Deck().CurrentPairNo = MaxPairCount + 1;
    editor->Redisplay();
    prompt.expectMessage(QStringLiteral("File Size Limit"), MsgAnswer::OK,
        QStringLiteral("For performance considerations, Quorvane limits the file size to 5000 Question/Answer pairs.  This file "
                       "has reached that limit and no more pairs can be added. "));
    EXPECT_FALSE(editor->SavePair(0));
    EXPECT_EQ(Deck().PairCount, 3);
}

TEST_F(EditorStore, AFullDeckTakesNoFurtherPairAndLosesNone)
{
    // A deck of the largest size: adding, inserting, copying or moving a pair
    // would write a pair past the limit, which the next opening leaves out.
    source = writeDeck(QStringLiteral("Full.qzs"), NumberedPairs(MaxPairCount));
    editor = edit(source);
    const QByteArray sourceBefore = env.readFile(source);
    const QString limitText = QStringLiteral("This file has reached that limit and no more pairs can be added.");
    // Every refused command must leave the count, the position, the adding flag, the shown text,
    // the source bytes and the visible editor as they were. The step name tags any failure.
    const auto refused = [&](const char* step) {
        EXPECT_EQ(Deck().PairCount, MaxPairCount) << step;
        EXPECT_EQ(Deck().CurrentPairNo, 3) << step;
        EXPECT_FALSE(EditorState().AddingPair) << step;
        EXPECT_EQ(editor->Question->QMemo->toPlainText(), QStringLiteral("Question 3")) << step;
        EXPECT_EQ(env.readFile(source), sourceBefore) << step;
        EXPECT_TRUE(editor->isVisible()) << step;
    };
    editor->TPanel1->EGoToPair->setText(QStringLiteral("3"));
    editor->BBGoToPairClick();

    prompt.expectMessage(QStringLiteral("File Size Limit"), MsgAnswer::OK, limitText);
    editor->TPanel1->BBAddAtEnd->click();
    refused("add at end");
    prompt.expectMessage(QStringLiteral("File Size Limit"), MsgAnswer::OK, limitText);
    editor->TPanel1->BBAddPair->click();
    refused("insert");
    // Copy and move first ask for a target, so that dialog's answer is queued along with the limit
    // message.
    chooseCopyTarget(TCopyChoice::EndOfDeck);
    prompt.expectMessage(QStringLiteral("File Size Limit"), MsgAnswer::OK, limitText);
    editor->TPanel1->BBCopyPairTo->click();
    refused("copy");
    chooseCopyTarget(TCopyChoice::DeckLocation, 10);
    prompt.expectMessage(QStringLiteral("File Size Limit"), MsgAnswer::OK, limitText);
    editor->TPanel1->BBMovePairTo->click();
    refused("move");
    // A refused move does not leave the moving flag set.
    EXPECT_FALSE(Deck().MovingPair);

    // The editor still moves and closes.
    editor->TPanel1->BBUp->click();
    EXPECT_EQ(Deck().CurrentPairNo, 4);
    editor->TPanel1->BBClose->click();
    EXPECT_FALSE(editor->isVisible());
}

TEST_F(EditorStore, CategoriesTakeTheListsSpellingAndAreLimitedTo200)
{
    // The <NAM>Math% prefix gives pair 1 the category Math.
    editDeck(3, "Q1=<NAM>Math%One\r\nA1=1\r\nQ2=Two\r\nA2=2\r\nQ3=Three\r\nA3=3\r\n");
    // "MATH" matches the listed Math regardless of case, and the list's spelling is what gets
    // stored.
    editor->TPanel1->ECategory->setEditText(QStringLiteral("MATH"));
    ASSERT_TRUE(editor->SavePair(0));
    EXPECT_EQ(cell(1, pcQCategory), QStringLiteral("Math"));
    // An empty category clears both columns, and PairCategory then holds "0".
    editor->TPanel1->ECategory->setEditText(QString());
    ASSERT_TRUE(editor->SavePair(0));
    EXPECT_EQ(cell(1, pcQCategory), QString());
    EXPECT_EQ(cell(1, pcACategory), QString());
    EXPECT_EQ(Deck().PairCategory[1], QStringLiteral("0"));

    // Fills the list to MaxCategoryCount with C0 upward, so no new name fits.
    for (int k = 0; k < MaxCategoryCount; ++k)
        Globals().CategoryNames[size_t(k)] = QStringLiteral("C%1").arg(k);
    EditorState().CategoryCount = MaxCategoryCount;
    // "c17" matches the existing C17, so it is accepted even with the list full.
    editor->TPanel1->ECategory->setEditText(QStringLiteral("c17"));
    ASSERT_TRUE(editor->SavePair(0));
    EXPECT_EQ(cell(1, pcQCategory), QStringLiteral("C17"));
    // The new name "One more" is refused. The text typed with it never reaches the row, which
    // keeps "One".
    Retype(editor->Question->QMemo, QStringLiteral("Not stored"));
    editor->TPanel1->ECategory->setEditText(QStringLiteral("One more"));
    prompt.expectMessage(QStringLiteral("Category Limit"), MsgAnswer::OK,
        QStringLiteral("Please use one of the existing Categories for this pair."));
    EXPECT_FALSE(editor->SavePair(0));
    EXPECT_EQ(cell(1, pcQText), QStringLiteral("One"));
    EXPECT_EQ(cell(1, pcQCategory), QStringLiteral("C17"));
}

TEST_F(EditorStore, ANewCategoryTakesItsSortedPlaceInTheList)
{
    editDeck(3, "Q1=<NAM>Math%One\r\nA1=1\r\nQ2=<NAM>Rivers%Two\r\nA2=2\r\nQ3=Three\r\nA3=3\r\n");
    QComboBox* box = editor->TPanel1->ECategory;
    const auto listed = [box] {
        QStringList items;
        for (int k = 0; k < box->count(); ++k)
            items.append(box->itemText(k));
        return items;
    };
    ASSERT_EQ(listed(), (QStringList{QStringLiteral("Math"), QStringLiteral("Rivers")}));
    struct Case {
        QString typed;
        QStringList list;
    };
    // Each case stores on pair 1 in turn, so the list accumulates. Sorting ignores case, so
    // "mountains" falls between Math and Rivers. "RIVERS" matches the existing Rivers and adds
    // nothing.
    const Case cases[] = {
        {QStringLiteral("Algebra"), {QStringLiteral("Algebra"), QStringLiteral("Math"), QStringLiteral("Rivers")}},
        {QStringLiteral("mountains"),
            {QStringLiteral("Algebra"), QStringLiteral("Math"), QStringLiteral("mountains"), QStringLiteral("Rivers")}},
        {QStringLiteral("Zoology"),
            {QStringLiteral("Algebra"), QStringLiteral("Math"), QStringLiteral("mountains"), QStringLiteral("Rivers"),
                QStringLiteral("Zoology")}},
        {QStringLiteral("RIVERS"),
            {QStringLiteral("Algebra"), QStringLiteral("Math"), QStringLiteral("mountains"), QStringLiteral("Rivers"),
                QStringLiteral("Zoology")}},
    };
    for (const Case& c : cases) {
        box->setEditText(c.typed);
        ASSERT_TRUE(editor->SavePair(0));
        EXPECT_EQ(listed(), c.list) << c.typed.toStdString();
    }
}

TEST_F(EditorStore, PairTypesWriteTheirColumns)
{
    editDeck(3, KindsDeck());
    // A multiple-choice pair: choices 1, 2 and 4, with 1 and 4 right.
    editor->Question->RBMultipleChoice->click();
    // EMC is 0-based, so indices 0, 1 and 3 fill choices 1, 2 and 4 and leave the third blank.
    for (const int k : {0, 1, 3})
        Retype(editor->Question->EMC[size_t(k)], QStringLiteral("choice %1").arg(k + 1));
    editor->Question->RBCorrect->setChecked(true);
    editor->Question->CBMC[0]->setChecked(true);
    editor->Question->CBMC[3]->setChecked(true);
    // The answer code column takes the code that RBCorrect and the checked boxes produce, and the
    // blank third choice stays empty.
    ASSERT_TRUE(editor->SavePair(0));
    EXPECT_EQ(cell(1, pcAnswerCode), QStringLiteral("90"));
    EXPECT_EQ(cell(1, pcMC4), QStringLiteral("choice 4"));
    EXPECT_EQ(cell(1, pcMC3), QString());
    // True/false: its mark in the first choice and nothing in the others.
    editor->Question->RBTrueFalse->click();
    editor->Question->RBAll->setChecked(true);
    ASSERT_TRUE(editor->SavePair(0));
    // The true/false mark sits in MC1; choices left from the multiple-choice setup are cleared.
    EXPECT_EQ(cell(1, pcMC1), QStringLiteral("TrueFalse Pair"));
    EXPECT_EQ(cell(1, pcMC2), QString());
    EXPECT_EQ(cell(1, pcAnswerCode), QStringLiteral("A"));
    // The answer code item carries the answer font chosen for strings in the setup.
    EXPECT_EQ(DeckDocuments().DeckTable->Cell(0, pcAnswerCode).item(0).StyleNo, ::SetUp().AnswerFontForStrings);
    // A fill-in pair made standard loses its question-type mark and its answers.
    editor->TPanel1->EGoToPair->setText(QStringLiteral("5"));
    editor->BBGoToPairClick();
    ASSERT_EQ(cell(5, pcQType), QStringLiteral("FIB"));
    editor->Question->RBStandard->click();
    ASSERT_TRUE(editor->SavePair(0));
    EXPECT_EQ(cell(5, pcQType), QString());
    EXPECT_EQ(cell(5, pcFIB1), QString());
    EXPECT_EQ(cell(5, pcAnswerCode), QString());
}

TEST_F(EditorStore, AChoiceOrFillInPairWithoutAnyGetsADummyAnswer)
{
    editDeck(3);
    editor->Question->RBMultipleChoice->click();
    prompt.expectMessage(QStringLiteral("Multiple Choice Error"), MsgAnswer::OK,
        QStringLiteral("Pair 1 Is a Multiple Choice type and no multiple choice possibilities (MC1...MC6) were entered. Please "
                       "return to this pair and correct this problem before proceeding.  A value of \"Dummy Answer\" has  been "
                       "temporarily inserted in MC1 to allow the program to continue."));
    // The store still succeeds. The dummy goes into the table and back into the editor's first
    // choice box.
    EXPECT_TRUE(editor->SavePair(0));
    EXPECT_EQ(cell(1, pcMC1), QStringLiteral("Dummy Answer"));
    EXPECT_EQ(editor->Question->EMC[0]->toPlainText(), QStringLiteral("Dummy Answer"));
    // Fill-in with no answers gets its own dummy in FIB1 and keeps the FIB type mark.
    editor->Question->RBFillIn->click();
    prompt.expectMessage(QStringLiteral("Fill-in-the-Blank Error"), MsgAnswer::OK, QStringLiteral("inserted in FIB1"));
    EXPECT_TRUE(editor->SavePair(0));
    EXPECT_EQ(cell(1, pcFIB1), QStringLiteral("Dummy Answer"));
    EXPECT_EQ(cell(1, pcQType), QStringLiteral("FIB"));
}

TEST_F(EditorStore, InsertPutsANewPairOnDiskAndShowsItWithPlaceholders)
{
    editDeck(5);
    editor->TPanel1->EGoToPair->setText(QStringLiteral("2"));
    editor->BBGoToPairClick();
    // Insert adds after the shown pair. From pair 2 the new pair is 3, and the old pairs 3..5
    // shift to 4..6.
    editor->TPanel1->BBAddPair->click();
    EXPECT_EQ(Deck().PairCount, 6);
    EXPECT_EQ(Deck().CurrentPairNo, 3);
    EXPECT_TRUE(EditorState().AddingPair);
    EXPECT_EQ(editor->Question->QMemo->toPlainText(), QuestionPlaceholder);
    // The insert reaches disk at once, with a blank question line for the new pair.
    EXPECT_EQ(questionsOnDisk(), (QStringList{"Question 1", "Question 2", "", "Question 3", "Question 4", "Question 5"}));
    EXPECT_EQ(companion(3), QByteArray("none"));
    // Companions shift with their pairs: old pair 3's "q3" is now STOREQ4. The new pair has a
    // record with count 0.
    EXPECT_EQ(companion(4), QByteArray("q3"));
    EXPECT_EQ(studentCounts(), (std::vector<int>{101, 102, 0, 103, 104, 105}));
    // The placeholders are never stored as text.
    ASSERT_TRUE(editor->SavePair(0));
    EXPECT_EQ(cell(3, pcQText), QString());
    EXPECT_EQ(cell(3, pcAText), QString());

    // Add at end makes the new pair last, so there is no pair above it for BBUp to reach.
    editor->TPanel1->BBAddAtEnd->click();
    EXPECT_EQ(Deck().PairCount, 7);
    EXPECT_EQ(Deck().CurrentPairNo, 7);
    EXPECT_FALSE(editor->TPanel1->BBUp->isEnabled());
    EXPECT_EQ(questionsOnDisk().size(), 7);
    EXPECT_EQ(studentCounts().size(), 7u);
}

TEST_F(EditorStore, AStoreThatIsRefusedKeepsTheEditorOnThePairAndInsertsNothing)
{
    editDeck(4);
    Retype(editor->Answer->AMemo, QString(4100, u'a'));
    prompt.expectMessage(QStringLiteral("Answer Section Too Large"), MsgAnswer::OK);
    // Each command that first stores the shown pair is refused with its own message and inserts
    // nothing.
    editor->TPanel1->BBAddPair->click();
    prompt.expectMessage(QStringLiteral("Answer Section Too Large"), MsgAnswer::OK);
    editor->TPanel1->BBAddAtEnd->click();
    EXPECT_EQ(Deck().PairCount, 4);
    EXPECT_EQ(Deck().CurrentPairNo, 1);
    EXPECT_EQ(editor->Answer->AMemo->toPlainText().size(), 4100);
    EXPECT_EQ(questionsOnDisk().size(), 4);
}

TEST_F(EditorStore, DeleteAsksFirstAndKeepsAtLeastThreePairs)
{
    editDeck(4);
    // Moves to pair 2, the one to be deleted.
    editor->TPanel1->BBUp->click();
    prompt.expectMessage(ApplicationTitle, MsgAnswer::No, QStringLiteral("Are you sure you want to delete the current pair?"));
    editor->TPanel1->BBDeletePair->click();
    EXPECT_EQ(Deck().PairCount, 4);
    // After deleting pair 2, the old pair 3 shows at position 2. Its companion becomes STOREQ2,
    // and STOREQ4 is gone since only three pairs remain.
    prompt.expectMessage(ApplicationTitle, MsgAnswer::Yes, QStringLiteral("Are you sure you want to delete the current pair?"));
    editor->TPanel1->BBDeletePair->click();
    EXPECT_EQ(Deck().PairCount, 3);
    EXPECT_EQ(Deck().CurrentPairNo, 2);
    EXPECT_EQ(editor->Question->QMemo->toPlainText(), QStringLiteral("Question 3"));
    EXPECT_EQ(questionsOnDisk(), (QStringList{"Question 1", "Question 3", "Question 4"}));
    EXPECT_EQ(companion(2), QByteArray("q3"));
    EXPECT_EQ(companion(4), QByteArray("none"));
    EXPECT_EQ(studentCounts(), (std::vector<int>{101, 103, 104}));
    // At three pairs the confirmation is still asked, and then the refusal follows, so both
    // prompts are queued.
    prompt.expectMessage(ApplicationTitle, MsgAnswer::Yes)
        .expectMessage(
            ApplicationTitle, MsgAnswer::OK, QStringLiteral("Pairs cannot be deleted if less than three pairs will remain."));
    editor->TPanel1->BBDeletePair->click();
    EXPECT_EQ(Deck().PairCount, 3);
    EXPECT_EQ(studentCounts().size(), 3u);
    EXPECT_TRUE(editor->isVisible());
}

TEST_F(EditorStore, CopyAndMovePairsWithTheirFilesAndStudentsLines)
{
    editDeck(5);
    editor->TPanel1->EGoToPair->setText(QStringLiteral("2"));
    editor->BBGoToPairClick();
    // Moving pair 2 to location 5 leaves it at position 5.
    chooseCopyTarget(TCopyChoice::DeckLocation, 5);
    editor->TPanel1->BBMovePairTo->click();
    EXPECT_EQ(questionsOnDisk(), (QStringList{"Question 1", "Question 3", "Question 4", "Question 5", "Question 2"}));
    EXPECT_EQ(companion(5), QByteArray("q2"));
    EXPECT_EQ(companion(2), QByteArray("q3"));
    EXPECT_EQ(studentCounts(), (std::vector<int>{101, 103, 104, 105, 102}));
    EXPECT_FALSE(Deck().MovingPair);

    // A copy of pair 1 at the next position: a new pair with the same text and files.
    editor->TPanel1->BBStart->click();
    chooseCopyTarget(TCopyChoice::NextPosition);
    editor->TPanel1->BBCopyPairTo->click();
    EXPECT_EQ(Deck().CurrentPairNo, 2);
    EXPECT_EQ(editor->Question->QMemo->toPlainText(), QStringLiteral("Question 1"));
    EXPECT_EQ(questionsOnDisk().mid(0, 3), (QStringList{"Question 1", "Question 1", "Question 3"}));
    EXPECT_EQ(companion(2), QByteArray("q1"));
    EXPECT_EQ(studentCounts(), (std::vector<int>{101, 0, 103, 104, 105, 102}));

    // The last pair cannot move to the end, and a copy uses End rather than the location after the last.
    editor->TPanel1->BBEnd->click();
    chooseCopyTarget(TCopyChoice::EndOfDeck);
    prompt.expectMessage(ApplicationTitle, MsgAnswer::OK, QStringLiteral("Pair 6 is already at the end of the study file."));
    editor->TPanel1->BBMovePairTo->click();
    chooseCopyTarget(TCopyChoice::DeckLocation, 7);
    prompt.expectMessage(ApplicationTitle, MsgAnswer::OK, QStringLiteral("Please use the At End Of Deck button"));
    editor->TPanel1->BBCopyPairTo->click();
    EXPECT_EQ(Deck().PairCount, 6);
}

TEST_F(EditorStore, AMoveThatCouldNotDeleteItsSourceChangesNothing)
{
    // A move pastes the pair and then deletes it where it stood; a deck of
    // fewer than three pairs refuses that delete, so it refuses the move and says so.
    const struct {
        int pairs;
        int moved;
        bool rangeRepaired; // the range the deck's settings hold is longer than the deck
    } cases[] = {{1, 1, true}, {2, 1, true}, {2, 2, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pairs);
        // The range message comes while the deck opens, so it is queued before editDeck.
        if (c.rangeRepaired)
            prompt.expectMessage(QStringLiteral("Low/High Range Settings Changed"), MsgAnswer::OK);
        editDeck(c.pairs);
        const QByteArray sourceBefore = env.readFile(source);
        const std::vector<int> countsBefore = studentCounts();
        editor->TPanel1->EGoToPair->setText(QString::number(c.moved));
        editor->BBGoToPairClick();
        prompt.expectMessage(ApplicationTitle, MsgAnswer::OK,
            QStringLiteral("Pairs cannot be moved if the study file holds less than three pairs."));
        // No target answer is queued: the refusal comes before any target dialog.
        editor->TPanel1->BBMovePairTo->click();
        EXPECT_EQ(Deck().PairCount, c.pairs);
        EXPECT_EQ(Deck().CurrentPairNo, c.moved);
        EXPECT_EQ(env.readFile(source), sourceBefore);
        EXPECT_EQ(studentCounts(), countsBefore);
        EXPECT_EQ(companion(c.moved), "q" + QByteArray::number(c.moved));
        EXPECT_TRUE(editor->isVisible());
        // Closing and exiting lets the next case open a fresh deck.
        editor->TPanel1->BBClose->click();
        main->FileExitQAClick();
    }

    // Three pairs are enough: the moved pair keeps its one identifier.
    editDeck(3);
    // The default location 0 is passed with EndOfDeck, which needs none.
    chooseCopyTarget(TCopyChoice::EndOfDeck);
    editor->TPanel1->BBMovePairTo->click();
    EXPECT_EQ(questionsOnDisk(), (QStringList{"Question 2", "Question 3", "Question 1"}));
    EXPECT_EQ(studentCounts(), (std::vector<int>{102, 103, 101}));
    // PairID is indexed by pair number. Three distinct values mean the moved pair did not end up
    // sharing an identifier.
    QSet<QString> identifiers;
    for (int pairNo = 1; pairNo <= Deck().PairCount; ++pairNo)
        identifiers.insert(QString::number(Deck().PairID[size_t(pairNo)]));
    EXPECT_EQ(identifiers.size(), 3);
}

TEST_F(EditorStore, SaveWritesThePlainDeckOrConvertsItOrLeavesIt)
{
    editDeck(3);
    const QString checkText = QStringLiteral("This file was in .QZS format (old source format) when it was opened.");
    Retype(editor->Question->QMemo, QStringLiteral("Kept for later"));
    // Cancelling the format question leads to the unsaved notice. The deck stays changed and the
    // source on disk keeps its old text.
    prompt.expectMessage(ApplicationTitle, MsgAnswer::Cancel, checkText)
        .expectMessage(ApplicationTitle, MsgAnswer::OK, QStringLiteral("Edits have not yet been saved."));
    editor->TPanel1->BBSave->click();
    EXPECT_TRUE(Deck().DeckChanged);
    EXPECT_EQ(questionsOnDisk().first(), QStringLiteral("Question 1"));
    // The settings went in, the statistics stayed.
    EXPECT_TRUE(env.readFile(Deck().DataFile).contains("NoPriority="));
    EXPECT_TRUE(env.readFile(Deck().DataFile).contains("Q&A3="));

    // Yes keeps the plain format and writes the edit.
    prompt.expectMessage(ApplicationTitle, MsgAnswer::Yes, checkText);
    editor->TPanel1->BBSave->click();
    EXPECT_FALSE(Deck().DeckChanged);
    EXPECT_EQ(questionsOnDisk().first(), QStringLiteral("Kept for later"));
    EXPECT_TRUE(editor->isVisible());

    // A save that cannot be written keeps the edits marked as unsaved.
    Retype(editor->Question->QMemo, QStringLiteral("Not on disk"));
    // Makes writes to any .qzs path fail. The fault is cleared right after the save so the later
    // steps can write.
    platform::setWriteFault([](const QString& path) { return path.endsWith(QStringLiteral(".qzs")); });
    prompt.expectMessage(ApplicationTitle, MsgAnswer::Yes, checkText)
        .expectMessage(QStringLiteral("Save Error"), MsgAnswer::OK, QStringLiteral("The deck could not be written"));
    editor->TPanel1->BBSave->click();
    platform::setWriteFault({});
    EXPECT_TRUE(Deck().DeckChanged);
    EXPECT_EQ(questionsOnDisk().first(), QStringLiteral("Kept for later"));

    // No: the deck becomes a rich one, written before the plain one goes.
    prompt.expectMessage(ApplicationTitle, MsgAnswer::No, checkText);
    editor->TPanel1->BBSave->click();
    EXPECT_TRUE(Deck().IsRichSource);
    EXPECT_EQ(Deck().SourceFile, env.path(QStringLiteral("Decks/Store.qzu")));
    EXPECT_FALSE(QFileInfo::exists(source));
    EXPECT_TRUE(QFileInfo::exists(Deck().SourceFile));
    EXPECT_EQ(Globals().UsedFiles[0], Deck().SourceFile);
    EXPECT_FALSE(Deck().DeckChanged);
}

// The program settings file is not the deck's: one that cannot be written is
// told once, and the editor's edits and the statistics still reach the deck.
TEST_F(EditorStore, AnEditedDeckSavesWhenTheProgramSettingsCannotBeWritten)
{
    QFile::remove(env.iniFile());
    // A directory at the settings path stops that file from being written. The one message names
    // that path, and it is queued before editDeck because it appears while the deck opens.
    QDir().mkpath(env.iniFile());
    prompt.expectMessage(QStringLiteral("Settings Not Saved"), MsgAnswer::OK, env.iniFile());
    editDeck(4);
    // A statistics change, so the reopen below can show that statistics were saved too.
    Deck().CorrectSLC[1] = 7;
    Retype(editor->Question->QMemo, QStringLiteral("Edited with the settings file in the way"));
    editor->TPanel1->BBClose->click();
    // Exit asks about the unsaved edits; Yes saves them.
    prompt.expectMessage(ApplicationTitle, MsgAnswer::Yes, QStringLiteral("Some unsaved edits"));
    main->FileExitQAClick();
    EXPECT_FALSE(Deck().DeckOpen);

    // Reopening from disk shows that both the edit and the count were written.
    open(source);
    ASSERT_TRUE(Deck().DeckOpen);
    EXPECT_EQ(cell(1, pcQText), QStringLiteral("Edited with the settings file in the way"));
    EXPECT_EQ(Deck().CorrectSLC[1], 7);
    EXPECT_TRUE(QFileInfo(env.iniFile()).isDir());
}

TEST_F(EditorStore, ASaveThatMakesTheDeckRichNamesTheNewFileWhereverTheDeckIsNamed)
{
    // A question window exists so its title can be checked after closing the editor.
    main->FQuestion = new TFQuestion(main.get());
    // The subject outline names the deck by its .qzs path, which the conversion must rewrite.
    const QString outline = env.writeFile(QStringLiteral("PersonalDocuments/My Quorvane Files/quorvane.sub"),
        "Subjects\r\n\t" + env.path(QStringLiteral("Decks/Store.qzs")).toLatin1() + "\r\n");
    editDeck(3);
    EXPECT_EQ(main->windowTitle(), QStringLiteral("Store.qzs"));
    Retype(editor->Question->QMemo, QStringLiteral("Now in a rich deck"));
    prompt.expectMessage(ApplicationTitle, MsgAnswer::No, QStringLiteral("This file was in .QZS format"));
    editor->TPanel1->BBSave->click();
    ASSERT_EQ(Deck().SourceFile, env.path(QStringLiteral("Decks/Store.qzu")));

    EXPECT_EQ(main->windowTitle(), QStringLiteral("Store.qzu"));
    // The editor's title shows the new file name in upper case.
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Quorvane Q&A Editor - Editing Pair 1 Of 3 In STORE.QZU"));
    QStringList recent;
    // Only visible recent-file entries count. The first must be the .qzu, and no entry may keep
    // the old name.
    for (const QAction* item : main->UsedFile)
        if (item->isVisible())
            recent.append(item->text());
    ASSERT_FALSE(recent.isEmpty());
    EXPECT_TRUE(recent.first().endsWith(QStringLiteral("Store.qzu"))) << recent.first().toStdString();
    EXPECT_TRUE(recent.filter(QStringLiteral("Store.qzs")).isEmpty());
    // The subject outline would drop the old name as a missing deck.
    EXPECT_EQ(env.readFile(outline), "Subjects\r\n\t" + env.path(QStringLiteral("Decks/Store.qzu")).toLatin1() + "\r\n");

    // Back at study, the question window names it too.
    editor->TPanel1->BBClose->click();
    EXPECT_EQ(main->windowTitle(), QStringLiteral("Store.qzu"));
    EXPECT_TRUE(main->FQuestion->windowTitle().endsWith(QStringLiteral("STORE.QZU")))
        << main->FQuestion->windowTitle().toStdString();
}

TEST_F(EditorStore, AnInsertWhoseSaveFailsLeavesTheFilesAsTheyWereUntilItIsSaved)
{
    editDeck(4);
    const QByteArray sourceBefore = env.readFile(source);
    const QByteArray recordsBefore = records(env.readFile(Deck().DataFile));
    // The insert saves the deck at once. With .qzs writes failing, Save Error appears and then
    // Save Failed, which is answered with Cancel.
    platform::setWriteFault([](const QString& path) { return path.endsWith(QStringLiteral(".qzs")); });
    prompt.expectMessage(QStringLiteral("Save Error"), MsgAnswer::OK, QStringLiteral("The deck could not be written"))
        .expectMessage(QStringLiteral("Save Failed"), MsgAnswer::Cancel);
    editor->TPanel1->BBAddPair->click();
    platform::setWriteFault({});
    // The deck stays open with the new pair in memory; on disk nothing moved.
    EXPECT_TRUE(Deck().DeckOpen);
    EXPECT_EQ(Deck().PairCount, 5);
    // The source, the data file's records, the companions and the student file all stay as they
    // were before the insert.
    EXPECT_EQ(env.readFile(source), sourceBefore);
    EXPECT_EQ(records(env.readFile(Deck().DataFile)), recordsBefore);
    EXPECT_EQ(companion(2), QByteArray("q2"));
    EXPECT_EQ(studentCounts().size(), 4u);
    // Once saved, everything follows together.
    prompt.expectMessage(ApplicationTitle, MsgAnswer::Yes);
    editor->TPanel1->BBSave->click();
    EXPECT_EQ(questionsOnDisk(), (QStringList{"Question 1", "", "Question 2", "Question 3", "Question 4"}));
    EXPECT_EQ(companion(2), QByteArray("none"));
    EXPECT_EQ(companion(3), QByteArray("q2"));
    EXPECT_EQ(studentCounts(), (std::vector<int>{101, 0, 102, 103, 104}));
}

TEST_F(EditorStore, PreviewShowsThePairInTheQuestionWindow)
{
    main->FQuestion = new TFQuestion(main.get());
    editDeck(3);
    editor->TPanel1->BBUp->click();
    Retype(editor->Question->QMemo, QStringLiteral("Previewed"));
    // Preview stores the edit into pair 2's row before hiding the editor and showing the question
    // window.
    editor->TPanel1->BBRunPair->click();
    EXPECT_TRUE(Study().EditorPreview);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_TRUE(main->FQuestion->isVisible());
    EXPECT_EQ(Deck().CurrentPairNo, 2);
    EXPECT_EQ(cell(2, pcQText), QStringLiteral("Previewed"));
    EXPECT_TRUE(Deck().DeckOpen);
    main->FQuestion->HideWindow();
    Study().EditorPreview = false;
}

TEST_F(EditorStore, TheMainWindowsPairCommandsFromAStudySession)
{
    main->FQuestion = new TFQuestion(main.get());
    source = writeDeck(QStringLiteral("Store.qzs"), NumberedPairs(5));
    open(source);
    ASSERT_TRUE(Deck().DeckOpen);
    // The pair commands act on the pair the study session stands on.
    Deck().CurrentPairNo = 2;
    main->EditCurrentPair->trigger();
    ASSERT_NE(main->FEditor, nullptr);
    editor = main->FEditor;
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->Question->QMemo->toPlainText(), QStringLiteral("Question 2"));
    editor->TPanel1->BBClose->click();
    EXPECT_FALSE(editor->isVisible());

    Deck().CurrentPairNo = 4;
    // Inserting from pair 4 makes pair 5 the new one and opens the editor on it.
    main->InsertNewPair->trigger();
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(Deck().CurrentPairNo, 5);
    EXPECT_EQ(Deck().PairCount, 6);
    EXPECT_EQ(editor->Question->QMemo->toPlainText(), QuestionPlaceholder);
    editor->TPanel1->BBClose->click();

    // Deleting from the study session asks once, then the question window shows a pair again.
    Deck().CurrentPairNo = 1;
    main->FQuestion->ShowWindow();
    prompt.expectMessage(ApplicationTitle, MsgAnswer::Yes, QStringLiteral("Are you sure you want to delete the current pair?"));
    main->DeleteCurrentPair->trigger();
    EXPECT_EQ(Deck().PairCount, 5);
    EXPECT_EQ(questionsOnDisk().first(), QStringLiteral("Question 2"));
    EXPECT_FALSE(editor->isVisible());
    EXPECT_TRUE(main->FQuestion->isVisible());
    EXPECT_GE(Deck().CurrentPairNo, 1);
    main->FQuestion->HideWindow();
}

TEST_F(EditorStore, ADeckOnAWriteProtectedDiskOffersNoPairCommands)
{
    source = writeDeck(QStringLiteral("Store.qzs"), NumberedPairs(3));
    open(source);
    // Forces the read-only state. Each of the four commands then warns, and no editor is ever
    // created.
    Deck().ReadOnlyDeck = true;
    for (QAction* command : {main->EditCurrentPair, main->InsertNewPair, main->AddPairAtEnd, main->CopyCurrentQAPair1}) {
        prompt.expectMessage(
            QStringLiteral("Write-Protected Disk Warning"), MsgAnswer::OK, QStringLiteral(" It cannot be edited"));
        command->trigger();
    }
    EXPECT_EQ(main->FEditor, nullptr);
    Deck().ReadOnlyDeck = false;
}

TEST_F(EditorStore, ANumberedListInAPairStartsAtOneWhereverThePairStands)
{
    editDeck(3);
    // Adds a decimal list style to the question style sheet for the markers below.
    rvf::StyleSheet& sheet = *DeckDocuments().RVStyleQ;
    rvf::TRVListInfo numbered;
    numbered.Levels.push_back(rvf::TRVListLevel{});
    numbered.Levels.back().ListType = rvf::rvlstDecimal;
    sheet.ListStyles.push_back(numbered);
    rvf::Document doc(DeckDocuments().RVStyleQ);
    // Two list items, each a marker that starts from 4 followed by text marked as the same
    // paragraph as the marker.
    for (const char* entry : {"first", "second"}) {
        auto marker = std::make_unique<rvf::TRVMarkerItemInfo>();
        marker->ListNo = int(sheet.ListStyles.size()) - 1;
        marker->StartFrom = 4;
        doc.appendItem(rvf::TCustomRVItemInfo::makeNonText(std::move(marker), 0));
        rvf::TCustomRVItemInfo text = rvf::TCustomRVItemInfo::makeText(QString::fromLatin1(entry), 1, 0, true);
        text.ItemOptions |= rvf::rvioSameAsPrev;
        doc.appendItem(text);
    }
    editor->Question->QMemo->loadDocument(doc);
    ASSERT_TRUE(editor->SavePair(0));
    const rvf::TRVTableCellData& stored = DeckDocuments().DeckTable->Cell(0, pcQText);
    std::vector<std::pair<bool, int>> markers;
    for (const rvf::TCustomRVItemInfo& item : stored)
        if (const auto* marker = item.as<rvf::TRVMarkerItemInfo>())
            markers.emplace_back(marker->Reset, marker->StartFrom);
    // After the store, the first marker restarts the list at 1, and the second keeps its own
    // values and continues the list.
    EXPECT_EQ(markers, (std::vector<std::pair<bool, int>>{{true, 1}, {false, 4}}));
}

TEST_F(EditorStore, APreviewEndsBackInTheEditorWithNothingRecorded)
{
    // Creates the question and answer windows that the preview uses.
    CreateLongLivedWindows(*main, {QStringLiteral("quorvane")});
    editDeck(3);
    editor->TPanel1->BBUp->click();
    // Copies the right-answer counts of indices 0..3 so the preview's answer can be checked
    // against them.
    const std::vector<int> counts(Deck().CorrectSLC.begin(), Deck().CorrectSLC.begin() + 4);
    editor->TPanel1->BBRunPair->click();
    ASSERT_TRUE(main->FQuestion->isVisible());
    main->FQuestion->BBDispAns->click();
    ASSERT_TRUE(main->FAnswer->isVisible());
    // Marking the answer correct ends the preview and returns to the editor on pair 2.
    main->FAnswer->BBCorrect->click();
    EXPECT_FALSE(Study().EditorPreview);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_FALSE(main->FAnswer->isVisible());
    EXPECT_EQ(Deck().CurrentPairNo, 2);
    // The counts are unchanged, so the preview's answer was not recorded.
    EXPECT_EQ(std::vector<int>(Deck().CorrectSLC.begin(), Deck().CorrectSLC.begin() + 4), counts);
}
