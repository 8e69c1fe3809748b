#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace platform {
class QtPrompt;
}

// "Name for Current Subject": asks the subject outline for a subject's name.
// Made for one use and released.
class TFSubjectName : public QDialog {
    Q_OBJECT
public:
    explicit TFSubjectName(QWidget* parent = nullptr);

    // Closes the dialog with the name, or says that one is needed.
    void BBOKClick();
    // The name entered; empty until OK closed the dialog with one.
    const QString& SubjectName() const { return m_subjectName; }

    QLabel* Label1;
    QLineEdit* Edit1;
    QPushButton* BBOK;
    QPushButton* BBCancel;

private:
    QString m_subjectName;
};

// The outline asks for a name through the prompt dialog SubjectNameDialog: it
// answers mrOk with the value "SubjectName", or mrCancel.
inline const QString SubjectNameDialog = QStringLiteral("TFSubjectName");
void RegisterSubjectNameDialog(platform::QtPrompt& prompt);
