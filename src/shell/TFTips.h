#pragma once

#include <QDialog>
#include <QStringList>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace platform {
class QtPrompt;
}

// The tips, one per paragraph (paragraphs are separated by blank lines) of a
// UTF-8 text file. A missing, empty or unreadable file gives none; damaged
// text is shown as well as it can be, without control characters.
QStringList ReadStartupTips(const QString& file);
// The tip shown after (or before) tip last of count: after the last comes 1,
// before 1 the last; a number out of range starts again at 1 (or the last).
int NextTipNumber(int last, bool forward, int count);

// "Tip of the Day": our own tips from the help folder, one at a time. Shown
// at start-up while "EnableStartupTips" is 1 (Cancel there ends the program)
// and from the Help menu. Created for one showing.
class TFTips : public QDialog {
    Q_OBJECT
public:
    explicit TFTips(QWidget* parent = nullptr);

    // Skin, the main window's font from the settings, the check box and the next or previous tip.
    void FormShow();
    void BBNextQuestionClick();
    void BBPrevQuestionClick();
    void CBEnableStartupTipsClick();

    QLabel* Image1;
    QLabel* Label1;
    QLabel* Label2;
    QPlainTextEdit* Memo1;
    QCheckBox* CBEnableStartupTips;
    QPushButton* BBPrevQuestion;
    QPushButton* BBNextQuestion;
    QPushButton* BitBtn1;
    QPushButton* BitBtn4;

private:
    QStringList m_tips;
    bool m_forward = true;
};

// Lets the start-up and the Help menu show the tips (the prompt dialog "TFTips");
// the dialog answers mrOk for "&Run Program" and mrCancel otherwise.
void RegisterTipsDialog(platform::QtPrompt& prompt);
