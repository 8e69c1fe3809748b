/*
 * Checks the clipboard layer between documents and QMimeData. mimeDataFor writes plain text, RTF
 * under two MIME types, the RVF format and, when the document holds a picture, an image.
 * canReadMimeData and readMimeData read data back, preferring RVF, then RTF, then plain text, and
 * they refuse an image alone. Further tests drive RichEdit's copy and paste through that data, a
 * paste filter that sees each paste and may refuse or change it, and removePictures. Documents
 * share the study sheet so that style numbers can be compared and the style count checked for
 * growth.
 */
#include "richview/RichClipboard.h"
#include "RichBoxes.h"
#include "richview/RichEdit.h"
#include "rtf/RTF.h"
#include "rvf/Table.h"
#include "support/QtPrinters.h"
#include "support/RichDocuments.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMimeData>
#include <gtest/gtest.h>

namespace {

// Builds a picture item holding a 5 by 4 JPEG whose pixels all carry one byte value; options are
// OR'ed into ItemOptions, so rvioSameAsPrev keeps the picture in the previous paragraph.
TCustomRVItemInfo picture(quint8 options = 0)
{
    auto data = std::make_unique<TRVGraphicItemInfo>();
    // The buffer is width times height times three channels, 60 bytes; the 5 by 4 size is what the
    // clipboard image is checked against.
    data->Image = {"TJPEGImage", TJPEGImage::Encode(RgbImage{5, 4, QByteArray(5 * 4 * 3, '\x30')}, 85)};
    TCustomRVItemInfo item = TCustomRVItemInfo::makeNonText(std::move(data), 0);
    item.ItemOptions |= options;
    return item;
}

// A question with a bold word, a second paragraph and a picture.
Document sample(std::shared_ptr<StyleSheet> sheet)
{
    Document doc(std::move(sheet));
    doc.addParagraph(u"What is ", 0);
    TCustomRVItemInfo bold = TCustomRVItemInfo::makeText(QStringLiteral("this"), 1, 0, true);
    // Without rvioSameAsPrev "this" would start its own paragraph; with it the plain text reads
    // "What is this" and item 1 is the bold word in style 1.
    bold.ItemOptions |= rvioSameAsPrev;
    doc.appendItem(bold);
    doc.addParagraph(u"Look:", 0);
    // The picture stays in the "Look:" paragraph and adds no characters, so the plain text has
    // just two lines.
    doc.appendItem(picture(rvioSameAsPrev));
    return doc;
}

} // namespace

TEST(RichClipboard, ADocumentGoesOnTheClipboardInEveryFormat)
{
    const Document doc = sample(studySheet());
    const std::unique_ptr<QMimeData> data = mimeDataFor(doc);
    EXPECT_EQ(data->text(), u"What is this\nLook:");
    EXPECT_TRUE(data->data(QStringLiteral("text/rtf")).startsWith("{\\rtf1"));
    // Both RTF MIME types carry the same bytes.
    EXPECT_EQ(data->data(QStringLiteral("application/rtf")), data->data(QStringLiteral("text/rtf")));
    EXPECT_FALSE(data->data(QString::fromLatin1(RVFMimeType)).isEmpty());
    ASSERT_TRUE(data->hasImage());
    EXPECT_EQ(qvariant_cast<QImage>(data->imageData()).size(), QSize(5, 4));

    // A document with no picture puts no image on the clipboard.
    Document textOnly(studySheet());
    textOnly.addParagraph(u"no picture", 0);
    EXPECT_FALSE(mimeDataFor(textOnly)->hasImage());
}

TEST(RichClipboard, PastingReadsRVFThenRTFThenText)
{
    const Document doc = sample(studySheet());
    const std::unique_ptr<QMimeData> all = mimeDataFor(doc);

    auto target = studySheet();
    // The target is built on its own studySheet() result rather than the source's sheet, so
    // reading has to map styles onto it.
    Document fromRVF(target);
    ASSERT_TRUE(readMimeData(*all, fromRVF));
    EXPECT_EQ(describe(fromRVF), describe(doc));

    QMimeData rtfOnly;
    rtfOnly.setData(QStringLiteral("text/rtf"), all->data(QStringLiteral("text/rtf")));
    Document fromRTF(target);
    ASSERT_TRUE(readMimeData(rtfOnly, fromRTF));
    // RTF keeps the text and the bold look, whichever style number the target sheet gives that
    // look.
    EXPECT_EQ(fromRTF.plainText(), doc.plainText());
    EXPECT_TRUE(target->TextStyles[size_t(fromRTF.item(1).StyleNo)].Style.has(fsBold));

    QMimeData textOnly;
    textOnly.setText(QStringLiteral("one\r\ntwo"));
    Document fromText(target);
    ASSERT_TRUE(readMimeData(textOnly, fromText));
    // Paragraphs come back joined by \r\n, so "one\r\ntwo" becomes two paragraphs, the second in
    // style 0.
    EXPECT_EQ(fromText.plainText(), u"one\r\ntwo");
    EXPECT_EQ(fromText.item(1).StyleNo, 0);

    QMimeData imageOnly;
    imageOnly.setImageData(QImage(2, 2, QImage::Format_RGB32));
    Document nothing(target);
    // An image with no text or document format is refused, and the target stays empty.
    EXPECT_FALSE(canReadMimeData(imageOnly));
    EXPECT_FALSE(readMimeData(imageOnly, nothing));
    EXPECT_TRUE(nothing.isEmpty());
}

TEST(RichClipboard, CopyingASelectionAndPastingItElsewhereKeepsItsItems)
{
    auto sheet = studySheet();
    Exposed<RichEdit> from;
    from.loadDocument(sample(sheet));
    QTextCursor cursor(from.document());
    cursor.setPosition(5);
    // Positions 5 to 12 of "What is this" cover "is this", which spans the plain item and the bold
    // one.
    cursor.setPosition(12, QTextCursor::KeepAnchor); // "is this"
    from.setTextCursor(cursor);
    const std::unique_ptr<QMimeData> copied(from.createMimeDataFromSelection());
    EXPECT_EQ(copied->text(), u"is this");

    Exposed<RichEdit> to;
    Document empty(sheet);
    to.loadDocument(empty);
    to.insertFromMimeData(copied.get());
    const Document pasted = to.readDocument();
    // The copied range keeps its split into items and the bold style number; the sheet still has
    // five text styles, so no style was added.
    ASSERT_EQ(pasted.ItemCount(), 2);
    EXPECT_EQ(pasted.item(0).Text, u"is ");
    EXPECT_EQ(pasted.item(1).Text, u"this");
    EXPECT_EQ(pasted.item(1).StyleNo, 1);
    EXPECT_EQ(sheet->TextStyles.size(), 5u);

    // Select all, copy and paste go through the application clipboard and reproduce the whole
    // sample, picture included.
    from.selectAll();
    from.copy();
    to.clearDocument();
    to.paste();
    EXPECT_EQ(describe(to.readDocument()), describe(sample(sheet)));
}

TEST(RichClipboard, ThePasteFilterSeesWhatIsPastedAndMayRefuseOrChangeIt)
{
    auto sheet = studySheet();
    const std::unique_ptr<QMimeData> data = mimeDataFor(sample(sheet));
    Exposed<RichEdit> edit;
    edit.loadDocument(Document(sheet));
    int calls = 0;
    // The filter counts its calls, refuses offers that are an image without text, and strips
    // pictures from everything else.
    edit.setPasteFilter([&calls](const QMimeData& offered, Document& pasted) {
        ++calls;
        if (offered.hasImage() && !offered.hasText())
            return false;
        removePictures(pasted);
        return true;
    });
    QMimeData imageOnly;
    imageOnly.setImageData(QImage(2, 2, QImage::Format_RGB32));
    edit.insertFromMimeData(&imageOnly);
    // A refused paste still calls the filter once and leaves the box empty.
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(edit.readDocument().isEmpty());

    edit.insertFromMimeData(data.get());
    EXPECT_EQ(calls, 2);
    const Document pasted = edit.readDocument();
    // The full sample passes the filter with its picture removed and its text unchanged.
    EXPECT_EQ(pasted.plainText(), u"What is this\r\nLook:");
    for (const TCustomRVItemInfo& item : pasted)
        EXPECT_NE(item.StyleNo, rvsPicture);
}

TEST(RichClipboard, RemovingPicturesKeepsParagraphsAndLines)
{
    Document doc;
    doc.appendItem(picture());
    doc.appendItem(TCustomRVItemInfo::makeText(QStringLiteral("after"), 0, 0, true));
    doc.item(1).ItemOptions |= rvioSameAsPrev;
    doc.appendItem(picture());
    doc.addParagraph(u"text", 0);
    doc.appendItem(picture(rvioBR));
    // The cell is cleared first so that it holds just the picture.
    auto table = std::make_unique<TRVTableItemInfo>(1, 1, doc);
    table->clearCell(0, 0);
    table->Cell(0, 0).appendItem(picture());
    doc.appendItem(TCustomRVItemInfo::makeNonText(std::move(table), 0));
    // As the expected description shows, the leading picture goes and "after" starts the
    // paragraph. A picture alone in its paragraph leaves an empty text item, the picture on its
    // own line after "text" leaves nothing, and the cell keeps one empty item.
    removePictures(doc);
    EXPECT_EQ(describe(doc),
        "P[al0 li0 ri0 fi0 bidi0] \"after\" {Arial 10 ---- cff000008 b1fffffff ss0}\n"
        "P[al0 li0 ri0 fi0 bidi0] \"\" {Arial 10 ---- cff000008 b1fffffff ss0}\n"
        "P[al0 li0 ri0 fi0 bidi0] \"text\" {Arial 10 ---- cff000008 b1fffffff ss0}\n"
        "P[al0 li0 ri0 fi0 bidi0] table 1x1\n"
        "  cell 0,0 span 1x1\n"
        "    P[al0 li0 ri0 fi0 bidi0] \"\" {Arial 10 ---- cff000008 b1fffffff ss0}");
}
