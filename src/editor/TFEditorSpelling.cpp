/*
 * Connects the editor to spell checking, the thesaurus, autocorrection and find. TEditorSpellFind
 * is a child object of the editor that implements both the spell-check and the find interface by
 * forwarding to the editor's pages, state and store. SetUpSpelling must run before SpellCheck,
 * FindLink or the button handlers, since they dereference m_spellFind. It also attaches a live
 * speller to each rich box, which ApplyLiveSpelling switches on or off at every show. The pop-up
 * menu and the key handler consult the spelling options of the moment each time they run.
 */
#include "editor/TFEditor.h"

#include "deck/DeckSession.h"
#include "editor/AnswerPage.h"
#include "editor/EditorPanel.h"
#include "editor/EditorSpellCheck.h"
#include "editor/EditorState.h"
#include "editor/HintsPage.h"
#include "editor/QuestionPage.h"
#include "editor/QuickDeckPage.h"
#include "editor/TFFind.h"
#include "richview/LiveSpelling.h"
#include "richview/RichEdit.h"
#include "richview/SpellCheck.h"
#include "richview/SpellingService.h"
#include "shell/TFMain.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>

#include <optional>

// The editor's spelling (live checking, the pop-up menu's suggestions,
// autocorrection, "Spell Check Pair"), its thesaurus and its part in find
// and replace.

// What the spell checks and find need of the editor, on its controls.
class TEditorSpellFind final : public QObject, public TEditorSpelling, public TFindEditor {
public:
    // Being a child of the editor, the object is deleted along with it.
    explicit TEditorSpellFind(TFEditor& editor)
        : QObject(&editor)
        , m_editor(editor)
    {
    }

    // A check of its own for each run, on the spell checker of the moment.
    TEditorSpellCheck& Check()
    {
        // emplace destroys any earlier check and builds a new one. A reference returned before is
        // only good until the next call.
        m_check.emplace(*this, richview::Spelling());
        return *m_check;
    }

    // The spell checks.
    int ShownPage() const override { return m_editor.PageIndex(); }
    void ShowPage(int page) override
    {
        m_editor.SetPageIndex(page);
        // Pending events are handled so the page switch takes effect before the check goes on with
        // the boxes on it.
        QCoreApplication::processEvents();
    }
    std::vector<QTextEdit*> GroupBoxes(TSpellGroup group) override
    {
        // A box the pair's type leaves disabled holds nothing to check (a true/false pair's mark).
        std::vector<QTextEdit*> boxes;
        // The boxes come from FindComponents, filtered by the group's page, so spell checking and
        // find cover the same boxes in the same order.
        for (const TFindEditor::TComponent& component : FindComponents()) {
            if (component.page == SpellGroupPage(group) && component.control->isEnabled())
                boxes.push_back(static_cast<QTextEdit*>(component.control));
        }
        return boxes;
    }
    void LeaveBox(QTextEdit& box) override { m_editor.QMemoExit(static_cast<richview::RichEdit*>(&box), false, false); }
    void PrepareForEditing() override
    {
        // The shown pair is treated as an existing pair, numbered CurrentPairNo, from here on.
        EditorState().AddingPair = false;
        Deck().EditorPairNo = Deck().CurrentPairNo;
    }
    void ShowEditor() override { m_editor.ShowEditor(); }
    void HideEditor() override { m_editor.HideEditor(); }
    bool EditorShown() const override { return m_editor.isVisible(); }
    bool PairEdited() const override { return EditorState().PairEdited; }
    bool StorePair() override { return m_editor.SavePair(0); }

    // Find.
    std::vector<TComponent> FindComponents() override
    {
        // The order is: question, its six choices, answer, its six fill-ins, then hints and
        // comments, with the category box last and on no page.
        std::vector<TComponent> components{{m_editor.Question->QMemo, epQuestion}};
        for (QWidget* box : m_editor.Question->EMC)
            components.push_back({box, epQuestion});
        components.push_back({m_editor.Answer->AMemo, epAnswer});
        for (QWidget* box : m_editor.Answer->EFIB)
            components.push_back({box, epAnswer});
        for (const TNoteRows* notes : {&m_editor.Hints->Hints, &m_editor.Hints->Comments}) {
            for (QWidget* box : notes->Boxes)
                components.push_back({box, epHints});
        }
        components.push_back({m_editor.TPanel1->ECategory, NoEditorPage});
        return components;
    }
    bool StoreForSearch() override
    {
        TEditorState& state = EditorState();
        state.AddingPair = false;
        // An unedited pair needs no store. An edited one is stored in place and then reloaded as
        // after a move.
        if (!state.PairEdited)
            return true;
        if (!m_editor.SavePair(0))
            return false;
        m_editor.ShowPairMovedTo();
        return true;
    }
    // A search goes from pair to pair as the navigation buttons do.
    void ReloadPair() override { m_editor.ShowPairMovedTo(); }
    void IsDirtyClick() override { m_editor.IsDirtyClick(nullptr); }
    bool Shown() const override { return m_editor.isVisible(); }

private:
    TFEditor& m_editor;
    std::optional<TEditorSpellCheck> m_check;
};

void TFEditor::SetUpSpelling()
{
    m_spellFind = new TEditorSpellFind(*this);
    // ApplyLiveSpelling and the pop-up menu look up each speller as a direct child of its box.
    for (richview::RichEdit* box : RichBoxes())
        new richview::LiveSpelling(box);
    // Once their handlers are connected, the two buttons are taken out of m_notBuilt.
    m_notBuilt.remove(TPanel1->BBSpellPair);
    m_notBuilt.remove(TPanel1->BBFind);
    connect(TPanel1->BBSpellPair, &QPushButton::clicked, this, &TFEditor::BBSpellPairClick);
    connect(TPanel1->BBFind, &QPushButton::clicked, this, &TFEditor::BBFindClick);
    // The plain sources' menu keeps its thesaurus item disabled.
    for (QAction* item : RVAPopupMenu1->actions()) {
        // The item is found by its text, so a change to the menu's caption would leave it disabled
        // and unconnected.
        if (item->text() == u"Thesaurus") {
            item->setEnabled(true);
            connect(item, &QAction::triggered, this, &TFEditor::Thesaurus1Click);
        }
    }
}

void TFEditor::ApplyLiveSpelling()
{
    const bool live = richview::Spelling().Options().LiveSpelling;
    for (richview::RichEdit* box : RichBoxes()) {
        if (auto* spelling = box->findChild<richview::LiveSpelling*>(QString(), Qt::FindDirectChildrenOnly))
            spelling->setActive(live);
    }
}

TEditorSpellCheck& TFEditor::SpellCheck()
{
    return m_spellFind->Check();
}

TFindEditor& TFEditor::FindLink()
{
    return *m_spellFind;
}

void TFEditor::BBSpellPairClick()
{
    m_spellFind->Check().BBSpellPairClick();
}

void TFEditor::BBFindClick()
{
    TFFind* find = m_main->FFind;
    if (!find)
        return;
    // The find window is pointed at this editor on every opening, and nothing happens without one.
    find->Editor = m_spellFind;
    find->ShowWindow();
    find->DisableButtons();
}

void TFEditor::Thesaurus1Click()
{
    // Only a rich box with the focus is looked up. Focus anywhere else does nothing.
    if (QTextEdit* box = qobject_cast<richview::RichEdit*>(focusWidget()))
        richview::ShowThesaurus(*box, richview::Spelling());
}

bool TFEditor::RVAPopupMenu1Popup(richview::RichEdit* box, const QPoint& at, QMenu& menu)
{
    // Returning false leaves the menu as the caller built it. This happens when live spelling is
    // off, the box has no speller, or no misspelled word is under the click.
    if (!richview::Spelling().Options().LiveSpelling)
        return false;
    const auto* spelling = box->findChild<richview::LiveSpelling*>(QString(), Qt::FindDirectChildrenOnly);
    const QTextCursor clicked = box->cursorForPosition(at);
    const std::optional<QTextCursor> word = spelling ? spelling->misspelledWordAt(clicked.position()) : std::nullopt;
    if (!word)
        return false;
    // The word is selected first, so a suggestion chosen from the menu replaces it.
    box->setTextCursor(*word);
    richview::FillSpellingMenu(menu, *box, *word, richview::Spelling());
    return true;
}

void TFEditor::QQDMemoKeyDown(richview::RichEdit* box, int key)
{
    const bool wordEnds
        = key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
    // Tab, backtab, return, enter and space end a word. The word before them is corrected only
    // while live correction is on.
    if (wordEnds && richview::Spelling().Options().LiveCorrect)
        richview::AutoCorrectWord(*box, richview::Spelling());
}
