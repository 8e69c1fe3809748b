#pragma once

#include <QDialog>

class QListWidget;
class QPushButton;

// Chooses the categories of a category range: the selected-categories list
// holds the names left in the included list when OK is pressed.
class TFCatSel : public QDialog {
    Q_OBJECT
public:
    explicit TFCatSel(QWidget* mainWindow = nullptr, QWidget* parent = nullptr);

    void FormShow();
    void BBExcludeCatsClick();
    void BBIncludeCatsClick();
    // Closes with mrOk, unless no category would be included.
    void BBOKClick();

    QListWidget* LBInclude;
    QListWidget* LBExclude;
    QPushButton* BBExcludeCats;
    QPushButton* BBIncludeCats;
    QPushButton* BBOK;
    QPushButton* BBCancel;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* m_mainWindow;
};
