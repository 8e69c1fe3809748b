/*
 * Tests RichEdit and the read-only RichView as editors of Documents. loadDocument shows a
 * document, and readDocument turns the shown text back into items, matching each look to a style
 * of the shared sheet or adding one. Table-driven cases cover styled paragraphs, line breaks,
 * links, pictures, lists and tables, and RTF files are round-tripped the same way. Other tests
 * send key and mouse events or call insertFromMimeData to check typing styles, paste handling, box
 * modes, the changedByUser and jump signals, and how metafiles are shown.
 */
#include "richview/RichEdit.h"
#include "RichBoxes.h"
#include "platform/gui/PictureFiles.h"
#include "platform/gui/WmfReader.h"
#include "richview/RichClipboard.h"
#include "rtf/RTF.h"
#include "rvf/Table.h"
#include "support/PictureBytes.h"
#include "support/QtPrinters.h"
#include "support/RichDocuments.h"
#include "support/Screenshots.h"
#include "support/SourceTree.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QUrl>
#include <QtEndian>
#include <gtest/gtest.h>

#include <functional>

namespace {

// Makes a text item in text style style and paragraph style para, with options such as
// rvioSameAsPrev or rvioBR OR'ed in.
TCustomRVItemInfo text(const char16_t* s, int style, quint8 options = 0, int para = 0)
{
    TCustomRVItemInfo item = TCustomRVItemInfo::makeText(QString::fromUtf16(s), style, para, true);
    item.ItemOptions |= options;
    return item;
}

TCustomRVItemInfo nonText(std::unique_ptr<TRVNonTextItemInfo> data, quint8 options = 0, int para = 0)
{
    TCustomRVItemInfo item = TCustomRVItemInfo::makeNonText(std::move(data), para);
    item.ItemOptions |= options;
    return item;
}

QByteArray smallJpeg()
{
    // A 4 by 3 picture with three bytes per pixel, every byte the same, encoded at quality 80.
    return TJPEGImage::Encode(RgbImage{4, 3, QByteArray(4 * 3 * 3, '\x60')}, 80);
}

// A document of one paragraph whose single item has the given text style.
Document paragraphDoc(std::shared_ptr<StyleSheet> sheet, const char16_t* s, int style)
{
    Document doc(std::move(sheet));
    doc.appendItem(text(s, style));
    return doc;
}

using Builder = std::function<void(Document&)>;

// Names a document shape and the function that fills it, so a failure reports which shape broke.
struct Case {
    const char* name;
    Builder build;
};

const Case documents[] = {
    {"styled paragraphs",
        [](Document& d) {
            d.appendItem(text(u"Question ", 1));
            // rvioSameAsPrev keeps each item in the paragraph before it, so the first paragraph
            // mixes styles 1, 2 and 4.
            d.appendItem(text(u"answer", 2, rvioSameAsPrev));
            d.appendItem(text(u"x", 4, rvioSameAsPrev));
            // The last argument is the paragraph style; style 1 is the one the style test maps
            // centring onto.
            d.appendItem(text(u"centred", 0, 0, 1));
            // Hebrew text in paragraph style 2 checks that right-to-left script survives.
            d.appendItem(text(u"שלום עולם", 0, 0, 2));
        }},
    {"line breaks, empty paragraphs and tabs",
        [](Document& d) {
            d.appendItem(text(u"first line", 0));
            // rvioBR starts a new line inside the paragraph rather than a new paragraph.
            d.appendItem(text(u"second line", 1, rvioBR));
            d.appendItem(text(u"", 0, rvioBR));
            d.appendItem(text(u"after an empty line", 0, rvioBR));
            // An empty item with no option is an empty paragraph; the next one is empty in
            // paragraph style 1 and text style 2.
            d.appendItem(text(u"", 0));
            d.appendItem(text(u"", 2, 0, 1));
            auto tab = std::make_unique<TRVTabItemInfo>();
            // The tab carries its own text style, separate from the text around it.
            tab->TextStyle = 1;
            d.appendItem(text(u"before tab", 0));
            d.appendItem(nonText(std::move(tab), rvioSameAsPrev));
            d.appendItem(text(u"after tab", 0, rvioSameAsPrev));
            d.appendItem(text(u"ends with a break", 0));
            // An empty item after a break makes the paragraph end in a line break.
            d.appendItem(text(u"", 0, rvioBR));
        }},
    {"links, hints, tags and checkpoints",
        [](Document& d) {
            d.appendItem(text(u"see ", 0));
            TCustomRVItemInfo link = text(u"the page", 3, rvioSameAsPrev);
            // The tag holds spaces and a query, and the hint must come back as well.
            link.Tag = QStringLiteral("http://example.com/a?b=c d");
            link.Hint = QStringLiteral("a hint");
            d.appendItem(link);
            TCustomRVItemInfo tagged = text(u" tagged", 0, rvioSameAsPrev);
            tagged.Tag = QStringLiteral("not a link");
            // ensure creates the checkpoint so it can be named; the round trip compares only
            // whether one exists.
            tagged.Checkpoint.ensure().Name = QStringLiteral("here");
            d.appendItem(tagged);
        }},
    {"pictures and page breaks",
        [](Document& d) {
            d.appendItem(text(u"picture:", 0));
            auto picture = std::make_unique<TRVGraphicItemInfo>();
            picture->Image = {"TJPEGImage", smallJpeg()};
            d.appendItem(nonText(std::move(picture), rvioSameAsPrev));
            auto stretched = std::make_unique<TRVGraphicItemInfo>();
            stretched->Image = {"TJPEGImage", smallJpeg()};
            // A set size and alt text, on a picture that also starts a new page.
            stretched->ImageWidth = 40;
            stretched->ImageHeight = 30;
            stretched->Alt = QStringLiteral("kept");
            d.appendItem(nonText(std::move(stretched), rvioPageBreakBefore));
            auto rule = std::make_unique<TRVBreakItemInfo>();
            rule->Color = 0x0000FF;
            d.appendItem(nonText(std::move(rule)));
            d.appendItem(text(u"after the rule", 0));
        }},
    {"lists",
        [](Document& d) {
            for (const char16_t* entry : {u"one", u"two", u"three"}) {
                auto marker = std::make_unique<TRVMarkerItemInfo>();
                // Each marker starts its count from 4; the round trip compares StartFrom.
                marker->StartFrom = 4;
                d.appendItem(nonText(std::move(marker)));
                d.appendItem(text(entry, 0, rvioSameAsPrev));
            }
            d.appendItem(text(u"not listed", 0));
        }},
    {"tables",
        [](Document& d) {
            d.appendItem(text(u"above", 0));
            auto table = std::make_unique<TRVTableItemInfo>(3, 3, d);
            testsupport::fillCells(*table, 1);
            // MergeCells takes row, column, columns spanned and rows spanned. Here the first cell
            // of row 0 spans two columns, and cell 1,2 spans two rows.
            table->MergeCells(0, 0, 2, 1);
            table->MergeCells(1, 2, 1, 2);
            table->Cell(1, 0).addParagraph(u"second", 2, 1);
            table->Cell(2, 1).Color = 0x00FF00;
            table->Cell(2, 1).BestWidth = 70;
            table->BorderWidth = 1;
            // A table nested inside cell 2,0.
            auto inner = std::make_unique<TRVTableItemInfo>(1, 2, d);
            inner->setCellText(0, 0, u"inner", 0);
            table->Cell(2, 0).appendItem(nonText(std::move(inner)));
            d.appendItem(nonText(std::move(table)));
            d.appendItem(text(u"below", 0));
        }},
    {"a table first and last",
        [](Document& d) {
            // There is no text around the table, so it is both the first and the last item.
            auto table = std::make_unique<TRVTableItemInfo>(1, 2, d);
            table->setCellText(0, 0, u"a", 0);
            table->setCellText(0, 1, u"b", 0);
            d.appendItem(nonText(std::move(table)));
        }},
};

QString dataFile(const char* name)
{
    // Resolves a file under tests/rtf/data in the source tree.
    return SourceTreePath(QStringLiteral("tests/rtf/data/") + QString::fromLatin1(name));
}

void pressKey(RichEdit& edit, int code, const QString& text = {})
{
    // Sends only a key press, with no release; text is what the box inserts.
    QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, text);
    QApplication::sendEvent(&edit, &press);
}

void typeText(RichEdit& edit, const QString& text)
{
    // Letter keys use the upper-case code, as Qt key codes do, while the event text keeps the
    // typed case.
    for (const QChar c : text)
        pressKey(edit, c.toUpper().unicode(), QString(c));
}

// The text items of the box read back, with their text styles.
std::vector<std::pair<QString, int>> styledTexts(const RichEdit& edit)
{
    std::vector<std::pair<QString, int>> out;
    // Reads back once and pairs each item's text with its style number, so whole boxes can be
    // compared.
    for (const TCustomRVItemInfo& item : edit.readDocument())
        out.emplace_back(item.Text, item.StyleNo);
    return out;
}

} // namespace

TEST(RichEdit, ADocumentReadsBackAsItWasLoaded)
{
    for (const Case& c : documents) {
        // Each case gets a fresh sheet, so the counts checked afterwards (5 text and 3 paragraph
        // styles) show that neither loading nor reading added a style.
        auto sheet = studySheet();
        Document doc(sheet);
        c.build(doc);
        RichEdit edit;
        edit.loadDocument(doc);
        const Document back = edit.readDocument();
        EXPECT_EQ(describe(back, true), describe(doc, true)) << c.name;
        EXPECT_EQ(sheet->TextStyles.size(), 5u) << c.name;
        EXPECT_EQ(sheet->ParaStyles.size(), 3u) << c.name;
        // The read document refers to the very sheet that was loaded.
        EXPECT_EQ(back.context().Sheet, sheet) << c.name;
        // Hidden parts of items survive too.
        for (int i = 0; i < doc.ItemCount(); ++i) {
            // Guards the index before back.item(i) is used.
            ASSERT_LT(i, back.ItemCount()) << c.name;
            EXPECT_EQ(back.item(i).Hint, doc.item(i).Hint) << c.name;
            EXPECT_EQ(bool(back.item(i).Checkpoint), bool(doc.item(i).Checkpoint)) << c.name;
            if (const auto* picture = doc.item(i).as<TRVGraphicItemInfo>()) {
                EXPECT_EQ(back.item(i).as<TRVGraphicItemInfo>()->Image, picture->Image) << c.name;
                EXPECT_EQ(back.item(i).as<TRVGraphicItemInfo>()->Alt, picture->Alt) << c.name;
            }
            if (const auto* marker = doc.item(i).as<TRVMarkerItemInfo>()) {
                EXPECT_EQ(back.item(i).as<TRVMarkerItemInfo>()->StartFrom, marker->StartFrom) << c.name;
            }
        }
        const TRVTableItemInfo* table = doc.firstTable();
        // Only the tables case has a 3-row table; the 1 by 2 table case is skipped.
        if (table && table->RowCount() == 3) {
            ASSERT_NE(back.firstTable(), nullptr) << c.name;
            EXPECT_EQ(back.firstTable()->Cell(2, 1).Color, table->Cell(2, 1).Color) << c.name;
            EXPECT_EQ(back.firstTable()->BorderWidth, table->BorderWidth) << c.name;
        }
    }
}

TEST(RichEdit, RTFFromAWordProcessorShowsAndReadsBackUnchanged)
{
    for (const char* file : {"formatting.rtf", "lists_table.rtf", "picture.rtf"}) {
        Document doc;
        // Each file goes through the RTF reader into a document with its own sheet, and then into
        // a RichView.
        ASSERT_EQ(rtf::LoadRTFFile(dataFile(file), doc), rtf::ReadStatus::Ok) << file;
        const size_t styles = doc.styleSheet().TextStyles.size();
        RichView view;
        view.loadDocument(doc);
        EXPECT_EQ(describe(view.readDocument(), true), describe(doc, true)) << file;
        // Showing and reading back adds no styles to the file's sheet.
        EXPECT_EQ(doc.styleSheet().TextStyles.size(), styles) << file;
    }
}

TEST(RichEdit, EditsComeBackInStylesFoundInOrAddedToTheSheet)
{
    auto sheet = studySheet();
    Document doc = paragraphDoc(sheet, u"plain words", 0);
    RichEdit edit;
    edit.loadDocument(doc);

    // Making "plain" look like the question text reuses that style.
    QTextCursor cursor(edit.document());
    cursor.setPosition(0);
    cursor.setPosition(5, QTextCursor::KeepAnchor);
    QTextCharFormat question;
    question.setFontWeight(QFont::Bold);
    question.setFontPointSize(13);
    question.setForeground(QColor(0, 0, 0x80));
    // Bold, 13 points and that colour match text style 1. The first five characters come back as
    // "plain" in style 1, and the rest stays in style 0 within the same paragraph.
    cursor.mergeCharFormat(question);
    Document back = edit.readDocument();
    ASSERT_EQ(back.ItemCount(), 2);
    EXPECT_EQ(back.item(0).Text, u"plain");
    EXPECT_EQ(back.item(0).StyleNo, 1);
    EXPECT_EQ(back.item(1).Text, u" words");
    EXPECT_EQ(back.item(1).StyleNo, 0);
    EXPECT_TRUE(back.item(1).continuesParagraph());
    EXPECT_EQ(sheet->TextStyles.size(), 5u);

    // A look no style has is added once, and typing in it joins its item.
    cursor.setPosition(6);
    cursor.setPosition(11, QTextCursor::KeepAnchor);
    QTextCharFormat strike;
    strike.setFontStrikeOut(true);
    // Strike-through on "words" matches no style, so reading adds style 5: style 0's font with
    // strike-through, not marked Standard.
    cursor.mergeCharFormat(strike);
    cursor.clearSelection();
    // Clearing the selection leaves the cursor after "words" in the struck format, so "!" joins
    // that item as "words!" in style 5.
    cursor.insertText(QStringLiteral("!"));
    back = edit.readDocument();
    ASSERT_EQ(sheet->TextStyles.size(), 6u);
    const TFontInfo& added = sheet->TextStyles[5];
    EXPECT_TRUE(added.Style.has(fsStrikeOut));
    EXPECT_EQ(added.FontName, sheet->TextStyles[0].FontName);
    EXPECT_FALSE(added.Standard);
    ASSERT_EQ(back.ItemCount(), 3);
    EXPECT_EQ(back.item(2).Text, u"words!");
    EXPECT_EQ(back.item(2).StyleNo, 5);
    // Reading again finds style 5 instead of adding another.
    edit.readDocument();
    EXPECT_EQ(sheet->TextStyles.size(), 6u);

    // A paragraph made centred takes the centred paragraph style's look.
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    centred.setLeftMargin(12);
    // Centring plus a left margin maps to paragraph style 1 and adds no paragraph style.
    cursor.mergeBlockFormat(centred);
    EXPECT_EQ(edit.readDocument().item(0).ParaNo, 1);
    EXPECT_EQ(sheet->ParaStyles.size(), 3u);
}

TEST(RichEdit, NewParagraphsAndLineBreaksTypedComeBackAsItems)
{
    auto sheet = studySheet();
    Document doc = paragraphDoc(sheet, u"one", 1);
    RichEdit edit;
    edit.loadDocument(doc);
    QTextCursor cursor(edit.document());
    cursor.movePosition(QTextCursor::End);
    // QChar::LineSeparator inside a block reads back as an item with rvioBR, and insertBlock as a
    // new paragraph with neither flag. Both show as \r\n in plain text, and all items keep style
    // 1.
    cursor.insertText(QString(QChar::LineSeparator) + QStringLiteral("two"));
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("three"));
    const Document back = edit.readDocument();
    EXPECT_EQ(back.plainText(), u"one\r\ntwo\r\nthree");
    ASSERT_EQ(back.ItemCount(), 3);
    EXPECT_EQ(back.item(1).ItemOptions & (rvioBR | rvioSameAsPrev), rvioBR);
    EXPECT_EQ(back.item(2).ItemOptions & (rvioBR | rvioSameAsPrev), 0);
    for (const TCustomRVItemInfo& item : back)
        EXPECT_EQ(item.StyleNo, 1);
}

TEST(RichEdit, ChangedByUserFiresForEditsButNotForLoading)
{
    auto sheet = studySheet();
    Document doc = paragraphDoc(sheet, u"text", 0);
    RichEdit edit;
    int changed = 0;
    // Counts every changedByUser emission.
    QObject::connect(&edit, &RichEdit::changedByUser, [&changed] { ++changed; });
    edit.loadDocument(doc);
    edit.clearDocument();
    edit.loadDocument(doc);
    edit.setRightToLeft(true);
    edit.reformat();
    // Loading, clearing, reloading, switching direction and reformatting are not user edits.
    EXPECT_EQ(changed, 0);
    // Inserting text through the cursor is an edit and emits at least once.
    edit.textCursor().insertText(QStringLiteral("typed"));
    EXPECT_GE(changed, 1);
}

TEST(RichEdit, ModesOfTheBox)
{
    Exposed<RichEdit> edit;
    edit.setOneParagraph(true);
    Document doc = paragraphDoc(studySheet(), u"only", 0);
    edit.loadDocument(doc);
    // Enter, with and without Shift, adds no paragraph in a one-paragraph box, so the box keeps
    // one block.
    for (Qt::KeyboardModifiers modifiers : {Qt::NoModifier, Qt::ShiftModifier}) {
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, modifiers, QStringLiteral("\r"));
        QApplication::sendEvent(&edit, &enter);
    }
    EXPECT_EQ(edit.document()->blockCount(), 1);

    QMimeData lines;
    lines.setText(QStringLiteral("a\nb"));
    edit.moveCursor(QTextCursor::End);
    edit.insertFromMimeData(&lines);
    EXPECT_EQ(edit.document()->blockCount(), 1);
    // A pasted newline becomes a space, so the box stays one paragraph.
    EXPECT_EQ(edit.readDocument().plainText(), u"onlya b");

    edit.setNoWrap(true);
    EXPECT_EQ(edit.lineWrapMode(), QTextEdit::NoWrap);
    edit.setBackgroundColor(QColor(0xF0, 0xCA, 0xA6));
    EXPECT_EQ(edit.palette().color(QPalette::Base), QColor(0xF0, 0xCA, 0xA6));
    edit.setRightToLeft(true);
    // Right-to-left sets the default text option and also the existing blocks; turning it off
    // restores left-to-right.
    EXPECT_EQ(edit.document()->defaultTextOption().textDirection(), Qt::RightToLeft);
    EXPECT_EQ(edit.document()->firstBlock().textDirection(), Qt::RightToLeft);
    edit.setRightToLeft(false);
    EXPECT_EQ(edit.document()->firstBlock().textDirection(), Qt::LeftToRight);

    Exposed<RichView> view;
    // RichView is read-only and ignores a paste.
    EXPECT_TRUE(view.isReadOnly());
    view.loadDocument(doc);
    view.insertFromMimeData(&lines);
    EXPECT_EQ(view.readDocument().plainText(), u"only");
}

TEST(RichEdit, AClickOnALinkGivesItsTag)
{
    Document doc(studySheet());
    TCustomRVItemInfo link = text(u"a link to follow", 3);
    link.Tag = QStringLiteral("jump target");
    doc.appendItem(link);
    RichView view;
    view.resize(400, 200);
    // The view is shown and sized so that cursorRect yields real coordinates for the click.
    view.show();
    view.loadDocument(doc);
    QStringList jumps;
    QObject::connect(&view, &RichEdit::jump, [&jumps](const QString& tag) { jumps << tag; });
    QTextCursor inLink(view.document());
    inLink.setPosition(3);
    // Two pixels right of the cursor at position 3 lies inside the link text.
    const QPoint at = view.cursorRect(inLink).center() + QPoint(2, 0);
    QMouseEvent press(
        QEvent::MouseButtonPress, at, view.viewport()->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(
        QEvent::MouseButtonRelease, at, view.viewport()->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &press);
    QApplication::sendEvent(view.viewport(), &release);
    // A press and release on the viewport emit jump once, with the item's tag.
    EXPECT_EQ(jumps, QStringList{QStringLiteral("jump target")});
}

TEST(RichEdit, TextTypedAfterEmptyingTheBoxKeepsTheStyleItWasIn)
{
    const auto key = [](RichEdit& edit, int code, const QString& text = {}) { pressKey(edit, code, text); };
    const auto type = [](RichEdit& edit, const QString& text) { typeText(edit, text); };
    const auto styles = [](const RichEdit& edit) {
        std::vector<int> out;
        for (const TCustomRVItemInfo& item : edit.readDocument())
            out.push_back(item.StyleNo);
        return out;
    };
    auto sheet = studySheet();

    // An empty box typed into in the style set for it, emptied and typed into again.
    RichEdit choice;
    choice.setStyles(sheet);
    choice.setTypingStyle(2);
    // Typing Y into an empty box set to style 2, deleting it and typing again must not fall back
    // to style 0.
    type(choice, QStringLiteral("Y"));
    key(choice, Qt::Key_Backspace);
    type(choice, QStringLiteral("chat"));
    EXPECT_EQ(choice.toPlainText(), QStringLiteral("chat"));
    EXPECT_EQ(styles(choice), std::vector<int>{2});

    // A question whose text is selected and deleted, whole, by each key that deletes.
    for (const int deleting : {int(Qt::Key_Backspace), int(Qt::Key_Delete)}) {
        RichEdit question;
        question.loadDocument(paragraphDoc(sheet, u"old question", 1));
        question.selectAll();
        // Backspace and Delete over a whole selection both empty the document; text typed
        // afterwards keeps style 1 of the removed text.
        key(question, deleting);
        EXPECT_TRUE(question.document()->isEmpty());
        type(question, QStringLiteral("new"));
        EXPECT_EQ(styles(question), std::vector<int>{1}) << deleting;
    }
    RichEdit answer;
    answer.loadDocument(paragraphDoc(sheet, u"ab", 2));
    answer.moveCursor(QTextCursor::End);
    key(answer, Qt::Key_Backspace);
    // Two backspaces from the end delete all of "ab"; the new text still takes style 2.
    key(answer, Qt::Key_Backspace);
    type(answer, QStringLiteral("c"));
    EXPECT_EQ(styles(answer), std::vector<int>{2});
}

TEST(RichEdit, PlainTextPastedTakesTheStyleTypingWouldTake)
{
    auto sheet = studySheet();
    struct Case {
        const char* name;
        std::function<void(RichEdit&)> prepare;
    };
    const Case cases[] = {
        {"after question text",
            [&sheet](RichEdit& edit) {
                edit.loadDocument(paragraphDoc(sheet, u"Question ", 1));
                edit.moveCursor(QTextCursor::End);
            }},
        {"into an empty box set for answer text",
            [&sheet](RichEdit& edit) {
                edit.setStyles(sheet);
                edit.setTypingStyle(2);
            }},
        {"over a whole text selected to type over",
            [&sheet](RichEdit& edit) {
                edit.loadDocument(paragraphDoc(sheet, u"placeholder", 0));
                edit.selectAll();
                edit.setTypingStyle(1);
            }},
        {"after text in a one-paragraph box",
            [&sheet](RichEdit& edit) {
                edit.setOneParagraph(true);
                edit.loadDocument(paragraphDoc(sheet, u"Hint ", 2));
                edit.moveCursor(QTextCursor::End);
            }},
    };
    for (const Case& c : cases) {
        Exposed<RichEdit> typed;
        Exposed<RichEdit> pasted;
        // Both boxes get the same preparation; one is typed into and the other pasted into, and
        // the results must match item for item.
        c.prepare(typed);
        c.prepare(pasted);
        typeText(typed, QStringLiteral("new words"));
        QMimeData plain;
        plain.setText(QStringLiteral("new words"));
        pasted.insertFromMimeData(&plain);
        EXPECT_EQ(styledTexts(pasted), styledTexts(typed)) << c.name;
        // The last item's style must not be 0, so a paste that fell back to the default style
        // fails even if typing did the same.
        EXPECT_NE(styledTexts(pasted).back().second, 0) << c.name;
    }

    // Lines pasted into a box of paragraphs become paragraphs of that style.
    Exposed<RichEdit> answer;
    answer.loadDocument(paragraphDoc(sheet, u"Answer", 2));
    answer.moveCursor(QTextCursor::End);
    QMimeData lines;
    lines.setText(QStringLiteral(" one\r\ntwo"));
    // The \r\n pair is one break: " one" joins "Answer", and "two" becomes a second paragraph,
    // both in style 2.
    answer.insertFromMimeData(&lines);
    const std::vector<std::pair<QString, int>> expected{{QStringLiteral("Answer one"), 2}, {QStringLiteral("two"), 2}};
    EXPECT_EQ(styledTexts(answer), expected);
}

TEST(RichEdit, MetafilesAreDrawnAndOneThatCannotBeReadShowsACardWithItsName)
{
    // An enhanced metafile's header alone: its frame is a square inch, and
    // nothing draws it.
    QByteArray emf(88, '\0');
    qToLittleEndian<qint32>(1, emf.data());
    qToLittleEndian<qint32>(88, emf.data() + 4);
    qToLittleEndian<qint32>(2540, emf.data() + 32);
    qToLittleEndian<qint32>(2540, emf.data() + 36);
    emf.replace(40, 4, " EMF");
    struct Case {
        const char* name;
        QByteArray bytes;
        QString fileName;
        QImage expected;
        QRgb ground;
    };
    // Each case gives the bytes, the file name stored with the picture, the image the box must
    // hold and the colour expected on screen. A readable metafile is drawn. One that cannot be
    // read becomes a card named by its file name, or "Metafile" when it has none.
    const Case cases[] = {
        {"a Windows metafile", testsupport::redSquareWmf(), QString(), platform::readWmf(testsupport::redSquareWmf()),
            qRgb(0xFF, 0, 0)},
        {"an enhanced metafile", emf, QStringLiteral("C:\\Pictures\\delta.emf"),
            platform::unreadablePicture(QStringLiteral("C:\\Pictures\\delta.emf")).image, qRgb(0xF0, 0xF0, 0xF0)},
        {"a damaged metafile without a name", testsupport::redSquareWmf().left(40), QString(),
            platform::unreadablePicture(QStringLiteral("Metafile")).image, qRgb(0xF0, 0xF0, 0xF0)},
    };
    for (const Case& c : cases) {
        Document doc(studySheet());
        doc.appendItem(text(u"picture:", 0));
        auto picture = std::make_unique<TRVGraphicItemInfo>();
        picture->Image = {"TMetafile", c.bytes};
        picture->FileName = c.fileName;
        // The picture shares the paragraph with "picture:", so it is found in the first block.
        doc.appendItem(nonText(std::move(picture), rvioSameAsPrev));
        RichEdit edit;
        edit.resize(300, 200);
        edit.loadDocument(doc);
        QImage shown;
        // Scans the fragments of the first block and keeps the image resource of the one with an
        // image format.
        for (QTextBlock::iterator it = edit.document()->begin().begin(); !it.atEnd(); ++it) {
            const QTextImageFormat format = it.fragment().charFormat().toImageFormat();
            if (format.isValid())
                shown = edit.document()->resource(QTextDocument::ImageResource, QUrl(format.name())).value<QImage>();
        }
        ASSERT_FALSE(c.expected.isNull()) << c.name;
        EXPECT_EQ(shown, c.expected) << c.name;
        // The box shows the picture's own colour: the red drawn, or the card's ground.
        EXPECT_TRUE(
            testsupport::saveScreenshot(edit, QStringLiteral("RichEdit"), QString::fromLatin1(c.name).replace(u' ', u'-')));
        // Grabbing the widget and counting pixels of the case's ground colour shows the picture
        // was actually painted; more than 1000 rules out stray pixels.
        const QImage grabbed = edit.grab().toImage();
        int own = 0;
        for (int y = 0; y < grabbed.height(); ++y)
            for (int x = 0; x < grabbed.width(); ++x)
                own += grabbed.pixel(x, y) == c.ground;
        EXPECT_GT(own, 1000) << c.name;
    }
}
