#pragma once

#include "deck/DeckDocuments.h"
#include "deck/DeckTypes.h"
#include "rvf/Document.h"
#include "rvf/Table.h"

#include <QString>

// Sides of the open deck's pairs formatted as a teacher formats them: a first
// paragraph centred, right to left or indented, and a second one indented.
namespace testsupport {

inline constexpr int SecondParagraphIndent = 40;

// A side of a pair made two paragraphs: its first line in a paragraph of the
// style given (added to the deck's sheet), then "second paragraph" indented
// by SecondParagraphIndent.
inline void styleSide(int pairNo, int column, rvf::TParaInfo first)
{
    rvf::StyleSheet& sheet = *DeckDocuments().RVStyleQ;
    const auto added = [&sheet](rvf::TParaInfo style) {
        style.Standard = false;
        sheet.ParaStyles.push_back(style);
        return int(sheet.ParaStyles.size()) - 1;
    };
    rvf::TParaInfo indented = sheet.ParaStyles[0];
    indented.LeftIndent = SecondParagraphIndent;
    const int firstNo = added(first);
    const int secondNo = added(indented);
    rvf::TRVTableItemInfo& table = *DeckDocuments().DeckTable;
    const int textStyle = column == pcQText ? 1 : 2;
    const QString text = table.cellText(pairNo - 1, column).section(QStringLiteral("\r\n"), 0, 0);
    rvf::TRVTableCellData& cell = table.Cell(pairNo - 1, column);
    cell.clear();
    cell.addParagraph(text, textStyle, firstNo);
    cell.addParagraph(u"second paragraph", textStyle, secondNo);
}

// Paragraph styles of the deck's sheet, changed in one way each.
inline rvf::TParaInfo centredParagraph()
{
    rvf::TParaInfo style = DeckDocuments().RVStyleQ->ParaStyles[0];
    style.Alignment = rvf::rvaCenter;
    return style;
}
inline rvf::TParaInfo rightToLeftParagraph()
{
    rvf::TParaInfo style = DeckDocuments().RVStyleQ->ParaStyles[0];
    style.BiDiMode = rvf::rvbdRightToLeft;
    style.Alignment = rvf::rvaRight;
    return style;
}
inline rvf::TParaInfo indentedParagraph(int indent)
{
    rvf::TParaInfo style = DeckDocuments().RVStyleQ->ParaStyles[0];
    style.LeftIndent = indent;
    return style;
}

// Whether two paragraph styles look the same in the ways styleSide varies.
inline bool looksLike(const rvf::TParaInfo* shown, const rvf::TParaInfo& expected)
{
    return shown && shown->Alignment == expected.Alignment && shown->BiDiMode == expected.BiDiMode
        && shown->LeftIndent == expected.LeftIndent;
}

// The style of the paragraph that holds the first text item reading text, if any.
inline const rvf::TParaInfo* paragraphOf(const rvf::Document& doc, const QString& text)
{
    for (const rvf::TCustomRVItemInfo& item : doc)
        if (item.isText() && item.Text == text)
            return &doc.styleSheet().ParaStyles.at(size_t(item.ParaNo));
    return nullptr;
}

} // namespace testsupport
