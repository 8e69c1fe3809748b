#pragma once

#include "settings/FrequencyDialog.h"

class QLineEdit;
class QPushButton;
class QTabWidget;
class TRadioGroup;

// The history mode's settings: how often pairs of each learning level come,
// and how many right answers on how many days promote a pair.
class TFHistory : public TFrequencyDialog {
    Q_OBJECT
public:
    explicit TFHistory(QWidget* mainWindow = nullptr, QWidget* parent = nullptr);

    void BBResetToUnlearnedClick();

    QTabWidget* PageControl1;
    QLineEdit* EditUnFrequency;
    QLineEdit* EditShortFrequency;
    QLineEdit* EditLongFrequency;
    QLineEdit* EditShortThreshold;
    QLineEdit* EditLongAnsThreshold;
    QLineEdit* EditLongDayThreshold;
    QPushButton* BBResetToUnlearned;
    TRadioGroup* RGPromo;

protected:
    void ShowOthers() override;
    void TakeOthers() override;
};

// The radio group of "PromoMessage" that the history and Leitner dialogs share.
TRadioGroup* NewPromoGroup(QWidget* parent);
