/*
 * Checks the rvf picture helpers: JPEG encoding and decoding, header-only size reading for several
 * picture classes, and refusal of damaged data. gradient builds RGB test pixels, and bitmapHeader
 * builds a 54-byte bitmap header that holds only the fields the size reader needs.
 */
#include "rvf/Picture.h"
#include "support/QtPrinters.h"

#include <QtEndian>
#include <gtest/gtest.h>

using namespace rvf;

namespace {

RgbImage gradient(int width, int height)
{
    RgbImage image{width, height, QByteArray(width * height * 3, '\0')};
    // Bytes run 0 to 250 and then start again, so the image is not a single flat colour.
    for (int i = 0; i < image.pixels.size(); ++i)
        image.pixels[i] = char(i % 251);
    return image;
}

QByteArray bitmapHeader(qint32 width, qint32 height)
{
    QByteArray bmp(54, '\0');
    bmp[0] = 'B';
    bmp[1] = 'M';
    // The info header size (40) goes at offset 14, width at offset 18 and height at offset 22,
    // little-endian; the rest of the header stays zero.
    qToLittleEndian<qint32>(40, bmp.data() + 14);
    qToLittleEndian<qint32>(width, bmp.data() + 18);
    qToLittleEndian<qint32>(height, bmp.data() + 22);
    return bmp;
}

} // namespace

TEST(Picture, JpegEncodesAndDecodesThroughLibjpeg)
{
    const QByteArray jpeg = TJPEGImage::Encode(gradient(40, 30), 75);
    ASSERT_FALSE(jpeg.isEmpty());
    int width = 0;
    int height = 0;
    ASSERT_TRUE(TJPEGImage::ReadHeader(jpeg, width, height));
    EXPECT_EQ(width, 40);
    EXPECT_EQ(height, 30);
    RgbImage decoded;
    ASSERT_TRUE(TJPEGImage::Decode(jpeg, decoded));
    EXPECT_EQ(decoded.pixels.size(), 40 * 30 * 3);
}

TEST(Picture, DamagedJpegIsRefusedWithoutHarm)
{
    QByteArray jpeg = TJPEGImage::Encode(gradient(16, 16), 90);
    RgbImage decoded;
    // A JPEG cut to its first 20 bytes and bytes that are not a JPEG must both be refused with
    // false.
    EXPECT_FALSE(TJPEGImage::Decode(jpeg.left(20), decoded));
    EXPECT_FALSE(TJPEGImage::Decode(QByteArray("not a jpeg at all"), decoded));
    int w = 0;
    int h = 0;
    EXPECT_FALSE(pictureSize({"TJPEGImage", "garbage"}, w, h));
}

TEST(Picture, SizesFromHeaders)
{
    struct Case {
        Picture picture;
        bool ok;
        int width;
        int height;
    };
    const Case cases[] = {
        {{"TBitmap", bitmapHeader(12, -7)}, true, 12, 7},
        {{"TBitmap", bitmapHeader(12, 7).left(20)}, false, 0, 0},
        {{"TIcon", QByteArray::fromHex("000001000100202000000000000000000000000000")}, false, 0, 0},
        {{"TIcon", QByteArray::fromHex("00000100010020100000000000000000000000000000")}, true, 32, 16},
        {{"TJPEGImage", TJPEGImage::Encode(gradient(5, 3), 50)}, true, 5, 3},
        {{"TSomething", QByteArray("x")}, false, 0, 0},
    };
    for (const Case& c : cases) {
        int width = 0;
        int height = 0;
        EXPECT_EQ(pictureSize(c.picture, width, height), c.ok) << c.picture.ClassName.constData();
        if (c.ok) {
            EXPECT_EQ(width, c.width);
            EXPECT_EQ(height, c.height);
        }
    }
    EXPECT_TRUE(isKnownPictureClass("TMetafile"));
    EXPECT_FALSE(isKnownPictureClass("TPNGImage"));
}
