#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// "Two Minute Warning!": shown without waiting when a timed test has two
// minutes left, hidden again by its OK button or fifteen seconds later.
// Created once at start-up.
class TFWarn2Min : public QDialog {
    Q_OBJECT
public:
    explicit TFWarn2Min(QWidget* mainWindow = nullptr);

    // Takes the main window's font; called by ShowWarning before show().
    void FormShow();
    void ShowWarning();

    QLabel* Label1;
    QPushButton* BBOK;

private:
    QWidget* m_mainWindow;
};
