/*
 * Connects the three print menu commands to their handlers; each print handler builds a
 * TPrintCommand of its kind and runs it, and printer setup runs its dialog.
 */
#include "shell/TFMain.h"

#include "printing/PrintCommand.h"
#include "printing/PrinterSetup.h"

// The main window's printing commands.

void TFMain::WirePrintCommands()
{
    Wire(PrinterSetup1, &TFMain::PrinterSetup1Click);
    Wire(PrintTables, &TFMain::PrintTablesClick);
    Wire(PrintCards, &TFMain::PrintCardsClick);
}

void TFMain::PrintTablesClick()
{
    TPrintCommand(*this, TPrintCommand::TKind::Tables).Run();
}

void TFMain::PrintCardsClick()
{
    TPrintCommand(*this, TPrintCommand::TKind::Cards).Run();
}

void TFMain::PrinterSetup1Click()
{
    RunPrinterSetup();
}
