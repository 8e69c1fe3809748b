#include "EditorFixture.h"

#include "editor/QuickDeckPage.h"

namespace {

using QuickDeck = EditorFixture;

// What the typist sees and does in the two QuickDeck boxes.
struct Typist {
    TFEditor* editor;
    richview::RichEdit* question() const { return editor->QuickDeck->QQDMemo; }
    richview::RichEdit* answer() const { return editor->QuickDeck->AQDMemo; }
    // Types over what the box offers to be typed over, or replaces its text.
    void fill(richview::RichEdit* box, const QString& text) const
    {
        if (box->textCursor().selectedText() != box->toPlainText())
            box->selectAll();
        TypeText(box, text);
    }
    void tab(richview::RichEdit* box) const { PressKey(box, Qt::Key_Tab); }
    void backTab(richview::RichEdit* box) const { PressKey(box, Qt::Key_Backtab, Qt::ShiftModifier); }
};

TEST_F(QuickDeck, TabTypesPairAfterPairAndAddsNewOnesAfterTheLast)
{
    StoringEditor* editor = editStored(NumberedPairs(3));
    const Typist typist{editor};
    ASSERT_EQ(editor->PageIndex(), epQuickDeck);
    for (int pair = 1; pair <= 5; ++pair) {
        SCOPED_TRACE(pair);
        ASSERT_EQ(Deck().CurrentPairNo, pair);
        ASSERT_EQ(QApplication::focusWidget(), typist.question());
        typist.fill(typist.question(), QStringLiteral("q%1").arg(pair));
        typist.tab(typist.question());
        ASSERT_EQ(QApplication::focusWidget(), typist.answer());
        typist.fill(typist.answer(), QStringLiteral("a%1").arg(pair));
        typist.tab(typist.answer());
    }
    // Three pairs were there, two were typed after them, and the sixth waits empty.
    EXPECT_EQ(Deck().PairCount, 6);
    EXPECT_EQ(Deck().CurrentPairNo, 6);
    EXPECT_TRUE(EditorState().AddingPair);
    EXPECT_EQ(typist.question()->toPlainText(), QStringLiteral("Insert your new question text here"));
    EXPECT_EQ(QApplication::focusWidget(), typist.question());
    const rvf::TRVTableItemInfo& table = *DeckDocuments().DeckTable;
    for (int row = 0; row < 5; ++row) {
        EXPECT_EQ(table.cellText(row, pcQText), QStringLiteral("q%1").arg(row + 1));
        EXPECT_EQ(table.cellText(row, pcAText), QStringLiteral("a%1").arg(row + 1));
    }
    EXPECT_EQ(editor->modes, (std::vector<int>{0, 0, 0, 0, 0}));
    // A new pair's text is typed in the side's own style.
    EXPECT_EQ(editor->Question->QMemo->readDocument().item(0).StyleNo, 1);
}

TEST_F(QuickDeck, AnEmptyQuestionIsTypedInTheQuestionsStyleWhenTheEditorOpensOrMovesOnIt)
{
    // Pairs 1 and 2 have no question text: one is shown as the editor opens,
    // the other by a move while the focus stays in the box.
    StoringEditor* editor = editStored("Q1=\r\nA1=One\r\nQ2=\r\nA2=Two\r\nQ3=Three\r\nA3=3\r\n");
    const Typist typist{editor};
    const auto typedStyle = [&] {
        const rvf::Document typed = typist.question()->readDocument();
        return typed.ItemCount() == 1 ? typed.item(0).StyleNo : -1;
    };
    ASSERT_EQ(QApplication::focusWidget(), typist.question());
    TypeText(typist.question(), QStringLiteral("Why"));
    EXPECT_EQ(typist.question()->toPlainText(), QStringLiteral("Why"));
    EXPECT_EQ(typedStyle(), 1);
    main->ENextPairClick();
    ASSERT_EQ(Deck().CurrentPairNo, 2);
    ASSERT_EQ(QApplication::focusWidget(), typist.question());
    TypeText(typist.question(), QStringLiteral("How"));
    EXPECT_EQ(typedStyle(), 1);
}

TEST_F(QuickDeck, ShiftTabWalksBackToThePreviousAnswerExceptOnTheFirstPair)
{
    StoringEditor* editor = editStored(NumberedPairs(3));
    const Typist typist{editor};
    typist.backTab(typist.question());
    EXPECT_EQ(Deck().CurrentPairNo, 1);
    EXPECT_EQ(QApplication::focusWidget(), typist.question());

    typist.tab(typist.question());
    typist.tab(typist.answer());
    ASSERT_EQ(Deck().CurrentPairNo, 2);
    typist.backTab(typist.question());
    EXPECT_EQ(Deck().CurrentPairNo, 1);
    EXPECT_EQ(QApplication::focusWidget(), typist.answer());
    EXPECT_EQ(typist.answer()->toPlainText(), QStringLiteral("Answer 1"));
    // Shift+Tab from the answer goes back to its question.
    typist.backTab(typist.answer());
    EXPECT_EQ(QApplication::focusWidget(), typist.question());
    EXPECT_EQ(Deck().CurrentPairNo, 1);
    // Nothing was changed, so nothing was stored.
    EXPECT_TRUE(editor->modes.empty());
}

TEST_F(QuickDeck, LeavingABoxKeepsItsSelectionForTheGlossaryAndDropsTheHighlight)
{
    TFEditor* editor = edit(writeDeck(QStringLiteral("Select.qzs"), NumberedPairs(3)));
    richview::RichEdit* question = editor->QuickDeck->QQDMemo;
    QTextCursor cursor = question->textCursor();
    cursor.setPosition(2);
    cursor.setPosition(5, QTextCursor::KeepAnchor);
    question->setTextCursor(cursor);
    editor->QuickDeck->AQDMemo->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(EditorState().SavedSelectionStart, 2);
    EXPECT_EQ(EditorState().SavedSelectionEnd, 5);
    EXPECT_FALSE(question->textCursor().hasSelection());
}

TEST_F(QuickDeck, EnteringABoxWithADummyTextSelectsItForTyping)
{
    TFEditor* editor = edit(writeDeck(
        QStringLiteral("Dummy.qzs"), "Q1=dummy question\r\nA1=dummy answer\r\n" + NumberedPairs(3).replace("Q1=", "Q9=")));
    richview::RichEdit* answer = editor->QuickDeck->AQDMemo;
    EXPECT_EQ(editor->QuickDeck->QQDMemo->textCursor().selectedText(), QStringLiteral("dummy question"));
    // A dummy text is no placeholder: showing it is no edit.
    EXPECT_FALSE(EditorState().PairEdited);
    answer->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(answer->textCursor().selectedText(), QStringLiteral("dummy answer"));
    TypeText(answer, QStringLiteral("Yes"));
    EXPECT_EQ(answer->toPlainText(), QStringLiteral("Yes"));
    EXPECT_EQ(answer->readDocument().item(0).StyleNo, 2);
    EXPECT_EQ(editor->Answer->AMemo->toPlainText(), QStringLiteral("Yes"));
    // A double click in a box with text of its own selects a word, not everything.
    EXPECT_FALSE(editor->QMemoRVDblClick(answer));
    Retype(answer, QString());
    EXPECT_TRUE(editor->QMemoRVDblClick(answer));
}

} // namespace
