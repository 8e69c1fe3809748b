#include "AnswerFixture.h"

#include "platform/gui/QtPrompt.h"
#include "shell/TFWarningDlg.h"
#include "study/TFActualAnswer.h"
#include "study/TFMyAnswer.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <QWindow>

// The study windows as a learner uses them: every control of the panel shown
// readable in full, and the keyboard alone enough to answer.

namespace {

// The buttons of the window that a learner can see, each wide enough for its
// caption and inside the window.
void ExpectWholeButtons(QWidget& window, const char* what)
{
    for (QPushButton* b : window.findChildren<QPushButton*>()) {
        if (!b->isVisibleTo(&window))
            continue;
        const int caption = b->fontMetrics().horizontalAdvance(QString(b->text()).remove(u'&'));
        EXPECT_GE(b->width(), caption + 8) << what << ": " << b->text().toStdString();
        const QRect place(b->mapTo(&window, QPoint(0, 0)), b->size());
        EXPECT_TRUE(window.rect().contains(place)) << what << ": " << b->text().toStdString();
    }
}

// One more pair with six choices, so that the choice row is at its widest.
QByteArray WithSixChoices(const QByteArray& deck)
{
    return deck
        + "Q14=<MC1>one<MC2>two<MC3>three<MC4>four<MC5>five<MC6>six%Which are even?\r\n"
          "A14=<FIB>420%two, four and six\r\n";
}

// Closes the modal window that the next modal wait shows, as Escape does,
// and tells which window it belonged to while shown.
void CloseTheNextModalWindow(QWindow** owner = nullptr)
{
    QTimer::singleShot(0, [owner] {
        QWidget* shown = QApplication::activeModalWidget();
        if (!shown)
            return;
        if (owner)
            *owner = shown->windowHandle()->transientParent();
        shown->close();
    });
}

} // namespace

TEST_F(AnswerFixture, EveryButtonOfBothStudyWindowsShowsItsWholeCaption)
{
    open({}, WithSixChoices(sampleDeck()));
    // The main window's font reaches the study windows; a larger one stands
    // for a larger screen setting.
    for (const int points : {8, 14}) {
        QFont font = main->font();
        font.setPointSize(points);
        main->setFont(font);
        for (int pair = 1; pair <= SamplePairs + 1; ++pair) {
            ask(pair);
            const std::string where = std::to_string(points) + " pt, pair " + std::to_string(pair);
            ExpectWholeButtons(*question, ("question, " + where).c_str());
            if (pair > SamplePairs)
                continue;
            answerShown(true);
            ExpectWholeButtons(*answer, ("answer, " + where).c_str());
        }
    }
}

TEST_F(AnswerFixture, TabMovesFromBlankToBlankAndOnToTheButtons)
{
    open();
    ask(Blanks);
    question->activateWindow();
    ASSERT_EQ(question->focusWidget(), question->EFIM[1]);
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
    for (int i = 1; i <= 3; ++i) {
        type(question->EFIM[size_t(i)], QStringLiteral("x"));
        QApplication::sendEvent(question->EFIM[size_t(i)], &tab);
        EXPECT_EQ(question->EFIM[size_t(i)]->toPlainText(), QStringLiteral("x"));
        if (i < 3) {
            EXPECT_EQ(question->focusWidget(), question->EFIM[size_t(i + 1)]);
        }
    }
    EXPECT_NE(question->focusWidget(), question->EFIM[3]);
    // The one typing box of a single fill-in passes the focus on as well.
    ask(FillIn);
    ASSERT_EQ(question->focusWidget(), question->EBFillIn);
    type(question->EBFillIn, QStringLiteral("Au"));
    QApplication::sendEvent(question->EBFillIn, &tab);
    EXPECT_EQ(question->EBFillIn->toPlainText(), QStringLiteral("Au"));
    EXPECT_NE(question->focusWidget(), question->EBFillIn);
}

TEST_F(AnswerFixture, TheStudyWindowHasTheKeyboardBackAfterEachOfItsSmallWindows)
{
    open();
    platform::QtPrompt dialogs;
    RegisterMyAnswerDialog(dialogs, *main->FMyAnswer);
    RegisterActualAnswerDialog(dialogs, *main->FActualAnswer);
    RegisterWarningDialog(dialogs, *main->FWarningDlg);
    platform::Prompt* const scripted = platform::setPrompt(&dialogs);
    const auto afterwards = [](TStudyWindow* window, const std::function<void()>& command, const char* what) {
        window->activateWindow();
        QCoreApplication::processEvents();
        ASSERT_EQ(QApplication::activeWindow(), window) << what;
        QWindow* owner = nullptr;
        CloseTheNextModalWindow(&owner);
        command();
        QCoreApplication::processEvents();
        // Kept over the study window, not over the main window it is made by.
        EXPECT_EQ(owner, window->windowHandle()) << what;
        EXPECT_EQ(QApplication::activeWindow(), window) << what;
    };
    ask(Standard);
    afterwards(
        question, [this] { question->SBHintClick(); }, "hint");
    answerShown(true);
    afterwards(
        answer, [this] { answer->SBCommentClick(); }, "comment");
    answer->BBNextQ->click();
    ask(FillIn);
    answerShown(true);
    afterwards(
        answer, [this] { answer->ShowMYAnswer1Click(); }, "your answer");
    afterwards(
        answer, [this] { answer->BBDisable1Click(); }, "disable warning");
    platform::setPrompt(scripted);
}

TEST_F(AnswerFixture, EnterInTheAnswerBoxesChecksTheTypedAnswer)
{
    open();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    ask(FillIn);
    type(question->EBFillIn, QStringLiteral("Au"));
    QApplication::sendEvent(question->EBFillIn, &enter);
    EXPECT_FALSE(question->isVisible());
    ASSERT_TRUE(answer->isVisible());
    EXPECT_EQ(DeckDocuments().WorkCells[7]->plainText(), QStringLiteral("Au"));
    answer->BBNextQ->click();
    // Among several blanks Enter moves on to the next one; the last one checks.
    ask(Blanks);
    const QStringList words = {QStringLiteral("am"), QStringLiteral("are"), QStringLiteral("is")};
    for (int i = 1; i <= 3; ++i) {
        ASSERT_EQ(question->focusWidget(), question->EFIM[size_t(i)]);
        type(question->EFIM[size_t(i)], words[i - 1]);
        QApplication::sendEvent(question->EFIM[size_t(i)], &enter);
        EXPECT_EQ(question->EFIM[size_t(i)]->toPlainText(), words[i - 1]);
        EXPECT_EQ(question->isVisible(), i < 3);
    }
    ASSERT_TRUE(answer->isVisible());
    EXPECT_TRUE(Study().AnswerJudgedRight);
}

TEST_F(AnswerFixture, BrowsingShowsTheRightWordsOfTrueFalseAndYesNoPairs)
{
    // Browsing asks no choice question, so the question window's choice
    // buttons still carry the captions of whatever choice question came last.
    open({QStringLiteral("NoPriority=6")});
    const struct {
        int pair;
        const char* word;
    } pairs[] = {{TrueFalse, "True"}, {FalseStatement, "False"}, {YesNo, "Yes"}, {YesStatement, "Yes"}, {Choice, "Number 1"}};
    for (const int before : {int(Choice), int(TrueFalse), int(YesNo)}) {
        ::SetUp().QAMode = qmEqual;
        ask(before);
        ::SetUp().QAMode = qmBrowse;
        for (const auto& p : pairs) {
            ask(p.pair);
            question->BBShowAnswer->click();
            ASSERT_TRUE(answer->isVisible());
            const QString shown = shownAnswer();
            const QString after = shown.mid(shown.indexOf(QStringLiteral("The correct answer is:")));
            EXPECT_TRUE(after.contains(QString::fromLatin1(p.word)))
                << p.pair << " after " << before << ": " << shown.toStdString();
            EXPECT_FALSE(p.pair != Choice && after.contains(QStringLiteral("Of The Above"))) << shown.toStdString();
            answer->BBReturnToQuestion->click();
        }
    }
}

TEST_F(AnswerFixture, RestoringTheProgramBringsBackTheStudyWindowOfTheStage)
{
    open();
    ask(Standard);
    const auto restored = [this](TStudyWindow* window, const char* what) {
        window->showMinimized();
        QCoreApplication::processEvents();
        ASSERT_TRUE(window->isMinimized()) << what;
        main->OnRestore();
        QCoreApplication::processEvents();
        EXPECT_FALSE(window->isMinimized()) << what;
        EXPECT_TRUE(window->isVisible()) << what;
    };
    restored(question, "question");
    answerShown(true);
    restored(answer, "answer");
    // A window the session has hidden is left to the session.
    EXPECT_FALSE(question->isVisible());
}

TEST_F(AnswerFixture, ARightClickOnTheTextBringsUpThePairMenu)
{
    open();
    for (const char* side : {"Q", "A"})
        env.writeFile(
            QStringLiteral("Decks/SAMPLER") + QLatin1String(side) + QStringLiteral("1.RTF"), "{\\rtf1\\ansi The Seine.\\par}");
    ask(Standard);
    ASSERT_TRUE(question->RTFEdit->isVisible());
    const auto menuOn = [](QMenu* menu, QTextEdit* view, QContextMenuEvent::Reason reason) {
        QWidget* target = reason == QContextMenuEvent::Mouse ? view->viewport() : view;
        QContextMenuEvent click(reason, QPoint(5, 5), target->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(target, &click);
        const bool shown = menu->isVisible();
        // Whatever came up goes, a menu of the text's own too.
        for (QWidget* shownWindow : QApplication::topLevelWidgets())
            if (qobject_cast<QMenu*>(shownWindow))
                shownWindow->hide();
        return shown;
    };
    for (const auto reason : {QContextMenuEvent::Mouse, QContextMenuEvent::Keyboard}) {
        SCOPED_TRACE(reason);
        EXPECT_TRUE(menuOn(question->PopupMenu1, question->Memo1, reason));
        EXPECT_TRUE(menuOn(question->PopupMenu1, question->RTFEdit, reason));
    }
    answerShown(true);
    ASSERT_TRUE(answer->RTFEdit->isVisible());
    for (const auto reason : {QContextMenuEvent::Mouse, QContextMenuEvent::Keyboard}) {
        SCOPED_TRACE(reason);
        EXPECT_TRUE(menuOn(answer->PopupMenu1, answer->Memo1, reason));
        EXPECT_TRUE(menuOn(answer->PopupMenu1, answer->RTFEdit, reason));
    }

    // The text is still copied, with the keyboard.
    QTextCursor all = answer->Memo1->textCursor();
    all.select(QTextCursor::Document);
    answer->Memo1->setTextCursor(all);
    QKeyEvent copy(QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier, QStringLiteral("c"));
    QApplication::sendEvent(answer->Memo1, &copy);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("Paris"));
}
