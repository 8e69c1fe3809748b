/*
 * Checks that a study window keeps its timer running when its pair names a missing picture or
 * sound and the fixture's scripted prompt answers the missing-file box. Each case first tells the
 * prompt which box to expect and which timer slot to run while that box is up. It then opens a
 * three-pair deck with the countdown settings and checks the chosen window and timer. The second
 * test shortens the question window's Timer2 to one millisecond and pumps events until the window
 * hides, so the answer is brought by the timer alone.
 */
#include "AnswerFixture.h"

#include <QElapsedTimer>
#include <QTimer>

// A message box shown while a study window shows its pair lets the window's
// timers tick; the pair keeps its countdown, its flashing hint or comment.

namespace {

using platform::MsgAnswer;

// Settings lines passed to open ahead of the deck bytes: the timer on, three seconds, and the
// countdown shown. Both tests share them.
const QStringList Countdown{QStringLiteral("UseTimer=1"), QStringLiteral("NumSeconds=3"), QStringLiteral("ShowCountdown=1")};

// The pair given first, then two plain ones.
QByteArray ThreePairs(const char* first)
{
    // Builds the deck with CRLF line ends: the section header, an empty IntroAudio line, the
    // caller's first pair, then pairs 2 and 3. The caller's text must end in CRLF itself, as every
    // case here does.
    return QByteArray("[Quorvane]\r\nIntroAudio=\r\n") + first
        + "Q2=Which river flows through Paris?\r\nA2=The Seine\r\nQ3=Which river flows through Rome?\r\nA3=The Tiber\r\n";
}

} // namespace

TEST_F(AnswerFixture, AMessageBoxOfTheShowLeavesTheWindowsTimersOn)
{
    // Each case gives the first pair's text, the caption of the box it raises, whether the missing
    // file sits on the answer side, and which of the window's two timer slots runs while the box
    // is up.
    const struct {
        const char* pair;
        const char* box;
        bool answerSide;
        int timer; // 1 or 2
    } cases[] = {
        {"Q1=<BMP>gone.png%What does the map show?\r\nA1=Rivers\r\n", "Missing Graphics File", false, 2},
        {"Q1=<HC1>Look at the colours.<WAV>gone.wav%What does the map show?\r\nA1=Rivers\r\n", "Missing Multi-Media File", false,
            1},
        {"Q1=What does the map show?\r\nA1=<HC1>The blue lines.<WAV>gone.wav%Rivers\r\n", "Missing Multi-Media File", true, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box + std::string(c.answerSide ? " in the answer" : " in the question"));
        // Answer-side cases watch the answer window, which is reached only after the
        // display-answer click below. The cast gives both branches the common TStudyWindow type.
        TStudyWindow* window = c.answerSide ? static_cast<TStudyWindow*>(answer) : question;
        // Runs inside the box, while the window is still in the middle of showing its pair.
        const auto tick = [window, timer = c.timer] { timer == 1 ? window->Timer1Timer() : window->Timer2Timer(); };
        // Must be registered before open, because the box comes up while the deck opens and shows
        // its first pair. For the answer-side case it comes up during the click below.
        prompt.expectMessage(QString::fromLatin1(c.box), MsgAnswer::OK).whileShown(tick);
        open(Countdown, ThreePairs(c.pair));
        ASSERT_EQ(Deck().CurrentPairNo, 1);
        if (c.answerSide)
            question->BBDispAns->click();
        ASSERT_TRUE(window->isVisible());
        // The timer that ticked while the box was up must still be running after the box is gone.
        EXPECT_TRUE((c.timer == 1 ? window->Timer1 : window->Timer2)->isActive());
        // Fails the case if the box never came up, so a passing timer check cannot come from a
        // pair that raised no box.
        ASSERT_TRUE(prompt.allAnswered());
    }
}

TEST_F(AnswerFixture, TheCountdownRunsOutAfterAMissingPictureWasReported)
{
    // The tick runs only while the box is up. After that, the countdown is left to the window's
    // own Timer2.
    prompt.expectMessage(QStringLiteral("Missing Graphics File"), MsgAnswer::OK).whileShown([this] { question->Timer2Timer(); });
    open(Countdown, ThreePairs("Q1=<BMP>gone.png%What does the map show?\r\nA1=Rivers\r\n"));
    // Seconds pass quickly here: the window's own timer must bring the answer.
    question->Timer2->setInterval(1);
    // Up to five seconds of real time, checked on each turn. With a one-millisecond interval, the
    // loop ends as soon as the question hides.
    QElapsedTimer waited;
    waited.start();
    while (question->isVisible() && waited.elapsed() < 5000)
        QCoreApplication::processEvents();
    EXPECT_TRUE(question->isHidden());
    EXPECT_TRUE(answer->isVisible());
    // The flag shows that the countdown, not a click, brought the answer.
    EXPECT_TRUE(Study().AnswerTimedOut);
}
