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

    QLabel* Panel2;
    QGroupBox* GroupBox1;
    QLabel* LMaxNumber;
    QLabel* LCategories;
    QLabel* LDisabled;
    QLabel* LPriority;
    QGroupBox* GroupBox2;
    QLabel* LUnlearned;
    QLabel* LShort;
    QLabel* LLong;
    TOverTimeGroup* GroupBox3;
    QLabel* LCorrectToday;
    QLabel* LIncorrectToday;
    QLabel* LCorrectSLC;
    QLabel* LIncorrectSLC;
    QGroupBox* GroupBox4;
    std::array<QLabel*, 10> LB{}; // LB0 .. LB9
    QPushButton* BBClearToday;
    QPushButton* BBClearLongTerm;
    QPushButton* BBAdvanced;
    QPushButton* BBClose;

protected:
    void done(int result) override;

private:
    QWidget* m_mainWindow;
};

// Lets the File Statistics command (the prompt dialog "TFStats") show this window.
void RegisterStatsDialog(platform::QtPrompt& prompt, TFStats& window);
