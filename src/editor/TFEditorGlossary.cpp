/*
 * Drives the glossary buttons over the question and answer boxes, numbered from 1: the first ten
 * belong to the question panel and the rest to the answer panel. Each panel has a spin box that
 * writes the one shared UseGlossarySet, and RefreshGlossaryPanels brings both panels, the glossary
 * window and the button faces into line with it. A button press inserts its entry into an editor
 * box of this window.
 */
#include "editor/TFEditor.h"

#include "deck/DeckDocuments.h"
#include "deck/DeckSetUp.h"
#include "editor/AnswerPage.h"
#include "editor/EditorState.h"
#include "editor/EditorWidgets.h"
#include "editor/GlossaryButtons.h"
#include "editor/GlossaryPanel.h"
#include "editor/QuestionPage.h"
#include "editor/TFGlossary.h"
#include "platform/Prompt.h"
#include "richview/RichEdit.h"
#include "shell/ModalResult.h"
#include "shell/TFMain.h"

#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>

// The editor's two rows of glossary buttons, over the question and the answer box.

void TFEditor::ConnectGlossaryHandlers()
{
    for (const bool question : {true, false}) {
        GlossaryPanel* panel = question ? Question->PGlossaryQ : Answer->PGlossaryA;
        for (int k = 0; k < int(panel->SBG.size()); ++k) {
            // Answer buttons are offset by ten: k = 0 gives 11. This matches the index n - 11 used
            // in SetupGlossaryButtons.
            const int n = k + 1 + (question ? 0 : 10);
            connect(panel->SBG[size_t(k)], &QPushButton::clicked, this, [this, n] { InsertGlossaryItem(n); });
        }
        connect(panel->SBP, &QPushButton::clicked, this, [this, question] { SBPQClick(question); });
        connect(panel->SE, &QSpinBox::valueChanged, this, [this, question] { SEQChange(question); });
    }
}

void TFEditor::ShowGlossaryPanels(bool shown)
{
    for (GlossaryPanel* panel : {Question->PGlossaryQ, Answer->PGlossaryA})
        panel->setVisible(shown);
    // Hidden panels are not refreshed; showing them brings them up to date.
    if (shown)
        RefreshGlossaryPanels();
}

void TFEditor::RefreshGlossaryPanels()
{
    const int set = SetUp().UseGlossarySet;
    for (GlossaryPanel* panel : {Question->PGlossaryQ, Answer->PGlossaryA}) {
        // The blocker keeps setValue from firing SEQChange, which would write the setting and call
        // this refresh again.
        const QSignalBlocker quiet(panel->SE);
        panel->SE->setValue(set);
    }
    // Without a glossary window no set is loaded, and the buttons are set up with null entries.
    if (m_main->FGlossary)
        m_main->FGlossary->LoadNewGlossarySet(set);
    SetupGlossaryButtons();
    Question->PGlossaryQ->update();
    Answer->PGlossaryA->update();
}

void TFEditor::SetupGlossaryButtons()
{
    const TDeckSetUp& s = SetUp();
    const TGlossaryStore* glossary = m_main->FGlossary ? &m_main->FGlossary->Glossary() : nullptr;
    for (int n = 1; n <= GlossaryEntryCount; ++n) {
        QPushButton* button = n <= 10 ? Question->PGlossaryQ->SBG[size_t(n - 1)] : Answer->PGlossaryA->SBG[size_t(n - 11)];
        // With no glossary the entry is null, and the face is built from the button's number
        // alone.
        const rvf::TRVTableCellData* entry = glossary ? glossary->Entry(s.UseGlossarySet, n) : nullptr;
        button->setFont(
            GlossaryButtonFont(entry, n > 10, s.UseFirstCharacter, s.UsePasteSpecial == 1, *DeckDocuments().RVStyleQ));
        button->setText(GlossaryButtonFace(entry, s.UseFirstCharacter, QString::number(n)));
        // A button is never narrower than GlossaryButtonMinimumWidth and is widened to fit its
        // caption.
        button->setMinimumWidth(std::max(GlossaryButtonMinimumWidth, CaptionFitWidth(*button)));
    }
}

void TFEditor::InsertGlossaryItem(int n)
{
    const TDeckSetUp& s = SetUp();
    const rvf::TRVTableCellData* entry = m_main->FGlossary ? m_main->FGlossary->Glossary().Entry(s.UseGlossarySet, n) : nullptr;
    // Only a box of this window takes the entry; the glossary window's boxes may have had the focus last.
    const std::vector<richview::RichEdit*> boxes = RichBoxes();
    // If the last focused box is not one of this window's boxes, for example a glossary window
    // box, the editor's own last box is used instead.
    QWidget* box = m_main->LastFocusedEditor;
    if (std::find(boxes.begin(), boxes.end(), box) == boxes.end())
        box = m_lastBox;
    const TEditorState& state = EditorState();
    // The selection saved in the editor state is passed along, and PasteSpecial1Click is supplied
    // for entries inserted with paste special.
    InsertGlossaryEntry(entry, s.UsePasteSpecial == 1, box, TSavedSelection{state.SavedSelectionStart, state.SavedSelectionEnd},
        [this] { PasteSpecial1Click(); });
}

void TFEditor::SBPQClick(bool questionSide)
{
    const platform::DialogResult result
        = platform::prompt().dialog({QStringLiteral("TFGlossary"), {{QStringLiteral("QuestionSide"), questionSide}}});
    // The panels are rebuilt only when the glossary dialog ends with OK.
    if (result.code == mrOk)
        RefreshGlossaryPanels();
}

void TFEditor::SEQChange(bool questionSide)
{
    // Either panel's spin box sets the shared set, and the refresh copies that value to the other
    // panel.
    SetUp().UseGlossarySet = (questionSide ? Question->PGlossaryQ : Answer->PGlossaryA)->SE->value();
    RefreshGlossaryPanels();
}
