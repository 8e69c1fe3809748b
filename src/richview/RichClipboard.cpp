/*
 * Moves rvf documents to and from Qt mime data and the system clipboard. mimeDataFor fills one
 * QMimeData with plain text, the same RTF under two types, and an RVF stream. When the first
 * picture can be decoded, it adds that picture as an image too. readMimeData goes the other way
 * and takes the first form it can read, in the order RVF, RTF, text. removePictures strips
 * pictures, table cells included, while keeping the starts of paragraphs and lines.
 */
#include "richview/RichClipboard.h"

#include "rtf/RTF.h"
#include "rvf/RVFStream.h"
#include "rvf/Table.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QImage>

namespace richview {

using namespace rvf;

namespace {

// The first two types are written; all three are accepted on reading, tried in this order.
const char* const RTFMimeTypes[] = {RTFMimeType, "application/rtf", "text/richtext"};

// Depth first in document order: inside a table, cells are visited row by row, and covered cells
// are skipped.
const TRVGraphicItemInfo* firstPicture(const Document& doc)
{
    for (const TCustomRVItemInfo& item : doc) {
        if (const auto* picture = item.as<TRVGraphicItemInfo>())
            return picture;
        if (const auto* table = item.as<TRVTableItemInfo>()) {
            for (int r = 0; r < table->RowCount(); ++r) {
                for (int c = 0; c < table->ColCount(); ++c) {
                    if (!table->Cell(r, c).isCovered()) {
                        if (const TRVGraphicItemInfo* inCell = firstPicture(table->Cell(r, c)))
                            return inCell;
                    }
                }
            }
        }
    }
    return nullptr;
}

void setPlainText(QMimeData& data, const Document& doc)
{
    QString text = doc.plainText();
    // CR LF pairs become single newlines in the text form.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    data.setText(text);
}

void setRVF(QMimeData& data, const Document& doc)
{
    QByteArray rvfBytes;
    QBuffer buffer(&rvfBytes);
    buffer.open(QIODevice::WriteOnly);
    // The RVF form is left out when writing the stream fails.
    if (WriteRVFStream(doc, buffer))
        data.setData(QString::fromLatin1(RVFMimeType), rvfBytes);
}

} // namespace

std::unique_ptr<QMimeData> mimeDataFor(const Document& doc)
{
    auto data = std::make_unique<QMimeData>();
    setPlainText(*data, doc);
    const QByteArray rtf = rtf::WriteRTF(doc);
    data->setData(QString::fromLatin1(RTFMimeTypes[0]), rtf);
    data->setData(QString::fromLatin1(RTFMimeTypes[1]), rtf);
    setRVF(*data, doc);
    if (const TRVGraphicItemInfo* picture = firstPicture(doc)) {
        const QImage image = QImage::fromData(picture->Image.Data);
        // Picture data Qt cannot decode adds no image; the other forms stay.
        if (!image.isNull())
            data->setImageData(image);
    }
    return data;
}

void copyToClipboard(const Document& doc)
{
    // The clipboard takes ownership of the released data.
    QApplication::clipboard()->setMimeData(mimeDataFor(doc).release());
}

void copyToClipboard(const Document& doc, ClipboardForm only)
{
    auto data = std::make_unique<QMimeData>();
    if (only == ClipboardForm::PlainText)
        setPlainText(*data, doc);
    else
        setRVF(*data, doc);
    QApplication::clipboard()->setMimeData(data.release());
}

namespace {

bool holdsRichContent(const QMimeData& data)
{
    if (data.hasFormat(QString::fromLatin1(RVFMimeType)))
        return true;
    for (const char* type : RTFMimeTypes) {
        if (data.hasFormat(QString::fromLatin1(type)))
            return true;
    }
    return false;
}

} // namespace

bool canReadMimeData(const QMimeData& data)
{
    return data.hasText() || holdsRichContent(data);
}

bool holdsPlainTextOnly(const QMimeData& data)
{
    return data.hasText() && !holdsRichContent(data);
}

bool readMimeData(const QMimeData& data, Document& doc)
{
    if (data.hasFormat(QString::fromLatin1(RVFMimeType))) {
        QByteArray bytes = data.data(QString::fromLatin1(RVFMimeType));
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        // Reading into a separate document leaves doc unchanged when the stream cannot be read; an
        // empty result falls through to RTF.
        Document pasted(doc.context().Sheet, doc.RVFOptions());
        int index = 0;
        if (InsertRVFStream(pasted, buffer, index) && !pasted.isEmpty()) {
            for (int i = 0; i < pasted.ItemCount(); ++i)
                doc.appendItem(std::move(pasted.item(i)));
            return true;
        }
    }
    for (const char* type : RTFMimeTypes) {
        if (!data.hasFormat(QString::fromLatin1(type)))
            continue;
        Document pasted(doc.context().Sheet, doc.RVFOptions());
        const rtf::ReadStatus status = rtf::ReadRTF(data.data(QString::fromLatin1(type)), pasted);
        // A damaged RTF stream is still used when it yielded some content.
        if (status == rtf::ReadStatus::Ok || (status == rtf::ReadStatus::Damaged && !pasted.isEmpty())) {
            for (int i = 0; i < pasted.ItemCount(); ++i)
                doc.appendItem(std::move(pasted.item(i)));
            return true;
        }
    }
    if (data.hasText()) {
        // Each line becomes a paragraph, with a trailing CR removed: a CR LF b LF gives a, b and a
        // final empty paragraph. Text that is present always returns true, even when it is empty.
        const QStringList lines = data.text().split(QLatin1Char('\n'));
        for (QString line : lines) {
            if (line.endsWith(u'\r'))
                line.chop(1);
            doc.addParagraph(line, 0);
        }
        return true;
    }
    return false;
}

void removePictures(Document& doc)
{
    // Goes backwards so that removing an item never shifts one not yet visited; the cells of a
    // table are cleaned before the table itself is looked at.
    for (int i = doc.ItemCount() - 1; i >= 0; --i) {
        TCustomRVItemInfo& item = doc.item(i);
        if (auto* table = item.as<TRVTableItemInfo>()) {
            for (int r = 0; r < table->RowCount(); ++r) {
                for (int c = 0; c < table->ColCount(); ++c) {
                    if (table->hasCell(r, c))
                        removePictures(table->Cell(r, c));
                }
            }
        }
        if (item.StyleNo != rvsPicture && item.StyleNo != rvsHotPicture)
            continue;
        // The next item takes over the start of a paragraph or line.
        const quint8 starts = item.ItemOptions & (rvioSameAsPrev | rvioBR | rvioPageBreakBefore);
        // A following item in the same paragraph takes over the picture's start flags, and the
        // picture goes.
        if (i + 1 < doc.ItemCount() && doc.item(i + 1).continuesParagraph()) {
            TCustomRVItemInfo& next = doc.item(i + 1);
            next.ItemOptions = quint8((next.ItemOptions & ~(rvioSameAsPrev | rvioBR | rvioPageBreakBefore)) | starts);
            doc.removeItems(i, 1);
        } else if (!item.continuesParagraph() && !(item.ItemOptions & rvioBR)) {
            TCustomRVItemInfo empty = TCustomRVItemInfo::makeText(QString(), 0, item.ParaNo, true);
            empty.ItemOptions |= starts;
            item = std::move(empty);
        } else {
            // A picture at the end of a paragraph, or alone on a line begun by a break, is removed
            // outright.
            doc.removeItems(i, 1);
        }
    }
}

} // namespace richview
