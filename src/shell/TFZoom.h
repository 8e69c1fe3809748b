#pragma once

#include <QWidget>

class QLabel;

namespace platform {
class QtPrompt;
}

// The full-window picture: borderless, black, over the whole screen. The study
// windows give it their picture; a click (or Escape) hides it.
class TFZoom : public QWidget {
    Q_OBJECT
public:
    explicit TFZoom(QWidget* mainWindow = nullptr);

    // Covers the screen and shows the picture as large as fits, centred.
    void ShowPicture(const QImage& picture);

    QLabel* Image1;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void FitPicture();
    QImage m_picture;
};

// Lets the study windows show a picture file here (the prompt dialog "TFZoom",
// argument "PictureFile").
void RegisterZoomDialog(platform::QtPrompt& prompt, TFZoom& window);
