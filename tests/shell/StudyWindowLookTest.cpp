/*
 * Checks that the question and answer windows paint their text-box background in the deck's
 * colours even with the default skin on. The colours come either from keys in the deck or from the
 * options dialog. Each case reads one pixel of each window's grabbed image. Both windows are shown
 * once before the cases, so the check covers windows that have already been drawn in their first
 * colours. Screenshots of both windows are saved at the end.
 */
#include "AnswerFixture.h"

#include "settings/TFOptionsDlg.h"
#include "shell/ModalResult.h"
#include "shell/StudyColours.h"
#include "support/Screenshots.h"

#include <QImage>

// How the study windows look: the deck's colours.

namespace {

// The colour of the text box, below its text, as drawn on the screen.
QColor DrawnBackground(TStudyWindow& window)
{
    // The window is grabbed as a whole, so the pixel is read after the skin and the text box have
    // both been painted.
    const QImage drawn = window.grab().toImage();
    // The point is 4 pixels in from the left and 4 up from the bottom of the text box's viewport,
    // where short text leaves no glyphs. It is mapped into the window's coordinates because that
    // is what the grabbed image uses.
    const QPoint middle = window.Memo1->viewport()->mapTo(&window, QPoint(4, window.Memo1->viewport()->height() - 4));
    return drawn.pixelColor(middle);
}

} // namespace

TEST_F(AnswerFixture, TheDecksColoursShowUnderTheSkin)
{
    useDefaultSkin();
    // Both windows have been shown in white before.
    open();
    ask(Standard);
    answerShown(true);

    // Answers to the two colour pickers are queued in the order the buttons are clicked, question
    // first and then answer. The OK click then applies them.
    const auto chooseInTheOptions = [this](int questionColour, int answerColour) {
        main->OptionsPage = QStringLiteral("&Colors/Fonts/Kbds");
        TFOptionsDlg dialog(main.get());
        dialog.FormShow();
        prompt.expectDialog(QStringLiteral("ColorDialog"), {mrOk, {{QStringLiteral("Color"), questionColour}}})
            .expectDialog(QStringLiteral("ColorDialog"), {mrOk, {{QStringLiteral("Color"), answerColour}}});
        dialog.BBQColor->click();
        dialog.BBAColor->click();
        dialog.AnyOptionOKClick();
    };
    const struct {
        const char* how;
        int question;
        int answer;
        bool inTheOptions;
    } cases[] = {
        {"kept in the deck", 12648447, 16776960, false},
        {"chosen in the options", 0xE0FFE0, 0xFFE0E0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        if (c.inTheOptions) {
            chooseInTheOptions(c.question, c.answer);
        } else {
            // Closed first, so that its data file is not written over.
            main->FileExitQAClick();
            // The deck is reopened with the two colour keys written into it, so this case tests
            // colours that are kept in the deck.
            open({QStringLiteral("QCurBkGndColor=%1").arg(c.question), QStringLiteral("ACurBkGndColor=%1").arg(c.answer)});
        }
        ask(Standard);
        // The stored integer goes through WindowsColor before it is compared, the same conversion
        // used for the drawn colour.
        EXPECT_EQ(DrawnBackground(*question), WindowsColor(c.question));
        answerShown(true);
        EXPECT_EQ(DrawnBackground(*answer), WindowsColor(c.answer));
    }
    EXPECT_TRUE(testsupport::saveScreenshotsAtTwoScales(*answer, QStringLiteral("answer"), QStringLiteral("skin-colours")));
    // A multiple-choice question is asked so that the question window is captured in the skin
    // colours as well.
    ask(Choice);
    EXPECT_TRUE(testsupport::saveScreenshotsAtTwoScales(*question, QStringLiteral("question"), QStringLiteral("skin-colours")));
}
