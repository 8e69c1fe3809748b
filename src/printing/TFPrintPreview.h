#pragma once

#include <QDialog>

class QToolButton;
namespace richview {
class RichPrint;
class RichPrintPreview;
} // namespace richview

// The print preview: one page of the formatted print at a time, the page
// buttons, and Print, which prints at once with the options chosen. Kept for
// the whole run and shown modally by the print commands.
class TFPrintPreview : public QDialog {
    Q_OBJECT
public:
    explicit TFPrintPreview(QWidget* mainWindow = nullptr);

    // Shows the print's first page; the window is sized for the paper.
    void FormShow(const richview::RichPrint* print);
    void FormClose();
    void SBFirstClick();
    void SBPreviousClick();
    void SBNextClick();
    void SBLastClick();
    // Print: print now, without the options dialog.
    void SpeedButton1Click();

    // Made by the first FormShow.
    richview::RichPrintPreview* RVPrintPreview1 = nullptr;
    QToolButton* SBFirst = nullptr;
    QToolButton* SBPrevious = nullptr;
    QToolButton* SBNext = nullptr;
    QToolButton* SBLast = nullptr;
    QToolButton* SpeedButton1 = nullptr;

protected:
    void done(int result) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildWindow();
    void ShowPageState();
    QWidget* m_mainWindow;
};
