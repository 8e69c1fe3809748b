#pragma once

#include "printing/PrintOptions.h"
#include "printing/PrintOptionsDialog.h"

class QCheckBox;
class QComboBox;
class QRadioButton;
class QSpinBox;

// The options of "Print Cards...": card style, sides, stock or one card per
// page, offsets, margin and scale of the cards, outlines, font size and
// centring. Made for one showing by the print command.
class TFQVPrintCards : public TPrintOptionsDialog {
    Q_OBJECT
public:
    explicit TFQVPrintCards(QWidget* mainWindow = nullptr, std::function<void()> showFilter = {});

    void FormShow();
    // "&>1 per page" enables the stock list.
    void RBSingleClick();

    TRadioGroup* RGStyle;
    TRadioGroup* RGCardOptions;
    QRadioButton* RBSingle;
    QRadioButton* RBFullSheet;
    QComboBox* CBSize;
    QSpinBox* SEXOffset;
    QSpinBox* SEYOffset;
    QSpinBox* SECardMargin;
    QSpinBox* SEXScale;
    QSpinBox* SEYScale;
    QCheckBox* CBCutLines;
    QCheckBox* CBCenterH;
    QCheckBox* CBCenterV;

protected:
    void TakeOptions() override;

private:
    // Card font sizes above 50 are brought down to 50, after saying so.
    void FormCloseQuery();
};
