/*
 * Decodes a PCX image held in memory into a QImage. readHeader checks the fixed 128-byte header
 * and its limits, decodeLines expands the possibly run-length coded data into all planes of all
 * lines, and then colourImage builds RGB or ARGB pixels from three or four 8-bit planes while
 * indexedImage builds an 8-bit indexed image. The palette comes from the VGA table at the end of
 * the file, from the header, or is black and white. A rejected header yields a null QImage.
 */
#include "platform/gui/PcxReader.h"

#include <QtEndian>

#include <optional>

namespace platform {
namespace {

constexpr int HeaderSize = 128;
// Byte 0 of every accepted file.
constexpr char Manufacturer = 0x0A;
// The byte just before the 768-byte palette at the end of the file.
constexpr int PaletteMarker = 0x0C;
constexpr int VgaPaletteSize = 3 * 256;
// Lines are padded to an even length; more padding than this is a damaged header.
constexpr int LinePaddingAllowed = 16;

struct Header {
    int bitsPerPixel = 0;
    int planes = 0;
    int bytesPerLine = 0;
    int width = 0;
    int height = 0;
    bool encoded = false;
};

// Reads a little-endian 16-bit value; every offset passed lies inside the header, whose size
// readHeader checks first.
int word(const QByteArray& bytes, int offset)
{
    return qFromLittleEndian<quint16>(bytes.constData() + offset);
}

int lineBytesNeeded(const Header& h)
{
    // Width 100 at 4 bits gives (400 + 7) / 8 = 50 bytes; at 1 bit it gives 13.
    return (h.width * h.bitsPerPixel + 7) / 8;
}

std::optional<Header> readHeader(const QByteArray& bytes)
{
    // Byte 2 chooses run-length coding (1) or none (0); any other value is rejected.
    if (bytes.size() < HeaderSize || bytes[0] != Manufacturer || quint8(bytes[2]) > 1)
        return std::nullopt;
    Header h;
    h.encoded = bytes[2] == 1;
    h.bitsPerPixel = quint8(bytes[3]);
    h.planes = quint8(bytes[65]);
    h.bytesPerLine = word(bytes, 66);
    const int xMin = word(bytes, 4);
    const int yMin = word(bytes, 6);
    const int xMax = word(bytes, 8);
    const int yMax = word(bytes, 10);
    // Bounds are inclusive: xMin 0 and xMax 639 give width 640; a maximum below the minimum gives
    // zero or less and is rejected below.
    h.width = xMax - xMin + 1;
    h.height = yMax - yMin + 1;
    // One plane of 1, 2, 4 or 8 bits; four 1-bit planes for 16 colours; three or four 8-bit planes
    // for RGB or RGBA.
    const bool known
        = (h.planes == 1 && (h.bitsPerPixel == 1 || h.bitsPerPixel == 2 || h.bitsPerPixel == 4 || h.bitsPerPixel == 8))
        || (h.planes == 4 && h.bitsPerPixel == 1) || ((h.planes == 3 || h.planes == 4) && h.bitsPerPixel == 8);
    // The side and pixel limits bound the buffers before anything is decoded, and a line must hold
    // its pixels with at most 16 bytes of padding.
    if (!known || h.width <= 0 || h.height <= 0 || h.width > PcxMaxSide || h.height > PcxMaxSide
        || qint64(h.width) * h.height > PcxMaxPixels || h.bytesPerLine < lineBytesNeeded(h)
        || h.bytesPerLine > lineBytesNeeded(h) + LinePaddingAllowed)
        return std::nullopt;
    return h;
}

// Every plane of every line, one after the other; runs may cross lines.
QByteArray decodeLines(const QByteArray& bytes, const Header& h)
{
    // Computed in 64 bits: 640 wide, three 8-bit planes, 480 high gives 640 × 3 × 480 = 921600
    // bytes.
    const qint64 total = qint64(h.bytesPerLine) * h.planes * h.height;
    QByteArray lines(total, '\0');
    const auto* in = reinterpret_cast<const quint8*>(bytes.constData());
    const qint64 end = bytes.size();
    qint64 at = HeaderSize;
    qint64 out = 0;
    while (out < total && at < end) {
        quint8 value = in[at++];
        qint64 count = 1;
        // Top two bits set make the low six the count for the next byte: C5 07 writes five bytes
        // of 7, and C0 writes none.
        if (h.encoded && (value & 0xC0) == 0xC0) {
            count = value & 0x3F;
            // A run cut off by the end of the file stops decoding; bytes never written stay zero
            // from the buffer's initialisation.
            if (at >= end)
                break;
            value = in[at++];
        }
        // Clipped so the last run never writes past the buffer.
        count = std::min(count, total - out);
        std::fill_n(lines.begin() + out, count, char(value));
        out += count;
    }
    return lines;
}

QList<QRgb> headerPalette(const QByteArray& bytes)
{
    // Sixteen colours of three bytes each at header offsets 16 to 63.
    QList<QRgb> palette(16);
    for (int k = 0; k < 16; ++k)
        palette[k] = qRgb(quint8(bytes[16 + 3 * k]), quint8(bytes[17 + 3 * k]), quint8(bytes[18 + 3 * k]));
    return palette;
}

QList<QRgb> vgaPalette(const QByteArray& bytes)
{
    QList<QRgb> palette(256);
    const qsizetype start = bytes.size() - VgaPaletteSize;
    // The table counts only when it lies after the header and the marker byte precedes it;
    // otherwise indices map to a grey ramp.
    const bool present = start > HeaderSize && quint8(bytes[start - 1]) == PaletteMarker;
    for (int k = 0; k < 256; ++k)
        palette[k] = present
            ? qRgb(quint8(bytes[start + 3 * k]), quint8(bytes[start + 3 * k + 1]), quint8(bytes[start + 3 * k + 2]))
            : qRgb(k, k, k);
    return palette;
}

QImage indexedImage(const QByteArray& bytes, const Header& h, const QByteArray& lines)
{
    QImage image(h.width, h.height, QImage::Format_Indexed8);
    if (image.isNull())
        return {};
    // Only one-plane 8-bit images reach here, since readPcx sends the three- and four-plane ones
    // to colourImage.
    if (h.bitsPerPixel == 8)
        image.setColorTable(vgaPalette(bytes));
    else if (h.bitsPerPixel == 1 && h.planes == 1)
        image.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    else
        image.setColorTable(headerPalette(bytes));
    const int lineBytes = h.bytesPerLine * h.planes;
    for (int y = 0; y < h.height; ++y) {
        const auto* line = reinterpret_cast<const quint8*>(lines.constData()) + qint64(y) * lineBytes;
        uchar* pixels = image.scanLine(y);
        for (int x = 0; x < h.width; ++x) {
            int index = 0;
            // Bit x of each plane gives one bit of the index, plane 0 the lowest: for x = 10 each
            // plane's byte 1 is shifted right by 5.
            if (h.planes == 4) {
                for (int plane = 0; plane < 4; ++plane)
                    index |= ((line[plane * h.bytesPerLine + x / 8] >> (7 - x % 8)) & 1) << plane;
            } else {
                // Packed pixels, leftmost in the high bits: at 2 bits, x = 5 is bit 10, in byte 1,
                // shifted by 8 − 2 − 2 = 4 and masked with 3.
                const int bit = x * h.bitsPerPixel;
                const int shift = 8 - h.bitsPerPixel - bit % 8;
                index = (line[bit / 8] >> shift) & ((1 << h.bitsPerPixel) - 1);
            }
            pixels[x] = uchar(index);
        }
    }
    return image;
}

QImage colourImage(const Header& h, const QByteArray& lines)
{
    // Each line holds its planes one after another, red, green, blue and, with four planes, alpha,
    // each bytesPerLine long.
    const bool alpha = h.planes == 4;
    QImage image(h.width, h.height, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    // A null image when the pixels cannot be allocated.
    if (image.isNull())
        return {};
    const int lineBytes = h.bytesPerLine * h.planes;
    for (int y = 0; y < h.height; ++y) {
        const auto* line = reinterpret_cast<const quint8*>(lines.constData()) + qint64(y) * lineBytes;
        auto* pixels = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < h.width; ++x) {
            const int a = alpha ? line[3 * h.bytesPerLine + x] : 255;
            pixels[x] = qRgba(line[x], line[h.bytesPerLine + x], line[2 * h.bytesPerLine + x], a);
        }
    }
    return image;
}

} // namespace

QImage readPcx(const QByteArray& bytes)
{
    const std::optional<Header> header = readHeader(bytes);
    if (!header)
        return {};
    const QByteArray lines = decodeLines(bytes, *header);
    // Three or four 8-bit planes become direct colour; all other accepted layouts become indexed.
    return header->bitsPerPixel == 8 && header->planes >= 3 ? colourImage(*header, lines) : indexedImage(bytes, *header, lines);
}

} // namespace platform
