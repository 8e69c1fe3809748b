/*
 * Checks that both study windows show a pair's picture exactly as the platform loader reads its
 * file. A file the loader cannot show gets the loader's placeholder card, and a missing file gets
 * the unreadable-picture card, never an empty panel. Each case writes its bytes under Decks, and
 * every question and answer of the deck names the file. Each window's image is compared with what
 * loadPictureFile or unreadablePicture gives. A missing file raises a Missing Graphics File
 * message, scripted before each step that shows it. A second test rewrites a file between showings
 * to see that it is read again.
 */
#include "AnswerFixture.h"

#include "platform/gui/PictureFiles.h"
#include "study/PictureBox.h"
#include "support/PictureBytes.h"
#include "support/Screenshots.h"

#include <QDir>

// Both study windows read a pair's picture as every other window does: the
// kinds the program reads itself too, and a card with the file's name for a
// picture that cannot be shown, found or read, never an empty panel.

namespace {

using platform::MsgAnswer;

// Four red pixels and one green, with a VGA palette.
QByteArray RedAndGreenPcx()
{
    // A palette of 256 three-byte entries, all zero except the two bytes set here.
    QByteArray vga(768, '\0');
    vga[3] = char(255);
    vga[7] = char(255);
    return testsupport::pcx(4, 1, 8, 1, 4, QByteArray("\xC3\x01\x02", 3), {}, vga);
}

struct PictureCase {
    const char* what;
    const char* file;
    // A null array means no file is written for the case in the loop below; the PNG case is
    // written separately.
    QByteArray bytes; // none: the file is missing
    // True when the window should show a card: the loader gives a placeholder, or the file is
    // missing.
    bool card;
};

// Builds one pair per case, numbered from 1. Its question and answer both name the case's file
// before the % and their text.
QByteArray DeckOfPictures(const std::vector<PictureCase>& cases)
{
    QByteArray deck = "[Quorvane]\r\nIntroAudio=\r\n";
    int n = 0;
    for (const PictureCase& c : cases) {
        const QByteArray number = QByteArray::number(++n);
        deck += "Q" + number + "=<BMP>" + c.file + "%Question " + number + "\r\nA" + number + "=<BMP>" + c.file + "%Answer "
            + number + "\r\n";
    }
    return deck;
}

TEST_F(AnswerFixture, EveryStudyWindowShowsPicturesAsTheProgramReadsThem)
{
    const std::vector<PictureCase> cases{
        {"PCX", "tiles.pcx", RedAndGreenPcx(), false}, {"WMF", "square.wmf", testsupport::redSquareWmf(), false},
        {"clip art", "clip.cms", "clip art of another program", true}, {"damaged", "broken.png", "not a picture at all", true},
        {"missing", "gone.png", QByteArray(), true}, {"PNG", "kettle.png", QByteArray(), false}, // written below
    };
    // The kettle is a real PNG saved here because its case has no bytes, so the loop below skips
    // it.
    QImage kettle(60, 40, QImage::Format_RGB32);
    kettle.fill(QColor(0x3a7bd5));
    ASSERT_TRUE(QDir().mkpath(env.path(QStringLiteral("Decks"))));
    ASSERT_TRUE(kettle.save(env.path(QStringLiteral("Decks/kettle.png"))));
    // Only the missing case keeps its null bytes and so is never written, leaving gone.png absent.
    for (const PictureCase& c : cases)
        if (!c.bytes.isNull())
            env.writeFile(QStringLiteral("Decks/") + QString::fromLatin1(c.file), c.bytes);
    open({}, DeckOfPictures(cases));

    for (size_t i = 0; i < cases.size(); ++i) {
        const PictureCase& c = cases[i];
        SCOPED_TRACE(c.what);
        const QString file = QString::fromLatin1(c.file);
        const QString path = env.path(QStringLiteral("Decks/") + file);
        const bool missing = !QFileInfo::exists(path);
        // The expected image comes from the loader itself, so the windows are held to whatever it
        // produces for each kind.
        const QImage expected = missing ? platform::unreadablePicture(file).image : platform::loadPictureFile(path).image;
        // Checks the case table against the loader: the damaged PNG and the clip art read as
        // placeholders, and gone.png as missing.
        ASSERT_EQ(platform::loadPictureFile(path).placeholder || missing, c.card);
        if (missing)
            prompt.expectMessage(QStringLiteral("Missing Graphics File"), MsgAnswer::OK, file);
        ask(int(i) + 1);
        for (TStudyWindow* window : {static_cast<TStudyWindow*>(question), static_cast<TStudyWindow*>(answer)}) {
            ASSERT_TRUE(window->isVisible());
            EXPECT_TRUE(window->ScrollBox1->isVisible());
            EXPECT_TRUE(window->image->isVisible());
            EXPECT_EQ(window->image->picture(), expected);
            // A picture that is there opens full screen on a click; a missing one has nothing to show.
            if (!missing)
                prompt.expectDialog(QStringLiteral("TFZoom"), {});
            window->ImageClick();
            if (window == question) {
                if (missing)
                    prompt.expectMessage(QStringLiteral("Missing Graphics File"), MsgAnswer::OK, file);
                question->BBDispAns->click();
            }
        }
        if (c.card) {
            EXPECT_TRUE(testsupport::saveScreenshotsAtTwoScales(
                *answer, QStringLiteral("answer"), QStringLiteral("picture-card-") + QString::fromLatin1(c.what)));
        }
    }
    // After the loop the question window still shows the last case, the 60 by 40 kettle.
    EXPECT_EQ(question->image->picture().size(), kettle.size());
    ask(1);
    // Back on pair 1, the PCX decodes to a 4 by 1 image, red at its first pixel and green at its
    // last.
    EXPECT_EQ(question->image->picture().size(), QSize(4, 1));
    EXPECT_EQ(question->image->picture().pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(question->image->picture().pixel(3, 0), qRgb(0, 255, 0));
    EXPECT_TRUE(testsupport::saveScreenshotsAtTwoScales(*question, QStringLiteral("question"), QStringLiteral("picture-pcx")));
    // Asking the missing pair again raises the message once more.
    prompt.expectMessage(QStringLiteral("Missing Graphics File"), MsgAnswer::OK, QStringLiteral("gone.png"));
    ask(5);
    EXPECT_TRUE(
        testsupport::saveScreenshotsAtTwoScales(*question, QStringLiteral("question"), QStringLiteral("picture-card-missing")));
}

// A picture shown again is the file as it is now: changed since, it is read again.
TEST_F(AnswerFixture, APictureShownAgainIsItsFileAsItIsNow)
{
    ASSERT_TRUE(QDir().mkpath(env.path(QStringLiteral("Decks"))));
    const QString path = env.path(QStringLiteral("Decks/kettle.png"));
    const auto picture = [](QSize size, QColor colour) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        return image;
    };
    const QImage blue = picture(QSize(60, 40), QColor(0x3a7bd5));
    ASSERT_TRUE(blue.save(path));
    const PictureCase kettle{"PNG", "kettle.png", QByteArray(), false};
    // Three pairs name the same file, so asking any of them reads kettle.png.
    open({}, DeckOfPictures({kettle, kettle, kettle}));
    ask(1);
    EXPECT_EQ(question->image->picture(), blue);
    question->BBDispAns->click();
    EXPECT_EQ(answer->image->picture(), blue);
    // Asked again with the file unchanged, the pair shows the same blue picture.
    ask(1);
    EXPECT_EQ(question->image->picture(), blue);

    // Written at a different size and colour, so the reread picture cannot match the old one.
    const QImage red = picture(QSize(30, 20), Qt::red);
    ASSERT_TRUE(red.save(path));
    // The new file is shown, so a picture is read from disk when it is shown and not kept from the
    // earlier showing.
    ask(1);
    EXPECT_EQ(question->image->picture(), red);
    question->BBDispAns->click();
    EXPECT_EQ(answer->image->picture(), red);
}

} // namespace
