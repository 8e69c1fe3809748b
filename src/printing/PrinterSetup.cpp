/*
 * Keeps one QPrinter for the program and shows the page set-up and print dialogs on it through the
 * prompt's named dialogs. AskPrintDialog and RunPrinterSetup only send requests by name.
 * RegisterPrinterDialogs supplies the Qt dialogs that answer them, and those write their choices
 * straight into the current printer. ReadPrinterMetrics then copies that printer's paper into the
 * shared print state.
 */
#include "printing/PrinterSetup.h"

#include "platform/Prompt.h"
#include "platform/gui/DialogOwner.h"
#include "platform/gui/QtPrompt.h"
#include "printing/PrintState.h"
#include "shell/ModalResult.h"

#include <QCoreApplication>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>

#include <memory>

namespace {

std::unique_ptr<QPrinter>& PrinterSlot()
{
    // Null until CurrentPrinter first runs, and null again after ResetCurrentPrinter.
    static std::unique_ptr<QPrinter> printer;
    return printer;
}

// Qt's print dialog keeps its page range on offer where the range is
// switched off, for a print server to pick the pages; printed to a file, or
// as the second pass of cards, every page would still be printed. So where
// no range may be chosen, the range goes once Qt has set the dialog up.
class TPrintDialog final : public QPrintDialog {
public:
    using QPrintDialog::QPrintDialog;
    void setVisible(bool visible) override
    {
        QPrintDialog::setVisible(visible);
        // This only hides the box; if no child has that object name, the dialog shows as Qt made
        // it.
        if (visible && !testOption(PrintPageRange))
            if (auto* range = findChild<QWidget*>(QStringLiteral("gbPrintRange")))
                range->hide();
    }
};

} // namespace

QPrinter& CurrentPrinter()
{
    std::unique_ptr<QPrinter>& printer = PrinterSlot();
    if (!printer) {
        printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        // Printers belong to the application's run: gone before it is.
        static const bool cleanUpOnce = [] {
            // The static's initializer runs once per run, so a printer made again after a reset
            // adds no second routine; the routine runs when the application object is destroyed.
            qAddPostRoutine(ResetCurrentPrinter);
            return true;
        }();
        (void)cleanUpOnce;
    }
    return *printer;
}

void ResetCurrentPrinter()
{
    PrinterSlot().reset();
}

void ReadPrinterMetrics()
{
    QPrinter& printer = CurrentPrinter();
    TPrinterMetrics& m = PrintState().Metrics;
    // Held at 1 or more so the divisions below never divide by zero; QPrinter gives one
    // resolution, which is used for both axes.
    const int dpi = std::max(printer.resolution(), 1);
    m.PrinterDpiX = dpi;
    m.PrinterDpiY = dpi;
    const QRect paper = printer.paperRect(QPrinter::DevicePixel).toRect();
    const QRect page = printer.pageRect(QPrinter::DevicePixel).toRect();
    m.PrinterPageWidthPx = paper.width();
    m.PrinterPageHeightPx = paper.height();
    // The offsets say where the printable page starts inside the paper; at 600 dpi, paper 5100
    // pixels wide reads as 8.5 inches.
    m.PrinterOffsetXPx = page.left() - paper.left();
    m.PrinterOffsetYPx = page.top() - paper.top();
    m.PrinterPageWidthIn = double(m.PrinterPageWidthPx) / m.PrinterDpiX;
    m.PrinterPageHeightIn = double(m.PrinterPageHeightPx) / m.PrinterDpiY;
    m.PrinterOffsetXIn = double(m.PrinterOffsetXPx) / m.PrinterDpiX;
    m.PrinterOffsetYIn = double(m.PrinterOffsetYPx) / m.PrinterDpiY;
}

void RunPrinterSetup()
{
    platform::prompt().dialog({PrinterSetupDialogName, {}});
}

TPrintChoice AskPrintDialog(int pageCount, bool pageSelection)
{
    const platform::DialogResult result
        = platform::prompt().dialog({PrintDialogName, {{PrintMaxPageArg, pageCount}, {PrintPageSelectionArg, pageSelection}}});
    TPrintChoice choice;
    choice.Confirmed = result.code == mrOk;
    choice.FromPage = result.values.value(PrintFromPageValue, 0).toInt();
    choice.ToPage = result.values.value(PrintToPageValue, 0).toInt();
    // Missing answers, as after a cancel, give 0 for both pages, which means every page, and at
    // least one copy.
    choice.Copies = std::max(result.values.value(PrintCopiesValue, 1).toInt(), 1);
    return choice;
}

void RegisterPrinterDialogs(platform::QtPrompt& prompt)
{
    prompt.registerDialog(PrinterSetupDialogName, [](const platform::DialogRequest&, QWidget* parent) {
        QPageSetupDialog dialog(&CurrentPrinter(), parent);
        return platform::DialogResult{platform::ExecDialog(dialog, parent) == QDialog::Accepted ? mrOk : mrCancel, {}};
    });
    prompt.registerDialog(PrintDialogName, [](const platform::DialogRequest& request, QWidget* parent) {
        QPrinter& printer = CurrentPrinter();
        // At least one page, so the range given to the dialog is never empty.
        const int maxPage = std::max(request.args.value(PrintMaxPageArg).toInt(), 1);
        TPrintDialog dialog(&printer, parent);
        dialog.setMinMax(1, maxPage);
        dialog.setFromTo(1, maxPage);
        // Each showing starts on all pages, from 1 to the last, whatever the printer kept from the
        // previous print.
        dialog.setPrintRange(QAbstractPrintDialog::AllPages);
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, request.args.value(PrintPageSelectionArg).toBool());
        if (platform::ExecDialog(dialog, parent) != QDialog::Accepted)
            return platform::DialogResult{mrCancel, {}};
        // Pages are returned only when the user chose a range; otherwise 0 stands for every page.
        const bool range = printer.printRange() == QPrinter::PageRange;
        return platform::DialogResult{mrOk,
            {{PrintFromPageValue, range ? printer.fromPage() : 0}, {PrintToPageValue, range ? printer.toPage() : 0},
                {PrintCopiesValue, printer.copyCount()}}};
    });
}
