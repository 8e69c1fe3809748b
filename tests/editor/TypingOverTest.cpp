#include "EditorFixture.h"

#include "editor/QuickDeckPage.h"

#include <QLineEdit>
#include <QTest>

#include <algorithm>
#include <ostream>

namespace {

enum class TPairShown { New, Dummy, Empty, Own };
enum class TBox { QMemo, AMemo, QQDMemo, AQDMemo };
enum class TGesture { Click, DoubleClick, Drag };

struct TMouseCase {
    const char* name;
    TPairShown pair;
    TBox box;
    TGesture gesture;
    int from = 6; // where the button goes down, as a caret position
    int to = 6; // where it comes up
    const char* stored = ""; // the side's text stored after typing ", Italy," into the teacher's own
};

void PrintTo(const TMouseCase& c, std::ostream* os)
{
    *os << c.name;
}

// The caret arrives in a question or answer box by the mouse, from another
// control; then the box is typed into and the editor moves to another pair,
// which stores the pair.
class TypingByMouse : public EditorFixture, public ::testing::WithParamInterface<TMouseCase> {
protected:
    void SetUp() override
    {
        // A pair with dummy texts, one with no texts, one with the teacher's own.
        editor = editStored("Q1=dummy question\r\nA1=dummy answer\r\nQ2=\r\nA2=\r\nQ3=Rome is old\r\nA3=Very old\r\n");
        switch (GetParam().pair) {
        case TPairShown::New: editor->BBAddAtEndClick(); break;
        case TPairShown::Dummy: break;
        case TPairShown::Empty: editor->TPanel1->BBUp->click(); break;
        case TPairShown::Own: editor->TPanel1->BBEnd->click(); break;
        }
        const bool quickDeck = GetParam().box == TBox::QQDMemo || GetParam().box == TBox::AQDMemo;
        editor->SetPageIndex(quickDeck ? epQuickDeck : GetParam().box == TBox::QMemo ? epQuestion : epAnswer);
        editor->TPanel1->EGoToPair->setFocus(Qt::OtherFocusReason);
        box = GetParam().box == TBox::QMemo   ? editor->Question->QMemo
            : GetParam().box == TBox::AMemo   ? editor->Answer->AMemo
            : GetParam().box == TBox::QQDMemo ? editor->QuickDeck->QQDMemo
                                              : editor->QuickDeck->AQDMemo;
    }

    bool question() const { return GetParam().box == TBox::QMemo || GetParam().box == TBox::QQDMemo; }
    // Where the caret would stand before the character at the position.
    QPoint at(int position) const
    {
        QTextCursor cursor(box->document());
        cursor.setPosition(std::min(position, int(box->toPlainText().size())));
        return box->cursorRect(cursor).center();
    }
    // The gesture as the window system delivers it.
    void useMouse() const
    {
        QWidget* viewport = box->viewport();
        const TMouseCase& c = GetParam();
        switch (c.gesture) {
        case TGesture::Click: QTest::mouseClick(viewport, Qt::LeftButton, {}, at(c.from)); break;
        case TGesture::DoubleClick:
            QTest::mouseClick(viewport, Qt::LeftButton, {}, at(c.from));
            QTest::mouseDClick(viewport, Qt::LeftButton, {}, at(c.from));
            QTest::mouseRelease(viewport, Qt::LeftButton, {}, at(c.from));
            break;
        case TGesture::Drag:
            QTest::mousePress(viewport, Qt::LeftButton, {}, at(c.from));
            QTest::mouseMove(viewport, at(c.to));
            QTest::mouseRelease(viewport, Qt::LeftButton, {}, at(c.to));
            break;
        }
        EXPECT_EQ(QApplication::focusWidget(), box);
    }
    // Moves to another pair and gives what was stored of the box's side.
    QString storedAfterMove() const
    {
        const int row = Deck().CurrentPairNo - 1;
        (Deck().CurrentPairNo == 1 ? editor->TPanel1->BBUp : editor->TPanel1->BBDown)->click();
        return DeckDocuments().DeckTable->cellText(row, question() ? pcQText : pcAText);
    }

    StoringEditor* editor = nullptr;
    richview::RichEdit* box = nullptr;
};

std::string CaseName(const ::testing::TestParamInfo<TMouseCase>& info)
{
    return info.param.name;
}

using TypeOverByMouse = TypingByMouse;

// Placeholders, dummy texts and emptiness are typed over in the side's typing
// style, however the mouse brought the caret.
TEST_P(TypeOverByMouse, TheFirstKeyReplacesAllOfTheBoxsText)
{
    useMouse();
    EXPECT_EQ(box->textCursor().selectedText(), box->toPlainText());
    TypeText(box, QStringLiteral("Berlin and Ottawa."));
    const rvf::Document typed = box->readDocument();
    ASSERT_EQ(typed.ItemCount(), 1);
    EXPECT_EQ(typed.item(0).StyleNo, question() ? 1 : 2);
    EXPECT_EQ(storedAfterMove(), QStringLiteral("Berlin and Ottawa."));
}

INSTANTIATE_TEST_SUITE_P(Editor, TypeOverByMouse,
    ::testing::Values(TMouseCase{"NewQuestionClick", TPairShown::New, TBox::QMemo, TGesture::Click},
        TMouseCase{"NewAnswerClick", TPairShown::New, TBox::AMemo, TGesture::Click},
        TMouseCase{"NewQuickDeckQuestionClick", TPairShown::New, TBox::QQDMemo, TGesture::Click},
        TMouseCase{"NewQuickDeckAnswerClick", TPairShown::New, TBox::AQDMemo, TGesture::Click},
        TMouseCase{"NewQuestionDoubleClick", TPairShown::New, TBox::QMemo, TGesture::DoubleClick},
        TMouseCase{"NewAnswerDoubleClick", TPairShown::New, TBox::AMemo, TGesture::DoubleClick},
        TMouseCase{"NewQuickDeckQuestionDoubleClick", TPairShown::New, TBox::QQDMemo, TGesture::DoubleClick},
        TMouseCase{"NewQuickDeckAnswerDoubleClick", TPairShown::New, TBox::AQDMemo, TGesture::DoubleClick},
        TMouseCase{"DummyAnswerClick", TPairShown::Dummy, TBox::AMemo, TGesture::Click},
        TMouseCase{"DummyQuickDeckQuestionDoubleClick", TPairShown::Dummy, TBox::QQDMemo, TGesture::DoubleClick},
        TMouseCase{"EmptyQuestionClick", TPairShown::Empty, TBox::QMemo, TGesture::Click},
        TMouseCase{"EmptyQuickDeckAnswerDoubleClick", TPairShown::Empty, TBox::AQDMemo, TGesture::DoubleClick}),
    CaseName);

using OwnTextByMouse = TypingByMouse;

// The teacher's own text ("Rome is old", "Very old"): a click puts the caret
// where it was, a drag selects what it covered.
TEST_P(OwnTextByMouse, TypingGoesWhereTheMouseLeftTheCaret)
{
    useMouse();
    TypeText(box, QStringLiteral(", Italy,"));
    EXPECT_EQ(storedAfterMove(), QString::fromLatin1(GetParam().stored));
}

INSTANTIATE_TEST_SUITE_P(Editor, OwnTextByMouse,
    ::testing::Values(TMouseCase{"QuestionClick", TPairShown::Own, TBox::QMemo, TGesture::Click, 4, 4, "Rome, Italy, is old"},
        TMouseCase{"QuickDeckAnswerClick", TPairShown::Own, TBox::AQDMemo, TGesture::Click, 4, 4, "Very, Italy, old"},
        TMouseCase{"QuickDeckQuestionDrag", TPairShown::Own, TBox::QQDMemo, TGesture::Drag, 4, 7, "Rome, Italy, old"},
        TMouseCase{"AnswerDrag", TPairShown::Own, TBox::AMemo, TGesture::Drag, 8, 5, "Very , Italy,"}),
    CaseName);

} // namespace
