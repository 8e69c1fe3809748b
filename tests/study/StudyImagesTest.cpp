// The study windows' indicator and comment pictures are drawn once per run
// and stay in their controls from one answer to the next.
#include "AnswerFixture.h"

#include "study/StudyImages.h"

#include <QLabel>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

TEST(StudyImages, EachIsDrawnOnceAndGivenAgainAfterwards)
{
    for (int index = 0; index < 16; ++index) {
        const QPixmap first = StudyImage(index);
        EXPECT_FALSE(first.isNull()) << index;
        EXPECT_EQ(StudyImage(index).cacheKey(), first.cacheKey()) << index;
    }
}

TEST_F(AnswerFixture, AnswersOneAfterAnotherKeepTheIndicatorAndCommentPicturesTheyShow)
{
    open();
    ask(Choice);
    answerShown(true);
    const qint64 right = answer->Image2->pixmap().cacheKey();
    const qint64 wrong = answer->Image3->pixmap().cacheKey();
    const qint64 comment = answer->SBComment->icon().cacheKey();
    for (const bool verdict : {false, true}) {
        ask(Choice);
        answerShown(verdict);
        EXPECT_EQ(answer->Image2->pixmap().cacheKey(), right);
        EXPECT_EQ(answer->Image3->pixmap().cacheKey(), wrong);
        EXPECT_EQ(answer->SBComment->icon().cacheKey(), comment);
    }
    EXPECT_FALSE(answer->Image2->isHidden());
}

} // namespace
