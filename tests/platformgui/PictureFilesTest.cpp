#include "platform/gui/PictureFiles.h"
#include "platform/gui/PcxReader.h"
#include "platform/gui/WmfReader.h"
#include "support/TestEnvironment.h"

#include <QBuffer>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

// A PCX file: header, the given picture data, and a VGA palette when given.
QByteArray pcx(int width, int height, int bits, int planes, int bytesPerLine, const QByteArray& data,
    const QByteArray& palette16 = {}, const QByteArray& vga = {}, bool encoded = true)
{
    QByteArray header(128, '\0');
    header[0] = 0x0A;
    header[1] = 5;
    header[2] = encoded ? 1 : 0;
    header[3] = char(bits);
    qToLittleEndian<quint16>(width - 1, header.data() + 8);
    qToLittleEndian<quint16>(height - 1, header.data() + 10);
    header.replace(16, palette16.size(), palette16);
    header[65] = char(planes);
    qToLittleEndian<quint16>(bytesPerLine, header.data() + 66);
    QByteArray bytes = header + data;
    if (!vga.isEmpty())
        bytes += char(0x0C) + vga;
    return bytes;
}

// A placeable metafile that fills a red rectangle from (20, 20) to (80, 80) of 100 x 100.
QByteArray redSquareWmf()
{
    QByteArray bytes;
    const auto word = [&bytes](int v) { bytes.append(char(v & 0xFF)).append(char((v >> 8) & 0xFF)); };
    const auto dword = [&word](quint32 v) { word(int(v & 0xFFFF)), word(int(v >> 16)); };
    dword(0x9AC6CDD7);
    for (int v : {0, 0, 0, 100, 100, 96})
        word(v);
    dword(0);
    quint16 checksum = 0;
    for (int i = 0; i < 20; i += 2)
        checksum ^= qFromLittleEndian<quint16>(bytes.constData() + i);
    word(checksum);
    const QList<QList<int>> records = {
        {5, 0, 0x020C, 100, 100}, // SetWindowExt
        {7, 0, 0x02FC, 0, 0x00FF, 0, 0}, // CreateBrushIndirect: solid red
        {4, 0, 0x012D, 0}, // SelectObject
        {7, 0, 0x041B, 80, 80, 20, 20}, // Rectangle
        {3, 0, 0}, // end
    };
    int words = 9;
    for (const auto& record : records)
        words += record[0];
    for (int v : {1, 9, 0x300, words & 0xFFFF, words >> 16, 1, 7, 0, 0})
        word(v);
    for (const auto& record : records)
        for (int v : record)
            word(v);
    return bytes;
}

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
    EXPECT_FALSE(platform::loadPictureFile(misnamed).placeholder);
}
