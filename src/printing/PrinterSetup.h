#pragma once

#include <QString>

class QPrinter;
namespace platform {
class QtPrompt;
}

// The program's printer, what the print commands read of it, and the two
// dialogs that set it: the printer set-up and the print dialog.

// The current printer, made on first use and kept for the run.
QPrinter& CurrentPrinter();
// Forgets the printer, so that the next use makes a fresh one (tests).
void ResetCurrentPrinter();

// The printer's resolution and its paper: the physical page and the offsets
// of what it can print, in pixels and in inches (pixels divided by the
// resolution of the same axis).
struct TPrinterMetrics {
    int PrinterDpiX = 96;
    int PrinterDpiY = 96;
    int PrinterPageWidthPx = 816;
    int PrinterPageHeightPx = 1056;
    int PrinterOffsetXPx = 0;
    int PrinterOffsetYPx = 0;
    double PrinterPageWidthIn = 8.5;
    double PrinterPageHeightIn = 11;
    double PrinterOffsetXIn = 0;
    double PrinterOffsetYIn = 0;
};
// Reads the current printer's metrics into PrintState().Metrics.
void ReadPrinterMetrics();

// The page set-up of the current printer; a refusal or failure changes nothing.
void RunPrinterSetup();

// What the user chose in the print dialog.
struct TPrintChoice {
    bool Confirmed = false;
    int FromPage = 0; // 0: every page
    int ToPage = 0;
    int Copies = 1;
};
// The print dialog for pages 1 to pageCount; page numbers may be chosen when allowed.
TPrintChoice AskPrintDialog(int pageCount, bool pageSelection);

// The names under which the two dialogs are asked through the prompt, their
// arguments and what they answer.
inline const QString PrintDialogName = QStringLiteral("PrintDialog1");
inline const QString PrinterSetupDialogName = QStringLiteral("PrinterSetup");
inline const QString PrintMaxPageArg = QStringLiteral("MaxPage");
inline const QString PrintPageSelectionArg = QStringLiteral("PageSelection");
inline const QString PrintFromPageValue = QStringLiteral("FromPage");
inline const QString PrintToPageValue = QStringLiteral("ToPage");
inline const QString PrintCopiesValue = QStringLiteral("Copies");

// Shows the two as Qt's print and page set-up dialogs on the current printer.
void RegisterPrinterDialogs(platform::QtPrompt& prompt);
