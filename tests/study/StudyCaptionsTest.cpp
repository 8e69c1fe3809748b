#include "AnswerFixture.h"

#include "support/CaptionFit.h"
#include "support/Screenshots.h"

#include <QApplication>

// The study windows show every caption whole, whatever look and font the
// learner has: the windows grow for their captions instead of cutting them.

namespace {

class StudyCaptions : public AnswerFixture {
protected:
    void expectWhole(const QWidget& window, const char* what)
    {
        QApplication::processEvents();
        EXPECT_EQ(testsupport::ClippedCaptions(window), QStringList()) << what;
    }
    void expectEveryKindWhole()
    {
        const struct {
            int pair;
            bool right;
            const char* name;
        } kinds[] = {{Standard, true, "standard"}, {Choice, true, "choice"}, {FillIn, false, "fill-in"},
            {Blanks, false, "blanks"}, {TrueFalse, true, "true-false"}};
        for (const auto& kind : kinds) {
            SCOPED_TRACE(kind.name);
            ask(kind.pair);
            expectWhole(*question, "question");
            answerShown(kind.right);
            expectWhole(*answer, "answer");
        }
    }
};

TEST_F(StudyCaptions, EveryButtonShowsItsWholeCaptionUnderTheDefaultSkin)
{
    open();
    // The skin comes after the windows are shown, as the options dialog applies it.
    ask(Choice);
    answerShown(true);
    const testsupport::DefaultSkin skin;
    expectWhole(*answer, "answer skinned while shown");
    EXPECT_TRUE(testsupport::saveScreenshot(*answer, QStringLiteral("answer"), QStringLiteral("skinned")));
    expectEveryKindWhole();
}

TEST_F(StudyCaptions, EveryButtonShowsItsWholeCaptionInALargerFont)
{
    QFont larger = main->font();
    larger.setPixelSize(20);
    main->setFont(larger);
    open();
    expectEveryKindWhole();
    EXPECT_TRUE(testsupport::saveScreenshot(*answer, QStringLiteral("answer"), QStringLiteral("larger")));
    EXPECT_TRUE(testsupport::saveScreenshot(*question, QStringLiteral("question"), QStringLiteral("larger")));
}

} // namespace
