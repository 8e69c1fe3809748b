#pragma once

#include <QDialog>

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QSpinBox;
class QTabWidget;
class TRadioGroup;

// The Leitner mode's settings: the boxes and their review intervals, the
// promotion rules and the pool of new pairs (box 0). Its box buttons, the
// transfer and the shift of due dates change the pairs at once.
class TFLeitner : public QDialog {
    Q_OBJECT
public:
    explicit TFLeitner(QWidget* mainWindow = nullptr, QWidget* parent = nullptr);

    void FormShow();
    // Closes with mrOk only when every value could be taken.
    void OKBtnClick();
    void TB1Change();
    void SELeitnerChange();
    void BBResetToUnlearnedClick();
    void BBShiftDueDatesClick();
    void HelpBtnClick();
    void RGBin0Click(int index);
    void BBResetToPoolClick();
    void BBTransferClick();
    void RGBin0TransferModeClick(int index);

    QTabWidget* PageControl1;
    QSpinBox* SELeitner;
    QSpinBox* SE2;
    QSlider* TB1;
    std::array<QLineEdit*, 10> SE{}; // SE3 .. SE9 at 3 .. 9
    std::array<QLabel*, 10> LBox{}; // the labels of boxes 2 .. 9
    QCheckBox* CBAllowRetry;
    QCheckBox* CBWaitOneDay;
    QCheckBox* CBNoPromo;
    QCheckBox* CBAskBeforeDue;
    QCheckBox* CBPromoteBeforeDue;
    QPushButton* BBResetToUnlearned;
    QPushButton* BBShiftDueDates;
    TRadioGroup* RGPromo;

    TRadioGroup* RGBin0;
    QLabel* LBin0Max;
    QLineEdit* EBin0Max;
    QLabel* LMaxTotal;
    QLineEdit* EMaxTotal;
    TRadioGroup* RGBin0TransferMode;
    QLabel* LTransfer;
    QLineEdit* ETransfer;
    QPushButton* BBTransfer;
    QPushButton* BBResetToPool;

    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    QPushButton* HelpBtn;

private:
    QWidget* CreateLeitnerPage();
    QWidget* CreatePoolPage();
    void EnablePoolControls(bool on);
    // Takes a pool number; a box that does not hold a whole number gets its
    // default back, with the message.
    bool TakePoolNumber(QLineEdit* box, int& setting, int fallback, const QString& message);
    // Applies the box count; false when the learner keeps the old one.
    bool TakeBoxCount();

    QWidget* m_mainWindow;
};
