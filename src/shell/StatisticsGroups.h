#pragma once

#include <QGroupBox>

class QBoxLayout;
class QFormLayout;
class QLabel;
class QPushButton;

// What the two statistics windows share.

// Asks before counters are cleared (Yes/No, question icon); true for Yes.
bool ConfirmClear(const QString& caption, const QString& question);

// A value label under its caption's row in a form.
QLabel* AddValueRow(QFormLayout& form, const QString& caption, const char* objectName);

// The group "Correct/Incorrect Over Time": today's and the long-term counters.
class TOverTimeGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit TOverTimeGroup(QWidget* parent = nullptr);
    void ShowCounts(long long correctToday, long long incorrectToday, long long correctSLC, long long incorrectSLC);

    QLabel* LCorrectToday;
    QLabel* LIncorrectToday;
    QLabel* LCorrectSLC;
    QLabel* LIncorrectSLC;
};

// A button of the window added to a row of buttons.
QPushButton* AddButton(QWidget& window, QBoxLayout& row, const QString& caption, const char* objectName);
