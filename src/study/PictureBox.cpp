/*
 * Holds one image and paints it centred over a background colour, scaled to the widget when asked.
 * A completed left click is reported as clicked.
 */
#include "study/PictureBox.h"

#include <QMouseEvent>
#include <QPainter>

TPictureBox::TPictureBox(QWidget* parent)
    : QWidget(parent)
{
    setMinimumSize(16, 16);
    setCursor(Qt::PointingHandCursor);
}

void TPictureBox::setPicture(const QImage& picture, bool scaled)
{
    m_picture = picture;
    m_scaled = scaled;
    update();
}

void TPictureBox::clearPicture()
{
    m_picture = QImage();
    update();
}

void TPictureBox::setBackground(const QColor& color)
{
    m_background = color;
    update();
}

void TPictureBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_background);
    // With no picture only the background shows.
    if (m_picture.isNull())
        return;
    QSize size = m_picture.size();
    if (m_scaled)
        size.scale(this->size(), Qt::KeepAspectRatio);
    // An unscaled picture larger than the widget gets a negative offset and is cut off evenly on
    // both sides.
    const QRect target(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, m_picture);
}

void TPictureBox::mouseReleaseEvent(QMouseEvent* event)
{
    // Only a release inside the widget counts, so dragging off before letting go gives no click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QWidget::mouseReleaseEvent(event);
}
