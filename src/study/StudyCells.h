#pragma once

#include <QString>

namespace rvf {
class Document;
}

// Building the rich cells the study windows hand each other (the work cells,
// a test's records): program texts in the style "AnswerFontForStrings" names,
// line breaks, and rich content copied from cell to cell.

// The text style of program strings: 0 normal, 1 question, 2 answer font.
int StringsStyle();

// A new paragraph holding the text.
void AddTextParagraph(rvf::Document& cell, const QString& text, int styleNo);
// The text at the end of the last paragraph (a new one in an empty cell).
void AppendText(rvf::Document& cell, const QString& text, int styleNo);
// Empty paragraphs in style 0, each one line break.
void AppendLineBreaks(rvf::Document& cell, int count);
// The whole content of source after the last item of target, continuing its
// last paragraph; in an empty target its first paragraph keeps its style.
void AppendContent(const rvf::Document& source, rvf::Document& target);
// target then holds a copy of source's content.
void CopyContent(const rvf::Document& source, rvf::Document& target);

// Empties the work cells first..last.
void ClearWorkCells(int first, int last);
