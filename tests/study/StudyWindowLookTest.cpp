#include "AnswerFixture.h"

#include "settings/TFOptionsDlg.h"
#include "shell/ModalResult.h"
#include "study/StudyColours.h"
#include "support/Screenshots.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QTextDocument>
#include <QTextFrame>

// How the study windows look: the deck's colours and the text's place.

namespace {

// The colour of the text box, below its text, as drawn on the screen.
QColor DrawnBackground(TStudyWindow& window)
{
    const QImage drawn = window.grab().toImage();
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
            open({QStringLiteral("QCurBkGndColor=%1").arg(c.question), QStringLiteral("ACurBkGndColor=%1").arg(c.answer)});
        }
        ask(Standard);
        EXPECT_EQ(DrawnBackground(*question), WindowsColor(c.question));
        answerShown(true);
        EXPECT_EQ(DrawnBackground(*answer), WindowsColor(c.answer));
    }
    EXPECT_TRUE(testsupport::saveScreenshotsAtTwoScales(*answer, QStringLiteral("answer"), QStringLiteral("skin-colours")));
    ask(Choice);
    EXPECT_TRUE(testsupport::saveScreenshotsAtTwoScales(*question, QStringLiteral("question"), QStringLiteral("skin-colours")));
}

TEST_F(AnswerFixture, CentredTextStandsInTheMiddleOfEveryAnswer)
{
    // The room above the text, and the room the box has beyond the text's own height.
    const auto room = [](const TStudyWindow& window) {
        const QTextDocument& text = *window.Memo1->document();
        const qreal above = text.rootFrame()->frameFormat().topMargin();
        return std::pair{above, window.Memo1->viewport()->height() - (text.size().height() - above)};
    };
    // The first answer of the run first: the window has never been laid out.
    for (const char* sync : {"SyncWin=1", "SyncWin=0"}) {
        SCOPED_TRACE(sync);
        if (Deck().DeckOpen)
            main->FileExitQAClick();
        open({QStringLiteral("CenterV=1"), QString::fromLatin1(sync)});
        ask(Standard);
        const auto [questionAbove, questionRoom] = room(*question);
        EXPECT_NEAR(questionAbove, questionRoom / 2, 3);
        answerShown(true);
        const auto [above, answerRoom] = room(*answer);
        EXPECT_GT(above, 40);
        EXPECT_NEAR(above, answerRoom / 2, 3);
        leave(true);
    }
}

namespace {

// Counts the palette changes a control is told of.
class PaletteChanges final : public QObject {
public:
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        count += event->type() == QEvent::PaletteChange ? 1 : 0;
        return false;
    }
};

} // namespace

// A status panel takes each colour it is given, the button face for none; given
// the colour it has again, it is left as it is and not repainted.
TEST(StudyColours, APanelTakesEachNewColourAndIsLeftAloneInTheSameOne)
{
    QLabel panel;
    PaletteChanges changes;
    panel.installEventFilter(&changes);
    const QColor face = QApplication::palette(&panel).color(QPalette::Button);
    const struct {
        std::optional<int> colour;
        QColor shown;
        int changesSoFar;
    } steps[] = {{std::nullopt, face, 1}, {std::nullopt, face, 1}, {SkyBlue, WindowsColor(SkyBlue), 2},
        {SkyBlue, WindowsColor(SkyBlue), 2}, {LightRed, WindowsColor(LightRed), 3}, {std::nullopt, face, 4}};
    for (const auto& step : steps) {
        PaintPanel(&panel, step.colour);
        EXPECT_EQ(panel.palette().color(QPalette::Window), step.shown) << step.changesSoFar;
        EXPECT_EQ(changes.count, step.changesSoFar);
    }
}
