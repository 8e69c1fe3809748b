#include "AnswerFixture.h"

#include "support/Screenshots.h"

#include <QDir>
#include <QImage>

// A pair the program judges always shows its right answer, however little its
// answer side holds: only the code the editor writes, or a picture or an RTF
// companion alone.

namespace {

QByteArray JudgedPairsDeck()
{
    return "[Quorvane]\r\nIntroAudio=\r\n"
           "Q1=<MC1>Nile<MC2>Amazon<MC3>Yangtze%Which of these rivers flows through Egypt?\r\n"
           "A1=<FIB>1\r\n"
           "Q2=<MC1>Mercury<MC2>the Moon<MC3>Venus%Which of these are planets?\r\n"
           "A2=<FIB>50\r\n"
           "Q3=<MC1>TrueFalse Pair%Water boils at 100 degrees Celsius at sea level.\r\n"
           "A3=<FIB>A<BMP>kettle.png\r\n"
           "Q4=<MC1>YesNo Pair%Is a tomato a fruit?\r\n"
           "A4=<FIB>A\r\n"
           "Q5=<MC1>Red<MC2>Green%Which is the colour of blood?\r\n"
           "A5=<FIB>1<BMP>kettle.png\r\n";
}

TEST_F(AnswerFixture, AJudgedPairWithoutAnswerTextShowsItsRightAnswer)
{
    QImage kettle(120, 80, QImage::Format_RGB32);
    kettle.fill(QColor(0x3a7bd5));
    ASSERT_TRUE(QDir().mkpath(env.path(QStringLiteral("Decks"))));
    ASSERT_TRUE(kettle.save(env.path(QStringLiteral("Decks/kettle.png"))));
    // The companion of pair 4's answer, which holds nothing else but its code.
    env.writeFile(QStringLiteral("Decks/SAMPLERA4.RTF"), "{\\rtf1\\ansi Tomatoes grow from flowers.\\par}");
    open({}, JudgedPairsDeck());
    const struct {
        int pair;
        std::initializer_list<int> chosen; // by slot; none for true/false and yes/no
        const char* shown;
        bool picture;
    } cases[] = {
        {1, {1}, "The correct answer is:\r\nNumber 1\r\n\r\nNile", false},
        {2, {1, 3}, "The correct answer is:\r\nNumber 1\r\n\r\nMercury\r\n\r\n and Number 3\r\n\r\nVenus\r\n\r\n", false},
        {3, {}, "The correct answer is:\r\n\r\nTrue", true},
        {4, {}, "The correct answer is:\r\n\r\nYes", true},
        {5, {2}, "The correct answer is:\r\nNumber 1\r\n\r\nRed", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pair);
        ask(c.pair);
        if (c.chosen.size() == 0)
            question->BBMCAll->click();
        else
            choose(c.chosen);
        ASSERT_TRUE(answer->isVisible());
        EXPECT_TRUE(answer->ScrollBox2->isVisible());
        EXPECT_TRUE(answer->Memo1->isVisible());
        EXPECT_EQ(shownAnswer(), QString::fromLatin1(c.shown));
        EXPECT_EQ(answer->ScrollBox1->isVisible(), c.picture);
        EXPECT_FALSE(answer->MC->isHidden());
        EXPECT_TRUE(testsupport::saveScreenshotsAtTwoScales(
            *answer, QStringLiteral("answer"), QStringLiteral("judged-") + QString::number(c.pair)));
    }
}

} // namespace
