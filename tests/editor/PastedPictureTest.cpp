/*
 * Checks WritePastedPicture, which writes a QImage as a JPEG file at the quality given and reports
 * Written, TooLarge or WriteFailed. Each test builds its images in memory and writes them into a
 * TestEnvironment folder. It then reads the file back with Qt to check its size, format and
 * colours, or checks that an earlier file's bytes survive a refused or failed write.
 */
#include "editor/PastedPicture.h"
#include "support/TestEnvironment.h"

#include <QFile>
#include <QImage>
#include <QImageReader>

#include <gtest/gtest.h>

namespace {

// Fills a picture with vertical bands 20 pixels wide whose hue steps by 45 degrees and wraps every
// eight bands; x = 30 falls in band 1, so its hue is 45, the colour the first test expects there.
QImage Bands(int width, int height)
{
    QImage picture(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixelColor(x, y, QColor::fromHsv((x / 20) * 45 % 360, 200, 220));
    return picture;
}

TEST(PastedPicture, IsWrittenAsAJpegFileAtTheQualityGiven)
{
    TestEnvironment env;
    const QString low = env.path(QStringLiteral("FRENCHQ7.JPG"));
    const QString high = env.path(QStringLiteral("FRENCHA7.JPG"));
    ASSERT_EQ(WritePastedPicture(Bands(320, 200), low, 25), TPastedPicture::Written);
    ASSERT_EQ(WritePastedPicture(Bands(320, 200), high, 100), TPastedPicture::Written);
    // The same picture gives a smaller file at quality 25 than at 100, which shows the quality
    // argument reaches the encoder.
    EXPECT_LT(QFile(low).size(), QFile(high).size());

    QImageReader reader(high);
    EXPECT_EQ(reader.format(), "jpeg");
    const QImage read = reader.read();
    ASSERT_EQ(read.size(), QSize(320, 200));
    const QColor expected = QColor::fromHsv(45, 200, 220);
    const QColor got = read.pixelColor(30, 100);
    // Column 30 lies mid-band, away from the band edges where compression smears colour, and each
    // channel may still drift by up to 6.
    EXPECT_NEAR(got.red(), expected.red(), 6);
    EXPECT_NEAR(got.green(), expected.green(), 6);
    EXPECT_NEAR(got.blue(), expected.blue(), 6);
}

TEST(PastedPicture, ASecondPasteReplacesTheFirstAndTransparencyTurnsWhite)
{
    TestEnvironment env;
    const QString file = env.path(QStringLiteral("DECKQ2.JPG"));
    ASSERT_EQ(WritePastedPicture(Bands(64, 64), file, 50), TPastedPicture::Written);
    QImage clear(40, 30, QImage::Format_ARGB32);
    clear.fill(Qt::transparent);
    // A second write to the same path must replace the first file, as the new 40 by 30 size shows.
    ASSERT_EQ(WritePastedPicture(clear, file, 50), TPastedPicture::Written);
    const QImage read(file);
    ASSERT_EQ(read.size(), QSize(40, 30));
    // Transparent pixels come back near white, with a grey level of at least 250, not black.
    EXPECT_GE(qGray(read.pixel(20, 15)), 250);
}

TEST(PastedPicture, APictureTooLargeOrAFailedWriteLeavesTheEarlierFile)
{
    TestEnvironment env;
    const QString file = env.path(QStringLiteral("DECKQ3.JPG"));
    ASSERT_EQ(WritePastedPicture(Bands(32, 32), file, 50), TPastedPicture::Written);
    // The bytes of the first file are kept so that later refused writes can be shown to leave it
    // untouched.
    const QByteArray before = TestEnvironment::readFile(file);

    // One pixel above the limit; one bit a pixel keeps the test small.
    QImage huge(10000, 5001, QImage::Format_Mono);
    huge.fill(1);
    EXPECT_EQ(WritePastedPicture(huge, file, 50), TPastedPicture::TooLarge);
    EXPECT_EQ(TestEnvironment::readFile(file), before);

    // A path inside a folder that was never made, and a null image, both report WriteFailed and
    // leave the earlier file as it was.
    EXPECT_EQ(WritePastedPicture(Bands(32, 32), env.path(QStringLiteral("gone/DECKQ3.JPG")), 50), TPastedPicture::WriteFailed);
    EXPECT_EQ(WritePastedPicture(QImage(), file, 50), TPastedPicture::WriteFailed);
    EXPECT_EQ(TestEnvironment::readFile(file), before);
}

} // namespace
