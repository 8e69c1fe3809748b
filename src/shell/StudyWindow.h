#pragma once

#include <QWidget>

class QTextEdit;

// What the question and answer windows have in common: a top-level window
// whose show and hide handlers run from our own show and hide, never from
// Qt's events (which also come with minimising and restoring); whose close
// box asks first; and in which Page Up and Page Down scroll the text from any
// control.
class TStudyWindow : public QWidget {
    Q_OBJECT
public:
    explicit TStudyWindow(QWidget* mainWindow);

    // Runs FormShow, then shows the window in front.
    void ShowWindow();
    // Hides the window, then runs FormHide; nothing when it is hidden already.
    void HideWindow();

    virtual void FormShow() = 0;
    virtual void FormHide() = 0;
    virtual void FormResize() = 0;
    virtual bool FormCloseQuery() = 0;
    virtual void FormClose() = 0;

protected:
    // The view that Page Up and Page Down scroll.
    virtual QTextEdit* TextView() const = 0;

    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Lets every child control pass Page Up and Page Down on.
    void WatchPageKeys();

    // Set while FormShow runs: a hide then still runs FormHide.
    bool m_showing = false;
};
