/*
 * Drives whole tests through the question window, from sign-in to the stored result. The fixture
 * builds a password-protected test archive from the sample deck. It signs a learner in through a
 * scripted ID dialog and opens the archive as a command-line deck. Each test answers pairs with
 * the window's own buttons and checks the in-memory TestResults records. After the test ends, it
 * unzips the result archive from the result folder and checks its text. Every message or dialog an
 * action raises is scripted with prompt before that action runs.
 */
#include "QuestionFixture.h"

#include "deck/CompiledArchive.h"
#include "deck/DeckLoad.h"
#include "deck/ProductInfo.h"
#include "platform/WinPath.h"
#include "rvf/RVFStream.h"
#include "shell/Accelerators.h"
#include "support/InfoZip.h"
#include "support/StyledSides.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QLabel>
#include <QTest>
#include <QTimer>

// A test taken in the question window: signed in from its archive, answered,
// moved through with the test bar and ended, with its answers stored.

namespace {

using platform::MsgAnswer;

class QuestionTest : public QuestionFixture {
protected:
    // The archives are built and read with the external zip and unzip tools, so without them every
    // later step of these tests fails.
    QuestionTest() { EXPECT_TRUE(infozip::available()) << "zip and unzip are needed (scripts/install-deps.sh)"; }

    // A test archive of the sample deck's first six pairs with its options.
    QString testArchive(const QByteArray& options)
    {
        // Keeps every line of the sample deck except those of pairs 7 and 8, so the archive holds
        // six pairs, which is why the window later shows "Of 6".
        QByteArray deck;
        for (const QByteArray& line : sampleDeck().split('\n'))
            if (!line.startsWith("Q7") && !line.startsWith("A7") && !line.startsWith("Q8") && !line.startsWith("A8"))
                deck += line + '\n';
        // The loop adds '\n' after every kept piece, including the last one split off, so one is
        // removed and the deck ends as the sample deck does.
        deck.chop(1);
        env.writeFile(QStringLiteral("stage/QUIZ.QZS"), deck);
        // ResultDirectory points at results(), which is where storedResult looks for the learner's
        // archive. Callers pass either nothing or whole CRLF-ended option lines, appended after
        // it.
        env.writeFile(QStringLiteral("stage/QUIZ.CFG"),
            "[Test Options]\r\nTestName=Quiz\r\nResultDirectory=" + results().toUtf8() + "\r\n" + options);
        // Both folders must exist before the program writes the result there and before zip writes
        // the archive into Decks.
        QDir().mkpath(results());
        QDir().mkpath(env.path(QStringLiteral("Decks")));
        const QString path = env.path(QStringLiteral("Decks/Quiz.qzt"));
        // The same password is used by storedResult to unzip the result, so the two must stay
        // equal.
        EXPECT_EQ(infozip::zip(env.path(QStringLiteral("stage")), path, QStringLiteral("#tkW38R%"),
                      {QStringLiteral("QUIZ.QZS"), QStringLiteral("QUIZ.CFG")}),
            0);
        return path;
    }
    QString results() const { return env.path(QStringLiteral("Results")); }

    // The student ID given here names the result archive JD123456.QZR, which storedResult reads
    // and the one-pass test blocks. The ASSERTs below end only this helper, not the calling test.
    void signInAndOpen(const QString& archive)
    {
        prompt.expectDialog(TestIDDialog,
            {DialogAccepted,
                {{TestIDFirstNameValue, QStringLiteral("Jane")}, {TestIDLastNameValue, QStringLiteral("Doe")},
                    {TestIDStudentIDValue, QStringLiteral("JD123456")}}});
        // The list is argv-like: the program name comes first, then the archive to open.
        main->OpenCommandLineDecks({QStringLiteral("quorvane"), archive});
        ASSERT_TRUE(Deck().DeckOpen);
        ASSERT_EQ(Deck().CompiledKind, ckTest);
    }

    // The result the archive holds: the text one, or the rich one by its name.
    QByteArray storedResult(const QString& item = QStringLiteral("RESULT.QZR"))
    {
        // Unzips the learner's result archive into out and reads one item from it. The default
        // RESULT.QZR is the text result; the rich test asks for RESULTU.QZR.
        const QString out = env.path(QStringLiteral("out"));
        EXPECT_EQ(
            infozip::unzip(results(), results() + QStringLiteral("/JD123456.QZR"), QStringLiteral("#tkW38R%"), out).exitCode, 0);
        return env.readFile(out + u'/' + item);
    }

    // TestResults is indexed directly by pair number, the same numbering as Deck().CurrentPairNo.
    static const TTestResultRec& record(int pair) { return DeckDocuments().TestResults[size_t(pair)]; }
};

TEST_F(QuestionTest, AWholeTestFromSignInToItsStoredAnswers)
{
    signInAndOpen(testArchive({}));
    ASSERT_TRUE(question->isVisible());
    EXPECT_EQ(question->windowTitle(), QStringLiteral("Test - QUIZ.QZT"));
    EXPECT_TRUE(question->TestPanel->isVisible());
    EXPECT_FALSE(question->StatusPanel->isVisible());
    // Six pairs, because testArchive drops pairs 7 and 8. None is answered yet, so six are left.
    EXPECT_EQ(question->LMaxNum->text(), QStringLiteral("Of 6"));
    EXPECT_EQ(question->PLeftTest->text(), QStringLiteral("6"));
    EXPECT_FALSE(question->BBSkipNTS->isVisible());

    // Answer in this order, moving with the test bar: the choice pair right,
    // the true/false pair wrong, the blank right, the three blanks in any order.
    show(Choice);
    EXPECT_EQ(question->BBMCAll->text(), QStringLiteral("&Enter My Answer"));
    EXPECT_EQ(question->Label9->text(), QStringLiteral("Enter My Answer"));
    question->BBMC[1]->click();
    question->BBMCAll->click();
    EXPECT_TRUE(handed.empty());
    EXPECT_EQ(record(Choice).Result, trRight);
    // Cells(1) holds the answer the learner gave and Cells(2) the expected one, as the true/false,
    // fill-in and blanks checks below show too.
    EXPECT_EQ(record(Choice).Cells(1).plainText(), QStringLiteral("Number 1"));
    EXPECT_TRUE(record(Choice).Cells(2).plainText().startsWith(QStringLiteral("Number 1\r\n")));
    EXPECT_TRUE(record(Choice).Cells(2).plainText().endsWith(QStringLiteral("\r\nNile")));
    // A question-only deck moves on by itself.
    EXPECT_TRUE(question->isVisible());

    show(TrueFalse);
    // Choosing the other answer of the true/false pair records "False" against the expected
    // "True", so the result is wrong.
    question->BBMCNone->click();
    EXPECT_EQ(record(TrueFalse).Result, trWrong);
    EXPECT_EQ(record(TrueFalse).Cells(1).plainText(), QStringLiteral("False"));
    EXPECT_EQ(record(TrueFalse).Cells(2).plainText(), QStringLiteral("True"));

    show(FillIn);
    EXPECT_EQ(question->BBCheckFI->text(), QStringLiteral("&Enter My Answer"));
    type(question->EBFillIn, QStringLiteral("Au"));
    question->BBCheckFI->click();
    EXPECT_EQ(record(FillIn).Result, trRight);
    EXPECT_EQ(record(FillIn).Cells(2).plainText(), QStringLiteral("Au"));

    show(Blanks);
    type(question->EFIM[1], QStringLiteral("is"));
    type(question->EFIM[2], QStringLiteral("am"));
    type(question->EFIM[3], QStringLiteral("are"));
    // Typed as is, am, are against the expected "1. am 2. are 3. is", yet recorded right, because
    // the three blanks may come in any order.
    question->BBCheckFIM->click();
    EXPECT_EQ(record(Blanks).Result, trRight);
    EXPECT_EQ(record(Blanks).Cells(1).plainText(), QStringLiteral("1. is\r\n2. am\r\n3. are"));
    EXPECT_EQ(record(Blanks).Cells(2).plainText(), QStringLiteral("1. am 2. are 3. is"));
    EXPECT_EQ(record(Blanks).Cells(3).plainText(), QStringLiteral("is"));

    // Shown again, a stored answer comes back and its choices are marked.
    show(Choice);
    // The choice already given comes back disabled, while the other choices stay enabled.
    EXPECT_FALSE(question->BBMC[1]->isEnabled());
    EXPECT_TRUE(question->BBMC[2]->isEnabled());
    EXPECT_EQ(question->MAnswer->readDocument().plainText(), QStringLiteral("Number 1"));
    show(FillIn);
    EXPECT_EQ(question->EBFillIn->readDocument().plainText(), QStringLiteral("Au"));
    // Answering again replaces the answer.
    question->EBFillIn->clearDocument();
    type(question->EBFillIn, QStringLiteral("Ag"));
    question->BBCheckFI->click();
    EXPECT_EQ(record(FillIn).Result, trWrong);
    EXPECT_EQ(record(FillIn).Cells(1).plainText(), QStringLiteral("Ag"));

    // The test bar: back, forward, the next unanswered pair.
    show(Standard);
    // Back from pair 1 wraps to the last pair, 6, and forward from 6 wraps to 1.
    question->BBBack->click();
    EXPECT_EQ(Deck().CurrentPairNo, 6);
    question->BBForward->click();
    EXPECT_EQ(Deck().CurrentPairNo, 1);
    // From pair 1 the next unanswered pair is YesNo. Four pairs have been answered, so two remain,
    // Standard and YesNo.
    question->BBNextUnanswered->click();
    EXPECT_EQ(Deck().CurrentPairNo, YesNo);
    EXPECT_EQ(question->PLeftTest->text(), QStringLiteral("2"));
    // Skipping records the pair as not answered rather than leaving its record untouched.
    question->BBSkip->click();
    EXPECT_EQ(record(YesNo).Result, trNotAnswered);

    // The learner ends the test: asked first, No stays.
    prompt.expectMessage(
        ApplicationTitle, MsgAnswer::No, QStringLiteral("Are you sure you're done with the test?  Clicking \"Yes\""));
    // With No the deck stays open and the window stays shown.
    main->SaveTestExit1->trigger();
    EXPECT_TRUE(Deck().DeckOpen);
    EXPECT_TRUE(question->isVisible());
    prompt.expectMessage(ApplicationTitle, MsgAnswer::Yes, QStringLiteral("Are you sure you're done with the test?"));
    main->SaveTestExit1->trigger();
    EXPECT_FALSE(Deck().DeckOpen);
    EXPECT_FALSE(question->isVisible());
    const QByteArray result = storedResult();
    // The name is stored as last name, comma, first name.
    EXPECT_TRUE(result.contains("StudentName=Doe, Jane\r\n")) << result.constData();
    EXPECT_TRUE(result.contains("R2=1Which of these rivers")) << result.constData();
    EXPECT_TRUE(result.contains("R3=0Water boils")) << result.constData();
    EXPECT_TRUE(result.contains("R5=0The chemical symbol")) << result.constData();
    // The re-answered fill-in pair keeps both the expected "Au" and the given "Ag".
    EXPECT_TRUE(result.contains("Au=%=%Ag")) << result.constData();
    EXPECT_TRUE(result.contains("R4=2")) << result.constData();
}

// The rich result shows each question as the test showed it, a teacher's
// formatting of its first paragraph kept.
TEST_F(QuestionTest, TheRichResultKeepsTheFormattingOfTheQuestions)
{
    using namespace testsupport;
    // With OldStyleQZR=0 the result archive also holds the rich RESULTU.QZR, read below.
    signInAndOpen(testArchive("OldStyleQZR=0\r\n"));
    // The question side of the Standard pair is styled before it is shown, so the record must copy
    // the formatting and not just the text.
    styleSide(Standard, pcQText, centredParagraph());
    const QString text = QStringLiteral("What is the capital of France?");
    show(Standard);
    // Cells(0) of the record holds the question as the test showed it, centred paragraph included.
    EXPECT_TRUE(looksLike(paragraphOf(record(Standard).Cells(0), text), centredParagraph()));

    prompt.expectMessage(ApplicationTitle, MsgAnswer::Yes, QStringLiteral("Are you sure you're done with the test?"));
    main->SaveTestExit1->trigger();
    ASSERT_FALSE(Deck().DeckOpen);
    QBuffer stream;
    stream.setData(storedResult(QStringLiteral("RESULTU.QZR")));
    stream.open(QIODevice::ReadOnly);
    // The deck style sheet is needed so the paragraph styles in the stream resolve to the same
    // looks the deck uses.
    rvf::Document result(MakeDeckStyleSheet());
    ASSERT_TRUE(rvf::ReplaceWithRVFStream(result, stream));
    const rvf::TRVTableItemInfo* table = result.firstTable();
    ASSERT_TRUE(table);
    // The result table has a row for each pair by pair number; column 1 holds the question as
    // shown.
    const rvf::TRVTableCellData& shown = table->Cell(Standard, 1);
    EXPECT_TRUE(looksLike(paragraphOf(shown, text), centredParagraph()));
    // A later paragraph keeps its own indent, not just the first one.
    EXPECT_EQ(paragraphOf(shown, QStringLiteral("second paragraph"))->LeftIndent, SecondParagraphIndent);
}

TEST_F(QuestionTest, AOnePassTestEndsWithItsLastAnswer)
{
    // In a one-pass test only Skip moves on, and the answer field is hidden behind the warning.
    signInAndOpen(testArchive("OnePassTest=1\r\n"));
    EXPECT_TRUE(question->MOnePassWarning->isVisible());
    EXPECT_FALSE(question->MAnswer->isVisible());
    EXPECT_FALSE(question->BBBack->isEnabled());
    EXPECT_FALSE(question->BBForward->isEnabled());
    EXPECT_FALSE(question->BBNextUnanswered->isEnabled());
    EXPECT_TRUE(question->BBSkip->isEnabled());
    show(6);
    // Scripted before the click, since answering the last pair ends the test at once.
    prompt.expectMessage(
        ApplicationTitle, MsgAnswer::OK, QStringLiteral("That completes this test. Your answers have been stored."));
    // Only the first blank is filled, so the pair is stored with a non-right code in R6.
    type(question->EFIM[1], QStringLiteral("am"));
    question->BBCheckFIM->click();
    EXPECT_FALSE(Deck().DeckOpen);
    EXPECT_FALSE(question->isVisible());
    EXPECT_TRUE(storedResult().contains("R6=0Complete"));
}

TEST_F(QuestionTest, AOnePassTestWhoseAnswersCannotBeStoredSaysSoAndStaysOpen)
{
    signInAndOpen(testArchive("OnePassTest=1\r\n"));
    // Neither the result folder nor the test's own folder can take the result archive.
    const QStringList blocked{results() + QStringLiteral("/JD123456.QZR"),
        platform::winpath::join(platform::winpath::folderOf(Deck().DataFile), u"JD123456.QZR")};
    for (const QString& folder : blocked)
        ASSERT_TRUE(QDir().mkpath(folder));
    show(6);
    type(question->EFIM[1], QStringLiteral("am"));
    prompt.expectMessage(QStringLiteral("Test Results Not Saved"), MsgAnswer::OK, QStringLiteral("could not be stored"));
    // The failed save keeps the deck open on pair 6, so the learner can answer again.
    question->BBCheckFIM->click();
    EXPECT_TRUE(Deck().DeckOpen);
    EXPECT_TRUE(question->isVisible());
    EXPECT_EQ(Deck().CurrentPairNo, 6);

    // Once the folder takes it, the last answer ends the test and says the answers are stored.
    ASSERT_TRUE(QDir(blocked[0]).removeRecursively());
    prompt.expectMessage(
        ApplicationTitle, MsgAnswer::OK, QStringLiteral("That completes this test. Your answers have been stored."));
    question->BBCheckFIM->click();
    EXPECT_FALSE(Deck().DeckOpen);
    EXPECT_FALSE(question->isVisible());
    EXPECT_TRUE(storedResult().contains("R6=0Complete"));
}

TEST_F(QuestionTest, TheAllAnsweredNoticeComesOncePerTest)
{
    const QString archive = testArchive({});
    // Two runs of the same archive show that the notice flag does not carry over from one test to
    // the next.
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        signInAndOpen(archive);
        for (int pair = 1; pair <= 5; ++pair) {
            show(pair);
            question->BBSkip->click();
            // Set straight in the record after skipping, so the pair counts as answered without
            // going through its answer controls.
            DeckDocuments().TestResults[size_t(pair)].Result = trWrong;
        }
        // Only one notice is scripted. Showing pair 6 again and then pair 2 must not raise a
        // second one, or the script would not end fully answered.
        prompt.expectMessage(ApplicationTitle, MsgAnswer::OK, QStringLiteral("You've completed answering all of the questions."));
        DeckDocuments().TestResults[6].Result = trRight;
        show(6);
        // With every pair answered there is no next unanswered pair.
        EXPECT_FALSE(question->BBNextUnanswered->isEnabled());
        show(6);
        show(2);
        EXPECT_TRUE(Study().AllAnsweredNoticeShown);
        ASSERT_TRUE(prompt.allAnswered());

        // The test is handed in; the same test taken again tells it again.
        prompt.expectMessage(ApplicationTitle, MsgAnswer::Yes, QStringLiteral("Are you sure you're done with the test?"));
        main->SaveTestExit1->trigger();
        ASSERT_FALSE(Deck().DeckOpen);
        // Removing the stored archive lets the second run store its result under the same student
        // ID afresh.
        ASSERT_TRUE(QFile::remove(results() + QStringLiteral("/JD123456.QZR")));
    }
}

TEST_F(QuestionTest, AltAndALetterTheTestBarSharesAnswersTheQuestionShown)
{
    // Done before sign-in so the question window is made with these accelerators in place.
    InstallImmediateAccelerators();
    signInAndOpen(testArchive({}));
    // "&No" shares its letter with "&Next Unanswered", "&False" with "&F";
    // the answer on the screen takes the letter, as "&Yes" and "&True" do.
    const struct {
        int pair;
        Qt::Key letter;
        QString stored;
    } cases[] = {
        {YesNo, Qt::Key_N, QStringLiteral("No")},
        {YesNo, Qt::Key_Y, QStringLiteral("Yes")},
        {TrueFalse, Qt::Key_F, QStringLiteral("False")},
        {TrueFalse, Qt::Key_T, QStringLiteral("True")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        show(c.pair);
        // The window is made active so the Alt key click reaches its shortcuts.
        QApplication::setActiveWindow(question);
        QTest::keyClick(question, c.letter, Qt::AltModifier);
        // Each pair is answered twice, and the later key replaces the earlier answer, just as
        // clicking does.
        EXPECT_EQ(record(c.pair).Cells(1).plainText(), c.stored);
    }
    // Where no answer button has the letter, it moves through the test.
    show(Standard);
    QApplication::setActiveWindow(question);
    // Standard has no answer button for N, so Alt+N acts as Next Unanswered, and with nothing
    // answered that is Choice.
    QTest::keyClick(question, Qt::Key_N, Qt::AltModifier);
    EXPECT_EQ(Deck().CurrentPairNo, Choice);
    QTest::keyClick(question, Qt::Key_F, Qt::AltModifier);
    // Alt+F acts as forward, from Choice to the next pair, TrueFalse.
    EXPECT_EQ(Deck().CurrentPairNo, TrueFalse);
    // Moving with the keys answers nothing on the pairs left.
    EXPECT_EQ(record(Standard).Result, trNotAnswered);
    EXPECT_EQ(record(Choice).Result, trNotAnswered);
}

} // namespace
