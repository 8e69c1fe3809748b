#pragma once

#include <QImage>
#include <QWidget>

// The picture of a study window: drawn centred, scaled to fit with its
// proportions kept, or at its own size.
class TPictureBox : public QWidget {
    Q_OBJECT
public:
    explicit TPictureBox(QWidget* parent = nullptr);

    void setPicture(const QImage& picture, bool scaled);
    void clearPicture();
    const QImage& picture() const { return m_picture; }
    void setBackground(const QColor& color);

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QImage m_picture;
    bool m_scaled = true;
    QColor m_background = Qt::white;
};
