#pragma once

#include <QWidget>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

// The media and picture controls of one side of the pair.
struct TSideFileControls {
    QGroupBox* Group = nullptr;
    QLineEdit* MediaBox = nullptr; // EQAVI / EAAVI
    QPushButton* MediaBrowse = nullptr; // BQAVI / BAAVI
    QPushButton* MediaPlay = nullptr; // BQPAVI / BAPAVI
    QLineEdit* GraphicBox = nullptr; // EQBMP / EABMP
    QPushButton* GraphicBrowse = nullptr; // BQBMP / BABMP
    QPushButton* GraphicDisplay = nullptr; // BQPBMP / BAPBMP
    QPushButton* PasteGraphic = nullptr; // BQPasteGraphic / BAPasteGraphic
    QPushButton* DeletePasted = nullptr; // BQDeletePasted / BADeletePasted
};

// Page "Associated &Files": each side's sound or video file and picture, and
// the quality of pictures pasted from the clipboard.
class FilesPage : public QWidget {
    Q_OBJECT
public:
    explicit FilesPage(QWidget* parent);

    TSideFileControls Question;
    TSideFileControls Answer;
    QSpinBox* SEPGRes = nullptr;
};
