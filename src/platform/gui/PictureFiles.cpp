/*
 * Loads a picture file as an image to show, choosing the decoder by the file's extension. CMS and
 * SCM files go straight to a placeholder card. PCX and WMF files are read whole into memory and
 * handed to this program's own decoders, and every other kind goes to Qt's image reader. Whichever
 * decoder runs, a null result turns into the "cannot be read" card. The placeholder flag tells the
 * caller the image is a card and not the file's picture.
 */
#include "platform/gui/PictureFiles.h"

#include "platform/WinPath.h"
#include "platform/gui/PcxReader.h"
#include "platform/gui/WmfReader.h"

#include <QFile>
#include <QImageReader>
#include <QPainter>

namespace platform {
namespace {

// Larger picture files are not pictures a pair names.
constexpr qint64 MaxPictureFileBytes = 64 * 1024 * 1024;
// Every placeholder card is 320 by 200 pixels.
const QSize PlaceholderSize(320, 200);

QImage readWithQt(const QString& file)
{
    QImageReader reader(file);
    reader.setAutoTransform(true);
    // Some decks name a file by one extension that holds another format.
    reader.setDecideFormatFromContent(true);
    return reader.read();
}

// The size check comes before opening, so a file over 64 MiB gives a null image without being
// read. A file that cannot be opened also gives a null image.
QImage readOurs(const QString& file, QImage (*reader)(const QByteArray&))
{
    QFile in(file);
    if (in.size() > MaxPictureFileBytes || !in.open(QIODevice::ReadOnly))
        return {};
    return reader(in.readAll());
}

// Wraps readWmf so that it fits the plain function pointer readOurs takes.
QImage readWmfFile(const QByteArray& bytes)
{
    return readWmf(bytes);
}

} // namespace

ShownPicture loadPictureFile(const QString& file)
{
    // The extension is upper-cased, so ".pcx" and ".Pcx" both match. The comparisons below expect
    // it with its leading dot.
    const QString extension = winpath::extension(file).toUpper();
    if (extension == u".CMS" || extension == u".SCM")
        return {picturePlaceholder(file, QStringLiteral("This kind of picture cannot be shown here.")), true};
    QImage image;
    if (extension == u".PCX")
        image = readOurs(file, &readPcx);
    else if (extension == u".WMF")
        image = readOurs(file, &readWmfFile);
    else
        image = readWithQt(file);
    // A decoder that fails in any way gives a null image, and that shows as the card.
    if (image.isNull())
        return unreadablePicture(file);
    return {image, false};
}

ShownPicture unreadablePicture(const QString& file)
{
    return {picturePlaceholder(file, QStringLiteral("The picture in this file cannot be read.")), true};
}

QImage picturePlaceholder(const QString& file, const QString& reason)
{
    QImage card(PlaceholderSize, QImage::Format_RGB32);
    card.fill(QColor(0xF0, 0xF0, 0xF0));
    QPainter painter(&card);
    painter.setPen(QColor(0x80, 0x80, 0x80));
    // Shrunk by one pixel so the border's right and bottom lines fall inside the 320 by 200 image.
    painter.drawRect(card.rect().adjusted(0, 0, -1, -1));
    painter.setPen(Qt::black);
    // A 12-pixel margin leaves a text area of 296 by 176.
    const QRect text = card.rect().adjusted(12, 12, -12, -12);
    painter.drawText(text, Qt::AlignCenter | Qt::TextWordWrap, winpath::fileName(file) + QStringLiteral("\n\n") + reason);
    return card;
}

} // namespace platform
