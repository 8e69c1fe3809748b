/*
 * Tests picture reading. readPcx is checked against hand-built PCX files, readWmf against a drawn
 * red square, and loadPictureFile against each picture type the program shows. loadPictureFile
 * always returns an image, and it flags a placeholder when the file cannot be shown.
 */
#include "platform/gui/PictureFiles.h"
#include "platform/gui/PcxReader.h"
#include "platform/gui/WmfReader.h"
#include "support/PictureBytes.h"
#include "support/TestEnvironment.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace {

using testsupport::pcx;
using testsupport::redSquareWmf;

QByteArray tinyGif()
{
    return QByteArray::fromBase64("R0lGODlhAQABAIAAAP8AAAAAACH5BAAAAAAALAAAAAABAAEAAAICRAEAOw==");
}

} // namespace

TEST(PcxReader, ReadsEachLayout)
{
    // 8 bits, one plane, VGA palette; a run of three then a literal.
    QByteArray vga(768, '\0');
    vga[3] = char(255); // colour 1 red
    vga[7] = char(255); // colour 2 green
    // Under the PCX run-length scheme, 0xC3 has its top two bits set, so it means a run of 3 of
    // the next byte (colour 1). 0x02 stands alone as one pixel of colour 2, which fills the fourth
    // pixel.
    const QImage indexed = platform::readPcx(pcx(4, 1, 8, 1, 4, QByteArray("\xC3\x01\x02", 3), {}, vga));
    ASSERT_FALSE(indexed.isNull());
    EXPECT_EQ(indexed.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(indexed.pixel(2, 0), qRgb(255, 0, 0));
    EXPECT_EQ(indexed.pixel(3, 0), qRgb(0, 255, 0));

    // 8 bits in three planes, unencoded, one line of two pixels.
    const QImage rgb = platform::readPcx(pcx(2, 1, 8, 3, 2, QByteArray("\x10\x20\x30\x40\x50\x60", 6), {}, {}, false));
    ASSERT_FALSE(rgb.isNull());
    EXPECT_EQ(rgb.pixel(0, 0), qRgb(0x10, 0x30, 0x50));
    EXPECT_EQ(rgb.pixel(1, 0), qRgb(0x20, 0x40, 0x60));

    // One bit, one plane: black and white; runs crossing into the next line.
    const QImage mono = platform::readPcx(pcx(8, 2, 1, 1, 2, QByteArray("\xC4\xF0", 2)));
    ASSERT_FALSE(mono.isNull());
    EXPECT_EQ(mono.pixel(0, 1), qRgb(255, 255, 255));
    EXPECT_EQ(mono.pixel(7, 1), qRgb(0, 0, 0));

    // Four planes of one bit: the header's sixteen colours.
    QByteArray palette16(48, '\0');
    // This sets the blue byte of colour 5 in the 16-colour header palette.
    palette16[3 * 5 + 2] = char(200); // colour 5
    const QImage ega
        = platform::readPcx(pcx(8, 1, 1, 4, 2, QByteArray("\x80\x00\x00\x00\x80\x00\x00\x00", 8), palette16, {}, false));
    ASSERT_FALSE(ega.isNull());
    EXPECT_EQ(ega.pixelIndex(0, 0), 5);
    EXPECT_EQ(ega.pixel(0, 0), qRgb(0, 0, 200));
}

TEST(PcxReader, DamagedFilesAreRefusedOrReadAsFarAsTheyGo)
{
    struct Case {
        const char* what;
        QByteArray bytes;
        bool readable;
    };
    // The first seven cases must be refused. They have too little data, the wrong signature, an
    // image too large, a line length that cannot fit the width, or an unsupported mix of bits and
    // planes. A file that simply runs out of data, even in the middle of a run, is still read.
    const Case cases[] = {
        {"empty", QByteArray(), false},
        {"short header", QByteArray(60, '\x0A'), false},
        {"not PCX", QByteArray(200, 'x'), false},
        {"huge size", pcx(16384, 16384, 8, 1, 16384, {}), false},
        {"line too short", pcx(100, 1, 8, 1, 10, {}), false},
        {"line far too long", pcx(4, 1, 8, 1, 60000, {}), false},
        {"odd planes", pcx(4, 1, 4, 2, 2, {}), false},
        {"no picture data", pcx(4, 4, 8, 1, 4, {}), true},
        {"run at the very end", pcx(4, 4, 8, 1, 4, QByteArray("\xC5", 1)), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(!platform::readPcx(c.bytes).isNull(), c.readable) << c.what;
}

TEST(WmfReader, DrawsAMetafile)
{
    const QImage image = platform::readWmf(redSquareWmf());
    ASSERT_FALSE(image.isNull());
    const QColor centre = image.pixelColor(image.width() / 2, image.height() / 2);
    EXPECT_GT(centre.red(), 200);
    EXPECT_LT(centre.green(), 50);
    // The picture is cut to what the metafile draws: the square's black outline.
    EXPECT_EQ(image.pixelColor(1, image.height() / 2), QColor(Qt::black));
    // A cap on the size keeps the proportions.
    const QImage small = platform::readWmf(redSquareWmf(), 20);
    EXPECT_EQ(small.size(), QSize(20, 20));
    // Refused inputs: empty data, zeros, a metafile cut short, and a GIF signature.
    for (const QByteArray& bad : {QByteArray(), QByteArray(300, '\0'), redSquareWmf().left(40), QByteArray("GIF89a")})
        EXPECT_TRUE(platform::readWmf(bad).isNull());
}

TEST(PictureFiles, EveryPictureTypeShowsOrGetsAPlaceholder)
{
    TestEnvironment env;
    QImage picture(8, 6, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    const auto saved = [&](const char* name, const char* format) {
        const QString file = env.path(QString::fromLatin1(name));
        EXPECT_TRUE(picture.save(file, format)) << name;
        return file;
    };
    struct Case {
        QString file;
        bool shown;
    };
    // Extensions are matched regardless of case (c.JPG, j.SCM). Clip-art stores, PNG-named text, a
    // PCX cut short and a missing file all get a placeholder rather than an empty image.
    const Case cases[] = {
        {saved("a.bmp", "BMP"), true},
        {saved("b.png", "PNG"), true},
        {saved("c.JPG", "JPG"), true},
        {saved("d.ico", "ICO"), true},
        {env.writeFile(QStringLiteral("e.gif"), tinyGif()), true},
        {env.writeFile(QStringLiteral("f.pcx"), pcx(2, 1, 8, 3, 2, QByteArray(6, '\x7f'), {}, {}, false)), true},
        {env.writeFile(QStringLiteral("g.wmf"), redSquareWmf()), true},
        {env.writeFile(QStringLiteral("h.png"), "not a picture"), false},
        {env.writeFile(QStringLiteral("i.cms"), "clip-art store"), false},
        {env.writeFile(QStringLiteral("j.SCM"), "clip-art store"), false},
        {env.writeFile(QStringLiteral("k.pcx"), QByteArray(10, '\x0A')), false},
        {env.path(QStringLiteral("missing.bmp")), false},
    };
    for (const Case& c : cases) {
        const platform::ShownPicture shown = platform::loadPictureFile(c.file);
        EXPECT_FALSE(shown.image.isNull()) << c.file.toStdString();
        EXPECT_EQ(!shown.placeholder, c.shown) << c.file.toStdString();
    }
    // A file saved as PNG under a JPG name still shows.
    const QString misnamed = env.path(QStringLiteral("m.jpg"));
    picture.save(misnamed, "PNG");
    // The file's content decides how it is read, so a wrong extension does not stop it showing.
    EXPECT_FALSE(platform::loadPictureFile(misnamed).placeholder);
}
