/*
 * Turns a pasted QImage into an RGB buffer drawn on white, encodes that as JPEG and saves it
 * atomically. It reports a picture that is too large, a failed encode or a failed save.
 */
#include "editor/PastedPicture.h"

#include "platform/SaveFile.h"
#include "rvf/Picture.h"

#include <QImage>
#include <QPainter>

namespace {

// The picture's pixels as the JPEG encoder takes them; transparent parts on white.
rvf::RgbImage RgbPixels(const QImage& picture)
{
    QImage opaque(picture.size(), QImage::Format_RGB888);
    opaque.fill(Qt::white);
    {
        QPainter painter(&opaque);
        painter.drawImage(0, 0, picture);
    }
    rvf::RgbImage rgb;
    rgb.width = opaque.width();
    rgb.height = opaque.height();
    // Copying only the row's pixel bytes for each line skips any padding at the end of each QImage
    // scan line.
    const qsizetype row = qsizetype(rgb.width) * 3;
    rgb.pixels.resize(row * rgb.height);
    for (int y = 0; y < rgb.height; ++y)
        std::copy_n(opaque.constScanLine(y), row, rgb.pixels.data() + row * y);
    return rgb;
}

} // namespace

TPastedPicture WritePastedPicture(const QImage& picture, const QString& fileName, int quality)
{
    // The product is taken in 64 bits because width times height can exceed int. A null image
    // passes this test and fails the next one.
    if (qint64(picture.width()) * picture.height() > MaxPastedPicturePixels)
        return TPastedPicture::TooLarge;
    if (picture.isNull())
        return TPastedPicture::WriteFailed;
    const QByteArray jpeg = rvf::TJPEGImage::Encode(RgbPixels(picture), quality);
    if (jpeg.isEmpty() || !platform::saveFileAtomically(fileName, jpeg))
        return TPastedPicture::WriteFailed;
    return TPastedPicture::Written;
}
