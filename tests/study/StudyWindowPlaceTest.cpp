#include "AnswerFixture.h"

// "Windows for Q&A same size/location" (on by default): the answer window
// stands exactly where the question window stood, frame and all, and the
// question window comes back where the answer window was left.

namespace {

// The pair asked next; the two windows' frames along the way.
struct Step {
    int pair;
    QRect question;
    QRect answer;
};

} // namespace

class SynchronisedWindows : public AnswerFixture {
protected:
    // The default skin's buttons are wider than the style's own.
    void SetUp() override { useDefaultSkin(); }

    // Answers every pair of the deck once, in turn, noting both frames.
    std::vector<Step> round()
    {
        std::vector<Step> steps;
        for (int k = 0; k < SamplePairs; ++k) {
            Step step{Deck().CurrentPairNo, question->frameGeometry(), {}};
            answerShown(k % 2 == 0);
            step.answer = answer->frameGeometry();
            steps.push_back(step);
            leave(k % 2 == 0);
        }
        return steps;
    }
    // Every frame of the round is the one given.
    static void expectOneFrame(const std::vector<Step>& steps, const QRect& frame)
    {
        for (const Step& step : steps) {
            EXPECT_EQ(step.question, frame) << "question of pair " << step.pair;
            EXPECT_EQ(step.answer, frame) << "answer of pair " << step.pair;
        }
    }
};

TEST_F(SynchronisedWindows, ShareOneFrameEveryPair)
{
    open();
    const QRect first = question->frameGeometry();
    expectOneFrame(round(), first);

    // The learner moves the answer window: the question follows, and both stay.
    answerShown(true);
    answer->move(answer->pos() + QPoint(40, 30));
    const QRect moved = answer->frameGeometry();
    leave(true);
    expectOneFrame(round(), moved);
    // Or makes the question window larger: the answer takes that size.
    question->resize(question->size() + QSize(60, 40));
    const QRect larger = question->frameGeometry();
    expectOneFrame(round(), larger);
}

TEST_F(SynchronisedWindows, ShareTheRoomTheLargerFontNeeds)
{
    open();
    QFont font = main->font();
    font.setPointSize(14);
    main->setFont(font);
    // The shared size grows to what the widest panel of either window needs,
    // and stays there.
    round();
    const QRect settled = question->frameGeometry();
    EXPECT_GT(settled.width(), StudyWindowMinimumSize(question->logicalDpiX()).width());
    expectOneFrame(round(), settled);
}
