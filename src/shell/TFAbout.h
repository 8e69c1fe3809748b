#pragma once

#include <QDialog>

#include <functional>

class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace platform {
class QtPrompt;
}

// The about box: the product and its version, the maker's notice, an
// invitation to write to the maker, and the way to the credits. A
// double-click on either large picture visits the maker's web site.
class TFAbout : public QDialog {
    Q_OBJECT
public:
    TFAbout(QWidget* mainWindow, std::function<void()> visitWebSite);

    // Colours the memo like the main window's panel and takes its font.
    void FormShow();
    void Image4DblClick();
    void BBCreditsClick();

    QLabel* Image1; // small pictures beside the title
    QLabel* Image2;
    QLabel* Image3; // large pictures: a double-click visits the web site
    QLabel* Image4;
    QLabel* LProductTitle;
    QLabel* LNotice;
    QPlainTextEdit* Memo1;
    QPushButton* BBCredits;
    QPushButton* BBOk;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_mainWindow;
    std::function<void()> m_visitWebSite;
};

// The credits: what the program is built with and our thanks.
class TFCredits : public QDialog {
    Q_OBJECT
public:
    explicit TFCredits(QWidget* parent = nullptr);

    QLabel* Image1;
    QGroupBox* GroupBox1; // "Third Party Software Components"
    QLabel* LComponents;
    QGroupBox* GroupBox2; // the product, its version and "Beta Team"
    QLabel* LTesters;
    QLabel* LThanks;
    QPushButton* BBOk;
};

// Lets the Help menu show the about box (the prompt dialog "TFAbout") and the
// about box the credits ("TFCredits").
void RegisterAboutDialogs(platform::QtPrompt& prompt, QWidget* mainWindow, std::function<void()> visitWebSite);
