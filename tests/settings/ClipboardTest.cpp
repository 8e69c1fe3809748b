/*
 * Tests how one pair is rendered into RichViewEdit3 for copying and what the Edit menu copy
 * actions put on the clipboard. The fixture opens the Kinds deck. FormatQuestionText,
 * FormatAnswerText and FormatBothText each replace the rendering with one pair's question, answer
 * or both. The tests read the result back as plain text or look up the style of one item. The copy
 * actions render the current pair, place plain text, RTF and the RVF format on the clipboard, and
 * then load the shown side again.
 */
#include "MainFixture.h"

#include "deck/DeckDocuments.h"
#include "deck/MultipleChoice.h"
#include "richview/RichClipboard.h"
#include "rvf/Table.h"
#include "study/TFQuestion.h"
#include "support/StyledSides.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace {

// One pair of each kind: multiple choice with two right choices, one right
// choice and no answer text, true/false, yes/no, fill-in with two answers and
// with one, conjugated fill-in.
const QByteArray Kinds = "Q1=<MC1>red<MC2>green<MC3>blue%Which colours are warm?\r\nA1=<FIB>50%Red and blue\r\n"
                         "Q2=<MC1>four<MC2>five%How many legs has a cat?\r\nA2=<FIB>1\r\n"
                         "Q3=<MC1>TrueFalse Pair%The sky is blue.\r\nA3=<FIB>A%It is.\r\n"
                         "Q4=<MC1>YesNo Pair%Is water dry?\r\nA4=<FIB>N\r\n"
                         "Q5=<FIB>%The capital of France is ...\r\nA5=<MC1>Paris<MC2>PARIS%Paris\r\n"
                         "Q6=<FIB>%Two plus two is ...\r\nA6=<MC1>four\r\n"
                         "Q7=<FCO>%Name two primary colours\r\nA7=<MC1>red<MC2>blue\r\n";

class Clipboard : public MainFixture {
protected:
    Clipboard() { open(QStringLiteral("Kinds.qzs"), Kinds); }
    // The plain text of the whole rendering, with paragraphs joined by CR LF.
    static QString rendered() { return DeckDocuments().RichViewEdit3.plainText(); }
    // The text style of the rendering's first item that reads text.
    static int styleOf(const QString& text)
    {
        // Returns the first match only, so repeated text reports the style of its first
        // occurrence; -1 means no item reads exactly that text.
        for (const rvf::TCustomRVItemInfo& item : DeckDocuments().RichViewEdit3)
            if (item.isText() && item.Text == text)
                return item.StyleNo;
        return -1;
    }
};

TEST_F(Clipboard, QuestionsListTheirChoicesInStoredOrder)
{
    const struct {
        int pair;
        const char* expected;
    } cases[] = {
        {1, "Which colours are warm?\r\n\r\n1. red\r\n2. green\r\n3. blue"},
        {3, "The sky is blue."},
        {4, "Is water dry?"},
        {5, "The capital of France is ..."},
    };
    // Multiple choice questions number each choice after a blank line; true/false, yes/no and
    // fill-in questions show their text alone.
    for (const auto& c : cases) {
        main->FormatQuestionText(c.pair);
        EXPECT_EQ(rendered(), QString::fromUtf8(c.expected)) << c.pair;
    }
    main->FormatQuestionText(1);
    EXPECT_EQ(styleOf(QStringLiteral("2. ")), ::SetUp().AnswerFontForStrings);
}

TEST_F(Clipboard, AnswersNameTheRightChoiceOrEveryFillInAnswer)
{
    const struct {
        int pair;
        const char* expected;
    } cases[] = {
        {1, "Red and blue\r\n\r\nThe correct answer is:\r\n"},
        {2, "The correct answer is:\r\nNumber 1\r\n\r\nfour"},
        {3, "It is.\r\n\r\nThe correct answer is:\r\n\r\nTrue"},
        {4, "The correct answer is:\r\n\r\nNo"},
        {5, "Paris\r\n\r\nYou could have answered with any of the following:\r\n\r\n1. Paris\r\n2. PARIS"},
        {6, "You could have answered with any of the following:\r\n\r\n1. four"},
        {7, "You had to answer with all of the following:\r\n\r\n1. red\r\n2. blue"},
    };
    // Only the start is compared because answers may continue past these lines. Fill-in pairs list
    // every accepted answer, and conjugated fill-in demands all of them.
    for (const auto& c : cases) {
        main->FormatAnswerText(c.pair);
        EXPECT_TRUE(rendered().startsWith(QString::fromUtf8(c.expected))) << c.pair << " " << rendered().toStdString();
    }
    // Two right choices are both named.
    main->FormatAnswerText(1);
    // Pair 1 has two right choices and one wrong one, and only the right ones may appear.
    EXPECT_TRUE(rendered().contains(QStringLiteral("red"))) << rendered().toStdString();
    EXPECT_TRUE(rendered().contains(QStringLiteral("blue")));
    EXPECT_FALSE(rendered().contains(QStringLiteral("green")));
}

TEST_F(Clipboard, TheProgramsStringsTakeTheStyleTheDeckNames)
{
    // Every string the program writes, headings and list numbers alike, takes the style number in
    // SetUp().AnswerFontForStrings, whether that is 0, 1 or 2.
    for (const int style : {0, 1, 2}) {
        ::SetUp().AnswerFontForStrings = style;
        main->FormatAnswerText(2);
        EXPECT_EQ(styleOf(QStringLiteral("The correct answer is:")), style);
        main->FormatAnswerText(6);
        EXPECT_EQ(styleOf(QStringLiteral("1. ")), style);
    }
}

TEST_F(Clipboard, TheRightChoiceIsNamedByItsStoredPlace)
{
    // The question window showed the choices shuffled; the rendering lists them as stored.
    std::array<int, 7>& shownAt = AutoMCPool().MCAnswerNumbers;
    // Choices 1 and 2 are swapped in the shown order, yet the answer still names Number 1 and the
    // formatting leaves the array as it was.
    shownAt = {0, 2, 1, 3, 4, 5, 6};
    main->FormatAnswerText(2);
    EXPECT_TRUE(rendered().contains(QStringLiteral("Number 1"))) << rendered().toStdString();
    EXPECT_EQ(shownAt, (std::array<int, 7>{0, 2, 1, 3, 4, 5, 6}));
}

TEST_F(Clipboard, BothPartsWithTheSeparatorBetween)
{
    main->FormatBothText(2);
    // Both parts give the question with its choices, then the separator line, then the answer, and
    // the separator takes the strings style.
    EXPECT_EQ(rendered(),
        QStringLiteral(
            "How many legs has a cat?\r\n\r\n1. four\r\n2. five\r\n----------Question Above, Answer Below----------\r\n"
            "The correct answer is:\r\nNumber 1\r\n\r\nfour"));
    EXPECT_EQ(styleOf(QStringLiteral("----------Question Above, Answer Below----------")), ::SetUp().AnswerFontForStrings);
}

// A teacher's formatting of each side's first paragraph is copied as the
// study windows show it, alone and in Copy Both, on the clipboard as RTF too.
TEST_F(Clipboard, EachSideKeepsTheStyleOfItsFirstParagraph)
{
    using namespace testsupport;
    // Each paragraph style goes to the first paragraph of both sides, paired with the RTF control
    // word it must produce.
    const struct {
        const char* name;
        rvf::TParaInfo style;
        QByteArray rtf; // what the paragraph's RTF says
    } cases[] = {
        {"centred", centredParagraph(), "\\qc"},
        {"right to left", rightToLeftParagraph(), "\\rtlpar"},
        {"indented", indentedParagraph(2 * SecondParagraphIndent), "\\li1200"},
    };
    const QString question = QStringLiteral("Which colours are warm?");
    const QString answer = QStringLiteral("Red and blue");
    const rvf::Document& rendering = DeckDocuments().RichViewEdit3;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        styleSide(1, pcQText, c.style);
        styleSide(1, pcAText, c.style);

        main->FormatQuestionText(1);
        EXPECT_TRUE(looksLike(paragraphOf(rendering, question), c.style));
        // Only the first paragraph takes the case's style; the second keeps its own indent.
        EXPECT_EQ(paragraphOf(rendering, QStringLiteral("second paragraph"))->LeftIndent, SecondParagraphIndent);
        main->FormatAnswerText(1);
        EXPECT_TRUE(looksLike(paragraphOf(rendering, answer), c.style));

        main->FormatBothText(1);
        EXPECT_TRUE(looksLike(paragraphOf(rendering, question), c.style));
        EXPECT_TRUE(looksLike(paragraphOf(rendering, answer), c.style));
        // In the combined rendering the answer appears once, right after the separator, and the
        // separator stays left-aligned whatever style the sides have.
        EXPECT_EQ(rendering.plainText().count(QStringLiteral("Below----------\r\nRed and blue\r\n")), 1)
            << rendering.plainText().toStdString();
        const rvf::TParaInfo* separator
            = paragraphOf(rendering, QStringLiteral("----------Question Above, Answer Below----------"));
        ASSERT_TRUE(separator);
        EXPECT_EQ(separator->Alignment, rvf::rvaLeft);

        Deck().CurrentPairNo = 1;
        // Each copy action must carry the paragraph style into its RTF as well.
        for (QAction* item : {main->EditCopyQ, main->EditCopyA, main->EditCopyBoth}) {
            item->trigger();
            const QByteArray rtf = QGuiApplication::clipboard()->mimeData()->data(QStringLiteral("text/rtf"));
            EXPECT_TRUE(rtf.contains(c.rtf)) << item->text().toStdString();
        }
    }
}

TEST_F(Clipboard, TheEditMenuCopiesTheCurrentPairInEveryFormat)
{
    ASSERT_TRUE(Deck().DeckOpen);
    Deck().CurrentPairNo = 5;
    const struct {
        QAction* item;
        const char* text;
    } cases[] = {
        {main->EditCopyQ, "The capital of France is ..."},
        {main->EditCopyA, "Paris\n\nYou could have answered with any of the following:\n\n1. Paris\n2. PARIS"},
        {main->EditCopyBoth, "The capital of France is ...\n----------Question Above, Answer Below----------\nParis"},
    };
    // Clipboard plain text uses LF where the rendering has CR LF; the RTF begins with its header,
    // and RVF data is present too.
    for (const auto& c : cases) {
        ASSERT_TRUE(c.item->isEnabled()) << c.text;
        c.item->trigger();
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        ASSERT_NE(data, nullptr);
        EXPECT_TRUE(data->text().startsWith(QString::fromUtf8(c.text))) << data->text().toStdString();
        EXPECT_TRUE(data->data(QStringLiteral("text/rtf")).startsWith("{\\rtf1"));
        EXPECT_FALSE(data->data(QString::fromLatin1(richview::RVFMimeType)).isEmpty());
    }
}

TEST_F(Clipboard, TheShownSideIsLoadedAgainAfterACopy)
{
    open(QStringLiteral("Hints.qzs"), "Q1=<HC1>Think%How many?\r\nA1=<HC1>Four legs%Four\r\nQ2=B\r\nA2=b\r\nQ3=C\r\nA3=c\r\n");
    Deck().CurrentPairNo = 1;
    ASSERT_TRUE(main->FQuestion->isVisible());
    // Copying the answer renders the pair again, after which the question window's cells must once
    // more hold the question side's hint and text.
    main->EditCopyA->trigger();
    // The question window's hint still reads the question side.
    const TCurrentPair& pair = DeckDocuments().CurrentPair;
    ASSERT_NE(pair.NoteCells[0], nullptr);
    EXPECT_EQ(pair.NoteCells[0]->plainText(), QStringLiteral("Think"));
    EXPECT_EQ(pair.TextCell->plainText(), QStringLiteral("How many?"));
}

TEST_F(Clipboard, NoCopyWithoutADeck)
{
    // Closing the deck disables copying and empties the rendering.
    main->FileExitQAClick();
    EXPECT_FALSE(main->EditCopyQ->isEnabled());
    EXPECT_FALSE(main->EditCopyBoth->isEnabled());
    EXPECT_TRUE(DeckDocuments().RichViewEdit3.isEmpty());
}

} // namespace
