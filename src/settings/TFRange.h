#pragma once

#include "settings/FrequencyDialog.h"

class QLineEdit;

// The range mode's settings: how often a pair in the range is chosen.
class TFRange : public TFrequencyDialog {
    Q_OBJECT
public:
    explicit TFRange(QWidget* mainWindow = nullptr, QWidget* parent = nullptr);

    QLineEdit* EditFrequency;

protected:
    void NameCaller() override;
};
