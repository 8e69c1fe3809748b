/*
 * A borderless top-level window that shows one image on black across the whole screen it is on.
 * ShowPicture stores the image, takes the screen's geometry and fits the image. resizeEvent refits
 * it on every size change. A mouse press or Escape only hides the window, so the one instance is
 * reused. The registered handler loads the file named by PictureFile and returns mrOk at once,
 * without waiting for the window to close.
 */
#include "shell/TFZoom.h"

#include "platform/gui/PictureFiles.h"
#include "platform/gui/QtPrompt.h"
#include "shell/ModalResult.h"

#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

TFZoom::TFZoom(QWidget* mainWindow)
    : QWidget(mainWindow, Qt::Window | Qt::FramelessWindowHint)
    , Image1(new QLabel(this))
{
    setObjectName(QStringLiteral("FZoom"));
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    setAutoFillBackground(true);
    Image1->setAlignment(Qt::AlignCenter);
    // The window keeps the picture's size; the label must not grow the window.
    Image1->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Image1);
}

void TFZoom::ShowPicture(const QImage& picture)
{
    m_picture = picture;
    if (const QScreen* shown = screen())
        setGeometry(shown->geometry());
    FitPicture();
    show();
    raise();
    activateWindow();
}

void TFZoom::FitPicture()
{
    if (m_picture.isNull()) {
        Image1->clear();
        return;
    }
    // Sizes are compared in device pixels, and smaller images are never enlarged. On a ratio-2
    // screen of 960x540 logical pixels, a 1920x1080 image is shown unscaled, while a 4000x2000
    // image is scaled to fit 1920x1080 with its aspect kept, giving 1920x960.
    const qreal ratio = devicePixelRatioF();
    QPixmap shown = QPixmap::fromImage(m_picture);
    if (m_picture.width() > width() * ratio || m_picture.height() > height() * ratio)
        shown = shown.scaled(size() * ratio, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    shown.setDevicePixelRatio(ratio);
    Image1->setPixmap(shown);
}

void TFZoom::mousePressEvent(QMouseEvent* event)
{
    hide();
    event->accept();
}

void TFZoom::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        hide();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TFZoom::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    FitPicture();
}

void RegisterZoomDialog(platform::QtPrompt& prompt, TFZoom& window)
{
    prompt.registerDialog(QStringLiteral("TFZoom"), [&window](const platform::DialogRequest& request, QWidget*) {
        window.ShowPicture(platform::loadPictureFile(request.args.value(QStringLiteral("PictureFile")).toString()).image);
        return platform::DialogResult{mrOk, {}};
    });
}
