/*
 * Turns a rich document into text lines by walking its items in order: describeInto gives each
 * line a prefix for how the item joins the paragraph before it, writes text, picture, marker and
 * tab items on one line each, and for a table writes one line for the table, then one line for
 * each visible cell followed by that cell's own items, indented deeper. describe joins those lines
 * into one string. fillCells builds simple table content and boldWord checks how one word is
 * styled. Style numbers outside the sheet's range show as a placeholder instead of being looked
 * up.
 */
#pragma once

#include "rvf/Document.h"
#include "rvf/Table.h"

#include <QString>
#include <QStringList>

#include <optional>

// Rich documents for tests. describe(): a rich document as lines of text, one per item, so that tests compare whole
// documents and a failure shows where they differ. Items show their style by
// what it looks like, so documents on different sheets compare by formatting;
// withNumbers adds the style numbers for comparisons on one sheet.
namespace testsupport {

inline QString describeTextStyle(const rvf::StyleSheet& sheet, int no)
{
    // A bad style number becomes a visible line in the comparison instead of an out-of-range
    // index.
    if (no < 0 || size_t(no) >= sheet.TextStyles.size())
        return QStringLiteral("<no text style %1>").arg(no);
    const rvf::TFontInfo& s = sheet.TextStyles[size_t(no)];
    QString flags;
    // The flags are always four letters in the order B, I, U, S, with a dash for each one that is
    // off, so bold italic reads "BI--".
    flags += s.Style.has(rvf::fsBold) ? u'B' : u'-';
    flags += s.Style.has(rvf::fsItalic) ? u'I' : u'-';
    flags += s.Style.has(rvf::fsUnderline) ? u'U' : u'-';
    flags += s.Style.has(rvf::fsStrikeOut) ? u'S' : u'-';
    // The colours are written in hexadecimal and the jump suffix only when set, so Arial 10 bold
    // with both colours 0 reads "Arial 10 B--- c0 b0 ss0".
    return QStringLiteral("%1 %2 %3 c%4 b%5 ss%6%7")
        .arg(s.FontName)
        .arg(s.Size)
        .arg(flags)
        .arg(quint32(s.Color), 0, 16)
        .arg(quint32(s.BackColor), 0, 16)
        .arg(int(s.SubSuperScriptType))
        .arg(s.Jump ? QStringLiteral(" jump") : QString());
}

inline QString describeParaStyle(const rvf::StyleSheet& sheet, int no)
{
    if (no < 0 || size_t(no) >= sheet.ParaStyles.size())
        return QStringLiteral("<no para style %1>").arg(no);
    const rvf::TParaInfo& p = sheet.ParaStyles[size_t(no)];
    return QStringLiteral("al%1 li%2 ri%3 fi%4 bidi%5")
        .arg(int(p.Alignment))
        .arg(p.LeftIndent)
        .arg(p.RightIndent)
        .arg(p.FirstIndent)
        .arg(int(p.BiDiMode));
}

// Appends to lines rather than returning them, so table cells can add their lines recursively in
// reading order.
inline void describeInto(const rvf::Document& doc, bool withNumbers, const QString& indent, QStringList& lines)
{
    const rvf::StyleSheet& sheet = doc.styleSheet();
    for (const rvf::TCustomRVItemInfo& item : doc) {
        QString line = indent;
        // continuesParagraph is checked first, so a continuing item never shows a paragraph style;
        // only an item that starts a paragraph names one.
        line += item.continuesParagraph() ? QStringLiteral("  ")
            : (item.ItemOptions & rvf::rvioBR)
            ? QStringLiteral("| ")
            : QStringLiteral("P[") + describeParaStyle(sheet, item.ParaNo) + QStringLiteral("] ");
        if (withNumbers)
            line += QStringLiteral("#%1/%2 o%3 ").arg(item.StyleNo).arg(item.ParaNo).arg(item.ItemOptions);
        if (item.isText()) {
            line += u'"' + item.Text + QStringLiteral("\" {") + describeTextStyle(sheet, item.StyleNo) + u'}';
        } else if (const auto* picture = item.as<rvf::TRVGraphicItemInfo>()) {
            line += QStringLiteral("picture %1 %2 bytes %3x%4")
                        .arg(QString::fromLatin1(picture->Image.ClassName))
                        .arg(picture->Image.Data.size())
                        .arg(picture->ImageWidth)
                        .arg(picture->ImageHeight);
        } else if (const auto* marker = item.as<rvf::TRVMarkerItemInfo>()) {
            line += QStringLiteral("marker list %1 level %2").arg(marker->ListNo).arg(marker->Level);
        } else if (const auto* tab = item.as<rvf::TRVTabItemInfo>()) {
            line += QStringLiteral("tab {") + describeTextStyle(sheet, tab->TextStyle) + u'}';
        } else if (const auto* table = item.as<rvf::TRVTableItemInfo>()) {
            // The table's own line is pushed before its cells so they follow it; the continue
            // below skips the tag and the second push.
            line += QStringLiteral("table %1x%2").arg(table->RowCount()).arg(table->ColCount());
            lines << line;
            for (int r = 0; r < table->RowCount(); ++r) {
                for (int c = 0; c < table->ColCount(); ++c) {
                    const rvf::TRVTableCellData& cell = table->Cell(r, c);
                    // A cell covered by another cell's span is skipped, so a 2x2 table whose first
                    // cell spans two columns lists three cells.
                    if (cell.isCovered())
                        continue;
                    lines << indent
                            + QStringLiteral("  cell %1,%2 span %3x%4").arg(r).arg(c).arg(cell.ColSpan()).arg(cell.RowSpan());
                    // The cell is described as a document of its own, four spaces deeper than the
                    // table.
                    describeInto(cell, withNumbers, indent + QStringLiteral("    "), lines);
                }
            }
            continue;
        } else {
            // Any other item kind is shown only by its style number.
            line += QStringLiteral("item kind %1").arg(item.StyleNo);
        }
        if (!item.Tag.isEmpty())
            line += QStringLiteral(" tag=") + item.Tag;
        lines << line;
    }
}

// Every cell of the table holds "r<row>c<column>" in the text style.
inline void fillCells(rvf::TRVTableItemInfo& table, int styleNo)
{
    // A 2x3 table gets r0c0, r0c1, r0c2, r1c0, r1c1, r1c2.
    for (int r = 0; r < table.RowCount(); ++r) {
        for (int c = 0; c < table.ColCount(); ++c)
            table.setCellText(r, c, QStringLiteral("r%1c%2").arg(r).arg(c), styleNo);
    }
}

// Whether the first text item holding the word is in a bold style; nullopt when none holds it.
inline std::optional<bool> boldWord(const rvf::Document& doc, const QString& word)
{
    // Only the first text item containing the word decides, and contains matches within longer
    // words, so "cat" also finds "cats".
    for (const rvf::TCustomRVItemInfo& item : doc)
        if (item.isText() && item.Text.contains(word))
            return doc.styleSheet().TextStyles[size_t(item.StyleNo)].Style.has(rvf::fsBold);
    return std::nullopt;
}

inline QString describe(const rvf::Document& doc, bool withNumbers = false)
{
    QStringList lines;
    describeInto(doc, withNumbers, QString(), lines);
    // No trailing newline is added, and an empty document gives an empty string.
    return lines.join(u'\n');
}

} // namespace testsupport
