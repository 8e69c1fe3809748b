#pragma once

#include <QString>

#include <QStyle>
#include <tuple>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QTextEdit;
class QToolButton;
class QWidget;

// The controls the study windows are built of, made alike in both.

// A sunken status-bar panel with a tool tip.
QLabel* StudyBarPanel(QWidget* parent, const char* name, const QString& tip);
// A push button with its caption (and its accelerator) and a tool tip.
QPushButton* StudyButton(QWidget* parent, const char* name, const QString& caption, const QString& tip = {});
// A flat tool button with a standard icon, named for screen readers by its tip.
QToolButton* StudyToolButton(QWidget* parent, const char* name, QStyle::StandardPixmap icon, const QString& tip);
// The session score panels of a status bar: total, correct, incorrect, percentage.
std::tuple<QLabel*, QLabel*, QLabel*, QLabel*> StudyScorePanels(QWidget* bar);
// A row of controls filling the panel, with the study windows' margins.
QHBoxLayout* StudyRow(QWidget* panel);
// Centres the text of the box upright: the free room goes half above it.
void CentreTextVertically(QTextEdit* box);

// The count and score panels of a study window's status bar.
struct TStatusPanels {
    QLabel* Left = nullptr;
    QLabel* Box = nullptr;
    QLabel* Total = nullptr;
    QLabel* Correct = nullptr;
    QLabel* Incorrect = nullptr;
    QLabel* Percent = nullptr;
};
// The pairs left in the pool the mode draws from (not in a preview), the
// pair's Leitner box (Leitner mode) and the session score, shown in the scored
// modes and in a preview; hidden in the unscored ones.
void ShowStatusCounts(const TStatusPanels& panels);
