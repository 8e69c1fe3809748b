/*
 * Checks the rows of glossary buttons beside the editor's question and answer boxes. It covers
 * their faces, which box an entry goes into, how paste special changes what goes in, and the Edit
 * button that opens the glossary window. The fixture fills glossary set 2 through the glossary
 * window itself, before any editor exists, so each test starts from the same entries. Tests then
 * call openEditor on KindsDeck, which sets the editor pointer used by showPair and the panel
 * getters. Clicks move the focus as the mouse does, because an entry goes into the box that had
 * the focus last.
 */
#include "EditorFixture.h"

#include "editor/GlossaryPanel.h"
#include "editor/HintsPage.h"
#include "editor/TFGlossary.h"
#include "shell/ModalResult.h"
#include "support/RichDocuments.h"
#include "support/Screenshots.h"

#include <QAction>
#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QSpinBox>

namespace {

// The editor with the glossary the start-up creates: set 2 holds a bold red
// question-side entry 1 and answer-side entries 11 and 12.
class EditorGlossary : public EditorFixture {
protected:
    EditorGlossary()
    {
        main->FGlossary = new TFGlossary(main.get());
        TFGlossary& window = *main->FGlossary;
        // The window's first box becomes entry 1 of the question side, and OK stores it.
        window.GlossaryQuestionSide = true;
        ::SetUp().UseGlossarySet = 2;
        window.FormShow();
        window.EG[0]->loadDocument(boldRed(u"\u00C9t\u00E9", window.Glossary().Styles()));
        window.BBOKClick();
        window.GlossaryQuestionSide = false;
        window.FormShow();
        // On the answer side, EG[0] and EG[1] become the set's entries 11 and 12.
        window.EG[0]->loadDocument(boldRed(u"\u00FCber", window.Glossary().Styles()));
        Retype(window.EG[1], QStringLiteral("\u3042\u3044\u3046"));
        window.BBOKClick();
    }

    static rvf::Document boldRed(const char16_t* text, const std::shared_ptr<rvf::StyleSheet>& sheet)
    {
        rvf::Document doc(sheet);
        // Copies text style 2 of the glossary's own shared sheet and adds the bold copy at the
        // end. Each call therefore adds one more style to that sheet, and the paragraph uses the
        // last index.
        rvf::TFontInfo font = sheet->TextStyles[2];
        font.StyleName = QStringLiteral("Bold red");
        font.Style.set(rvf::fsBold, true);
        font.Color = 0x0000FF;
        sheet->TextStyles.push_back(font);
        doc.addParagraph(QString::fromUtf16(text), int(sheet->TextStyles.size()) - 1);
        return doc;
    }

    // Clicks as the mouse does: the button takes the focus first.
    static void clickWithMouse(QPushButton* button)
    {
        // The button takes the focus first, so the box loses it as it would under a real click.
        button->setFocus(Qt::MouseFocusReason);
        button->click();
    }
    // Puts the caret into the box after its text, as a click there does.
    void typeAfter(richview::RichEdit* box, const QString& text)
    {
        box->setFocus(Qt::MouseFocusReason);
        // Moves the caret to the end so the typed text follows what the box already holds.
        box->moveCursor(QTextCursor::End);
        box->insertPlainText(text);
    }
    static QStringList faces(const GlossaryPanel* panel)
    {
        QStringList texts;
        for (const QPushButton* button : panel->SBG)
            texts << button->text();
        return texts;
    }

    void showPair(int pair, int page)
    {
        editor->TPanel1->EGoToPair->setText(QString::number(pair));
        editor->BBGoToPairClick();
        editor->SetPageIndex(page);
        QApplication::processEvents();
    }
    GlossaryPanel* questionPanel() const { return editor->Question->PGlossaryQ; }
    GlossaryPanel* answerPanel() const { return editor->Answer->PGlossaryA; }
    TFEditor* openEditor() { return editor = edit(writeDeck(QStringLiteral("Gloss.qzs"), KindsDeck())); }

    TFEditor* editor = nullptr;
};

TEST_F(EditorGlossary, ButtonFacesShowNumbersOrTheEntriesFirstCharacters)
{
    ::SetUp().UseFirstCharacter = 0;
    openEditor();
    EXPECT_FALSE(questionPanel()->isHidden());
    EXPECT_EQ(questionPanel()->SE->value(), 2);
    EXPECT_EQ(answerPanel()->SE->value(), 2);
    // With UseFirstCharacter at 0, the faces are numbers. The answer panel counts from 11, ten
    // past the question panel.
    EXPECT_EQ(faces(questionPanel()), (QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));
    EXPECT_EQ(faces(answerPanel()), (QStringList{"11", "12", "13", "14", "15", "16", "17", "18", "19", "20"}));

    ::SetUp().UseFirstCharacter = 2;
    ::SetUp().UsePasteSpecial = 0;
    editor->SetupGlossaryButtons();
    // With UseFirstCharacter at 2, the faces show the first two characters of each entry. An empty
    // entry gives an empty face.
    EXPECT_EQ(faces(questionPanel()).first(), QStringLiteral("\u00C9t"));
    EXPECT_EQ(faces(answerPanel()).mid(0, 3), (QStringList{QStringLiteral("\u00FCb"), QStringLiteral("\u3042\u3044"), ""}));
    // Without paste special a face shows its entry's own font.
    EXPECT_TRUE(answerPanel()->SBG[0]->font().bold());
    // Without paste special, entry 11 is bold and entry 12 is not, following each entry's style.
    EXPECT_FALSE(answerPanel()->SBG[1]->font().bold());
    ::SetUp().UsePasteSpecial = 1;
    editor->SetupGlossaryButtons();
    // With paste special on, the face's font is no longer bold.
    EXPECT_FALSE(answerPanel()->SBG[0]->font().bold());
    editor->SetPageIndex(epAnswer);
    QApplication::processEvents();
    testsupport::saveScreenshot(*editor, QStringLiteral("editor"), QStringLiteral("glossary-faces"));

    // Another set in one box is the set of both.
    answerPanel()->SE->setValue(5);
    // Changing the set in one panel changes the setting and the other panel too. Entry 11 of set 5
    // is empty.
    EXPECT_EQ(::SetUp().UseGlossarySet, 5);
    EXPECT_EQ(questionPanel()->SE->value(), 5);
    EXPECT_EQ(faces(answerPanel()).first(), QString());

    // Hidden by the main window's command, from the next showing on.
    main->MrwShowGlossaryClick();
    // The command takes effect only when the editor is shown again.
    editor->Redisplay();
    EXPECT_TRUE(questionPanel()->isHidden());
}

TEST_F(EditorGlossary, AnEntryGoesIntoTheBoxThatHadTheFocusLast)
{
    openEditor();
    // Pair 2 has choices and pair 5 fill-in answers: each kind of box beside a row of buttons.
    struct Case {
        int pair;
        int page;
        richview::RichEdit* box;
        QPushButton* button;
        const char16_t* inserted;
        bool boldWhenRich;
    };
    const std::vector<Case> cases{
        {1, epQuestion, editor->Question->QMemo, questionPanel()->SBG[0], u"\u00C9t\u00E9", true},
        {2, epQuestion, editor->Question->EMC[0], questionPanel()->SBG[0], u"\u00C9t\u00E9", true},
        {1, epAnswer, editor->Answer->AMemo, answerPanel()->SBG[1], u"\u3042\u3044\u3046", false},
        {5, epAnswer, editor->Answer->EFIB[1], answerPanel()->SBG[0], u"\u00FCber", true},
    };
    // Paste special inserts plain text, so a bold word is expected only with it off and a bold
    // entry.
    for (const int pasteSpecial : {1, 0}) {
        ::SetUp().UsePasteSpecial = pasteSpecial;
        for (const Case& c : cases) {
            SCOPED_TRACE(c.box->objectName().toStdString() + (pasteSpecial ? " paste special" : " rich"));
            showPair(c.pair, c.page);
            // Each box is emptied and given "x ", so the entry must follow that text and the focus
            // must come back to the box.
            c.box->clearDocument();
            typeAfter(c.box, QStringLiteral("x "));
            clickWithMouse(c.button);
            const QString inserted = QString::fromUtf16(c.inserted);
            EXPECT_EQ(c.box->toPlainText(), QStringLiteral("x ") + inserted);
            EXPECT_EQ(testsupport::boldWord(c.box->readDocument(), inserted), pasteSpecial == 0 && c.boldWhenRich);
            EXPECT_EQ(QApplication::focusWidget(), c.box);
        }
    }
    // A box on a page no longer shown takes nothing.
    richview::RichEdit* answer = editor->Answer->AMemo;
    typeAfter(answer, QStringLiteral("y"));
    editor->SetPageIndex(epQuestion);
    QApplication::processEvents();
    const QString before = answer->toPlainText();
    // The answer box had the focus last, but its page is hidden, so its text stays the same.
    questionPanel()->SBG[0]->click();
    EXPECT_EQ(answer->toPlainText(), before);
    // The clipboard keeps the last entry.
    EXPECT_TRUE(QApplication::clipboard()->mimeData()->hasFormat(QStringLiteral("application/x-quorvane-rvf")));
}

TEST_F(EditorGlossary, AnEntryReplacesTheSelectionAndAnEmptyOneInsertsNothing)
{
    openEditor();
    editor->SetPageIndex(epAnswer);
    richview::RichEdit* box = editor->Answer->AMemo;
    box->clearDocument();
    typeAfter(box, QStringLiteral("one two three"));
    QTextCursor cursor = box->textCursor();
    cursor.setPosition(4);
    // Selects characters 4 to 7, the word "two", which the entry then replaces.
    cursor.setPosition(7, QTextCursor::KeepAnchor);
    box->setTextCursor(cursor);
    clickWithMouse(answerPanel()->SBG[0]);
    EXPECT_EQ(box->toPlainText(), QStringLiteral("one \u00FCber three"));

    QApplication::clipboard()->setText(QStringLiteral("kept"));
    // Entry 16 is empty: the box stays the same and the clipboard keeps its text.
    clickWithMouse(answerPanel()->SBG[5]);
    EXPECT_EQ(box->toPlainText(), QStringLiteral("one \u00FCber three"));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("kept"));
    EXPECT_EQ(QApplication::focusWidget(), box);
}

TEST_F(EditorGlossary, EditButtonsOpensTheGlossaryWindowOnTheSidesEntries)
{
    openEditor();
    prompt.expectDialog(QStringLiteral("TFGlossary"), {mrCancel, {}});
    clickWithMouse(questionPanel()->SBP);
    // The question side's Edit button opens the window with QuestionSide true, and Cancel changes
    // nothing.
    EXPECT_TRUE(prompt.seen().back().args.value(QStringLiteral("QuestionSide")).toBool());

    // OK: the set the window chose is shown.
    ::SetUp().UseGlossarySet = 7;
    prompt.expectDialog(QStringLiteral("TFGlossary"), {mrOk, {}});
    clickWithMouse(answerPanel()->SBP);
    EXPECT_FALSE(prompt.seen().back().args.value(QStringLiteral("QuestionSide")).toBool());
    EXPECT_EQ(questionPanel()->SE->value(), 7);
    EXPECT_EQ(answerPanel()->SE->value(), 7);
}

TEST_F(EditorGlossary, PasteSpecialOfTheMainWindowTypesTheClipboardsText)
{
    openEditor();
    showPair(5, epAnswer);
    richview::RichEdit* box = editor->Answer->EFIB[0];
    box->clearDocument();
    typeAfter(box, QStringLiteral("a"));
    QApplication::clipboard()->setText(QStringLiteral("bc"));
    ASSERT_TRUE(main->PasteSpecial1->isEnabled());
    main->PasteSpecial1->trigger();
    // Paste special types the clipboard's text after "a" in the fill-in box that has the focus.
    EXPECT_EQ(box->toPlainText(), QStringLiteral("abc"));
}

} // namespace
