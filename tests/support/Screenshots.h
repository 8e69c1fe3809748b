#pragma once

#include "support/CaptionFit.h"

#include <QCoreApplication>
#include <QDir>
#include <QPixmap>
#include <QWidget>

#include <gtest/gtest.h>

// A picture of a window as a user would see it, saved under the build folder
// as screenshots/<window>-<case>.png for a look by eye; scale 2 draws it as a
// screen at 200 % shows it. A window not on screen is first given its own size.
// Every caption in the picture must be whole.
namespace testsupport {

// Lays the window out as drawn and fails the test for each caption cut short.
inline void ExpectWholeCaptions(QWidget& window, const QString& picture)
{
    window.grab();
    EXPECT_EQ(ClippedCaptions(window), QStringList()) << picture.toStdString();
}

inline bool saveScreenshot(QWidget& window, const QString& windowName, const QString& caseName, qreal scale = 1.0)
{
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots");
    QDir().mkpath(folder);
    window.ensurePolished();
    if (!window.isVisible())
        window.adjustSize();
    const QString file = folder + u'/' + windowName + u'-' + caseName + QStringLiteral(".png");
    ExpectWholeCaptions(window, file);
    if (scale == 1.0)
        return window.grab().save(file);
    QPixmap picture(window.size() * scale);
    picture.setDevicePixelRatio(scale);
    picture.fill(Qt::transparent);
    window.render(&picture);
    return picture.save(file);
}

// The window as drawn now, and as drawn at twice the pixels (a 200 % screen),
// saved as screenshots/<window>-<case>.png and <window>-<case>@2x.png.
inline bool saveScreenshotsAtTwoScales(QWidget& window, const QString& windowName, const QString& caseName)
{
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots");
    QDir().mkpath(folder);
    const QString name = folder + u'/' + windowName + u'-' + caseName;
    ExpectWholeCaptions(window, name);
    QPixmap doubled(window.size() * 2);
    doubled.setDevicePixelRatio(2);
    doubled.fill(Qt::white);
    window.render(&doubled);
    return window.grab().save(name + QStringLiteral(".png")) && doubled.save(name + QStringLiteral("@2x.png"));
}

} // namespace testsupport
