#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace platform {
class QtPrompt;
}

// The "Password Dialog": one masked box for an archive's password. Made for
// one use and released.
class TFGetPass : public QDialog {
    Q_OBJECT
public:
    explicit TFGetPass(QWidget* mainWindow = nullptr);

    // Takes the main window's font, empties the box and the stored password
    // and puts the focus in the box; called by the show helper before exec().
    void FormShow();
    void BBOKClick();
    const QString& TypedPassword() const { return m_password; }

    QLabel* Label1;
    QLineEdit* Password;
    QPushButton* BBOK;
    QPushButton* BBCancel;

private:
    QWidget* m_mainWindow;
    QString m_password;
};

// Lets the archive unpacking ask for a password (the prompt dialog GetPassDialog).
void RegisterGetPassDialog(platform::QtPrompt& prompt, QWidget* mainWindow);
