#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QTimer;

namespace platform {
class QtPrompt;
}

// The small "Pair Promotion" window: a promotion or demotion text, shown until
// OK ("PromoMessage" 0) or for about three seconds without a button (1).
// Created once at start-up; its timer runs for as long as the window lives.
class TFTimPromo : public QDialog {
    Q_OBJECT
public:
    explicit TFTimPromo(QWidget* mainWindow = nullptr);

    // Takes the main window's font, restarts the tick count and fits the window
    // to the "PromoMessage" setting; called by the show helper before exec().
    void FormShow();
    void Timer1Timer();
    void reject() override;

    QLabel* CongratLabel;
    QWidget* ButtonPanel;
    QPushButton* BBOk;
    QTimer* Timer1;

private:
    QWidget* m_mainWindow;
    int m_ticks = 0;
};

// Lets the picker's promotion texts (the prompt dialog TimPromoDialog) show in
// the given window; the main window calls this once it has created FTimPromo.
void RegisterTimPromoDialog(platform::QtPrompt& prompt, TFTimPromo& window);
