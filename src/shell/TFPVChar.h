#pragma once

#include <QDialog>

class QCheckBox;
class QPlainTextEdit;
class QTableWidget;

// The character grid of the character inserter: its rows, the code of its
// first cell and its sizes in pixels.
struct TCharGridGeometry {
    int Rows = 8;
    int FirstCode = 128;
    int WindowHeight = 328;
    int GridHeight = 171;
    int CellSize = 20;
};
// All 256 characters in 16 rows, or the 128 above 127 in 8; larger on a screen
// of more than 107 dots per inch.
TCharGridGeometry CharGridGeometry(bool showAll, qreal dotsPerInch);
// The character of a code of the 8-bit code page; empty for a control code
// or one the code page leaves undefined.
QString GridCharacter(int code);

// "Quorvane Character Inserter": a click on a character types it where the
// learner last clicked in the question window, else the glossary window, else
// the editor. Created once at start-up; always on top.
class TFPVChar : public QDialog {
    Q_OBJECT
public:
    explicit TFPVChar(QWidget* mainWindow = nullptr);

    // Fills the instructions and the grid; the glossary gives the font of the
    // side it edits, otherwise the grid shows the normal text font.
    void FormShow(const QString& gridFontName = {});
    // Puts the character on the clipboard and pastes it into the window it belongs to.
    void StringGrid1MouseUp(int row, int column);
    void CBShowAllCharClick();

    // Made by the first FormShow.
    QPlainTextEdit* Memo1 = nullptr;
    QTableWidget* StringGrid1 = nullptr;
    QCheckBox* CBShowAllChar = nullptr;
    bool ShowAllCharacters = false;

private:
    void BuildWindow();

    QWidget* m_mainWindow;
    QString m_fontName;
};
