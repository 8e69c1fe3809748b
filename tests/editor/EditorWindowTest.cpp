/*
 * Tests the Q&A editor window through EditorFixture. Each test writes a deck (mostly the
 * seven-pair Kinds deck), opens it in the editor, then clicks widgets or triggers main-window
 * actions. It checks the widgets, the state reached through Deck(), EditorState() and
 * ProgramSettings(), and keys in the settings file. Expected dialogs are queued with
 * prompt.expectMessage before the step that raises them. Stores are watched through
 * StoringEditor's modes list, which gains one entry per store attempt.
 */
#include "EditorFixture.h"

#include "deck/ProgramIni.h"
#include "deck/Warnings.h"
#include "editor/FilesPage.h"
#include "editor/FormatToolBar.h"
#include "editor/HintsPage.h"
#include "editor/QuickDeckPage.h"
#include "editor/TableViewPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabBar>

#include <functional>

namespace {

using platform::MsgAnswer;

// The editor opens on the question page unless a test wants QuickDeck.
class EditorWindow : public EditorFixture {
protected:
    // Starts each test with two settings entries; OpenToQuickDeck=0 makes the editor open on the
    // question page, as the first test checks with epQuestion.
    EditorWindow()
        : EditorFixture({QStringLiteral("WarningDlgEnable=1011111111"), QStringLiteral("OpenToQuickDeck=0")})
    {
    }
    // The Kinds deck has seven pairs (titles read "Of 7"): standard, multiple choice, true/false,
    // yes/no, two fill-ins (the second conjugate) and another standard pair.
    TFEditor* editKinds() { return edit(writeDeck(QStringLiteral("Kinds.qzs"), KindsDeck())); }
    // Goes through the go-to box and its click handler, like a user, so number checks, the store
    // of an edited pair and the redisplay all run.
    void goTo(TFEditor* editor, int pair)
    {
        editor->TPanel1->EGoToPair->setText(QString::number(pair));
        editor->BBGoToPairClick();
    }
};

TEST_F(EditorWindow, OpeningTheEditorTakesTheMainWindowsCommandsAndShowsPairOne)
{
    const QString deck = writeDeck(QStringLiteral("Kinds.qzs"), KindsDeck());
    open(deck);
    // Set before the editor opens so the test can see the old pair number kept in EditorPairNo
    // while the editor restarts at pair 1.
    Deck().CurrentPairNo = 4;
    main->EditFileInQVClick();
    TFEditor* editor = main->FEditor;
    ASSERT_TRUE(editor);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Quorvane Q&A Editor - Editing Pair 1 Of 7 In KINDS.QZS"));
    EXPECT_EQ(Deck().EditorPairNo, 4);
    EXPECT_EQ(Deck().CurrentPairNo, 1);
    EXPECT_TRUE(main->EditorBusy);
    EXPECT_TRUE(EditorState().EditorShown);
    EXPECT_EQ(editor->PageIndex(), epQuestion);
    EXPECT_EQ(editor->TabSet->currentIndex(), epQuestion);
    // While the editor is up, the main window's menus and its two edit entries are withdrawn, but
    // the hidden navigation actions stay enabled because they drive the editor's buttons.
    EXPECT_FALSE(main->File1->menuAction()->isEnabled());
    EXPECT_FALSE(main->Search1->menuAction()->isEnabled());
    EXPECT_FALSE(main->Options1->menuAction()->isEnabled());
    EXPECT_FALSE(main->ItemWanted(main->EditCurrentPair));
    EXPECT_FALSE(main->ItemWanted(main->EditFileInQV));
    for (QAction* item : {main->ENextPair, main->EPreviousPair, main->EFirstPair, main->ELastPair, main->MoveToMemo})
        EXPECT_TRUE(item->isEnabled()) << item->objectName().toStdString();
    EXPECT_FALSE(main->SBFileOpen->isEnabled());
    // A settings file without the editor's keys gets them with their defaults.
    EXPECT_EQ(ReadIniInt(QStringLiteral("EditorWidth")), 673);
    EXPECT_EQ(ReadIniInt(QStringLiteral("EdSplitterQDTop")), 196);
    EXPECT_EQ(ReadIniInt(QStringLiteral("PGRes")), 50);
    // The Files page spin box shows the same PGRes value that was just written.
    EXPECT_EQ(editor->Files->SEPGRes->value(), 50);
    // On pair 1 of 7 the start and back buttons are off and the forward and end buttons are on.
    EXPECT_FALSE(editor->TPanel1->BBStart->isEnabled());
    EXPECT_FALSE(editor->TPanel1->BBDown->isEnabled());
    EXPECT_TRUE(editor->TPanel1->BBUp->isEnabled());
    EXPECT_TRUE(editor->TPanel1->BBEnd->isEnabled());
    // A plain source offers no formatting.
    EXPECT_FALSE(editor->ToolBar1->isVisibleTo(editor));
}

TEST_F(EditorWindow, EachKindOfPairShowsItsOwnBoxes)
{
    TFEditor* editor = editKinds();
    QuestionPage& q = *editor->Question;
    AnswerPage& a = *editor->Answer;
    // One row per Kinds pair. type is a pointer to the radio button that must be checked. The
    // bools give the expected enabled and checked states, and checked holds the six choice boxes.
    // A null allCaption or answerText skips that check.
    const struct {
        int pair;
        QRadioButton* QuestionPage::*type;
        bool conjugate;
        bool choices, answerButtons, correctButton, fillIns;
        const char* allCaption;
        bool all, none, correct;
        std::array<bool, 6> checked;
        const char* answerText;
    } cases[] = {
        {1, &QuestionPage::RBStandard, false, false, false, false, false, "All The Above", false, false, false, {}, "Four"},
        {2, &QuestionPage::RBMultipleChoice, false, true, true, true, false, "All The Above", false, false, true,
            {true, false, true}, "Red and blue"},
        {3, &QuestionPage::RBTrueFalse, false, false, true, false, false, "True", true, false, false, {},
            "For fill-in-the-blank, multiple choice and true/false answers, the text is automatically constructed.  If you "
            "would like to insert your own \"header\" for the automatic answer, you may do so by replacing this text."},
        {4, &QuestionPage::RBYesNo, false, false, true, false, false, "Yes", false, true, false, {}, nullptr},
        {5, &QuestionPage::RBFillIn, false, false, false, false, true, nullptr, false, false, false, {}, nullptr},
        {6, &QuestionPage::RBFillIn, true, false, false, false, true, nullptr, false, false, false, {}, nullptr},
        {7, &QuestionPage::RBStandard, false, false, false, false, false, nullptr, false, false, false, {}, "Four"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pair);
        goTo(editor, c.pair);
        ASSERT_EQ(Deck().CurrentPairNo, c.pair);
        // Applies the member pointer to the question page to reach that row's radio button.
        EXPECT_TRUE((q.*c.type)->isChecked());
        EXPECT_EQ(a.CBConjugate->isChecked(), c.conjugate);
        // Only the first edit and the last check box are sampled to stand for the choice controls.
        EXPECT_EQ(q.EMC[0]->isEnabled(), c.choices);
        EXPECT_EQ(q.CBMC[5]->isEnabled(), c.choices);
        EXPECT_EQ(q.RBAll->isEnabled(), c.answerButtons);
        EXPECT_EQ(q.LCorrectAnswer->isEnabled(), c.answerButtons);
        EXPECT_EQ(q.RBCorrect->isEnabled(), c.correctButton);
        EXPECT_EQ(a.EFIB[3]->isEnabled(), c.fillIns);
        EXPECT_EQ(a.CBConjugate->isEnabled(), c.fillIns);
        if (c.allCaption) {
            EXPECT_EQ(q.RBAll->text(), QLatin1String(c.allCaption));
        }
        EXPECT_EQ(q.RBAll->isChecked(), c.all);
        EXPECT_EQ(q.RBNone->isChecked(), c.none);
        EXPECT_EQ(q.RBCorrect->isChecked(), c.correct);
        for (size_t k = 0; k < 6; ++k)
            EXPECT_EQ(q.CBMC[k]->isChecked(), c.checked[k]) << "choice " << k + 1;
        if (c.answerText) {
            // The answer memo and its QuickDeck twin must hold the same text.
            EXPECT_EQ(a.AMemo->toPlainText(), QString::fromUtf8(c.answerText));
            EXPECT_EQ(editor->QuickDeck->AQDMemo->toPlainText(), QString::fromUtf8(c.answerText));
        }
        // Showing a pair is no edit of it.
        EXPECT_FALSE(EditorState().PairEdited);
    }
    // Field contents that the table does not cover are checked pair by pair after the loop.
    goTo(editor, 2);
    EXPECT_EQ(q.QMemo->toPlainText(), QStringLiteral("Which colours are warm?"));
    EXPECT_EQ(editor->QuickDeck->QQDMemo->toPlainText(), QStringLiteral("Which colours are warm?"));
    EXPECT_EQ(q.EMC[2]->toPlainText(), QStringLiteral("blue"));
    EXPECT_TRUE(q.EMC[3]->toPlainText().isEmpty());
    EXPECT_EQ(q.RBNone->text(), QStringLiteral("None Of Above"));
    goTo(editor, 5);
    EXPECT_EQ(a.EFIB[0]->toPlainText(), QStringLiteral("Paris"));
    // The second fill-in keeps its own capitals, so each blank is shown as stored.
    EXPECT_EQ(a.EFIB[1]->toPlainText(), QStringLiteral("PARIS"));
    goTo(editor, 6);
    EXPECT_EQ(editor->Hints->Comments.Boxes[0]->toPlainText(), QStringLiteral("Any two will do"));
    // The conjugate fill-in shows the automatic-answer header text in the answer memo, as the
    // true/false pair does.
    EXPECT_TRUE(a.AMemo->toPlainText().startsWith(QStringLiteral("For fill-in-the-blank")));
    goTo(editor, 7);
    EXPECT_EQ(editor->Hints->Hints.Boxes[1]->toPlainText(), QStringLiteral("Count them"));
    EXPECT_EQ(editor->Hints->Comments.Boxes[0]->toPlainText(), QStringLiteral("Cats have four"));
}

TEST_F(EditorWindow, StandardPairWithoutAnswerShowsAnEmptyBox)
{
    TFEditor* editor
        = edit(writeDeck(QStringLiteral("Empty.qzs"), "Q1=Lonely question\r\nA1=\r\n" + NumberedPairs(3).replace("Q1=", "Q9=")));
    EXPECT_TRUE(editor->Question->RBStandard->isChecked());
    EXPECT_TRUE(editor->Answer->AMemo->toPlainText().isEmpty());
}

TEST_F(EditorWindow, TypeButtonsChangeTheControlsAndMarkThePairEdited)
{
    TFEditor* editor = editKinds();
    QuestionPage& q = *editor->Question;
    // The clicks build on one another: each type button starts from the captions and selections
    // left by the one before.
    q.RBTrueFalse->click();
    EXPECT_TRUE(EditorState().PairEdited);
    EXPECT_EQ(q.RBAll->text(), QStringLiteral("True"));
    EXPECT_EQ(q.RBNone->text(), QStringLiteral("False"));
    EXPECT_TRUE(q.RBAll->isChecked());
    EXPECT_FALSE(q.RBCorrect->isEnabled());
    q.RBMultipleChoice->click();
    EXPECT_EQ(q.RBAll->text(), QStringLiteral("All The Above"));
    EXPECT_EQ(q.RBNone->text(), QStringLiteral("None Of Above"));
    EXPECT_TRUE(q.RBCorrect->isChecked());
    EXPECT_FALSE(q.RBAll->isChecked());
    q.RBAll->click();
    EXPECT_TRUE(q.RBAll->isChecked());
    // A choice's check box makes the answer "From MC#".
    q.CBMC[3]->click();
    EXPECT_TRUE(q.RBCorrect->isChecked());
    EXPECT_FALSE(q.RBAll->isChecked());
    // Moving to fill-in clears the choice ticks and enables the conjugate box.
    q.RBFillIn->click();
    EXPECT_FALSE(q.CBMC[3]->isChecked());
    EXPECT_TRUE(editor->Answer->CBConjugate->isEnabled());
    editor->Answer->CBConjugate->click();
    // Ticking conjugate on a fill-in makes the reported type pkConjugate, not a plain fill-in.
    EXPECT_EQ(editor->ShownPairType(), pkConjugate);
    q.RBStandard->click();
    EXPECT_FALSE(editor->Answer->CBConjugate->isChecked());
    EXPECT_FALSE(q.RBCorrect->isChecked() || q.RBAll->isChecked() || q.RBNone->isChecked());
    // The type shown is the one a new pair starts with.
    q.RBYesNo->click();
    // Hiding records the type last shown as NewPairType.
    editor->HideEditor();
    EXPECT_EQ(EditorState().NewPairType, pkYesNo);
}

TEST_F(EditorWindow, NavigationButtonsMoveAndFollowThePairsPlace)
{
    TFEditor* editor = editKinds();
    EditorPanel& p = *editor->TPanel1;
    // Returns the enabled states in the order start, back, forward, end; on pair 7 this gives
    // {true, true, false, false}.
    const auto buttons = [&] {
        return std::array<bool, 4>{p.BBStart->isEnabled(), p.BBDown->isEnabled(), p.BBUp->isEnabled(), p.BBEnd->isEnabled()};
    };
    EXPECT_EQ(buttons(), (std::array<bool, 4>{false, false, true, true}));
    p.BBUp->click();
    EXPECT_EQ(Deck().CurrentPairNo, 2);
    EXPECT_EQ(buttons(), (std::array<bool, 4>{true, true, true, true}));
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Quorvane Q&A Editor - Editing Pair 2 Of 7 In KINDS.QZS"));
    p.BBEnd->click();
    EXPECT_EQ(Deck().CurrentPairNo, 7);
    EXPECT_EQ(buttons(), (std::array<bool, 4>{true, true, false, false}));
    p.BBDown->click();
    EXPECT_EQ(Deck().CurrentPairNo, 6);
    p.BBStart->click();
    EXPECT_EQ(Deck().CurrentPairNo, 1);
    // The main window's hidden items click the same buttons.
    main->ENextPair->trigger();
    EXPECT_EQ(Deck().CurrentPairNo, 2);
    main->ELastPair->trigger();
    EXPECT_EQ(Deck().CurrentPairNo, 7);
    main->EPreviousPair->trigger();
    EXPECT_EQ(Deck().CurrentPairNo, 6);
    main->EFirstPair->trigger();
    EXPECT_EQ(Deck().CurrentPairNo, 1);
    EXPECT_TRUE(editor->isVisible());
}

TEST_F(EditorWindow, ADeckOfOnePairOffersNoMove)
{
    // Opening a one-pair deck raises this message, so it is queued before edit and answered OK.
    prompt.expectMessage(QStringLiteral("Low/High Range Settings Changed"), MsgAnswer::OK);
    TFEditor* editor = edit(writeDeck(QStringLiteral("One.qzs"), NumberedPairs(1)));
    for (QToolButton* button : {editor->TPanel1->BBStart, editor->TPanel1->BBDown, editor->TPanel1->BBUp, editor->TPanel1->BBEnd})
        EXPECT_FALSE(button->isEnabled()) << button->objectName().toStdString();
}

TEST_F(EditorWindow, GoToRefusesWhatIsNoPairNumberAndAlwaysEmptiesTheBox)
{
    TFEditor* editor = editKinds();
    QLineEdit* box = editor->TPanel1->EGoToPair;
    // Each entry is refused: 0 and 8 fall outside 1 to 7, -3 is negative, and abc and the empty
    // text are not numbers. Each one raises the queued Error, empties the box and leaves pair 1
    // shown.
    for (const char* typed : {"0", "abc", "8", "-3", ""}) {
        SCOPED_TRACE(typed);
        prompt.expectMessage(
            QStringLiteral("Error"), MsgAnswer::OK, QStringLiteral("You must enter a valid Pair Number in the edit box"));
        box->setText(QLatin1String(typed));
        editor->BBGoToPairClick();
        EXPECT_TRUE(box->text().isEmpty());
        EXPECT_EQ(Deck().CurrentPairNo, 1);
    }
    // A leading space is still read as pair 5.
    box->setText(QStringLiteral(" 5"));
    editor->BBGoToPairClick();
    EXPECT_EQ(Deck().CurrentPairNo, 5);
    // Enter in the box goes there too; Enter on nothing but a zero only empties it.
    box->setText(QStringLiteral("3"));
    PressKey(box, Qt::Key_Return);
    EXPECT_EQ(Deck().CurrentPairNo, 3);
    EXPECT_TRUE(box->text().isEmpty());
    // No message is queued here, so an Error from this Enter would go unanswered and fail the
    // check below.
    box->setText(QStringLiteral("x"));
    PressKey(box, Qt::Key_Return);
    EXPECT_TRUE(box->text().isEmpty());
    EXPECT_EQ(Deck().CurrentPairNo, 3);
    // Confirms every message queued in the loop was shown and answered.
    EXPECT_TRUE(prompt.allAnswered());
}

TEST_F(EditorWindow, AMoveStoresThePairOnlyWhenItWasEdited)
{
    StoringEditor* editor = editStored(NumberedPairs(4));
    editor->TPanel1->BBUp->click();
    // An unedited pair is not stored when the editor moves away from it.
    EXPECT_TRUE(editor->modes.empty());
    EXPECT_EQ(Deck().CurrentPairNo, 2);
    Retype(editor->Question->QMemo, QStringLiteral("Second question, changed"));
    EXPECT_TRUE(EditorState().PairEdited);
    editor->TPanel1->BBUp->click();
    // One store of the edited pair 2, made with mode 0, before moving to pair 3.
    EXPECT_EQ(editor->modes, std::vector<int>{0});
    EXPECT_EQ(Deck().CurrentPairNo, 3);
    // Row 1 of the deck table holds pair 2, so the stored question text reached the deck.
    EXPECT_EQ(DeckDocuments().DeckTable->cellText(1, pcQText), QStringLiteral("Second question, changed"));
    editor->TPanel1->BBDown->click();
    // Coming back shows the stored text, not the text first read from the file.
    EXPECT_EQ(editor->Question->QMemo->toPlainText(), QStringLiteral("Second question, changed"));
}

TEST_F(EditorWindow, ARefusedStoreKeepsThePairAndItsEditsOnScreen)
{
    StoringEditor* editor = editStored(NumberedPairs(4));
    // Every store is now refused, so a move, End and Close each stop and leave the edited pair 1
    // on screen.
    editor->acceptStores = false;
    Retype(editor->Answer->AMemo, QStringLiteral("An answer the store refuses"));
    for (QAbstractButton* move :
        std::initializer_list<QAbstractButton*>{editor->TPanel1->BBUp, editor->TPanel1->BBEnd, editor->TPanel1->BBClose}) {
        move->click();
        EXPECT_EQ(Deck().CurrentPairNo, 1);
        EXPECT_TRUE(editor->isVisible());
        EXPECT_EQ(editor->Answer->AMemo->toPlainText(), QStringLiteral("An answer the store refuses"));
        EXPECT_TRUE(EditorState().PairEdited);
    }
    // A refused store through the go-to box is reported as an Error message, and the pair stays
    // put.
    prompt.expectMessage(QStringLiteral("Error"), MsgAnswer::OK);
    editor->TPanel1->EGoToPair->setText(QStringLiteral("3"));
    editor->BBGoToPairClick();
    EXPECT_EQ(Deck().CurrentPairNo, 1);
    EXPECT_EQ(editor->Answer->AMemo->toPlainText(), QStringLiteral("An answer the store refuses"));
    // Four refused attempts: forward, end, close and go-to.
    EXPECT_EQ(editor->modes, (std::vector<int>{0, 0, 0, 0}));
}

TEST_F(EditorWindow, QuestionAndAnswerBoxesKeepTheirQuickDeckTwinsInStep)
{
    TFEditor* editor = editKinds();
    Retype(editor->Question->QMemo, QStringLiteral("Typed on the question page"));
    EXPECT_EQ(editor->QuickDeck->QQDMemo->toPlainText(), QStringLiteral("Typed on the question page"));
    Retype(editor->QuickDeck->AQDMemo, QStringLiteral("Typed on QuickDeck"));
    EXPECT_EQ(editor->Answer->AMemo->toPlainText(), QStringLiteral("Typed on QuickDeck"));
    EXPECT_TRUE(EditorState().PairEdited);

    // Every other box and control counts as a change too.
    const auto changes = [&](const std::function<void()>& change, const char* what, int pair = 1) {
        goTo(editor, pair);
        ASSERT_FALSE(EditorState().PairEdited);
        change();
        EXPECT_TRUE(EditorState().PairEdited) << what;
    };
    changes([&] { Retype(editor->Hints->Hints.Boxes[2], QStringLiteral("a hint")); }, "hint");
    changes([&] { Retype(editor->Answer->EFIB[5], QStringLiteral("blank")); }, "fill-in");
    changes(
        [&] {
            // The category line edit is given focus first so the key press lands in it.
            editor->TPanel1->ECategory->lineEdit()->setFocus();
            PressKey(editor->TPanel1->ECategory->lineEdit(), Qt::Key_S, Qt::NoModifier, QStringLiteral("s"));
        },
        "category");
    changes([&] { PressKey(editor->Files->Answer.MediaBox, Qt::Key_W, Qt::NoModifier, QStringLiteral("w")); }, "media box");
    // Pair 5 is a fill-in, so the conjugate box is enabled there; pair 3 is true/false, so None
    // can be clicked.
    changes([&] { editor->Answer->CBConjugate->click(); }, "multiple fill-in mark", 5);
    changes([&] { editor->Question->RBNone->click(); }, "answer button", 3);
}

TEST_F(EditorWindow, LeavingTheCategoryBoxUntouchedChangesNothing)
{
    StoringEditor* editor = editStored(KindsDeck());
    QLineEdit* category = editor->TPanel1->ECategory->lineEdit();
    // Pairs of the list's first and last entry, of an entry spelt otherwise, and of none.
    for (const int pair : {1, 2, 7, 3}) {
        goTo(editor, pair);
        // Focus goes into the category box and out again with nothing typed.
        category->setFocus(Qt::MouseFocusReason);
        editor->Question->QMemo->setFocus(Qt::MouseFocusReason);
        EXPECT_FALSE(EditorState().PairEdited) << pair;
    }
    editor->TPanel1->BBUp->click();
    EXPECT_EQ(Deck().CurrentPairNo, 4);
    // Since looking at the category marked nothing, the move stores nothing and the deck stays
    // unchanged.
    EXPECT_TRUE(editor->modes.empty()) << "a move after a look at the category stores nothing";
    EXPECT_FALSE(Deck().DeckChanged);
}

TEST_F(EditorWindow, AMoveBetweenPairsLeavesTheWindowItsSettingsAndTheMainWindowAlone)
{
    TFEditor* editor = editKinds();
    // The user has moved the window since it showed.
    editor->move(editor->pos() + QPoint(30, 20));
    const QPoint placed = editor->pos();
    // Snapshot of the settings file, compared once all the moves are done.
    const QByteArray settings = env.readFile(env.iniFile());
    int commandChanges = 0;
    for (QAction* command : {main->File1->menuAction(), main->Options1->menuAction(), main->ENextPair})
        QObject::connect(command, &QAction::changed, [&commandChanges] { ++commandChanges; });
    const std::function<void()> moves[] = {
        [editor] { editor->TPanel1->BBUp->click(); },
        [editor] { editor->TPanel1->BBEnd->click(); },
        [editor] { editor->TPanel1->BBDown->click(); },
        [editor] { editor->TPanel1->BBStart->click(); },
        [this, editor] { goTo(editor, 4); },
    };
    for (const auto& move : moves)
        move();
    // The five moves end on pair 4: 2, 7, 6, 1, then go-to 4.
    EXPECT_EQ(Deck().CurrentPairNo, 4);
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Quorvane Q&A Editor - Editing Pair 4 Of 7 In KINDS.QZS"));
    EXPECT_EQ(editor->Question->QMemo->toPlainText(), QStringLiteral("Is water dry?"));
    EXPECT_EQ(commandChanges, 0) << "the main window's commands stay with the editor";
    EXPECT_EQ(env.readFile(env.iniFile()), settings) << "the window's settings are written when it hides";
    EXPECT_EQ(editor->pos(), placed);
    // Closing hides the editor, and that writes the moved position to EditorLeft and EditorTop.
    editor->TPanel1->BBClose->click();
    EXPECT_EQ(ReadIniInt(QStringLiteral("EditorLeft")), placed.x());
    EXPECT_EQ(ReadIniInt(QStringLiteral("EditorTop")), placed.y());
}

TEST_F(EditorWindow, APairMovesItsTwinsWhenItsShownAgain)
{
    TFEditor* editor = editKinds();
    goTo(editor, 5);
    // After the move to pair 5, QuickDeck's question box shows pair 5's question and its answer
    // box matches the answer page.
    EXPECT_EQ(editor->QuickDeck->QQDMemo->toPlainText(), QStringLiteral("The capital of France is ..."));
    EXPECT_EQ(editor->QuickDeck->AQDMemo->toPlainText(), editor->Answer->AMemo->toPlainText());
}

TEST_F(EditorWindow, CategoriesAreListedOnceAndSortedAndAPairShowsItsListSpelling)
{
    TFEditor* editor = editKinds();
    QComboBox* box = editor->TPanel1->ECategory;
    QStringList listed;
    for (int i = 0; i < box->count(); ++i)
        listed << box->itemText(i);
    // Each category is listed once and sorted, so the deck's categories give exactly Colours then
    // Math.
    EXPECT_EQ(listed, QStringList({QStringLiteral("Colours"), QStringLiteral("Math")}));
    EXPECT_EQ(EditorState().CategoryCount, 2);
    EXPECT_EQ(box->currentText(), QStringLiteral("Math"));
    goTo(editor, 7);
    EXPECT_EQ(box->currentText(), QStringLiteral("Math"));
    // Pair 7's category is written in another spelling, yet the box and the deck both carry the
    // list's spelling Math.
    EXPECT_EQ(Deck().PairCategory[7], QStringLiteral("Math"));
    goTo(editor, 3);
    // Pair 3 has no category, so the box is empty and the category list is not marked stale.
    EXPECT_TRUE(box->currentText().isEmpty());
    EXPECT_FALSE(Deck().EditorCategoriesStale);
}

TEST_F(EditorWindow, ANewPairShowsPlaceholdersReadyToBeTypedOver)
{
    // Replaces the fixture's settings before opening, so the editor starts on QuickDeck.
    env.writeSettings({QStringLiteral("EnableStartupTips=0"), QStringLiteral("OpenToQuickDeck=1")});
    TFEditor* editor = edit(writeDeck(QStringLiteral("New.qzs"), NumberedPairs(3)));
    // The type shown when the editor hides is the one a new pair starts with.
    editor->Question->RBTrueFalse->click();
    // A new pair is shown by setting AddingPair and a pair number one past the deck's three, then
    // redisplaying.
    EditorState().AddingPair = true;
    Deck().CurrentPairNo = 4;
    editor->Redisplay();
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Quorvane Q&A Editor - Adding Pair 4 To NEW.QZS"));
    EXPECT_EQ(editor->PageIndex(), epQuickDeck);
    richview::RichEdit* question = editor->QuickDeck->QQDMemo;
    EXPECT_EQ(question->toPlainText(), QStringLiteral("Insert your new question text here"));
    EXPECT_EQ(editor->Answer->AMemo->toPlainText(), QStringLiteral("Insert your new answer text here"));
    // The question placeholder is selected and focused, so the first keystroke replaces it.
    EXPECT_EQ(question->textCursor().selectedText(), QStringLiteral("Insert your new question text here"));
    EXPECT_EQ(editor->focusWidget(), question);
    // A new pair counts as edited at once, so moving away stores it.
    EXPECT_TRUE(EditorState().PairEdited);
    EXPECT_TRUE(editor->Question->RBTrueFalse->isChecked());
    EXPECT_TRUE(editor->Question->RBAll->isChecked());
    // As the pair past the end, it can only go back.
    EXPECT_FALSE(editor->TPanel1->BBUp->isEnabled());
    EXPECT_FALSE(editor->TPanel1->BBEnd->isEnabled());
    EXPECT_TRUE(editor->TPanel1->BBDown->isEnabled());
    // Typing replaces the placeholder in the question's text style.
    question->setTypingStyle(1);
    TypeText(question, QStringLiteral("Why"));
    EXPECT_EQ(question->toPlainText(), QStringLiteral("Why"));
    const rvf::Document typed = question->readDocument();
    ASSERT_EQ(typed.ItemCount(), 1);
    EXPECT_EQ(typed.item(0).StyleNo, 1);
    // The question page's memo mirrors what was typed on QuickDeck.
    EXPECT_EQ(editor->Question->QMemo->toPlainText(), QStringLiteral("Why"));
}

TEST_F(EditorWindow, OpenToQuickDeckWinsAndEnteringItsQuestionSwitchesAutoResetOff)
{
    // AutoResetPage starts on, but entering QuickDeck's question box turns it off, in memory and
    // in the settings file.
    env.writeSettings({QStringLiteral("EnableStartupTips=0"), QStringLiteral("WarningDlgEnable=1011111111"),
        QStringLiteral("OpenToQuickDeck=1"), QStringLiteral("AutoResetPage=1")});
    TFEditor* editor = editKinds();
    EXPECT_EQ(editor->PageIndex(), epQuickDeck);
    EXPECT_TRUE(editor->TPanel1->CBOpenToQuickDeck->isChecked());
    // The caret arrives in QuickDeck's question box as the window opens, and
    // again with each move that stays on QuickDeck, however the focus comes.
    const auto autoResetSwitchedOff = [editor](const char* how) {
        SCOPED_TRACE(how);
        EXPECT_EQ(editor->PageIndex(), epQuickDeck);
        EXPECT_EQ(editor->focusWidget(), editor->QuickDeck->QQDMemo);
        EXPECT_FALSE(editor->TPanel1->CBAutoResetPage->isChecked());
        EXPECT_EQ(ProgramSettings().AutoResetPage, 0);
        EXPECT_EQ(ReadIniInt(QStringLiteral("AutoResetPage")), 0);
    };
    autoResetSwitchedOff("opened");
    const struct {
        const char* how;
        std::function<void()> move;
    } moves[] = {
        {"the next pair", [editor] { editor->TPanel1->BBUp->click(); }},
        {"the previous pair", [editor] { editor->TPanel1->BBDown->click(); }},
        {"the last pair", [editor] { editor->TPanel1->BBEnd->click(); }},
    };
    for (const auto& m : moves) {
        // Each pass ticks auto-reset back on (the key reads 1) before the move, which switches it
        // off again.
        editor->TPanel1->CBAutoResetPage->click();
        ASSERT_EQ(ReadIniInt(QStringLiteral("AutoResetPage")), 1);
        m.move();
        autoResetSwitchedOff(m.how);
    }
    // Unticking Open To QuickDeck writes its key at once.
    editor->TPanel1->CBOpenToQuickDeck->click();
    EXPECT_EQ(ReadIniInt(QStringLiteral("OpenToQuickDeck")), 0);
    editor->SetPageIndex(epHints);
    editor->TPanel1->BBUp->click();
    EXPECT_EQ(editor->PageIndex(), epHints);
}

TEST_F(EditorWindow, AutoResetPageReturnsEachMoveToTheQuestionPage)
{
    TFEditor* editor = editKinds();
    // Ticking the box writes the key at once, and the next move leaves the Files page for the
    // question page.
    editor->TPanel1->CBAutoResetPage->click();
    EXPECT_EQ(ReadIniInt(QStringLiteral("AutoResetPage")), 1);
    editor->SetPageIndex(epFiles);
    editor->TPanel1->BBUp->click();
    EXPECT_EQ(editor->PageIndex(), epQuestion);
}

} // namespace
