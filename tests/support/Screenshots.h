#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QPixmap>
#include <QWidget>

// A picture of a window as a user would see it, saved under the build folder
// as screenshots/<window>-<case>.png for a look by eye; scale 2 draws it as a
// screen at 200 % shows it. A window not on screen is first given its own size.
namespace testsupport {

inline bool saveScreenshot(QWidget& window, const QString& windowName, const QString& caseName, qreal scale = 1.0)
{
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots");
    QDir().mkpath(folder);
    window.ensurePolished();
    if (!window.isVisible())
        window.adjustSize();
    const QString file = folder + u'/' + windowName + u'-' + caseName + QStringLiteral(".png");
    if (scale == 1.0)
        return window.grab().save(file);
    QPixmap picture(window.size() * scale);
    picture.setDevicePixelRatio(scale);
    picture.fill(Qt::transparent);
    window.render(&picture);
    return picture.save(file);
}

// The same, and as drawn at 200 % into <window>-<case>@2x.png.
inline bool saveScreenshotsAtTwoScales(QWidget& window, const QString& windowName, const QString& caseName)
{
    if (!saveScreenshot(window, windowName, caseName))
        return false;
    QPixmap doubled(window.size() * 2);
    doubled.setDevicePixelRatio(2);
    doubled.fill(Qt::white);
    window.render(&doubled);
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots");
    return doubled.save(folder + u'/' + windowName + u'-' + caseName + QStringLiteral("@2x.png"));
}

} // namespace testsupport
