#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QWidget>

// A picture of a window as a user would see it, saved under the build folder
// as screenshots/<window>-<case>.png for a look by eye.
namespace testsupport {

inline bool saveScreenshot(QWidget& window, const QString& windowName, const QString& caseName)
{
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots");
    QDir().mkpath(folder);
    window.ensurePolished();
    window.adjustSize();
    return window.grab().save(folder + u'/' + windowName + u'-' + caseName + QStringLiteral(".png"));
}

} // namespace testsupport
