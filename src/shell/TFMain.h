#pragma once

#include <QMainWindow>

// The main window: a narrow tool window with the menu bar, the tool buttons and
// the study clock.
class TFMain : public QMainWindow {
    Q_OBJECT
public:
    explicit TFMain(QWidget* parent = nullptr);
};
