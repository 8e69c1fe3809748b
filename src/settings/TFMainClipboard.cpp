#include "shell/TFMain.h"

#include "deck/DeckDocuments.h"
#include "deck/DeckLoad.h"
#include "deck/DeckSession.h"
#include "richview/RichClipboard.h"
#include "settings/PairRendering.h"
#include "shell/ProgramWindows.h"

// The main window's commands that render a pair and copy it to the clipboard.

namespace {

// The study window showing the pair reads the current-pair record, which a
// rendering fills with whatever side it loaded last: the shown side comes back.
void ReloadShownSide()
{
    const int pairNo = Deck().CurrentPairNo;
    if (ProgramWindowVisible(u"FQuestion"))
        LoadPairSide(u'Q', pairNo);
    else if (ProgramWindowVisible(u"FAnswer"))
        LoadPairSide(u'A', pairNo);
}

} // namespace

void TFMain::FormatQuestionText(int pairNo)
{
    RenderQuestion(pairNo, DeckDocuments().RichViewEdit3);
}

void TFMain::FormatAnswerText(int pairNo)
{
    RenderAnswer(pairNo, DeckDocuments().RichViewEdit3);
}

void TFMain::FormatBothText(int pairNo)
{
    RenderBoth(pairNo, DeckDocuments().RichViewEdit3);
}

void TFMain::EditCopyQClick()
{
    if (!Deck().DeckOpen)
        return;
    FormatQuestionText(Deck().CurrentPairNo);
    richview::copyToClipboard(DeckDocuments().RichViewEdit3);
    ReloadShownSide();
}

void TFMain::EditCopyAClick()
{
    if (!Deck().DeckOpen)
        return;
    FormatAnswerText(Deck().CurrentPairNo);
    richview::copyToClipboard(DeckDocuments().RichViewEdit3);
    if (rvf::TRVTableCellData* text = DeckDocuments().CurrentPair.TextCell)
        text->clear();
    ReloadShownSide();
}

void TFMain::EditCopyBothClick()
{
    if (!Deck().DeckOpen)
        return;
    FormatBothText(Deck().CurrentPairNo);
    richview::copyToClipboard(DeckDocuments().RichViewEdit3);
    ReloadShownSide();
}

void TFMain::WireSettingsCommands()
{
    Wire(EditCopyQ, &TFMain::EditCopyQClick);
    Wire(EditCopyA, &TFMain::EditCopyAClick);
    Wire(EditCopyBoth, &TFMain::EditCopyBothClick);
    for (QAction* item : {ColorsFonts1, Directories1, MiscAudio1, PairOrderSize1, QAModes1, View1})
        Wire(item, [this, item] { Options1Click(item); });
}
