/*
 * Builds the rich cells the study windows pass around with the rvf document type: text paragraphs,
 * text continuing the last paragraph, line breaks, copied content, and the emptying of a range of
 * the shared work cells.
 */
#include "study/StudyCells.h"

#include "deck/DeckDocuments.h"
#include "deck/DeckSetUp.h"
#include "rvf/RVFStream.h"

#include <algorithm>

int StringsStyle()
{
    // Out-of-range settings fall to the nearest style, 0 or 2.
    return std::clamp(SetUp().AnswerFontForStrings, 0, 2);
}

void AddTextParagraph(rvf::Document& cell, const QString& text, int styleNo)
{
    cell.addParagraph(text, styleNo);
}

void AppendText(rvf::Document& cell, const QString& text, int styleNo)
{
    // An empty cell has no last item to continue.
    if (cell.isEmpty()) {
        cell.addParagraph(text, styleNo);
        return;
    }
    // The new text takes the last item's paragraph number and is marked same-as-previous, so it
    // continues that paragraph instead of starting one.
    rvf::TCustomRVItemInfo item = rvf::TCustomRVItemInfo::makeText(text, styleNo, cell.item(cell.ItemCount() - 1).ParaNo, true);
    item.setOption(rvf::rvioSameAsPrev, true);
    cell.appendItem(std::move(item));
}

void AppendLineBreaks(rvf::Document& cell, int count)
{
    for (int k = 0; k < count; ++k)
        cell.addParagraph(u"", 0);
}

void AppendContent(const rvf::Document& source, rvf::Document& target)
{
    if (source.isEmpty())
        return;
    // With no line to continue, the content keeps its first paragraph's
    // style (centred, indented, right to left).
    if (target.isEmpty())
        rvf::AppendRichParagraphs(source, target);
    else
        rvf::CopyRichContent(source, target);
}

void CopyContent(const rvf::Document& source, rvf::Document& target)
{
    // Emptying target first makes AppendContent take its empty-target branch, so source's first
    // paragraph keeps its style.
    target.clear();
    AppendContent(source, target);
}

void ClearWorkCells(int first, int last)
{
    TWorkCells& cells = DeckDocuments().WorkCells;
    // The range is cut to the cells that exist; null cells are passed over, and first > last does
    // nothing.
    for (int k = std::max(first, 0); k <= std::min(last, int(cells.size()) - 1); ++k)
        if (cells[size_t(k)])
            cells[size_t(k)]->clear();
}
