/*
 * Checks UsedStylesOnly, which for its lifetime cuts a document's style sheet down to a set of
 * styles and renumbers everything that refers to them. That set is the styles the items use, the
 * styles those styles name, and a given count of leading text and paragraph styles. When it goes
 * out of scope, the full sheet and the old numbers come back. Each style is made recognisable by a
 * distinct size, indent or list start, so the tests can read which styles survive and in what
 * order.
 */
#include "rvf/StyleUse.h"
#include "rvf/Notes.h"
#include "rvf/Table.h"
#include "support/RichDocuments.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <functional>

using namespace rvf;

namespace {

// Eight text styles told apart by their size (10 + number), five paragraph
// styles by their left indent (the number), three list styles by their first
// level's start (the number).
std::shared_ptr<StyleSheet> numberedSheet()
{
    auto sheet = std::make_shared<StyleSheet>();
    for (int k = 0; k < 8; ++k) {
        TFontInfo text;
        text.Size = 10 + k;
        sheet->TextStyles.push_back(text);
    }
    for (int k = 0; k < 5; ++k) {
        TParaInfo para;
        para.LeftIndent = k;
        sheet->ParaStyles.push_back(para);
    }
    for (int k = 0; k < 3; ++k) {
        TRVListInfo list;
        list.Levels.emplace_back();
        list.Levels.back().StartFrom = k;
        sheet->ListStyles.push_back(list);
    }
    return sheet;
}

TCustomRVItemInfo text(int styleNo, int paraNo = 0)
{
    // Every item reads "word", so items differ only in their style and paragraph numbers.
    return TCustomRVItemInfo::makeText(QStringLiteral("word"), styleNo, paraNo, false);
}

TRVTableItemInfo& appendTable(Document& doc)
{
    // Returns the first table, which is the one just added only when the document had none before.
    doc.appendItem(TCustomRVItemInfo::makeNonText(std::make_unique<TRVTableItemInfo>(2, 2, doc), 0));
    return *doc.firstTable();
}

std::vector<int> textSizes(const StyleSheet& sheet)
{
    std::vector<int> out;
    for (const TFontInfo& style : sheet.TextStyles)
        out.push_back(style.Size - 10);
    return out;
}

std::vector<int> paraIndents(const StyleSheet& sheet)
{
    std::vector<int> out;
    for (const TParaInfo& style : sheet.ParaStyles)
        out.push_back(style.LeftIndent);
    return out;
}

std::vector<int> listStarts(const StyleSheet& sheet)
{
    std::vector<int> out;
    for (const TRVListInfo& style : sheet.ListStyles)
        out.push_back(style.Levels.front().StartFrom);
    return out;
}

// The document as it looks: a marker's list told by where it starts, not by its number.
QString looks(const Document& doc)
{
    // Marker list numbers change when lists are dropped, so each one is replaced by the start of
    // its list. starts.at throws if a marker names a list the sheet lacks.
    const QString numbered = testsupport::describe(doc);
    static const QRegularExpression marker(QStringLiteral("marker list (\\d+)"));
    const std::vector<int> starts = listStarts(doc.styleSheet());
    QString out;
    qsizetype at = 0;
    for (QRegularExpressionMatchIterator it = marker.globalMatch(numbered); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        out += numbered.mid(at, match.capturedStart() - at) + QStringLiteral("marker of the list starting ")
            + QString::number(starts.at(size_t(match.captured(1).toInt())));
        at = match.capturedEnd();
    }
    return out + numbered.mid(at);
}

} // namespace

TEST(UsedStylesOnly, KeepsTheStylesInUseAndTheFixedOnesRenumberedAndPutsAllBack)
{
    const struct {
        const char* name;
        std::function<void(Document&)> build;
        std::vector<int> text; // the styles that stay, by their numbers before
        std::vector<int> para;
        std::vector<int> list;
    } cases[] = {
        {"only the fixed styles", [](Document&) {}, {0, 1, 2}, {0, 1}, {}},
        {"a text item and its paragraph", [](Document& doc) { doc.appendItem(text(5, 3)); }, {0, 1, 2, 5}, {0, 1, 3}, {}},
        {"a text kept in a table without a cell",
            [](Document& doc) { appendTable(doc).setCellTextItem(1, 1, u"word", 6, false); }, {0, 1, 2, 6}, {0, 1}, {}},
        {"the items of a cell",
            [](Document& doc) {
                TRVTableCellData& cell = appendTable(doc).Cell(0, 1);
                cell.clear();
                cell.appendItem(text(4, 4));
                cell.appendItem(text(7, 4));
            },
            {0, 1, 2, 4, 7}, {0, 1, 4}, {}},
        {"a note's text and a label",
            [](Document& doc) {
                // Both the note's own TextStyle and the text inside its note document count, and
                // that text's paragraph 2 stays as well.
                auto note = std::make_unique<TRVFootnoteItemInfo>(doc);
                note->TextStyle = 6;
                note->NoteText().appendItem(text(7, 2));
                doc.appendItem(TCustomRVItemInfo::makeNonText(std::move(note), 0));
                auto label = std::make_unique<TRVLabelItemInfo>();
                label->TextStyle = 3;
                doc.appendItem(TCustomRVItemInfo::makeNonText(std::move(label), 0));
            },
            {0, 1, 2, 3, 6, 7}, {0, 1, 2}, {}},
        {"a list marker",
            [](Document& doc) {
                auto marker = std::make_unique<TRVMarkerItemInfo>();
                marker->ListNo = 2;
                doc.appendItem(TCustomRVItemInfo::makeNonText(std::move(marker), 0));
            },
            {0, 1, 2}, {0, 1}, {2}},
        {"the styles a style in use names",
            [](Document& doc) {
                StyleSheet& sheet = doc.styleSheet();
                // Text 5 names 6 through NextStyleNo, and 6 names 7 through BaseStyleNo. Paragraph
                // 3 brings in text 4 and paragraph 2, and list 1 brings in list 0.
                sheet.TextStyles[5].NextStyleNo = 6;
                sheet.TextStyles[6].BaseStyleNo = 7;
                sheet.ParaStyles[3].DefStyleNo = 4;
                sheet.ParaStyles[3].NextParaNo = 2;
                sheet.ListStyles[1].BaseStyleNo = 0;
                doc.appendItem(text(5, 3));
                auto marker = std::make_unique<TRVMarkerItemInfo>();
                marker->ListNo = 1;
                doc.appendItem(TCustomRVItemInfo::makeNonText(std::move(marker), 0));
            },
            {0, 1, 2, 4, 5, 6, 7}, {0, 1, 2, 3}, {0, 1}},
        {"a style the sheet does not have", [](Document& doc) { doc.appendItem(text(20)); }, {0, 1, 2, 3, 4, 5, 6, 7},
            {0, 1, 2, 3, 4}, {0, 1, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The same document twice: one to leave as it is.
        Document reference(numberedSheet());
        Document doc(numberedSheet());
        c.build(reference);
        c.build(doc);
        // Taken before pruning, so that after the guard's scope the test can check that every
        // number came back.
        const QString numbered = testsupport::describe(reference, true);
        {
            // Keeps text styles 0 to 2 and paragraph styles 0 and 1 whatever the items use, and no
            // list style unless one is named. An item naming text 20, beyond the eight-style
            // sheet, leaves the sheet whole.
            const UsedStylesOnly used(doc, 3, 2);
            const StyleSheet& sheet = doc.styleSheet();
            EXPECT_EQ(textSizes(sheet), c.text);
            EXPECT_EQ(paraIndents(sheet), c.para);
            EXPECT_EQ(listStarts(sheet), c.list);
            // Every item looks as it did.
            EXPECT_EQ(looks(doc), looks(reference));
        }
        // The guard is out of scope here, so the sheet must be whole again.
        EXPECT_EQ(textSizes(doc.styleSheet()), textSizes(reference.styleSheet()));
        EXPECT_EQ(paraIndents(doc.styleSheet()), paraIndents(reference.styleSheet()));
        EXPECT_EQ(listStarts(doc.styleSheet()), listStarts(reference.styleSheet()));
        EXPECT_EQ(testsupport::describe(doc, true), numbered);
    }
}

TEST(UsedStylesOnly, TheReferencesOfTheStylesThatStayFollowTheirNewNumbers)
{
    Document doc(numberedSheet());
    StyleSheet& sheet = doc.styleSheet();
    // Text 7 stays only because style 5 names it, and paragraph 3 only because paragraph 4 bases
    // on it.
    sheet.TextStyles[5].NextStyleNo = 7;
    sheet.ParaStyles[4].DefStyleNo = 5;
    sheet.ParaStyles[4].BaseStyleNo = 3;
    doc.appendItem(text(5, 4));
    // Kept texts 0 1 2 5 7 are renumbered 0 to 4, so 5 becomes 3 and 7 becomes 4. Kept paragraphs
    // 0 1 3 4 become 0 to 3, so 3 becomes 2 and 4 becomes 3. Item and style references follow
    // these new numbers.
    const UsedStylesOnly used(doc, 3, 2);
    // Text 0 1 2 5 7 and paragraphs 0 1 3 4 stay.
    EXPECT_EQ(sheet.TextStyles[3].NextStyleNo, 4);
    EXPECT_EQ(sheet.ParaStyles[3].DefStyleNo, 3);
    EXPECT_EQ(sheet.ParaStyles[3].BaseStyleNo, 2);
    EXPECT_EQ(doc.item(0).StyleNo, 3);
    EXPECT_EQ(doc.item(0).ParaNo, 3);
}
