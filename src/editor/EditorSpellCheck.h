#pragma once

#include "editor/TFEditor.h"
#include "richview/SpellCheck.h"

#include <QHash>
#include <QString>

#include <span>
#include <vector>

class QTextEdit;

namespace platform {
class Speller;
struct SpellerOptions;
} // namespace platform
namespace richview {
class TSpellingService;
}

// A start page that matches no page of the editor: the deck-wide check's.
inline constexpr int NoEditorPage = -1;

// The groups of boxes a check goes through, each on its own page.
enum class TSpellGroup { Question, Answer, HintsComments };

int SpellGroupPage(TSpellGroup group);
// The deck-table columns the group's boxes show, in the order they are checked.
std::span<const int> SpellGroupColumns(TSpellGroup group);
// "Spell Check Pair" begins with the start page's own group.
std::vector<TSpellGroup> SpellGroupOrder(int startPage);

// Whether the pair holds a word the check would stop at (a misspelled word,
// or a repeated one when they are reported). Verdicts are remembered in the
// cache across pairs, so that each distinct word is judged once.
bool PairNeedsSpellCheck(
    int pairNo, platform::Speller& speller, const platform::SpellerOptions& options, QHash<QString, bool>& verdicts);

// What the checks need of the editor window.
class TEditorSpelling {
public:
    virtual ~TEditorSpelling() = default;
    virtual int ShownPage() const = 0;
    // Shows the page and lets pending messages run.
    virtual void ShowPage(int page) = 0;
    // The group's boxes that take text, in checking order.
    virtual std::vector<QTextEdit*> GroupBoxes(TSpellGroup group) = 0;
    // Takes a box's edit over as when the focus leaves it.
    virtual void LeaveBox(QTextEdit& box) = 0;

    // For the deck-wide check: the editor prepared as for editing the
    // current pair, shown (which loads CurrentPairNo) and hidden; the shown
    // pair's change flag and its store.
    virtual void PrepareForEditing() = 0;
    virtual void ShowEditor() = 0;
    virtual void HideEditor() = 0;
    virtual bool EditorShown() const = 0;
    virtual bool PairEdited() const = 0;
    // False after the editor's own message when the pair cannot be stored.
    virtual bool StorePair() = 0;
};

// "Spell Check Pair" and the deck-wide check.
class TEditorSpellCheck {
public:
    enum class TDeckResult { Finished, Cancelled, StoreRefused };

    TEditorSpellCheck(TEditorSpelling& editor, richview::TSpellingService& service);

    void BBSpellPairClick();
    void SpellCheckQ() { SpellCheckGroup(TSpellGroup::Question); }
    void SpellCheckA() { SpellCheckGroup(TSpellGroup::Answer); }
    void SpellCheckHC() { SpellCheckGroup(TSpellGroup::HintsComments); }
    // Every pair that holds a word to stop at is shown in the editor and
    // checked; a pair is stored only when the check changed it. When a store
    // is refused the editor stays on that pair.
    TDeckResult CheckDeck();

    int StartPage = NoEditorPage;
    bool GoOn = false;
    // The pairs the last deck-wide check showed in the editor.
    int PairsShown = 0;

private:
    void SpellCheckGroup(TSpellGroup group);

    TEditorSpelling& m_editor;
    richview::TSpellingService& m_service;
    richview::TSpellCheckRun m_run;
};
