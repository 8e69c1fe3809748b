#include "QuestionFixture.h"

#include "deck/ProductInfo.h"

#include "platform/gui/PictureFiles.h"
#include "study/PictureBox.h"

#include <QFile>
#include <QToolButton>

// Pairs with missing or damaged files, empty sides and odd answers still
// show and can be answered; typed answers come through whole.

namespace {

using platform::MsgAnswer;

QByteArray deckWith(const QByteArray& question, const QByteArray& answer)
{
    // Pairs 2 and 3 are plain so that only pair 1 is odd; pair 2 is also the one a companion file
    // named for it attaches to.
    return "[Quorvane]\r\nIntroAudio=\r\nQ1=" + question + "\r\nA1=" + answer
        + "\r\nQ2=Two\r\nA2=Second\r\nQ3=Three\r\nA3=Third\r\n";
}

TEST_F(QuestionFixture, AMissingPictureIsReportedAndThePairShowsACardInItsPlace)
{
    // Each show of the pair tells.
    for (int shows = 0; shows < 2; ++shows)
        prompt.expectMessage(QStringLiteral("Missing Graphics File"), MsgAnswer::OK, QStringLiteral("gone.png"));
    open(deckWith("<BMP>gone.png%Where is the picture?", "Here"));
    show(1);
    EXPECT_EQ(shownText(), QStringLiteral("Where is the picture?"));
    EXPECT_TRUE(question->image->isVisible());
    // The card stands in for the missing file and is built from the bare name as the deck writes
    // it.
    EXPECT_EQ(question->image->picture(), platform::unreadablePicture(QStringLiteral("gone.png")).image);
    question->BBDispAns->click();
    EXPECT_EQ(handed.size(), 1u);
}

TEST_F(QuestionFixture, ADamagedPictureOrCompanionShowsWhatCanBeShown)
{
    env.writeFile(QStringLiteral("Decks/broken.png"), "not a picture at all");
    // A companion that is not RTF: the side shows without it.
    env.writeFile(QStringLiteral("Decks/SAMPLERQ2.RTF"), "{\\rtf1 half a document");
    open(deckWith("<BMP>broken.png%Broken picture", "Answer"));
    show(1);
    EXPECT_TRUE(question->image->isVisible());
    // Unlike a missing file, a damaged one is found, so its card is built from the full path.
    EXPECT_EQ(question->image->picture(), platform::unreadablePicture(env.path(QStringLiteral("Decks/broken.png"))).image);
    EXPECT_TRUE(question->ScrollBox1->isVisible());
    EXPECT_EQ(shownText(), QStringLiteral("Broken picture"));
    show(2);
    EXPECT_TRUE(question->RTFEdit->isVisible());
    // The unterminated RTF text still comes through as plain text.
    EXPECT_EQ(question->RTFEdit->readDocument().plainText(), QStringLiteral("half a document"));
}

TEST_F(QuestionFixture, MediaThatCannotBeFoundOrPlayedIsReported)
{
    // The file exists but holds only a header, and the fake players are told below to refuse it.
    env.writeFile(QStringLiteral("Decks/tune.wav"), "RIFF");
    prompt.expectMessage(QStringLiteral("Missing Multi-Media File"), MsgAnswer::OK, QStringLiteral("lost.wav"));
    open(deckWith("<WAV>lost.wav%Listen", "Heard"));
    EXPECT_FALSE(question->MP1Play->isEnabled());
    EXPECT_FALSE(question->MP1Stop->isEnabled());

    // Found but not playable here: the learner is told, the pair still shows.
    for (FakeMediaPlayer* player : players)
        player->unplayable << env.path(QStringLiteral("Decks/tune.wav"));
    // Row 0 is pair 1; changing its media cell switches the pair to the existing file without
    // reopening the deck.
    DeckDocuments().DeckTable->setCellText(0, pcQMedia, u"tune.wav", 0);
    prompt.expectMessage(QStringLiteral("Can't Open File"), MsgAnswer::OK, QStringLiteral("tune.wav"));
    show(1);
    EXPECT_TRUE(question->isVisible());
    EXPECT_FALSE(question->MP1Play->isEnabled());

    // Playable: it starts at once and only Stop is offered.
    for (FakeMediaPlayer* player : players)
        player->unplayable.clear();
    show(1);
    // Playback starts at once, so Play is disabled until Stop is clicked.
    EXPECT_FALSE(question->MP1Play->isEnabled());
    EXPECT_TRUE(question->MP1Stop->isEnabled());
    question->MP1Stop->click();
    EXPECT_TRUE(question->MP1Play->isEnabled());
    EXPECT_TRUE(question->MP1Previous->isEnabled());
}

TEST_F(QuestionFixture, EmptySidesAndOddCodesStillShowAndAnswer)
{
    open(deckWith("<MC1>one<MC2>two%", "<FIB>7%"));
    show(1);
    EXPECT_EQ(panel(), QStringLiteral("MC"));
    // The question text after the % is empty, so only the numbered choices are shown, joined by
    // CRLF.
    EXPECT_EQ(shownText(), QStringLiteral("1. one\r\n2. two"));
    question->BBMC[2]->click();
    question->BBMCAll->click();
    ASSERT_EQ(handed.size(), 1u);
    // Slot 2 was chosen, and work cell 7 receives that number as the answer to judge.
    EXPECT_EQ(handed[0].judged, QStringLiteral("2"));

    // A side with no text at all.
    DeckDocuments().DeckTable->clearCell(1, pcQText);
    show(2);
    EXPECT_TRUE(question->isVisible());
    EXPECT_EQ(panel(), QStringLiteral("DE"));
    EXPECT_TRUE(shownText().isEmpty());
    question->BBDispAns->click();
    EXPECT_EQ(handed.size(), 2u);
}

TEST_F(QuestionFixture, TypedAnswersOfAnyLengthAndScriptComeThroughWhole)
{
    open();
    QString typed;
    // The pieces mix Latin, Arabic, CJK, a character outside the Basic Multilingual Plane and a
    // combining accent; repeating them until the string is at least 5000 UTF-16 units long checks
    // that nothing is cut or normalised.
    const QString pieces[] = {QStringLiteral("Größe "), QStringLiteral("ملعب "), QStringLiteral("東京 "),
        QStringLiteral("\U0001F600 "), QStringLiteral("e\u0301 ")};
    while (typed.size() < 5000)
        for (const QString& piece : pieces)
            typed += piece;
    show(FillIn);
    type(question->EBFillIn, typed);
    question->BBCheckFI->click();
    ASSERT_EQ(handed.size(), 1u);
    EXPECT_EQ(handed[0].judged, typed);
    EXPECT_EQ(handed[0].given, typed);
}

TEST_F(QuestionFixture, AQuestionThatCannotBeLoadedIsReported)
{
    open();
    // The table loses its rows under the window: the pair cannot be read.
    Deck().CurrentPairNo = 50;
    prompt.expectMessage(QStringLiteral("Question Syntax Error"), MsgAnswer::OK,
        QStringLiteral("Quorvane has encountered an error in Question    50  and cannot correctly process this Question.  "));
    question->HideWindow();
    question->ShowWindow();
    EXPECT_TRUE(question->isVisible());
    // After the error the window is up but no answer panel is shown.
    EXPECT_TRUE(panel().isEmpty());
}

} // namespace
