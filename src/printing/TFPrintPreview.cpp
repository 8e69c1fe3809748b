/*
 * Shows a formatted print one page at a time in a modal dialog. The preview widget and its buttons
 * are made by BuildWindow at the first FormShow, and each later FormShow resizes the window for
 * the paper and goes back to page one. Every page button, and the Home, End, Page Up, Page Down
 * and arrow keys, moves the preview and then calls ShowPageState, which sets the buttons and the
 * title. Every way of closing passes through done, which clears PrintState().PrintPassesRunning;
 * Print also sets PrintState().PrintFromPreview before accepting.
 */
#include "printing/TFPrintPreview.h"

#include "printing/PrintState.h"
#include "richview/RichPrint.h"
#include "richview/RichPrintPreview.h"
#include "shell/ProgramLook.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QScreen>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The hint is both the tooltip and the accessible name, so a button that shows only an icon can
// still be named. Buttons appear in the row in the order they are made.
QToolButton* PageButton(QWidget* parent, QHBoxLayout& row, const char* name, const QString& hint, const QIcon& icon)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setToolTip(hint);
    button->setAccessibleName(hint);
    button->setIcon(icon);
    button->setAutoRaise(true);
    row.addWidget(button);
    return button;
}

} // namespace

// Only the dialog itself is set up here; its contents wait for BuildWindow.
TFPrintPreview::TFPrintPreview(QWidget* mainWindow)
    : QDialog(mainWindow)
    , m_mainWindow(mainWindow)
{
    setObjectName(QStringLiteral("FPrintPreview"));
    setModal(true);
}

// Made at the first showing: few runs print.
void TFPrintPreview::BuildWindow()
{
    RVPrintPreview1 = new richview::RichPrintPreview(this);
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(4, 2, 4, 2);
    SBFirst = PageButton(this, *buttons, "SBFirst", QStringLiteral("First page"), StandardIcon(QStyle::SP_MediaSkipBackward));
    SBPrevious
        = PageButton(this, *buttons, "SBPrevious", QStringLiteral("Previous page"), StandardIcon(QStyle::SP_MediaSeekBackward));
    SBNext = PageButton(this, *buttons, "SBNext", QStringLiteral("Next page"), StandardIcon(QStyle::SP_MediaSeekForward));
    SBLast = PageButton(this, *buttons, "SBLast", QStringLiteral("Last page"), StandardIcon(QStyle::SP_MediaSkipForward));
    buttons->addSpacing(16);
    // Where the desktop's theme has no printer icon, the word says what the button does.
    SpeedButton1
        = PageButton(this, *buttons, "SpeedButton1", QStringLiteral("Print"), QIcon::fromTheme(QStringLiteral("document-print")));
    SpeedButton1->setText(QStringLiteral("&Print"));
    SpeedButton1->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    buttons->addStretch(1);
    RVPrintPreview1->setObjectName(QStringLiteral("RVPrintPreview1"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(buttons);
    layout->addWidget(RVPrintPreview1, 1);
    connect(SBFirst, &QToolButton::clicked, this, &TFPrintPreview::SBFirstClick);
    connect(SBPrevious, &QToolButton::clicked, this, &TFPrintPreview::SBPreviousClick);
    connect(SBNext, &QToolButton::clicked, this, &TFPrintPreview::SBNextClick);
    connect(SBLast, &QToolButton::clicked, this, &TFPrintPreview::SBLastClick);
    connect(SpeedButton1, &QToolButton::clicked, this, &TFPrintPreview::SpeedButton1Click);
    RVPrintPreview1->setFocus();
}

void TFPrintPreview::FormShow(const richview::RichPrint* print)
{
    if (!RVPrintPreview1)
        BuildWindow();
    // The font is copied from the main window at each showing, so a font changed in between is
    // followed.
    if (m_mainWindow)
        setFont(m_mainWindow->font());
    // Half the paper, turned on its side, plus the buttons and frame.
    const double ppi = screen() ? screen()->logicalDotsPerInch() : 96;
    const TPrinterMetrics& m = PrintState().Metrics;
    // Width comes from the page height and height from the page width, each at half size. With 96
    // dots per inch and a page 8.5 wide and 11 high, the window is 528 + 22 = 550 by 408 + 80 =
    // 488.
    resize(int(std::lround(ppi * m.PrinterPageHeightIn * 0.5)) + 22, int(std::lround(ppi * m.PrinterPageWidthIn * 0.5)) + 80);
    RVPrintPreview1->setPrint(print);
    // Each showing starts on page one, whatever page the last showing ended on.
    RVPrintPreview1->First();
    ShowPageState();
    RVPrintPreview1->setFocus();
}

void TFPrintPreview::FormClose()
{
    // Runs from done, so the flag is cleared whether the dialog is accepted, rejected or closed
    // from its frame.
    PrintState().PrintPassesRunning = false;
}

void TFPrintPreview::SBFirstClick()
{
    RVPrintPreview1->First();
    ShowPageState();
}

void TFPrintPreview::SBPreviousClick()
{
    RVPrintPreview1->Previous();
    ShowPageState();
}

void TFPrintPreview::SBNextClick()
{
    RVPrintPreview1->Next();
    ShowPageState();
}

void TFPrintPreview::SBLastClick()
{
    RVPrintPreview1->Last();
    ShowPageState();
}

void TFPrintPreview::SpeedButton1Click()
{
    // Set before accept so the print command, once the modal dialog returns, finds it and prints
    // without asking for options.
    PrintState().PrintFromPreview = true;
    accept();
}

void TFPrintPreview::done(int result)
{
    // FormClose comes first so the state is already changed when the dialog's result is delivered.
    FormClose();
    QDialog::done(result);
}

void TFPrintPreview::keyPressEvent(QKeyEvent* event)
{
    // Page Up and Left both go back one page, Page Down and Right forward; every other key, Escape
    // among them, goes to QDialog.
    switch (event->key()) {
    case Qt::Key_Home: SBFirstClick(); return;
    case Qt::Key_PageUp:
    case Qt::Key_Left: SBPreviousClick(); return;
    case Qt::Key_PageDown:
    case Qt::Key_Right: SBNextClick(); return;
    case Qt::Key_End: SBLastClick(); return;
    default: QDialog::keyPressEvent(event);
    }
}

void TFPrintPreview::ShowPageState()
{
    // With a single page all four buttons are disabled; on page 3 of 5 all are enabled and the
    // title reads "Page 3 of 5".
    const int page = RVPrintPreview1->PageNo();
    const int count = RVPrintPreview1->PagesCount();
    SBFirst->setEnabled(page > 1);
    SBPrevious->setEnabled(page > 1);
    SBNext->setEnabled(page < count);
    SBLast->setEnabled(page < count);
    setWindowTitle(QStringLiteral("Page ") + QString::number(page) + QStringLiteral(" of ") + QString::number(count));
}
