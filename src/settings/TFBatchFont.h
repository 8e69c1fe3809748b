#pragma once

#include <QDialog>

#include <array>

class QCheckBox;
class QPlainTextEdit;
class QPushButton;

// Forces every cell of chosen columns of the deck table to the question or
// answer default font. Each operation changes the deck in memory at once and
// cannot be undone; the dialog stays open for the next.
class TFBatchFont : public QDialog {
    Q_OBJECT
public:
    explicit TFBatchFont(QWidget* mainWindow = nullptr, QWidget* parent = nullptr);

    void FormShow();
    // Every operation button: the button's columns, or all six groups.
    void BBQToQDefClick(QPushButton* button);
    void HelpBtnClick();

    QPlainTextEdit* Memo1;
    QPushButton* BBQToQDef;
    QPushButton* BBAToADef;
    QPushButton* BBMCToADef;
    QPushButton* BBFIBToADef;
    QPushButton* BBHToQDef;
    QPushButton* BBCToADef;
    QPushButton* BBAllToDef;
    QCheckBox* CBKeepFontEffects;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    QPushButton* HelpBtn;

    // Set once an operation has changed the deck table.
    bool BatchFontApplied = false;

private:
    void FitMemo();
    // The group buttons in the order of the column groups.
    std::array<QPushButton*, 6> GroupButtons() const;

    QWidget* m_mainWindow;
};
