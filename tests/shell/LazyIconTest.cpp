/*
 * Tests that icons made on first draw, by LazyIcon with a given maker or by StandardIcon for a
 * style picture, give the same sizes, pixmaps and painted images as the style's own icon. The
 * checks cover several sizes, 200 % scale and the disabled and active modes. Copies share one
 * maker call, and a copy changed with addPixmap leaves the original and later icons alone. The
 * last test installs the program style twice, then checks that its proxy hands out the base
 * style's toolbar-overflow icons in both layout directions, and an ordinary icon, unchanged.
 */
#include "shell/ProgramLook.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOption>

#include <gtest/gtest.h>

// Icons made when first drawn: the same pictures as the icon made at once.

namespace {

// Paints the icon centred into a transparent image of exactly the given size. This exercises
// QIcon::paint, a separate path from pixmap(), so both must match the direct icon.
QImage Drawn(const QIcon& icon, QSize size, QIcon::Mode mode = QIcon::Normal)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    icon.paint(&painter, QRect(QPoint(), size), Qt::AlignCenter, mode);
    return image;
}

TEST(LazyIcon, IsMadeOnlyWhenFirstDrawnAndThenOnceForAllItsCopies)
{
    // Counts how often the maker runs; captured by reference so the test can read it after each
    // step.
    int made = 0;
    const QIcon lazy = LazyIcon([&made] {
        ++made;
        return QApplication::style()->standardIcon(QStyle::SP_DialogSaveButton);
    });
    const QIcon copy = lazy;
    // isNull must be answered without running the maker, so made is still 0 afterwards.
    EXPECT_FALSE(lazy.isNull());
    EXPECT_EQ(made, 0);
    // Drawing the copy at 16 runs the maker, and drawing the original at 32 must reuse that
    // result: made ends at 1, not 2, so copies share one made icon across sizes.
    EXPECT_FALSE(copy.pixmap(16).isNull());
    EXPECT_FALSE(lazy.pixmap(32).isNull());
    EXPECT_EQ(made, 1);
}

TEST(LazyIcon, GivesWhatTheIconItMakesGives)
{
    const QIcon direct = QApplication::style()->standardIcon(QStyle::SP_ArrowBack);
    const QIcon lazy = StandardIcon(QStyle::SP_ArrowBack);
    // The four sides cover each size a tool button draws at; the side is streamed into every
    // failure message.
    for (const int side : {16, 24, 32, 48}) {
        const QSize size(side, side);
        EXPECT_EQ(lazy.actualSize(size), direct.actualSize(size)) << side;
        EXPECT_EQ(lazy.pixmap(size).toImage(), direct.pixmap(size).toImage()) << side;
        // A device pixel ratio of 2.0 asks for a picture twice as many pixels wide, as on a 200 %
        // screen.
        EXPECT_EQ(lazy.pixmap(size, 2.0).toImage(), direct.pixmap(size, 2.0).toImage()) << side;
        EXPECT_EQ(lazy.pixmap(size, QIcon::Disabled).toImage(), direct.pixmap(size, QIcon::Disabled).toImage()) << side;
        EXPECT_EQ(Drawn(lazy, size), Drawn(direct, size)) << side;
    }
    EXPECT_EQ(lazy.availableSizes(), direct.availableSizes());
}

// The icons read from the style's picture files one size at a time draw as
// the style's own, at every size a button draws and at 100 % and 200 %.
TEST(LazyIcon, ReadSizeBySizeTheyGiveTheStylesPictures)
{
    // Fifteen style pictures, each checked at 4 sides, 2 scales and 3 modes, so 24 pixmap
    // comparisons per picture and 360 in all.
    const QStyle::StandardPixmap icons[] = {QStyle::SP_FileIcon, QStyle::SP_DialogSaveButton, QStyle::SP_DialogOpenButton,
        QStyle::SP_FileDialogDetailedView, QStyle::SP_FileDialogContentsView, QStyle::SP_FileDialogInfoView,
        QStyle::SP_FileLinkIcon, QStyle::SP_ArrowRight, QStyle::SP_ArrowDown, QStyle::SP_DirIcon, QStyle::SP_MediaPlay,
        QStyle::SP_MediaPause, QStyle::SP_MediaStop, QStyle::SP_MediaSkipBackward, QStyle::SP_BrowserStop};
    for (const QStyle::StandardPixmap which : icons) {
        const QIcon direct = QApplication::style()->standardIcon(which);
        const QIcon read = StandardIcon(which);
        // Compared before any pixmap is asked for, so the sizes must be right without drawing
        // first.
        EXPECT_EQ(read.availableSizes(), direct.availableSizes()) << which;
        for (const int side : {16, 24, 32, 48}) {
            const QSize size(side, side);
            EXPECT_EQ(read.actualSize(size), direct.actualSize(size)) << which << " " << side;
            for (const qreal scale : {1.0, 2.0})
                for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active})
                    EXPECT_EQ(read.pixmap(size, scale, mode).toImage(), direct.pixmap(size, scale, mode).toImage())
                        << which << " " << side << " " << scale << " " << mode;
            EXPECT_EQ(Drawn(read, size), Drawn(direct, size)) << which << " " << side;
        }
    }
}

TEST(LazyIcon, AChangedCopyLeavesTheOriginalAsItWas)
{
    const QIcon original = StandardIcon(QStyle::SP_ArrowForward);
    const QImage before = original.pixmap(16).toImage();
    // The copy starts out sharing the original's data; addPixmap below must detach it.
    QIcon changed = original;
    QPixmap red(16, 16);
    red.fill(Qt::red);
    // Only the Disabled mode gets the red picture, so Normal must still come from the style.
    changed.addPixmap(red, QIcon::Disabled);
    EXPECT_EQ(changed.pixmap(16, QIcon::Disabled).toImage(), red.toImage());
    // The changed copy's Normal picture is still the style's, and the original is unchanged too.
    EXPECT_EQ(changed.pixmap(16).toImage(), before);
    EXPECT_EQ(original.pixmap(16).toImage(), before);
    // A fresh StandardIcon for the same picture must still give the style's disabled picture, so
    // the red pixmap stayed in the copy alone.
    EXPECT_EQ(StandardIcon(QStyle::SP_ArrowForward).pixmap(16, QIcon::Disabled).toImage(),
        QApplication::style()->standardIcon(QStyle::SP_ArrowForward).pixmap(16, QIcon::Disabled).toImage());
}

TEST(ProgramStyle, OverflowIconsAreTheStylesOwnInEitherDirection)
{
    // Installing twice must still leave one proxy on top whose base style is a real style, which
    // the cast and checks below require.
    InstallProgramStyle();
    InstallProgramStyle();
    auto* const style = dynamic_cast<QProxyStyle*>(QApplication::style());
    ASSERT_NE(style, nullptr);
    QStyle* const base = style->baseStyle();
    ASSERT_NE(base, nullptr);
    for (const auto which : {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton}) {
        for (const auto direction : {Qt::LeftToRight, Qt::RightToLeft}) {
            QStyleOption option;
            option.direction = direction;
            const QIcon icon = style->standardIcon(which, &option);
            const QIcon direct = base->standardIcon(which, &option);
            EXPECT_EQ(icon.pixmap(16).toImage(), direct.pixmap(16).toImage()) << which << direction;
            EXPECT_EQ(Drawn(icon, QSize(24, 24)), Drawn(direct, QSize(24, 24))) << which << direction;
        }
        // Without a style option the proxy must also give the base style's icon.
        EXPECT_EQ(style->standardIcon(which).pixmap(16).toImage(), base->standardIcon(which).pixmap(16).toImage()) << which;
    }
    // A picture the proxy has no reason to change must pass through unchanged.
    EXPECT_EQ(style->standardIcon(QStyle::SP_ArrowBack).pixmap(16).toImage(),
        base->standardIcon(QStyle::SP_ArrowBack).pixmap(16).toImage());
}

} // namespace
