#pragma once

#include <QDialog>

class QCheckBox;
class QPlainTextEdit;
class QPushButton;

namespace platform {
class QtPrompt;
}

// The one warning dialog: a title, a scrolling text, "Don't display this
// information again", OK and a Cancel button that most warnings hide.
class TFWarningDlg : public QDialog {
    Q_OBJECT
public:
    explicit TFWarningDlg(QWidget* parent = nullptr);

    // Sets the caption, the text and whether Cancel is offered.
    void FormShow(const QString& WarningTitle, const QString& WarningText, bool showCancel);
    // Keeps the state of the check box as the dialog closes.
    void FormClose();
    bool WarningDontShow() const { return m_dontShow; }

    // Made by the first FormShow.
    QPlainTextEdit* Memo1 = nullptr;
    QCheckBox* CBDisable = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* CancelBtn = nullptr;

protected:
    void done(int result) override;

private:
    void BuildWindow();

    bool m_dontShow = false;
};

// Lets the warnings of non-window code (ShowWarning) appear in this dialog,
// the one instance the main window creates at start-up.
void RegisterWarningDialog(platform::QtPrompt& prompt, TFWarningDlg& dialog);
