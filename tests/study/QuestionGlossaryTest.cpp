#include "QuestionFixture.h"

#include "editor/GlossaryStore.h"
#include "shell/TFPVChar.h"
#include "study/GlossaryPanel.h"
#include "support/RichDocuments.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QSpinBox>
#include <QTableWidget>
#include <QToolButton>

namespace {

// The question window's fill-in panels with a glossary behind their buttons.
class QuestionGlossaryTest : public QuestionFixture {
protected:
    void SetUp() override
    {
        open();
        glossary.Create(env.path(QStringLiteral("glossary.glo")), *DeckDocuments().RVStyleQ, {});
        store(2, 1, u"Stra\u00DFe", true);
        store(2, 11, u"\u00FCber", true);
        store(2, 12, u"\u3042\u3044", false);
        store(3, 11, u"drei", false);
        question->GlossaryEntry = [this](int set, int entry) { return glossary.Entry(set, entry); };
        question->LoadNewGlossarySet = [this](int set) { loaded.push_back(set); };
        ::SetUp().UseGlossarySet = 2;
    }

    // An entry in the answer font, bold and red when asked.
    void store(int set, int entry, const char16_t* text, bool boldRed)
    {
        rvf::Document doc(glossary.Styles());
        int style = 2;
        if (boldRed) {
            rvf::TFontInfo font = doc.styleSheet().TextStyles[2];
            font.StyleName = QStringLiteral("Bold red");
            font.Style.set(rvf::fsBold, true);
            font.Color = 0x0000FF;
            doc.styleSheet().TextStyles.push_back(font);
            style = int(doc.styleSheet().TextStyles.size()) - 1;
        }
        doc.addParagraph(QString::fromUtf16(text), style);
        glossary.StoreEntry(set, entry, doc);
    }

    // The face texts of the ten buttons of a panel.
    static QStringList faces(const TGlossaryPanel* panel)
    {
        QStringList texts;
        for (const QToolButton* button : panel->Buttons)
            texts << button->text();
        return texts;
    }

    void typeAndFocus(richview::RichEdit* box, const QString& text)
    {
        type(box, text);
        main->LastFocusedEditor = box;
    }

    TGlossaryStore glossary;
    std::vector<int> loaded;
};

TEST_F(QuestionGlossaryTest, ButtonFacesFollowTheSetAndTheFaceSetting)
{
    const struct {
        int firstCharacter;
        QStringList faces;
    } cases[] = {
        {0, {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0"}},
        {1, {QString(QChar(0xFC)), QString(QChar(0x3042)), "", "", "", "", "", "", "", ""}},
        {2, {QStringLiteral("\u00FCb"), QStringLiteral("\u3042\u3044"), "", "", "", "", "", "", "", ""}},
    };
    for (const auto& c : cases) {
        ::SetUp().UseFirstCharacter = c.firstCharacter;
        show(FillIn);
        EXPECT_EQ(faces(question->PGlossaryA), c.faces) << c.firstCharacter;
    }
    EXPECT_EQ(question->PGlossaryA->SetNumber->value(), 2);
    EXPECT_EQ(loaded.back(), 2);

    // The learner turns to set 3: it is in use from then on and loaded afresh.
    ::SetUp().UseFirstCharacter = 2;
    question->PGlossaryA->SetNumber->setValue(3);
    EXPECT_EQ(::SetUp().UseGlossarySet, 3);
    EXPECT_EQ(loaded.back(), 3);
    EXPECT_EQ(faces(question->PGlossaryA).first(), QStringLiteral("dr"));

    ::SetUp().ShowGlossary = 0;
    show(FillIn);
    EXPECT_FALSE(question->PGlossaryA->isVisibleTo(question));
}

TEST_F(QuestionGlossaryTest, AnEntryIsPastedWhereTheLearnerTypes)
{
    // Paste special: the plain text in the box's own style; otherwise the entry's formatting.
    for (const int pasteSpecial : {1, 0}) {
        SCOPED_TRACE(pasteSpecial);
        ::SetUp().UsePasteSpecial = pasteSpecial;
        show(FillIn);
        typeAndFocus(question->EBFillIn, QStringLiteral("Es geht "));
        question->PGlossaryA->Buttons[0]->click();
        EXPECT_EQ(question->EBFillIn->toPlainText(), QStringLiteral("Es geht \u00FCber"));
        EXPECT_EQ(testsupport::boldWord(question->EBFillIn->readDocument(), QStringLiteral("\u00FCber")), pasteSpecial == 0);
        EXPECT_EQ(question->focusWidget(), question->EBFillIn);
        // The clipboard keeps the entry, in the one form it was copied in.
        const QMimeData* data = QApplication::clipboard()->mimeData();
        EXPECT_EQ(data->hasText(), pasteSpecial == 1);
        EXPECT_EQ(data->hasFormat(QStringLiteral("application/x-quorvane-rvf")), pasteSpecial == 0);
    }
}

TEST_F(QuestionGlossaryTest, EachPanelPastesItsOwnSide)
{
    ::SetUp().UsePasteSpecial = 1;
    // Several blanks take the answer side's entries, into the blank being typed.
    show(Blanks);
    typeAndFocus(question->EFIM[2], QStringLiteral("x"));
    question->PGlossaryC->Buttons[1]->click();
    EXPECT_EQ(question->EFIM[2]->toPlainText(), QStringLiteral("x\u3042\u3044"));
    EXPECT_TRUE(question->EFIM[1]->toPlainText().isEmpty());

    // A single blank asked back takes the question side's.
    ::SetUp().AnsFirst = 1;
    show(FillIn);
    ASSERT_TRUE(Study().ShowReversed);
    typeAndFocus(question->EBFillIn, QString());
    question->PGlossaryA->Buttons[0]->click();
    EXPECT_EQ(question->EBFillIn->toPlainText(), QStringLiteral("Stra\u00DFe"));
}

TEST_F(QuestionGlossaryTest, AnEmptyEntryPastesNothingAndLeavesTheClipboard)
{
    QApplication::clipboard()->setText(QStringLiteral("kept"));
    show(FillIn);
    typeAndFocus(question->EBFillIn, QStringLiteral("abc"));
    question->PGlossaryA->Buttons[4]->click();
    EXPECT_EQ(question->EBFillIn->toPlainText(), QStringLiteral("abc"));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("kept"));
    // Without a glossary the buttons do nothing either.
    question->GlossaryEntry = nullptr;
    question->PGlossaryA->Buttons[0]->click();
    EXPECT_EQ(question->EBFillIn->toPlainText(), QStringLiteral("abc"));
}

TEST_F(QuestionGlossaryTest, AnEmptiedBoxTypesInTheSidesStyleAgain)
{
    ::SetUp().UsePasteSpecial = 0;
    const struct {
        bool reversed;
        int style;
    } cases[] = {{false, 2}, {true, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reversed);
        ::SetUp().AnsFirst = c.reversed ? 1 : 0;
        show(FillIn);
        ASSERT_EQ(Study().ShowReversed, c.reversed);
        // A bold red entry pasted, then taken out again.
        typeAndFocus(question->EBFillIn, QString());
        question->PGlossaryA->Buttons[0]->click();
        ASSERT_FALSE(question->EBFillIn->toPlainText().isEmpty());
        question->EBFillIn->selectAll();
        question->EBFillIn->textCursor().removeSelectedText();
        // The learner tabs away and back.
        for (const QEvent::Type focus : {QEvent::FocusOut, QEvent::FocusIn}) {
            QFocusEvent event(focus, Qt::TabFocusReason);
            QApplication::sendEvent(question->EBFillIn, &event);
        }
        question->EBFillIn->insertPlainText(QStringLiteral("Au"));
        const rvf::Document typed = question->EBFillIn->readDocument();
        ASSERT_EQ(typed.ItemCount(), 1);
        EXPECT_EQ(typed.item(0).StyleNo, c.style);
    }
}

TEST_F(QuestionGlossaryTest, LeavingABoxKeepsItsSelectionForTheGlossaryButtons)
{
    ::SetUp().UsePasteSpecial = 1;
    show(FillIn);
    question->activateWindow();
    QCoreApplication::processEvents();
    typeAndFocus(question->EBFillIn, QStringLiteral("Es geht gut"));
    QTextCursor gut = question->EBFillIn->textCursor();
    gut.setPosition(8);
    gut.setPosition(11, QTextCursor::KeepAnchor);
    question->EBFillIn->setTextCursor(gut);
    question->BBCheckFI->setFocus(Qt::TabFocusReason);
    EXPECT_FALSE(question->EBFillIn->textCursor().hasSelection());
    // The entry takes the place of the word selected when the box was left.
    question->PGlossaryA->Buttons[0]->click();
    EXPECT_EQ(question->EBFillIn->toPlainText(), QStringLiteral("Es geht \u00FCber"));
    EXPECT_EQ(question->focusWidget(), question->EBFillIn);
}

TEST_F(QuestionGlossaryTest, TheCharacterButtonTypesACharacterWhereTheLearnerTypes)
{
    main->FPVChar = new TFPVChar(main.get());
    show(FillIn);
    typeAndFocus(question->EBFillIn, QStringLiteral("Gr"));
    question->PGlossaryA->OWChar->click();
    ASSERT_TRUE(main->FPVChar->isVisible());
    // The grid shows the answer side's font: the learner types an answer.
    EXPECT_EQ(main->FPVChar->StringGrid1->font().family(), DeckDocuments().RVStyleQ->TextStyles[2].FontName);
    // 0xFC, the u with two dots, is in row 7, column 12 of the grid of 128-255.
    main->FPVChar->StringGrid1MouseUp(7, 12);
    EXPECT_EQ(question->EBFillIn->toPlainText(), QStringLiteral("Gr\u00FC"));
    main->FPVChar->hide();
}

} // namespace
