/*
 * Pastes into the editor's rich boxes with chosen clipboard contents and checks what arrives.
 * clip() fills the system clipboard with a picture, plain text and, optionally, rich data.
 * expectWarning queues an OK for the warning dialog, and checkWarningText then checks the title
 * and text the most recently shown dialog carried. The fixture opens a three-pair deck whose
 * question box holds Start with the cursor at its end, so each paste appends.
 */
#include "EditorFixture.h"

#include "deck/Warnings.h"
#include "editor/HintsPage.h"
#include "editor/QuickDeckPage.h"
#include "richview/RichClipboard.h"

#include <QClipboard>
#include <QImage>
#include <QMimeData>

namespace {

using platform::MsgAnswer;

const QString PastingTitle = QStringLiteral("Direct Graphics Pasting Into Q's and A's");

class EditorPastes : public EditorFixture {
protected:
    EditorPastes()
    {
        editor = edit(writeDeck(QStringLiteral("Paste.qzs"), NumberedPairs(3)));
        box = editor->Question->QMemo;
        Retype(box, QStringLiteral("Start"));
        box->moveCursor(QTextCursor::End);
    }
    static void clip(const QImage* picture, const QString& text, const rvf::Document* rich = nullptr)
    {
        // Rich data builds the mime data first, and the picture and text are added on top. A null
        // text adds no text format at all, which is how a picture-only clipboard is made. release
        // hands ownership of the data to the clipboard.
        std::unique_ptr<QMimeData> data = rich ? richview::mimeDataFor(*rich) : std::make_unique<QMimeData>();
        if (picture)
            data->setImageData(*picture);
        if (!text.isNull())
            data->setText(text);
        QApplication::clipboard()->setMimeData(data.release());
    }
    void expectWarning(const QString& textPart)
    {
        // The warning is a registered dialog, not a message box, so its wording is checked from
        // the arguments it was shown with.
        prompt.expectDialog(WarningDialogName, {WarningResultOK, {}});
        expectedWarningPart = textPart;
    }
    void checkWarningText() const
    {
        // back() is the most recent dialog, which is the warning the paste just raised.
        ASSERT_FALSE(prompt.seen().empty());
        const auto& shown = prompt.seen().back();
        EXPECT_EQ(shown.args.value(WarningTitleArg).toString(), PastingTitle);
        EXPECT_TRUE(shown.args.value(WarningTextArg).toString().contains(expectedWarningPart));
    }

    TFEditor* editor = nullptr;
    richview::RichEdit* box = nullptr;
    QString expectedWarningPart;
    // An 8 by 8 picture; only the first test fills it.
    QImage picture = QImage(8, 8, QImage::Format_RGB32);
};

TEST_F(EditorPastes, APictureAloneIsNeverPastedIntoAQuestionOrAnswer)
{
    picture.fill(Qt::red);
    clip(&picture, QString());
    // Each of the four question and answer boxes, in both the editor and the quick deck, must warn
    // and keep the single item it had.
    for (richview::RichEdit* target :
        {editor->Question->QMemo, editor->Answer->AMemo, editor->QuickDeck->QQDMemo, editor->QuickDeck->AQDMemo}) {
        expectWarning(QStringLiteral("Pasting graphics directly into Q's or A's is not allowed."));
        const QString before = target->toPlainText();
        target->paste();
        checkWarningText();
        EXPECT_EQ(target->toPlainText(), before);
        EXPECT_EQ(target->readDocument().ItemCount(), 1) << target->objectName().toStdString();
    }
    EXPECT_TRUE(prompt.allAnswered());
}

TEST_F(EditorPastes, TextThatComesWithAPictureIsPastedWithoutIt)
{
    rvf::Document rich(DeckDocuments().RVStyleQ);
    rich.setParagraph(QStringLiteral(" and more"), 1);
    clip(&picture, QStringLiteral(" and more"), &rich);
    expectWarning(QStringLiteral("The clipboard indicates that this paste MAY contain graphic data as well as text."));
    box->paste();
    checkWarningText();
    EXPECT_EQ(box->toPlainText(), QStringLiteral("Start and more"));
    // Every item left in the box is text, so the picture part of the clipboard did not come
    // through.
    for (const rvf::TCustomRVItemInfo& item : box->readDocument())
        EXPECT_TRUE(item.isText());
    // The twin follows the paste.
    EXPECT_EQ(editor->QuickDeck->QQDMemo->toPlainText(), QStringLiteral("Start and more"));
}

TEST_F(EditorPastes, ASilencedWarningStillKeepsThePictureOut)
{
    // No warning dialog is queued for this setting, yet the picture-only paste still adds nothing,
    // while plain text pastes as usual.
    ProgramSettings().WarningDlgEnable = QStringLiteral("1011011111");
    clip(&picture, QString());
    box->paste();
    EXPECT_EQ(box->toPlainText(), QStringLiteral("Start"));
    clip(nullptr, QStringLiteral(" plain"));
    box->paste();
    EXPECT_EQ(box->toPlainText(), QStringLiteral("Start plain"));
}

TEST_F(EditorPastes, TheNoPasteCheckSwitchLeavesThePasteToTheBox)
{
    // With the switch set, the box takes the text itself and no warning is queued.
    Globals().NoPasteCheckSwitch = true;
    clip(&picture, QStringLiteral(" text"));
    box->paste();
    EXPECT_EQ(box->toPlainText(), QStringLiteral("Start text"));
}

TEST_F(EditorPastes, AClipboardTooLargeForAnySideIsRefusedWithAMessage)
{
    // 5000 characters is more than any side holds. A question box, a hint box and a fill-in box
    // each refuse it with a message and keep their text unchanged.
    const QString huge(5000, u'x');
    for (richview::RichEdit* target : {box, editor->Hints->Hints.Boxes[0], editor->Answer->EFIB[2]}) {
        prompt.expectMessage(QStringLiteral("Paste Too Large"), MsgAnswer::OK, QStringLiteral("holds 5000 characters"));
        clip(nullptr, huge);
        const QString before = target->toPlainText();
        target->paste();
        EXPECT_EQ(target->toPlainText(), before) << target->objectName().toStdString();
    }
    // The largest text a side can hold still pastes.
    clip(nullptr, QString(4095, u'y'));
    editor->Hints->Hints.Boxes[0]->paste();
    EXPECT_EQ(editor->Hints->Hints.Boxes[0]->toPlainText().size(), 4095);
    EXPECT_TRUE(prompt.allAnswered());
}

TEST_F(EditorPastes, PasteSpecialPutsPlainTextIntoTheFocusedBox)
{
    rvf::Document rich(DeckDocuments().RVStyleQ);
    rich.setParagraph(QStringLiteral("bold words"), 2);
    clip(nullptr, QStringLiteral("bold words"), &rich);
    // Comments box 2 on the hints page. It is given focus on its own page so that
    // PasteSpecial1Click pastes into it.
    richview::RichEdit* choice = editor->Hints->Comments.Boxes[1];
    editor->SetPageIndex(epHints);
    choice->setFocus(Qt::MouseFocusReason);
    // The style in the rich data is dropped and only the plain text goes in.
    editor->PasteSpecial1Click();
    EXPECT_EQ(choice->toPlainText(), QStringLiteral("bold words"));
    // A hint or comment keeps one paragraph even when the text has more.
    clip(nullptr, QStringLiteral("\r\nline two"));
    // The pasted line break becomes a single space, joining onto the existing paragraph.
    editor->PasteSpecial1Click();
    EXPECT_EQ(choice->toPlainText(), QStringLiteral("bold words line two"));
}

} // namespace
