#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace platform {
class QtPrompt;
}

// The test sign-in, "Please Enter Your Name And Student ID": first name,
// last name and an eight-character Student ID. Made for one use and released.
class TFTestID : public QDialog {
    Q_OBJECT
public:
    explicit TFTestID(QWidget* mainWindow = nullptr);

    // Takes the main window's font; called by the show helper before exec().
    void FormShow();
    // Closes the dialog when the names and the ID will do, else says what is missing.
    void BitBtn1Click();
    void BitBtn2Click();

    QLineEdit* EFirstName;
    QLineEdit* ELastName;
    QLineEdit* EStudentID;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;

private:
    QWidget* m_mainWindow;
};

// Lets the archive unpacking sign a student in (the prompt dialog TestIDDialog).
void RegisterTestIDDialog(platform::QtPrompt& prompt, QWidget* mainWindow);
