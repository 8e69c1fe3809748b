#pragma once

#include <QDialog>
#include <QImage>

class QLabel;
class QPushButton;
class QScrollArea;

// The picture viewer: always on top, centred on the screen, at least
// 377 x 452. The editor gives it a pair's picture; "Edit in Associated
// Graphics Editor " hands the picture to the program the settings name.
// Created once at start-up; its creation is where the decks named on the
// command line open.
class TFBmpview : public QDialog {
    Q_OBJECT
public:
    explicit TFBmpview(QWidget* mainWindow = nullptr);

    // Shows the picture of the file; one that cannot be read shows as a card
    // that names it.
    void SetPicture(const QString& fileName);
    // The picture, as the card printer reads it; null when it could not be read.
    QImage image() const { return m_image; }

    // Takes the main window's font, enables the editor button when the editor
    // is there and centres the window; the show helper calls it before show().
    void FormShow();
    void BBEditClick();

    // Made by the first SetPicture or FormShow.
    QScrollArea* ScrollBox1 = nullptr;
    QLabel* Image1 = nullptr;
    QPushButton* BBEdit = nullptr;
    QPushButton* BitBtn1 = nullptr;

private:
    void BuildWindow();

    QWidget* m_mainWindow;
    QString m_fileName;
    QImage m_image;
};
