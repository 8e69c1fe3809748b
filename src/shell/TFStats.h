#pragma once

#include "shell/StatisticsGroups.h"

#include <QDialog>

#include <array>

class QGroupBox;
class QLabel;
class QPushButton;

namespace platform {
class QtPrompt;
}

// The file statistics of the open deck: what the per-pair arrays say, with
// today's and the long-term counters cleared after a question. Created once
// at start-up; shown modally by the File Statistics command and the subject
// outline.
class TFStats : public QDialog {
    Q_OBJECT
public:
    explicit TFStats(QWidget* mainWindow = nullptr);

    // Fills the window from the open deck; the show helper calls it before exec().
    void FormShow();
    void BBClearTodayClick();
    void BBClearLongTermClick();
    void BBCloseClick();
    // Every way of closing ends here: the study window of the current stage gets the focus back.
    void FormClose();

    // Made by the first FormShow.
    QLabel* Panel2 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QLabel* LMaxNumber = nullptr;
    QLabel* LCategories = nullptr;
    QLabel* LDisabled = nullptr;
    QLabel* LPriority = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QLabel* LUnlearned = nullptr;
    QLabel* LShort = nullptr;
    QLabel* LLong = nullptr;
    TOverTimeGroup* GroupBox3 = nullptr;
    QLabel* LCorrectToday = nullptr;
    QLabel* LIncorrectToday = nullptr;
    QLabel* LCorrectSLC = nullptr;
    QLabel* LIncorrectSLC = nullptr;
    QGroupBox* GroupBox4 = nullptr;
    std::array<QLabel*, 10> LB{}; // LB0 .. LB9
    QPushButton* BBClearToday = nullptr;
    QPushButton* BBClearLongTerm = nullptr;
    QPushButton* BBAdvanced = nullptr;
    QPushButton* BBClose = nullptr;

protected:
    void done(int result) override;

private:
    void BuildWindow();

    QWidget* m_mainWindow;
};

// Lets the File Statistics command (the prompt dialog "TFStats") show this window.
void RegisterStatsDialog(platform::QtPrompt& prompt, TFStats& window);
