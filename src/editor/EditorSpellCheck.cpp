/*
 * Runs the editor's spelling checks: "Spell Check Pair" over the shown pair's three groups of
 * boxes, and a deck-wide check that shows, in turn, each pair that needs a check. Free functions
 * map each group to its page and its deck-table columns and choose the group order.
 * PairNeedsSpellCheck reads the deck table directly, so pairs without a misspelled or repeated
 * word are passed over without being shown. TEditorSpellCheck moves through pages and boxes by way
 * of the TEditorSpelling interface and drives one TSpellCheckRun, which is started before each
 * check and stopped or abandoned after it. StartPage and GoOn carry a check's state from one
 * SpellCheckGroup call to the next.
 */
#include "editor/EditorSpellCheck.h"

#include "deck/DeckDocuments.h"
#include "deck/DeckLoad.h"
#include "deck/DeckSession.h"
#include "deck/PairSearch.h"
#include "platform/Prompt.h"
#include "platform/Speller.h"
#include "richview/SpellingService.h"
#include "rvf/Table.h"

#include <QTextEdit>

#include <array>

namespace {

// The question group is the question text and then its six choices; the answer group is the answer
// text and then its six fill-ins. This is the order in which they are checked.
constexpr std::array<int, 7> QuestionColumns{pcQText, pcMC1, pcMC2, pcMC3, pcMC4, pcMC5, pcMC6};
constexpr std::array<int, 7> AnswerColumns{pcAText, pcFIB1, pcFIB2, pcFIB3, pcFIB4, pcFIB5, pcFIB6};
constexpr std::array<int, 6> HintCommentColumns{pcHint1, pcHint2, pcHint3, pcComment1, pcComment2, pcComment3};
constexpr std::array<TSpellGroup, 3> AllGroups{TSpellGroup::Question, TSpellGroup::Answer, TSpellGroup::HintsComments};

// The range test needs the six choice columns pcMC1..pcMC6 to be numbered consecutively.
bool IsChoiceColumn(int column)
{
    return column >= pcMC1 && column <= pcMC6;
}

// Whether the text holds a misspelled word, or a word repeating the one before it.
bool TextNeedsCheck(
    const QString& text, platform::Speller& speller, const platform::SpellerOptions& options, QHash<QString, bool>& verdicts)
{
    // The word before and where it ended, for the repeat test; -1 stands for no word yet.
    QStringView previous;
    qsizetype previousEnd = -1;
    for (const platform::WordSpan& span : platform::spellingWords(text, options.wordOptions())) {
        const QStringView word = QStringView(text).sliced(span.start, span.length);
        // The repeat test comes before the word's own verdict, and it runs only when repeated
        // words are reported.
        if (options.ReportRepeated && platform::repeatsWordBefore(text, span, previous, previousEnd))
            return true;
        previous = word;
        previousEnd = span.end();
        const QString key = word.toString();
        // The cache is keyed by the word as written, so differently cased spellings are judged
        // separately, each once.
        auto verdict = verdicts.constFind(key);
        if (verdict == verdicts.cend())
            verdict = verdicts.insert(key, speller.isAcceptable(word));
        if (!verdict.value())
            return true;
    }
    return false;
}

} // namespace

int SpellGroupPage(TSpellGroup group)
{
    switch (group) {
    case TSpellGroup::Question: return epQuestion;
    case TSpellGroup::Answer: return epAnswer;
    case TSpellGroup::HintsComments: return epHints;
    }
    // Reached only for a value outside the enum's three members.
    return NoEditorPage;
}

std::span<const int> SpellGroupColumns(TSpellGroup group)
{
    switch (group) {
    case TSpellGroup::Question: return QuestionColumns;
    case TSpellGroup::Answer: return AnswerColumns;
    case TSpellGroup::HintsComments: return HintCommentColumns;
    }
    return {};
}

std::vector<TSpellGroup> SpellGroupOrder(int startPage)
{
    using G = TSpellGroup;
    // Example: started on the answer page, the order is Answer, HintsComments, Question, wrapping
    // round to the group before the start; the files page starts with hints and comments, like the
    // hints page.
    switch (startPage) {
    case epAnswer: return {G::Answer, G::HintsComments, G::Question};
    case epFiles:
    case epHints: return {G::HintsComments, G::Question, G::Answer};
    default: return {G::Question, G::Answer, G::HintsComments};
    }
}

bool PairNeedsSpellCheck(
    int pairNo, platform::Speller& speller, const platform::SpellerOptions& options, QHash<QString, bool>& verdicts)
{
    const rvf::TRVTableItemInfo* table = DeckDocuments().DeckTable;
    // A pair number runs from 1, while a table row runs from 0 (hence pairNo - 1 below); with no
    // table, or a number outside 1..RowCount, there is nothing to check.
    if (!table || pairNo < 1 || pairNo > table->RowCount())
        return false;
    // A true/false or yes/no pair keeps its mark in the first choice, which is no text to check.
    const TPairKind kind = PairKindOf(pairNo);
    const bool markedChoices = kind == pkTrueFalse || kind == pkYesNo;
    for (const TSpellGroup group : AllGroups) {
        for (const int column : SpellGroupColumns(group)) {
            // Columns beyond the table's width are skipped rather than read.
            if ((markedChoices && IsChoiceColumn(column)) || column >= table->ColCount())
                continue;
            // std::as_const makes the call use the const overload of Cell.
            const rvf::TRVTableCellData& cell = std::as_const(*table).Cell(pairNo - 1, column);
            // A covered cell is skipped; the search ends with true at the first cell whose visit
            // reports a text that needs a check.
            if (!cell.isCovered()
                && VisitCellTexts(cell, [&](const QString& text) { return TextNeedsCheck(text, speller, options, verdicts); }))
                return true;
        }
    }
    return false;
}

TEditorSpellCheck::TEditorSpellCheck(TEditorSpelling& editor, richview::TSpellingService& service)
    : m_editor(editor)
    , m_service(service)
    , m_run(service)
{
}

void TEditorSpellCheck::BBSpellPairClick()
{
    // The page shown at the click sets the group order, is the one page after which
    // SpellCheckGroup asks whether to go on, and is shown again at the end.
    StartPage = m_editor.ShownPage();
    m_run.Start();
    GoOn = true;
    // The run ends with its message also when a check fails on the way.
    struct StopRun {
        richview::TSpellCheckRun& run;
        ~StopRun() { run.Stop(); }
    } stop{m_run};
    for (const TSpellGroup group : SpellGroupOrder(StartPage))
        SpellCheckGroup(group);
    m_editor.ShowPage(StartPage);
}

void TEditorSpellCheck::SpellCheckGroup(TSpellGroup group)
{
    // After a group has ended the check, the groups still to come do nothing; SpellCheckQ,
    // SpellCheckA and SpellCheckHC likewise act on GoOn as it was left.
    if (!GoOn)
        return;
    const int page = SpellGroupPage(group);
    if (StartPage != page)
        m_editor.ShowPage(page);
    for (QTextEdit* box : m_editor.GroupBoxes(group)) {
        // Each box's edit is taken over right after its check, so its corrections are in place
        // before the next box is checked.
        m_run.CheckBox(*box);
        m_editor.LeaveBox(*box);
    }
    // The dialogs let other work run: the deck may have been closed meanwhile.
    if (m_run.Cancelled() || !Deck().DeckOpen) {
        GoOn = false;
    } else if (StartPage == page
        && platform::showMessage(QStringLiteral("Continue Spelling Check?"), QStringLiteral("Spell check all Editor panels?"),
               platform::MsgButtons::YesNo, platform::MsgIcon::Information)
            == platform::MsgAnswer::No) {
        GoOn = false;
    }
}

TEditorSpellCheck::TDeckResult TEditorSpellCheck::CheckDeck()
{
    TDeckSession& deck = Deck();
    m_editor.PrepareForEditing();
    // The current pair is remembered so that it can be restored at the end of a cancelled or
    // finished check.
    const int remembered = deck.CurrentPairNo;
    StartPage = NoEditorPage;
    m_run.Start();
    GoOn = true;
    // Verdicts are kept only while pairs are being passed over; they are cleared after each pair
    // shown below.
    QHash<QString, bool> verdicts;
    TDeckResult result = TDeckResult::Finished;
    PairsShown = 0;
    for (int pairNo = 1; pairNo <= deck.PairCount && GoOn; ++pairNo) {
        if (!PairNeedsSpellCheck(pairNo, m_service.Speller(), m_service.Options(), verdicts))
            continue;
        // CurrentPairNo is set before ShowEditor, because showing the editor loads that pair.
        deck.CurrentPairNo = pairNo;
        m_editor.ShowEditor();
        ++PairsShown;
        for (const TSpellGroup group : AllGroups)
            SpellCheckGroup(group);
        // When the deck was closed during the dialogs, the run is abandoned and the function
        // returns at once, leaving CurrentPairNo and the editor as they are.
        if (!Deck().DeckOpen) {
            m_run.Abandon();
            return TDeckResult::Cancelled;
        }
        if (!GoOn) {
            // The break still reaches the hide, stop and restore steps below.
            result = TDeckResult::Cancelled;
            break;
        }
        // Only a pair the check changed is stored.
        if (m_editor.PairEdited() && !m_editor.StorePair()) {
            // The editor keeps the pair with its corrections and says why it was not stored.
            m_run.Abandon();
            return TDeckResult::StoreRefused;
        }
        m_editor.HideEditor();
        // Words the user added or ignored change what later pairs hold.
        verdicts.clear();
    }
    // The editor is still shown only after a cancel, because each finished pair was hidden inside
    // the loop.
    if (m_editor.EditorShown())
        m_editor.HideEditor();
    m_run.Stop();
    // The restored number is kept within PairCount, so it never points past the last pair.
    deck.CurrentPairNo = std::min(remembered, deck.PairCount);
    return result;
}
