#pragma once

#include "shell/StatisticsGroups.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace platform {
class QtPrompt;
}

// The statistics of the current pair, with its counters and its mode-specific
// data cleared after a question. Created for one showing.
class TFProperties : public QDialog {
    Q_OBJECT
public:
    // The window takes the main window's font; it is shown over parent, or over the main window.
    explicit TFProperties(QWidget* mainWindow = nullptr, QWidget* parent = nullptr);

    // Fills the window for CurrentPairNo; the show helper calls it before exec().
    void FormShow();
    void BBClearTodayClick();
    void BBClearLongTermClick();
    void BBClearModeSpecificClick();

    QLabel* Panel2;
    QGroupBox* GroupBox1;
    QLabel* LLastViewed;
    QLabel* LLastEdited;
    QLabel* LPairID;
    TOverTimeGroup* GroupBox2;
    QGroupBox* GroupBox3;
    QLabel* LLeitner;
    QLabel* LHistory;
    QLabel* LPriority;
    QLabel* LDisabled;
    QPushButton* BBClearToday;
    QPushButton* BBClearLongTerm;
    QPushButton* BBClearModeSpecific;
    QPushButton* BBClose;

private:
    QWidget* m_mainWindow;
};

// The question window's pair-statistics command: shows the statistics of the
// current pair modally (the prompt dialog "TFProperties").
void ShowPairStatistics();

// Lets ShowPairStatistics show a fresh window with the main window's font.
void RegisterPairStatisticsDialog(platform::QtPrompt& prompt, QWidget* mainWindow);
