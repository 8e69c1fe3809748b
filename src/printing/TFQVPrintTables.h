#pragma once

#include "printing/PrintOptionsDialog.h"

class QCheckBox;
class QSpinBox;

// The options of "Print Tables...": which sides, the margin, randomized
// order, font size and page orientation. Made for one showing by the print command.
class TFQVPrintTables : public TPrintOptionsDialog {
    Q_OBJECT
public:
    explicit TFQVPrintTables(QWidget* mainWindow = nullptr, std::function<void()> showFilter = {});

    void FormShow();

    TRadioGroup* RGStyle;
    QSpinBox* SEBottomMargin;
    QCheckBox* CBTableRandom;
    TRadioGroup* RGOrient;

protected:
    void TakeOptions() override;
};
