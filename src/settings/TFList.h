#pragma once

#include "settings/FrequencyDialog.h"

class QLineEdit;
class QPushButton;

// The priority-list mode's settings: how often a pair on the list is chosen.
class TFList : public TFrequencyDialog {
    Q_OBJECT
public:
    explicit TFList(QWidget* mainWindow = nullptr, QWidget* parent = nullptr);

    void BBResetPriorityListClick();

    QLineEdit* EditFrequency;
    QPushButton* BBResetPriorityList;
};
