/*
 * Shows the learner's own answer in a read-only viewer. Each request that the prompt routes under
 * ActualAnswerDialog first runs FormShow, which builds the window, colours it and fills it with
 * work cell 6, and then executes the dialog over the given parent.
 */
#include "study/TFActualAnswer.h"

#include "deck/DeckDocuments.h"
#include "deck/DeckSetUp.h"
#include "platform/gui/DialogOwner.h"
#include "platform/gui/QtPrompt.h"
#include "richview/RichEdit.h"
#include "study/StudyCells.h"
#include "study/StudyColours.h"
#include "study/StudyState.h"

TFActualAnswer::TFActualAnswer(QWidget* mainWindow)
    : TViewerDialog(mainWindow)
{
    setObjectName(QStringLiteral("FActualAnswer"));
    setWindowTitle(QStringLiteral("Your Answer Was..."));
}

void TFActualAnswer::FormShow()
{
    BuildWindow();
    const TDeckSetUp& s = SetUp();
    TDeckDocuments& docs = DeckDocuments();
    // The background takes the question colour when the study runs reversed and the answer colour
    // otherwise, so it matches the side the answer window is showing.
    Memo1->setBackgroundColor(WindowsColor(Study().ShowReversed ? s.QCurBkGndColor : s.ACurBkGndColor));
    rvf::Document answer(docs.RVStyleQ);
    // When work cell 6 is empty, the document stays blank and the viewer still opens.
    if (const rvf::TRVTableCellData* given = docs.WorkCells[6])
        AppendContent(*given, answer);
    ShowContent(answer);
}

void RegisterActualAnswerDialog(platform::QtPrompt& prompt, TFActualAnswer& window)
{
    prompt.registerDialog(ActualAnswerDialog, [&window](const platform::DialogRequest&, QWidget* parent) {
        window.FormShow();
        return platform::DialogResult{platform::ExecDialog(window, parent), {}};
    });
}
