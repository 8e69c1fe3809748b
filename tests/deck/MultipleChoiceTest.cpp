/*
 * Checks multiple-choice answering in three parts. First, the code that stands for a set of chosen
 * options, and reading a code back into choices. Second, how ShowMCAnswer writes the right choices
 * under the numbers the question window showed. Third, the automatic pool built from a deck's
 * standard pairs, from which PickAutoMCChoices draws the wrong choices. MCDeck loads a deck with
 * the pool freed both before loading and on destruction. The helpers read the display cell and the
 * option cells these functions fill. The pool, deck documents and settings are shared global
 * state, so each test sets the flags it needs after loading.
 */
#include "deck/MultipleChoice.h"
#include "DeckFiles.h"
#include "deck/ProgramSettings.h"
#include "deck/Warnings.h"
#include "support/ScriptedPrompt.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// A plain deck loaded from the given lines, with a fresh pool.
class MCDeck : public DeckFiles {
public:
    explicit MCDeck(const QByteArray& source)
    {
        // Freeing first means no pool from an earlier deck is visible to the new one.
        FreeAutoMCPool();
        writeSource(source);
        // Loading here must show no messages.
        ScriptedPrompt quiet;
        loaded = load();
    }
    ~MCDeck() { FreeAutoMCPool(); }

    // n standard pairs "Qk=question k" / "Ak=answer k", the given lines after them.
    static QByteArray standardPairs(int n, const QList<QByteArray>& more = {})
    {
        QByteArray bytes = "[Quorvane]\r\nIntroAudio=\r\n";
        // Pairs are numbered from 1, matching the pool's 1-based indexes.
        for (int k = 1; k <= n; ++k)
            bytes += "Q" + QByteArray::number(k) + "=question " + QByteArray::number(k) + "\r\nA" + QByteArray::number(k)
                + "=answer " + QByteArray::number(k) + "\r\n";
        for (const QByteArray& line : more)
            bytes += line + "\r\n";
        return bytes;
    }

    bool loaded = false;
};

QString displayText()
{
    // ShowMCAnswer writes into this work cell and returns it.
    return DeckDocuments().WorkCells[MCAnswerWorkCell]->plainText();
}

// The question window's part of an automatic question: the pair's question
// side loaded, option cell 1 the right answer.
int pickFor(int pairNo)
{
    TCurrentPair& pair = DeckDocuments().CurrentPair;
    // The answer side is loaded first so its text can be copied into work cell 1 before loading
    // the question side replaces the current text cell.
    EXPECT_TRUE(LoadPairSide(u'A', pairNo));
    rvf::TRVTableCellData& right = *DeckDocuments().WorkCells[1];
    right.clear();
    for (const rvf::TCustomRVItemInfo& item : *pair.TextCell)
        right.appendItem(item);
    EXPECT_TRUE(LoadPairSide(u'Q', pairNo));
    // Option cell 0 holds the right answer. The pick fills the cells after it and returns how many
    // options there are in all.
    pair.OptionCells[0] = &right;
    return PickAutoMCChoices();
}

QStringList choiceTexts(int count)
{
    QStringList texts;
    for (int k = 0; k < count; ++k)
        texts << DeckDocuments().CurrentPair.OptionCells[size_t(k)]->plainText();
    return texts;
}

} // namespace

TEST(AnswerCode, ChosenChoicesGiveTheirCode)
{
    struct Case {
        unsigned chosen;
        int visible;
        const char* code;
    };
    // Bit 0 is choice 1. One set bit gives that choice's digit, all visible bits give "A" and none
    // gives "N". Other sets map to codes such as 0b000101 to "50".
    const Case cases[] = {
        {0b000000, 4, "N"}, {0b001111, 4, "A"}, {0b000001, 1, "A"}, // the only choice shown counts as all of them
        {0b000100, 4, "3"}, {0b100000, 6, "6"}, {0b000101, 4, "50"}, {0b101010, 6, "420"}, {0b001010, 6, "100"},
        {0b011111, 6, "310"}, {0b110000, 4, "N"}, // choices that are not shown do not count
    };
    for (const Case& c : cases)
        EXPECT_EQ(MCChoiceCode(c.chosen, c.visible), QString::fromLatin1(c.code)) << c.chosen << " of " << c.visible;
}

TEST(AnswerCode, CodesNameTheirChoices)
{
    struct Case {
        const char* code;
        int choices;
        unsigned right;
    };
    const Case cases[] = {
        {"A", 4, 0b1111},
        {"A", 6, 0b111111},
        {"N", 4, 0},
        {"1", 4, 0b1},
        {"6", 6, 0b100000},
        {"50", 6, 0b101},
        {"420", 6, 0b101010},
        {"630", 6, 0b111111},
        {"100", 6, 0b1010},
        {"7", 6, 0}, // no readable choice
        {"x", 6, 0},
        {"", 6, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MCCodeChoices(QString::fromLatin1(c.code), c.choices), c.right) << c.code;
    // Every nonempty set of six choices survives the round trip. The reverse is not tested, since
    // both "A" and "630" read as all six.
    for (unsigned chosen = 1; chosen < 64; ++chosen)
        EXPECT_EQ(MCCodeChoices(MCChoiceCode(chosen, 6), 6), chosen) << "a code reads back as its choices";
}

TEST(ShowMCAnswer, ShowsTheRightChoicesUnderTheirDisplayedNumbers)
{
    MCDeck deck(DeckFiles::plainSource(
        {"Q1=<MC1>red<MC2>green<MC3>blue<MC4>grey%Colours?", "A1=<FIB>50%Red and blue", "Q2=<MC1>one<MC2>two<MC3>three%Which?",
            "A2=<FIB>2%Two", "Q3=<MC1>x<MC2>y%All?", "A3=<FIB>A%all", "Q4=<MC1>x<MC2>y%None?", "A4=<FIB>N%none"}));
    ASSERT_TRUE(deck.loaded);
    // The question window showed slot 1 at position 2 and slot 3 at position 4.
    AutoMCPool().MCAnswerNumbers = {0, 2, 1, 4, 3, 5, 6};
    ::SetUp().AnswerFontForStrings = 1;

    ASSERT_TRUE(LoadPairSide(u'A', 1));
    // Answer code 50 names slots 1 and 3, which MCAnswerNumbers shows as numbers 2 and 4, so only
    // red and blue appear.
    rvf::TRVTableCellData* cell = ShowMCAnswer(1);
    ASSERT_EQ(cell, DeckDocuments().WorkCells[MCAnswerWorkCell]);
    const QString text = displayText();
    const qsizetype first = text.indexOf(u"Number 2");
    const qsizetype red = text.indexOf(u"red");
    const qsizetype second = text.indexOf(u" and Number 4");
    const qsizetype blue = text.indexOf(u"blue");
    EXPECT_TRUE(first == 0 && first < red && red < second && second < blue) << text.toStdString();
    EXPECT_FALSE(text.contains(u"green"));
    // Each choice stands one empty line below its heading, as two line breaks put it.
    EXPECT_EQ(text, QStringLiteral("Number 2\r\n\r\nred\r\n\r\n and Number 4\r\n\r\nblue\r\n\r\n"));
    EXPECT_EQ(cell->item(0).StyleNo, 1) << "program texts take the style AnswerFontForStrings names";
    // The answer side is loaded again.
    EXPECT_EQ(DeckDocuments().CurrentPair.AnswerCode, QStringLiteral("50"));
    EXPECT_EQ(DeckDocuments().CurrentPair.TextCell->plainText(), QStringLiteral("Red and blue"));

    ASSERT_TRUE(LoadPairSide(u'A', 2));
    ShowMCAnswer(2);
    // Code 2 is slot 2, which MCAnswerNumbers shows as number 1, and a single choice has no
    // trailing blank lines.
    EXPECT_EQ(displayText(), QStringLiteral("Number 1\r\n\r\ntwo"));

    struct Case {
        int pairNo;
        const char* text;
    };
    // The all and none codes give fixed texts in place of choices.
    for (const Case& c : {Case{3, "All Of The Above"}, Case{4, "None Of The Above"}}) {
        ASSERT_TRUE(LoadPairSide(u'A', c.pairNo));
        ShowMCAnswer(c.pairNo);
        EXPECT_EQ(displayText(), QString::fromLatin1(c.text));
    }
}

TEST(ShowMCAnswer, AnAutomaticQuestionShowsThePairsOwnOfferedText)
{
    MCDeck deck(MCDeck::standardPairs(3));
    ASSERT_TRUE(deck.loaded);
    Deck().AutoMCActive = 1;
    // In an automatic question the right choice sits in slot 1, so only that slot's displayed
    // number needs setting.
    AutoMCPool().MCAnswerNumbers[1] = 3;
    ASSERT_TRUE(LoadPairSide(u'A', 2));
    ShowMCAnswer(2);
    EXPECT_TRUE(displayText().startsWith(u"Number 3"));
    EXPECT_TRUE(displayText().endsWith(u"answer 2"));

    ::SetUp().RandAnsFirst = 1;
    // Without reloading, the same call now offers the pair's question text instead.
    ShowMCAnswer(2);
    EXPECT_TRUE(displayText().endsWith(u"question 2")) << "answers shown first offer question texts";
}

TEST(AutoMCPool, HoldsTheStandardPairsWithTheirCategories)
{
    MCDeck deck(MCDeck::standardPairs(3,
        {"Q4=<MC1>a<MC2>b%choice", "A4=<FIB>1%a", "Q5=<FIB>%fill in", "A5=<MC1>word%word", "Q6=<NAM>Rivers%Longest river?",
            "A6=Nile"}));
    ASSERT_TRUE(deck.loaded);
    BuildAutoMCPool();
    const TAutoMCPool& pool = AutoMCPool();
    // Pair 4 has choices and pair 5 has a choice on its answer side, so both stay out. The three
    // standard pairs and the named pair make four.
    ASSERT_EQ(pool.AutoMCPoolSize, 4);
    EXPECT_EQ(pool.AutoMCQuestionCells[1]->plainText(), QStringLiteral("question 1"));
    EXPECT_EQ(pool.AutoMCAnswerCells[3]->plainText(), QStringLiteral("answer 3"));
    EXPECT_EQ(pool.AutoMCQuestionCells[4]->plainText(), QStringLiteral("Longest river?"));
    EXPECT_EQ(pool.AutoMCAnswerCells[4]->plainText(), QStringLiteral("Nile"));
    // The category comes from the <NAM> tag, which is removed from the question text.
    EXPECT_EQ(pool.AutoMCCategories[4], QStringLiteral("Rivers"));
    EXPECT_TRUE(pool.AutoMCCategories[1].isEmpty());

    // Rebuilt from scratch, not added to.
    BuildAutoMCPool();
    EXPECT_EQ(AutoMCPool().AutoMCPoolSize, 4);
    // The pool does not outlive the deck's documents.
    ClearDeckDocuments();
    EXPECT_EQ(AutoMCPool().AutoMCPoolSize, 0);
}

TEST(AutoMCPool, LargeDecksWarnOfTheDelayUntilTheBoxIsTicked)
{
    // A deck of exactly the threshold size builds without a warning, as the empty prompt requires.
    MCDeck small(MCDeck::standardPairs(AutoMCWarningPairCount));
    ASSERT_TRUE(small.loaded);
    {
        ScriptedPrompt none;
        BuildAutoMCPool();
    }
    // Constructing the second deck frees the pool built for the first.
    MCDeck large(MCDeck::standardPairs(AutoMCWarningPairCount + 1));
    ASSERT_TRUE(large.loaded);
    ScriptedPrompt prompt;
    // The first warning is dismissed unticked, so it appears again. The second is ticked, which
    // sets the warning's flag to "0" and silences the third build.
    prompt.expectDialog(WarningDialogName, {WarningResultOK, {{WarningDontShowValue, false}}})
        .expectDialog(WarningDialogName, {WarningResultOK, {{WarningDontShowValue, true}}});
    BuildAutoMCPool();
    BuildAutoMCPool();
    BuildAutoMCPool(); // silenced now
    ASSERT_EQ(prompt.seen().size(), 2u);
    const QVariantMap& args = prompt.seen().front().args;
    EXPECT_EQ(args.value(WarningTitleArg).toString(), QStringLiteral("Automatic Multiple Choice From Standard Pairs"));
    EXPECT_TRUE(args.value(WarningTextArg).toString().startsWith(u"When using the Automatic Multiple Choice"));
    EXPECT_FALSE(args.value(WarningShowCancelArg).toBool());
    EXPECT_EQ(ProgramSettings().WarningDlgEnable.at(wpAutoMultipleChoice - 1), u'0');
    EXPECT_EQ(AutoMCPool().AutoMCPoolSize, AutoMCWarningPairCount + 1);
}

TEST(PickAutoMCChoices, TheCategoryIsOfferedFirstThenTheWholeDeck)
{
    QList<QByteArray> rivers;
    for (int k = 17; k <= 20; ++k)
        rivers << "Q" + QByteArray::number(k) + "=<NAM>Rivers%river question " + QByteArray::number(k)
               << "A" + QByteArray::number(k) + "=river " + QByteArray::number(k);
    MCDeck deck(MCDeck::standardPairs(16, rivers));
    ASSERT_TRUE(deck.loaded);
    BuildAutoMCPool();
    ASSERT_EQ(AutoMCPool().AutoMCPoolSize, 20);

    for (int round = 0; round < 10; ++round) {
        // The pick is random, so the layout is checked over ten rounds. The right answer comes
        // first, then the three other rivers in any order, then two distinct answers from outside
        // the category.
        ASSERT_EQ(pickFor(18), 6);
        const QStringList texts = choiceTexts(6);
        EXPECT_EQ(texts[0], QStringLiteral("river 18"));
        const std::set<QString> category{texts[1], texts[2], texts[3]};
        EXPECT_EQ(
            category, (std::set<QString>{QStringLiteral("river 17"), QStringLiteral("river 19"), QStringLiteral("river 20")}));
        EXPECT_TRUE(texts[4].startsWith(u"answer ") && texts[5].startsWith(u"answer ")) << texts.join(u'|').toStdString();
        EXPECT_NE(texts[4], texts[5]);
        // The candidates list the pool indexes of the five wrong choices in option order, so the
        // first one's answer cell is option 1.
        const std::vector<int>& candidates = AutoMCPool().AutoMCCandidates;
        ASSERT_EQ(candidates.size(), 5u);
        EXPECT_EQ(AutoMCPool().AutoMCAnswerCells[size_t(candidates[0])], DeckDocuments().CurrentPair.OptionCells[1]);
    }
}

TEST(PickAutoMCChoices, EqualTextsNeverComeTogether)
{
    // Twelve pairs with four distinct answers, and the right answer among them.
    QList<QByteArray> lines;
    for (int k = 1; k <= 12; ++k)
        lines << "Q" + QByteArray::number(k) + "=q" + QByteArray::number(k)
              << "A" + QByteArray::number(k) + "=same " + QByteArray::number(k % 4);
    QByteArray source = "[Quorvane]\r\nIntroAudio=\r\n";
    for (const QByteArray& line : lines)
        source += line + "\r\n";
    MCDeck deck(source);
    ASSERT_TRUE(deck.loaded);
    BuildAutoMCPool();
    for (int round = 0; round < 20; ++round) {
        // The twelve pairs have only four distinct answer texts, so the pick stops at four options
        // rather than repeat a text.
        ASSERT_EQ(pickFor(4), 4) << "only three other texts exist";
        const QStringList texts = choiceTexts(4);
        EXPECT_EQ(std::set<QString>(texts.begin(), texts.end()).size(), 4u) << texts.join(u'|').toStdString();
        // Pair 4's answer is "same 0", since 4 % 4 is 0.
        EXPECT_EQ(texts[0], QStringLiteral("same 0"));
    }
}

TEST(PickAutoMCChoices, AnswersShownFirstOfferQuestionTexts)
{
    MCDeck deck(MCDeck::standardPairs(10));
    ASSERT_TRUE(deck.loaded);
    ::SetUp().AnsFirst = 1;
    BuildAutoMCPool();
    TCurrentPair& pair = DeckDocuments().CurrentPair;
    ASSERT_TRUE(LoadPairSide(u'Q', 3));
    rvf::TRVTableCellData& right = *DeckDocuments().WorkCells[0];
    // With answers shown first, the right option is a question text. It is set straight into work
    // cell 0 without loading the answer side.
    right.setParagraph(u"question 3", 1);
    pair.OptionCells[0] = &right;
    ASSERT_EQ(PickAutoMCChoices(), 6);
    for (const QString& text : choiceTexts(6))
        EXPECT_TRUE(text.startsWith(u"question ")) << text.toStdString();
    // The right question text appears once, so the pair's own question is not offered again as a
    // wrong choice.
    EXPECT_EQ(choiceTexts(6).count(QStringLiteral("question 3")), 1);
}
