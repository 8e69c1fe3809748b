/*
 * Builds one pair's printable or clipboard rendering. It loads the pair's sides into CurrentPair
 * with LoadPairSide, appends choices or answers to the loaded side's text cell, and copies that
 * cell into the target. The answer rendering first loads the question side, which tells it whether
 * this is a true/false or yes/no pair and whether the deck is conjugate. It then loads the answer
 * side and adds the right choice, taken through work cell 13, and the fill-in list. RenderBoth
 * chains the two renderings with a separator line.
 */
#include "settings/PairRendering.h"

#include "deck/DeckDocuments.h"
#include "deck/DeckLoad.h"
#include "deck/DeckSession.h"
#include "deck/MultipleChoice.h"
#include "rvf/RVFStream.h"
#include "study/StudyCells.h"

namespace {

// The work cell that holds the right choice's content while the answer is built; it is cleared
// after each use.
constexpr int MCAnswerCell = 13;

enum class TTwoWay { None, TrueFalse, YesNo };

bool HasContent(const rvf::TRVTableCellData* cell)
{
    // A missing cell and an empty one are treated alike.
    return cell && !cell->isEmptyOrOneEmptyText();
}

// What choice 1 of the question side just loaded says the pair is.
TTwoWay TwoWayKind()
{
    // This reads whatever side was loaded last, so it must run just after the question side is
    // loaded. Only these two exact texts mark a two-way pair; a missing cell gives None.
    const rvf::TRVTableCellData* first = DeckDocuments().CurrentPair.OptionCells[0];
    const QString text = first ? first->plainText() : QString();
    if (text == u"TrueFalse Pair")
        return TTwoWay::TrueFalse;
    if (text == u"YesNo Pair")
        return TTwoWay::YesNo;
    return TTwoWay::None;
}

// The entries 1-6 numbered below the text; entry 1 decides whether there is a list.
void AppendNumberedList(rvf::Document& text, const std::array<rvf::TRVTableCellData*, 6>& entries, bool firstOnLine)
{
    const int style = StringsStyle();
    // Empty entries are skipped but keep their numbers: with entries 1, 2 and 4 filled, the list
    // reads "1. ", "2. ", "4. ".
    for (int k = 1; k <= int(entries.size()); ++k) {
        const rvf::TRVTableCellData* entry = entries[size_t(k - 1)];
        if (!HasContent(entry))
            continue;
        const QString number = QString::number(k) + QStringLiteral(". ");
        // When the caller has already ended the line, entry 1 goes on the current line; otherwise
        // each entry starts its own paragraph.
        if (k == 1 && firstOnLine)
            AppendText(text, number, style);
        else
            AddTextParagraph(text, number, style);
        AppendContent(*entry, text);
    }
}

// Loads the question side and lists its choices after its text.
void LoadQuestionWithChoices(int pairNo)
{
    LoadPairSide(u'Q', pairNo);
    TCurrentPair& pair = DeckDocuments().CurrentPair;
    // Two-way pairs list no choices, and neither does a pair whose choice 1 is empty.
    if (TwoWayKind() != TTwoWay::None || !pair.TextCell || !HasContent(pair.OptionCells[0]))
        return;
    AppendLineBreaks(*pair.TextCell, 1);
    AppendNumberedList(*pair.TextCell, pair.OptionCells, false);
}

// Loads the answer side and adds the right choice or the fill-in answers after its text.
void LoadAnswerWithSolution(int pairNo)
{
    // The two-way kind and the conjugate flag are read here, before the answer side replaces the
    // question side in CurrentPair.
    LoadPairSide(u'Q', pairNo);
    const TTwoWay twoWay = TwoWayKind();
    const bool conjugate = Deck().IsConjugate;
    LoadPairSide(u'A', pairNo);
    TDeckDocuments& docs = DeckDocuments();
    TCurrentPair& pair = docs.CurrentPair;
    if (!pair.TextCell)
        return;
    rvf::TRVTableCellData& text = *pair.TextCell;
    const bool textEmpty = text.isEmptyOrOneEmptyText();
    const int style = StringsStyle();

    // A non-empty answer code leads to the "correct answer" block. For a two-way pair, code "A"
    // gives True or Yes, and any other code gives False or No.
    if (!pair.AnswerCode.isEmpty()) {
        rvf::TRVTableCellData* rightChoices = docs.WorkCells[MCAnswerCell];
        const QString code = pair.AnswerCode;
        if (twoWay == TTwoWay::None && rightChoices) {
            rightChoices->clear();
            // The rendering lists the choices in their stored order, so the
            // right one is named by its slot, not by where the question window
            // last showed it.
            std::array<int, 7>& shownAt = AutoMCPool().MCAnswerNumbers;
            // The question window's shuffle is saved here and restored after the lookup, so that
            // printing does not change what the study window shows.
            const std::array<int, 7> shuffled = shownAt;
            shownAt = {0, 1, 2, 3, 4, 5, 6};
            if (const rvf::TRVTableCellData* display = ShowMCAnswer(pairNo))
                AppendContent(*display, *rightChoices);
            shownAt = shuffled;
        }
        // The blank lines before the heading are added only when the answer has text above it.
        if (!textEmpty)
            AppendLineBreaks(text, 2);
        AppendText(text, QStringLiteral("The correct answer is:"), style);
        AppendLineBreaks(text, 1);
        const bool all = code == u"A";
        if (twoWay == TTwoWay::TrueFalse || twoWay == TTwoWay::YesNo) {
            AppendLineBreaks(text, 1);
            const QString word = twoWay == TTwoWay::TrueFalse ? (all ? QStringLiteral("True") : QStringLiteral("False"))
                                                              : (all ? QStringLiteral("Yes") : QStringLiteral("No"));
            AppendText(text, word, style);
        } else if (rightChoices) {
            AppendContent(*rightChoices, text);
            rightChoices->clear();
        }
    }

    // Choice 1 of the answer side decides whether the fill-in answers are listed. The heading's
    // wording depends on whether the deck is conjugate.
    if (HasContent(pair.OptionCells[0])) {
        if (!textEmpty)
            AppendLineBreaks(text, 2);
        AppendText(text,
            conjugate ? QStringLiteral("You had to answer with all of the following:")
                      : QStringLiteral("You could have answered with any of the following:"),
            style);
        AppendLineBreaks(text, 2);
        // The two breaks above have already ended the line, so entry 1 starts on the current line.
        AppendNumberedList(text, pair.OptionCells, true);
    }
}

void CopyTextCell(rvf::Document& target)
{
    if (const rvf::TRVTableCellData* cell = DeckDocuments().CurrentPair.TextCell)
        AppendContent(*cell, target);
}

} // namespace

void RenderQuestion(int pairNo, rvf::Document& target)
{
    // The target is cleared first, so a rendering never accumulates across calls.
    target.clear();
    LoadQuestionWithChoices(pairNo);
    CopyTextCell(target);
}

void RenderAnswer(int pairNo, rvf::Document& target)
{
    target.clear();
    LoadAnswerWithSolution(pairNo);
    CopyTextCell(target);
}

void RenderBoth(int pairNo, rvf::Document& target)
{
    RenderQuestion(pairNo, target);
    // RenderQuestion leaves the question side in CurrentPair; the separator goes in a new
    // paragraph of style 0.
    target.addParagraph(u"", 0);
    AppendText(target, QStringLiteral("----------Question Above, Answer Below----------"), StringsStyle());
    // The answer side is loaded directly rather than through RenderAnswer, which would clear the
    // target and drop the question.
    LoadAnswerWithSolution(pairNo);
    // The answer starts on a line of its own, in its own first paragraph's style.
    const rvf::TRVTableCellData* answer = DeckDocuments().CurrentPair.TextCell;
    if (answer && !answer->isEmpty())
        rvf::AppendRichParagraphs(*answer, target);
    else
        target.addParagraph(u"", 1);
}
