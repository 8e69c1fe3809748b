#pragma once

#include "deck/Warnings.h"
#include "printing/PairFilter.h"
#include "printing/PrinterSetup.h"
#include "richview/RichPrint.h"
#include "rvf/Document.h"

#include <memory>
#include <vector>

// The state of the print command that runs, shared by its dialogs and its
// preview (user-interface thread only). One instance, reached through
// PrintState(); tests start from a fresh one with ResetPrintState().
struct TPrintState {
    // Show the options dialog again once the current printing step is over.
    bool PrintDialogAgain = false;
    // Print in the preview was pressed: print now with the options chosen.
    bool PrintFromPreview = false;
    // The pass loop of a card print goes on.
    bool PrintPassesRunning = false;
    // The answer of the preview warning for the preview last asked for.
    int WarningDlgResult = WarningResultOK;
    TPrintFilter Filter;
    // The pairs of the last list built, in deck order or shuffled.
    std::vector<int> PairList;
    // The current printer's metrics as last read.
    TPrinterMetrics Metrics;
    // The print document on its own style sheet, and the print component,
    // whose margins stay as the last print left them.
    std::shared_ptr<rvf::StyleSheet> RVStylePrint = rvf::StyleSheet::makeDefault();
    rvf::Document RichViewEdit4{RVStylePrint};
    std::unique_ptr<richview::RichPrint> RVPrint1 = std::make_unique<richview::RichPrint>();
};

TPrintState& PrintState();
void ResetPrintState();
