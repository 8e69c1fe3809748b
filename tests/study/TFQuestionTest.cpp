/*
 * Tests the question window through the QuestionFixture. open() opens the sample deck, and
 * show(pair) puts one pair kind in front of the learner. Each answer hands one record to the
 * handed list, holding the pair, the judged string, the given text and the blanks. The tests click
 * buttons and type into boxes as a learner would, then check the panel shown, the captions, focus,
 * the reversal flags and what was handed on. Settings in SetUp() are changed before open(), or
 * before the window is rebuilt, so that the next show reads them.
 */
#include "QuestionFixture.h"

#include "deck/DeckLoad.h"
#include "deck/MultipleChoice.h"
#include "deck/ProductInfo.h"
#include "platform/gui/QtPrompt.h"
#include "study/StudyColours.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QSlider>
#include <QTimer>

// The question window as a learner meets it: every pair kind shown and
// answered, with what the answer window would be handed.

namespace {

using platform::MsgAnswer;

// Opening alone must reach the question stage. The title names the mode and deck, PQNumber shows
// the deck's current pair, the close-deck command is wanted and Timer2 runs.
TEST_F(QuestionFixture, OpeningADeckShowsTheQuestionWindowOnTheFirstPick)
{
    open();
    EXPECT_TRUE(question->isVisible());
    EXPECT_EQ(question->windowTitle(), QStringLiteral("Question - Ask All Questions Equally Often Mode - SAMPLER.QZS"));
    EXPECT_EQ(question->PQNumber->text(), QString::number(Deck().CurrentPairNo));
    EXPECT_TRUE(main->ItemWanted(main->FileExitQA));
    EXPECT_TRUE(main->Timer2->isActive());
    EXPECT_TRUE(Deck().QuestionStage);
    // Closing the deck takes the window away.
    main->FileExitQA->trigger();
    // Triggering FileExitQA both hides the window and marks the deck closed.
    EXPECT_FALSE(question->isVisible());
    EXPECT_FALSE(Deck().DeckOpen);
}

TEST_F(QuestionFixture, EveryPairKindShowsItsPanelAndHandsOverTheAnswer)
{
    open();
    // Each row gives a pair kind, the panel code show() must pick, the learner's answering steps,
    // and the exact judged and given strings expected in the single hand-over.
    const struct {
        int pair;
        const char* panel;
        std::function<void()> answer;
        const char* judged;
        const char* given;
    } cases[] = {
        {Standard, "DE", [this] { question->BBDispAns->click(); }, "", ""},
        {Choice, "MC",
            [this] {
                // A choice button marks a slot and Check submits it, so the judged string is the
                // slot number "1" and the given text quotes that choice.
                question->BBMC[1]->click();
                question->BBMCAll->click();
            },
            "1", "Number 1\r\n\r\nNile\r\n\r\n"},
        {TrueFalse, "MC", [this] { question->BBMCNone->click(); }, "N", "False"},
        {YesNo, "MC", [this] { question->BBMCAll->click(); }, "A", "Yes"},
        {FillIn, "FI",
            [this] {
                // type() fills the fill-in box; Check then passes the typed text as both the
                // judged and the given value.
                type(question->EBFillIn, QStringLiteral("Au"));
                question->BBCheckFI->click();
            },
            "Au", "Au"},
        {Blanks, "CO",
            [this] {
                // Only blanks 1 and 3 are typed, so the given text lists blank 2 as "No Entry"
                // between them.
                type(question->EFIM[1], QStringLiteral("am"));
                type(question->EFIM[3], QStringLiteral("is"));
                question->BBCheckFIM->click();
            },
            "am", "1. am\r\n2. No Entry\r\n3. is"},
        {TwoChoices, "MC",
            [this] {
                // Two slots are marked before Check; the expected judged string for this pair is
                // "50", and the given text joins both choices with "And".
                question->BBMC[1]->click();
                question->BBMC[3]->click();
                question->BBMCAll->click();
            },
            "50", "Number 1\r\n\r\nMercury\r\n\r\n\r\n And Number 3\r\n\r\nVenus\r\n\r\n"},
    };
    for (const auto& c : cases) {
        // Cleared per case so that the size check below proves each answer hands over exactly
        // once.
        handed.clear();
        show(c.pair);
        // ASSERT rather than EXPECT, because the answer steps click controls of a window that must
        // be showing.
        ASSERT_TRUE(question->isVisible()) << c.pair;
        EXPECT_EQ(panel(), QString::fromLatin1(c.panel)) << c.pair;
        c.answer();
        EXPECT_FALSE(question->isVisible()) << c.pair;
        // Guards the handed[0] reads that follow.
        ASSERT_EQ(handed.size(), 1u) << c.pair;
        EXPECT_EQ(handed[0].pair, c.pair);
        EXPECT_EQ(handed[0].judged, QString::fromUtf8(c.judged)) << c.pair;
        EXPECT_EQ(handed[0].given, QString::fromUtf8(c.given)) << c.pair;
        // The close-deck command is the answer window's now.
        EXPECT_FALSE(main->ItemWanted(main->FileExitQA));
    }
    // A multiple fill-in's empty blank reaches the answer window as "BlAnK".
    show(Blanks);
    // Checking with no blank typed hands every blank over as the marker string, and the first two
    // are checked here.
    question->BBCheckFIM->click();
    EXPECT_EQ(handed.back().blanks[1], QStringLiteral("BlAnK"));
    EXPECT_EQ(handed.back().blanks[0], QStringLiteral("BlAnK"));
}

// Checks the captions each panel variant sets on the shared MC buttons and labels, and where
// keyboard focus lands after show().
TEST_F(QuestionFixture, ChoicePanelsCaptionsAndFocus)
{
    open();
    show(Choice);
    EXPECT_EQ(question->Label2->text(), QStringLiteral("FIRST click on ALL buttons that match"));
    EXPECT_EQ(question->Label9->text(), QStringLiteral("Check My Answer"));
    EXPECT_EQ(question->BBMCAll->text(), QStringLiteral("&Check"));
    EXPECT_EQ(question->BBMCNone->text(), QStringLiteral("&Reenable Buttons"));
    // The choice buttons are indexed from 1; this pair has four choices, so button 4 shows and
    // button 5 stays hidden.
    EXPECT_TRUE(question->BBMC[4]->isVisibleTo(question));
    EXPECT_FALSE(question->BBMC[5]->isVisibleTo(question));
    EXPECT_EQ(shownText(),
        QStringLiteral("Which of these rivers flows through Egypt?\r\n\r\n1. Nile\r\n2. Amazon\r\n3. Yangtze\r\n4. Mississippi"));
    EXPECT_EQ(question->focusWidget(), question->BBMCAll);
    // Re-enabling takes the marks back.
    question->BBMC[2]->click();
    EXPECT_FALSE(question->BBMC[2]->isEnabled());
    question->BBMCNone->click();
    EXPECT_TRUE(question->BBMC[2]->isEnabled());

    // True/false reuses BBMCAll and BBMCNone as its two answers and hides the numbered buttons.
    show(TrueFalse);
    EXPECT_EQ(question->Label3->text(), QStringLiteral("The above statement is:"));
    EXPECT_EQ(question->BBMCAll->text(), QStringLiteral("&True"));
    EXPECT_EQ(question->BBMCNone->text(), QStringLiteral("&False"));
    EXPECT_FALSE(question->BBMC[1]->isVisibleTo(question));
    show(YesNo);
    EXPECT_EQ(question->Label3->text(), QStringLiteral("The answer to"));
    EXPECT_EQ(question->Label8->text(), QStringLiteral("the above question is:"));
    EXPECT_EQ(question->BBMCNone->text(), QStringLiteral("&No"));

    show(FillIn);
    EXPECT_EQ(question->focusWidget(), question->EBFillIn);
    show(Blanks);
    // Focus goes to the first blank, EFIM[1]; with three blanks, EFIM[3] is shown and EFIM[4] is
    // hidden.
    EXPECT_EQ(question->focusWidget(), question->EFIM[1]);
    EXPECT_TRUE(question->EFIM[3]->isVisibleTo(question));
    EXPECT_FALSE(question->EFIM[4]->isVisibleTo(question));
    show(Standard);
    EXPECT_EQ(question->focusWidget(), question->BBDispAns);
}

// With RandomizeMC set before opening, choices are shuffled. MCAnswerNumbers maps a slot to the
// position it is shown at, and MCOrder maps a position back to its slot.
TEST_F(QuestionFixture, ShuffledChoicesAreJudgedByTheirSlots)
{
    ::SetUp().RandomizeMC = 1;
    open();
    show(TwoChoices);
    const std::array<int, 7> order = Study().MCOrder;
    // Choose the positions at which slots 1 and 3 are shown.
    const int first = AutoMCPool().MCAnswerNumbers[1];
    const int third = AutoMCPool().MCAnswerNumbers[3];
    // The two maps must agree: the position holding slot 1 reads back as slot 1.
    EXPECT_EQ(order[size_t(first)], 1);
    // Buttons are clicked by shown position, but judging goes by slot, so the result matches the
    // unshuffled TwoChoices case.
    question->BBMC[size_t(first)]->click();
    question->BBMC[size_t(third)]->click();
    question->BBMCAll->click();
    ASSERT_EQ(handed.size(), 1u);
    EXPECT_EQ(handed[0].judged, QStringLiteral("50"));
    // The words follow the order in which the choices were shown.
    EXPECT_EQ(cellText(4), first < third ? QStringLiteral("Number 1 And Number 3") : QStringLiteral("Number 3 And Number 1"));
    EXPECT_TRUE(handed[0].given.startsWith(QStringLiteral("Number %1").arg(std::min(first, third))));
}

// AnsFirst=1 asks pairs from their answer side wherever the pair kind allows it.
TEST_F(QuestionFixture, ReversedPairsAskTheAnswerSide)
{
    ::SetUp().AnsFirst = 1;
    open();
    show(Standard);
    EXPECT_TRUE(Study().ShowReversed);
    // The standard pair is shown by its answer, "Paris", and still uses the display panel.
    EXPECT_EQ(shownText(), QStringLiteral("Paris"));
    EXPECT_EQ(panel(), QStringLiteral("DE"));
    // Pairs with choices, true/false and yes/no pairs are never reversed.
    for (const int pair : {Choice, TrueFalse, YesNo}) {
        show(pair);
        EXPECT_FALSE(Study().ShowReversed) << pair;
    }
    // A single blank is asked back: the answer with its blank, typed in the question style.
    show(FillIn);
    EXPECT_TRUE(Study().ShowReversed);
    EXPECT_TRUE(Study().ReversedTyped);
    EXPECT_EQ(panel(), QStringLiteral("FI"));
    // The reversed fill-in shows the answer text and its blank both as "Au", separated by a blank
    // line.
    EXPECT_EQ(shownText(), QStringLiteral("Au\r\n\r\nAu"));
    // Several blanks cannot be: the question stays, in question colours.
    show(Blanks);
    EXPECT_FALSE(Study().ShowReversed);
    EXPECT_EQ(shownText(), QStringLiteral("Complete: I ___, you ___, she ___."));
    // The unreversed blanks question keeps a white Memo1 base.
    EXPECT_EQ(question->Memo1->palette().color(QPalette::Base), QColor(Qt::white));
}

} // namespace

namespace {

// Saves what the window shows, as drawn at 100 % and at 200 %.
void saveScreenshots(QWidget* window, const QString& name)
{
    // Shots go to a screenshots folder one level above the executable's folder, which is created
    // if it does not exist.
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots");
    QDir().mkpath(folder);
    ASSERT_TRUE(window->grab().save(folder + QStringLiteral("/question-") + name + QStringLiteral(".png")));
    // A pixmap twice the size with a device pixel ratio of 2 makes render() draw the same layout
    // at double density. It is filled white first so that no uninitialised pixels show through.
    QPixmap doubled(window->size() * 2);
    doubled.setDevicePixelRatio(2);
    doubled.fill(Qt::white);
    window->render(&doubled);
    ASSERT_TRUE(doubled.save(folder + QStringLiteral("/question-") + name + QStringLiteral("@2x.png")));
}

TEST_F(QuestionFixture, ScreenshotsOfEveryPairKindAtTwoSizes)
{
    open();
    const struct {
        int pair;
        const char* name;
    } kinds[] = {{Standard, "standard"}, {Choice, "choice"}, {TrueFalse, "truefalse"}, {YesNo, "yesno"}, {FillIn, "fillin"},
        {Blanks, "blanks"}, {TwoChoices, "twochoices"}, {Picture, "picture"}};
    // The same window is resized once per size; every kind is then shown and must keep that size.
    for (const QSize size : {QSize(610, 376), QSize(1000, 640)}) {
        question->resize(size);
        for (const auto& kind : kinds) {
            show(kind.pair);
            EXPECT_EQ(question->size(), size);
            saveScreenshots(question, QString::fromLatin1(kind.name) + u'-' + QString::number(size.width()));
        }
    }
    ::SetUp().QAMode = qmBrowse;
    // The last two shots are taken after switching QAMode, so show() applies the browse and
    // fast-timed looks.
    show(Choice);
    saveScreenshots(question, QStringLiteral("browse-1000"));
    ::SetUp().QAMode = qmFastTimed;
    show(Standard);
    saveScreenshots(question, QStringLiteral("timed-1000"));
}

} // namespace

namespace {

// Setting AutoMCActive and building the pool turns standard pairs into generated multiple-choice
// questions.
TEST_F(QuestionFixture, AutomaticMultipleChoiceOffersOtherAnswers)
{
    open();
    Deck().AutoMCActive = 1;
    BuildAutoMCPool();
    // The standard pairs: 1 (Paris) and 8 (A picture answer); a pool this
    // small is offered whole, the pair's own answer once.
    ASSERT_EQ(AutoMCPool().AutoMCPoolSize, 2);
    show(Standard);
    EXPECT_EQ(panel(), QStringLiteral("MC"));
    EXPECT_TRUE(Study().AutoMCShown);
    EXPECT_EQ(Deck().ChoiceCount, 2);
    const QString text = shownText();
    EXPECT_TRUE(text.contains(QStringLiteral(". Paris"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral(". A picture answer"))) << text.toStdString();
    // The right answer is slot 1 wherever it is shown.
    const int right = AutoMCPool().MCAnswerNumbers[1];
    question->BBMC[size_t(right)]->click();
    question->BBMCAll->click();
    ASSERT_EQ(handed.size(), 1u);
    EXPECT_EQ(handed[0].judged, QStringLiteral("1"));
    // A fill-in pair keeps its typing panel.
    show(FillIn);
    EXPECT_EQ(panel(), QStringLiteral("FI"));
}

} // namespace
namespace {

// What every show sets on the shown typing panel's boxes and buttons.
QStringList typingLook(TFQuestion* question)
{
    // Choosing the conjugation panel switches from the single fill-in box to the blank boxes
    // EFIM[1] onward (index 0 is skipped), with that panel's own Check and Skip buttons.
    const bool conjugation = question->Panel() == TQuestionPanel::CO;
    QList<richview::RichEdit*> boxes{question->EBFillIn};
    QList<QPushButton*> buttons{question->BBCheckFI, question->BBSkipNTFIB};
    if (conjugation) {
        boxes = {question->EFIM.begin() + 1, question->EFIM.end()};
        buttons = {question->BBCheckFIM, question->BBSkipNTFIM};
    }
    QStringList look;
    // Each control becomes one string, so two shows can be compared as whole lists.
    for (const richview::RichEdit* box : boxes)
        look << QStringLiteral("%1 shown %2, right to left %3, colour %4, height %5-%6, deck styles %7, typed in %8")
                    .arg(box->objectName())
                    .arg(box->isVisibleTo(question))
                    .arg(box->rightToLeft())
                    .arg(box->palette().color(QPalette::Base).name())
                    .arg(box->minimumHeight())
                    .arg(box->maximumHeight())
                    .arg(box->styles() == DeckDocuments().RVStyleQ)
                    .arg(box->currentCharFormat().font().toString());
    for (const QPushButton* b : buttons)
        look << QStringLiteral("%1 %2 shown %3, enabled %4, width from %5")
                    .arg(b->objectName(), b->text())
                    .arg(b->isVisibleTo(question))
                    .arg(b->isEnabled())
                    .arg(b->minimumWidth());
    return look;
}

// Typing panels are built only when first needed: after a standard, choice or true/false pair, FI
// and CO are still null. The first build must look exactly as a later show does.
TEST_F(QuestionFixture, ATypingPanelFirstNeededAfterOtherPairsLooksAsWhenShownAgain)
{
    const struct {
        int pair;
        bool reversed;
    } cases[] = {{FillIn, false}, {FillIn, true}, {Blanks, false}};
    for (const auto& c : cases) {
        // The trace tag is pair*10 plus the reversed flag, so FillIn reversed prints as
        // FillIn*10+1.
        SCOPED_TRACE(c.pair * 10 + c.reversed);
        open();
        // The deck's settings; the window is new, as at a start.
        ::SetUp().AnsFirst = c.reversed ? 1 : 0;
        ::SetUp().DefaultBiDirA = 1;
        ::SetUp().QCurBkGndColor = 0xC0FFFF;
        ::SetUp().ACurBkGndColor = 0xFFE0C0;
        ::SetUp().ScaleFIB = 1;
        ::SetUp().EnableSkip = 0;
        // The window is rebuilt after the settings change so that it starts with no typing panel.
        // main->FQuestion is repointed so that the main window drives the new one.
        delete question;
        question = new TFQuestion(main.get());
        main->FQuestion = question;
        for (const int pair : {Standard, Choice, TrueFalse}) {
            show(pair);
            EXPECT_EQ(question->FI, nullptr);
            EXPECT_EQ(question->CO, nullptr);
        }
        show(c.pair);
        EXPECT_EQ(Study().ShowReversed, c.reversed);
        const QStringList first = typingLook(question);
        // A reversed typing box is typed in the question style, so it takes QCurBkGndColor;
        // otherwise it takes ACurBkGndColor.
        const QString colour = WindowsColor(c.reversed ? 0xC0FFFF : 0xFFE0C0).name();
        // The first entry is the first box: right to left comes from DefaultBiDirA, and the colour
        // is the one chosen above.
        EXPECT_TRUE(first[0].contains(QStringLiteral("right to left 1, colour ") + colour)) << first[0].toStdString();
        // The last entry is the Skip button, which is disabled because EnableSkip is 0.
        EXPECT_TRUE(first.last().contains(QStringLiteral("enabled 0"))) << first.last().toStdString();
        show(Standard);
        show(c.pair);
        // Showing another pair and coming back must reproduce the look exactly.
        EXPECT_EQ(typingLook(question), first);
        // Page Down in a box built late still scrolls the question.
        QWidget* box = question->focusWidget();
        // A box built late must still pass Page Down on, moving focus to the question memo.
        QKeyEvent pageDown(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
        QApplication::sendEvent(box, &pageDown);
        EXPECT_EQ(question->focusWidget(), question->Memo1);
        // The deck is closed so that the next case's open() starts fresh.
        main->FileExitQAClick();
    }
}

// The controls Tab stops at, in the window's tab chain.
QWidgetList tabStops(QWidget* window)
{
    // Walks the focus chain from the window until it returns to it, and keeps only widgets that
    // take Tab focus themselves rather than through a proxy.
    QWidgetList stops;
    for (QWidget* w = window->nextInFocusChain(); w != window; w = w->nextInFocusChain())
        if ((w->focusPolicy() & Qt::TabFocus) && !w->focusProxy())
            stops += w;
    return stops;
}

// Builds the typing panels in both orders, and calls ConjugationPanel again after FillInPanel. The
// tab chain and layout must come out the same either way.
TEST_F(QuestionFixture, TypingPanelsTakeTheirPlaceInTheTabChainWhicheverIsBuiltFirst)
{
    for (const bool conjugationFirst : {false, true}) {
        SCOPED_TRACE(conjugationFirst);
        TFQuestion window(main.get());
        // Captured before any typing panel exists; the typing stops are spliced into it below.
        QWidgetList expected = tabStops(&window);
        if (conjugationFirst)
            window.ConjugationPanel();
        window.FillInPanel();
        window.ConjugationPanel();
        // As built with the window: after the choice panel's controls, fill-in before conjugation.
        const QWidgetList stops = tabStops(&window);
        QWidgetList typing;
        for (QWidget* panel : {window.FI, window.CO})
            for (QWidget* w : panel->findChildren<QWidget*>())
                if (stops.contains(w))
                    typing += w;
        // The two typing panels together give 15 tab stops.
        ASSERT_EQ(typing.size(), 5 + 10);
        // Typing stops belong right after the choice panel's last control, BBSkipNTMC, with FI's
        // controls before CO's.
        int at = int(expected.indexOf(window.BBSkipNTMC)) + 1;
        for (QWidget* w : typing)
            expected.insert(at++, w);
        EXPECT_EQ(stops, expected);
        // The window's rows keep the order of its panels.
        const auto* rows = window.layout();
        // In the layout, the MC, FI, CO and BR panels must sit in consecutive rows in that order.
        EXPECT_EQ(rows->indexOf(window.FI), rows->indexOf(window.MC) + 1);
        EXPECT_EQ(rows->indexOf(window.CO), rows->indexOf(window.MC) + 2);
        EXPECT_EQ(rows->indexOf(window.BR), rows->indexOf(window.MC) + 3);
    }
}

} // namespace

TEST_F(QuestionFixture, AClickOnTheRTFCompanionShowsItFullScreen)
{
    open();
    // The companion RTF is written under the deck's name before show(), so RTFEdit has a document
    // to display.
    env.writeFile(QStringLiteral("Decks/SAMPLERQ1.RTF"), "{\\rtf1\\ansi The Seine flows through the middle of Paris.\\par}");
    show(Standard);
    ASSERT_TRUE(question->RTFEdit->isVisibleTo(question));
    QWidget* page = question->RTFEdit->viewport();
    // Sends one mouse event at height 8. A release reports no buttons still held, while a press or
    // move reports the given button.
    const auto mouse = [page](QEvent::Type type, int x, Qt::MouseButton button) {
        const QPoint at(x, 8);
        QMouseEvent event(
            type, at, page->mapToGlobal(at), button, type == QEvent::MouseButtonRelease ? Qt::NoButton : button, Qt::NoModifier);
        QApplication::sendEvent(page, &event);
    };
    const struct {
        const char* what;
        int from;
        int to;
        Qt::MouseButton button;
        bool zoomed;
    } cases[] = {
        {"a click", 20, 20, Qt::LeftButton, true},
        {"text selected", 4, 120, Qt::LeftButton, false},
        {"a right click", 20, 20, Qt::RightButton, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The zoom dialog is expected only in the zoom case, so any prompt in the other cases is
        // unanswered.
        if (c.zoomed)
            prompt.expectDialog(QStringLiteral("TFZoomRTF"), {});
        mouse(QEvent::MouseButtonPress, c.from, c.button);
        if (c.to != c.from)
            mouse(QEvent::MouseMove, c.to, c.button);
        mouse(QEvent::MouseButtonRelease, c.to, c.button);
        // Any other prompt fails the test.
        ASSERT_TRUE(prompt.allAnswered());
        if (c.zoomed) {
            // The zoom dialog must be handed the deck's question RTF file.
            EXPECT_EQ(prompt.seen().back().args.value(QStringLiteral("RTFFile")).toString(), Deck().QuestionRTFFile);
        }
        // Resetting the cursor clears the drag's selection so that it cannot affect the next case.
        question->RTFEdit->setTextCursor(QTextCursor(question->RTFEdit->document()));
    }
}
