#pragma once

#include <QDir>
#include <QLayout>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

// Saves what a window shows as <build>/screenshots/<name>.png, for a person to
// look at; scale 2 draws it as a screen at 200 % shows it.
inline bool SaveScreenshot(QWidget& window, const QString& name, qreal scale = 1.0)
{
    const QString folder = QStringLiteral(QV_SCREENSHOT_DIR);
    QDir().mkpath(folder);
    window.ensurePolished();
    if (auto* layout = window.layout())
        layout->activate();
    QPixmap picture(window.size() * scale);
    picture.setDevicePixelRatio(scale);
    picture.fill(Qt::transparent);
    window.render(&picture);
    return picture.save(folder + u'/' + name + QStringLiteral(".png"));
}
