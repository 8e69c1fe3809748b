/*
 * Builds a 1500-row, 29-column deck table that mixes many cell and item features. The writer's
 * output is pinned for three option sets by exact size and SHA-256 digest. Each case also reads
 * the bytes into a fresh document with the same options and writes it again, expecting the same
 * bytes. buildLargeDeck picks rows by their remainder modulo small primes, so row 0 gets every
 * feature, while most rows get few or none.
 */
#include "RVFTestSupport.h"
#include "support/QtPrinters.h"

#include <QCryptographicHash>
#include <gtest/gtest.h>

using namespace rvf;
using namespace rvftest;
using namespace Qt::Literals::StringLiterals;

namespace {

// A large deck table in every form the writer meets: the four texts of a pair
// in each row, emptied and merged cells, cells with properties, tagged and
// hinted items, checkpoints, several paragraphs, code-page text and texts that
// travel as hex, row alignments and table properties.
void buildLargeDeck(Document& doc)
{
    StyleSheet& sheet = doc.styleSheet();
    TFontInfo bold = sheet.TextStyles[1];
    bold.Style = {fsBold};
    // The bold copy becomes text style 3 and the narrow style becomes style 4, the index the
    // code-page texts use.
    sheet.TextStyles.push_back(bold);
    TFontInfo narrow = sheet.TextStyles[0];
    narrow.StyleName = u"Narrow"_s;
    // Unicode false with Charset 0 makes style 4 a non-Unicode style, so its texts are written in
    // a code page rather than as Unicode.
    narrow.Unicode = false;
    narrow.Charset = 0;
    sheet.TextStyles.push_back(narrow);

    constexpr int rows = 1500;
    doc.appendItem(TCustomRVItemInfo::makeNonText(std::make_unique<TRVTableItemInfo>(rows, 29, doc), 0));
    TRVTableItemInfo& table = *doc.firstTable();
    table.BestWidth = 1000;
    table.BorderWidth = 1;
    table.CellBorderWidth = 1;
    table.CellHPadding = table.CellVPadding = 3;
    table.Color = clNone;
    for (int r = 0; r < rows; ++r) {
        table.setCellText(r, 0, u"Category "_s + QString::number(r % 9), 0);
        // r % 2 alternates the question's paragraph style between 0 and 1.
        table.setCellText(r, 1, u"What is question number "_s + QString::number(r) + u'?', 1, r % 2);
        table.setCellText(r, 15, u"Answer "_s + QString::number(r * 7), 2);
        table.setCellText(r, 28, QString::number(10000000 + r), 0);
        // Row 0 is a multiple of every modulus below, so it is cleared, merged and given every
        // cell property; row 1 gets none.
        if (r % 7 == 0)
            table.clearCell(r, 2);
        if (r % 11 == 0) {
            TRVTableCellData& cell = table.Cell(r, 3);
            cell.Color = 0x00FF00 + r;
            cell.Hint = u"hint "_s + QString::number(r);
            cell.VAlign = rvcMiddle;
            cell.BestWidth = 50 + r;
        }
        if (r % 13 == 0)
            table.MergeCells(r, 4, 2, 1);
        if (r % 17 == 0) {
            TRVTableCellData& cell = table.Cell(r, 5);
            cell.setParagraph(u"First line", 0);
            TCustomRVItemInfo word = TCustomRVItemInfo::makeText(u" bold"_s, 3, 0, true);
            word.ItemOptions |= rvioSameAsPrev;
            word.Tag = u"tag \"quoted\""_s;
            cell.appendItem(word);
            cell.addParagraph(u"Second paragraph", 1, 1);
            cell.item(cell.ItemCount() - 1).Hint = u"a hint"_s;
        }
        if (r % 19 == 0) {
            table.setCellText(r, 6, u"code page text \u00e9", 4);
            table.Cell(r, 7).appendItem(TCustomRVItemInfo::makeText(u"line\r\nbreak"_s, 4, 0, false));
            table.Cell(r, 8).appendItem(TCustomRVItemInfo::makeText(u"para\u2029sep"_s, 1, 0, true));
        }
        if (r % 23 == 0) {
            TRVTableCellData& cell = table.Cell(r, 9);
            cell.VisibleBorders.Left = false;
            cell.BackgroundStyle = rvbsTiled;
            cell.BorderColor = clRed;
        }
        if (r % 29 == 0) {
            TRVTableCellData& cell = table.Cell(r, 10);
            cell.setParagraph(u"marked", 2);
            cell.item(0).Checkpoint.ensure() = {u"mark"_s + QString::number(r), u"t"_s, true, false};
        }
    }
    // Every 31st row gets a row alignment cycling through 1 to 3: row 0 gets 1, row 31 gets 2, and
    // row 62 gets 3.
    for (int r = 0; r < rows; r += 31)
        table.RowVAlign[size_t(r)] = 1 + r % 3;
}

QByteArray sha256(const QByteArray& bytes)
{
    // Lowercase hex, matching the case of the digest strings in the table.
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

} // namespace

// The bytes of a large deck table, checked against digests of the writer's
// output taken once, so that a change in how the writer works cannot change
// what it writes.
TEST(LargeTable, WritesTheSameBytesInEveryForm)
{
    struct Case {
        const char* name;
        TRVFOptions options;
        qsizetype size;
        const char* digest;
    };
    // The hex case clears only rvfoSaveBinary from the style-saving options, which more than
    // doubles the size. The style-names case adds rvfoUseStyleNames to the binary options.
    const Case cases[] = {
        {"binary", rvfStyleSavingOptions, 892695, "c89220e320f9164f82a6425b2f6a93aa983c8cce6aa6d8f2f3a73f6f10ae2af1"},
        {"hex", TRVFOptions::fromBits(rvfStyleSavingOptions.bits() & ~TRVFOptions{rvfoSaveBinary}.bits()), 2139863,
            "bab57b91e80bff0acc70439b2c98f44877c4fd9fb5646d75c4f060ad202a94c6"},
        {"style names", rvfStyleSavingOptions | TRVFOptions{rvfoUseStyleNames}, 1102035,
            "1a43a0d09e3e5f220e6fcb931054c1660fc1c93c8afa6ca59ea33028769daf7d"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Options are fixed when a document is constructed, so each case builds its own document.
        Document doc(deckSheet(), c.options);
        buildLargeDeck(doc);
        const QByteArray bytes = written(doc);
        EXPECT_EQ(bytes.size(), c.size);
        EXPECT_EQ(sha256(bytes), QByteArray(c.digest));
        Document back(deckSheet(), c.options);
        // The bytes are read back with the same options, and writing that document again must
        // reproduce them exactly.
        ASSERT_TRUE(replaceWith(back, bytes));
        EXPECT_EQ(written(back), bytes);
    }
}
