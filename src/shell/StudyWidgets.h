#pragma once

#include <QString>
#include <QStyle>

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
// A row of controls filling the panel, with the study windows' margins.
QHBoxLayout* StudyRow(QWidget* panel);
// Centres the text of the box upright: the free room goes half above it.
void CentreTextVertically(QTextEdit* box);
