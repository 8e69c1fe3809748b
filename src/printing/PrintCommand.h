#pragma once

#include "printing/PrintOptions.h"

#include <QStringList>

#include <functional>
#include <set>
#include <vector>

class TFMain;
class TFFilterP;
class TStudyWindow;
namespace rvf {
class Document;
}

// Asks the preview warning for a preview of a large deck (more than 200 pairs
// or a source file above 1,000,000 bytes) while its warning is on; the answer
// is kept as PrintState().WarningDlgResult.
void PrintPreviewWarning();

// How a side of a pair is rendered for printing: into the scratch document.
struct TSideRenderer {
    std::function<void(int pairNo)> Question;
    std::function<void(int pairNo)> Answer;
};

// Builds the table of the listed pairs into the print document, styles and
// all, ready to be formatted.
void BuildTableDocument(const TPrintOptions& options, const std::vector<int>& pairs, const TSideRenderer& render);

// Builds pass 1 or 2 of the cards of the listed pairs into the print document.
void BuildCardDocument(const TPrintOptions& options, int pass, const std::vector<int>& pairs, const TSideRenderer& render);

// One run of "Print Tables..." or "Print Cards...": the options dialog, the
// filter, the preview and the printer in turn until the user is done; the
// study state the print changes is put back and the windows it hid shown again.
class TPrintCommand {
public:
    enum class TKind { Tables, Cards };
    TPrintCommand(TFMain& main, TKind kind);
    ~TPrintCommand();
    TPrintCommand(const TPrintCommand&) = delete;
    TPrintCommand& operator=(const TPrintCommand&) = delete;

    void Run();

private:
    enum class TOutput { Printer, Preview };
    int ShowOptionsDialog();
    void PrintOrPreview(TOutput output);
    void PrintTable(TOutput output);
    void PrintCards(TOutput output);
    // Formats the print document on the current printer's paper.
    void FormatPages();
    // The print dialog and the print of one pass; false when the user stopped.
    bool PrintPass(int pass, int passes, struct TPassChoice& choice);
    void ShowPreview(bool printButton);
    void HideWindows();
    void ShowWindowsAgain();
    void ForPrinting();
    void PutBackStudyState();
    // Asks the question before a card print unless the user has already
    // agreed to it in this command (a print from the preview follows the
    // preview's); false when the user cancelled.
    bool ConfirmCardPrint(const TPrintOptions& options);
    // Notes the pairs whose cards on the pages printed lost some of their text,
    // and tells the user of them once the print is over.
    void NoteCutCards(int pass, int firstPage, int lastPage);
    void TellCutCards();

    TFMain& m_main;
    TKind m_kind;
    TSideRenderer m_render;
    TFFilterP* m_filter = nullptr;
    TStudyWindow* m_studyWindow = nullptr;
    bool m_mainHidden = false;
    // The card-print questions the user has agreed to in this command.
    QStringList m_confirmed;
    // The pairs printed with some of their text cut off.
    std::set<int> m_cutPairs;
    // The study state kept for the command.
    int m_pairNo = 0;
    int m_onePass = 0;
    int m_numerical = 0;
    int m_reverse = 0;
    int m_qaMode = 0;
};
