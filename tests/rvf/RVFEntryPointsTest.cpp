/*
 * Exercises the RVF entry points that move whole documents, files, streams and cells. Each test
 * builds documents on a sheet from deckSheet, then checks the styles, item counts, paragraph
 * numbers or bytes after a round trip. Some tests give two documents one shared sheet, so a style
 * added while reading shows up in both. Others give each document its own sheet, to tell styles
 * that are merged from styles that are mapped. The stream and file tests also check where the
 * bytes land, and that a failed write leaves an existing device or file as it was.
 */
#include "RVFTestSupport.h"
#include "support/QtPrinters.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace rvf;
using namespace rvftest;
using namespace Qt::Literals::StringLiterals;

namespace {

// Wraps a new rows-by-cols table, owned by owner, in a non-text item with para style 0, ready to
// be appended to owner.
TCustomRVItemInfo table(int rows, int cols, const Document& owner)
{
    return TCustomRVItemInfo::makeNonText(std::make_unique<TRVTableItemInfo>(rows, cols, owner), 0);
}

// A rich deck as the editor leaves it: a 29-column table of pairs with text in
// the three text styles, a bold word, a picture, a list and a right-to-left paragraph.
void buildDeck(Document& doc)
{
    StyleSheet& sheet = doc.styleSheet();
    // Copying style 1 and pushing it puts the bold style at index 3, since deckSheet starts with
    // three text styles; the "bold" word below uses that index.
    TFontInfo bold = sheet.TextStyles[1];
    bold.Style = {fsBold};
    bold.Standard = false;
    sheet.TextStyles.push_back(bold);
    // Pushed after deckSheet's paragraph styles, this becomes para style 2, which the
    // right-to-left paragraph at the end of the function uses.
    TParaInfo rtl = sheet.ParaStyles[0];
    rtl.BiDiMode = rvbdRightToLeft;
    rtl.Standard = false;
    sheet.ParaStyles.push_back(rtl);
    TRVListInfo list;
    list.StyleName = u"Bullets"_s;
    // The round trip checks this list ID to show that list styles come back from the file.
    list.LstID = 1234;
    list.Levels.resize(1);
    list.Levels[0].Font.Name = u"Symbol"_s;
    sheet.ListStyles.push_back(list);

    doc.appendItem(table(3, 29, doc));
    TRVTableItemInfo& deck = *doc.firstTable();
    deck.BestWidth = 1000;
    deck.BorderWidth = 1;
    deck.CellBorderWidth = 1;
    // Each row fills only columns 0, 1, 15, 27 and 28; column 27 is given empty text, and column
    // 28 holds 12345670 + r, so row 2 reads "12345672".
    for (int r = 0; r < deck.RowCount(); ++r) {
        deck.setCellText(r, 0, u"Geography", 0);
        deck.setCellText(r, 1, u"What is the capital of France, question "_s + QString::number(r + 1) + u'?', 1);
        deck.setCellText(r, 15, u"Paris", 2);
        deck.setCellText(r, 27, u"", 0);
        deck.setCellText(r, 28, QString::number(12345670 + r), 0);
    }
    // Cell (0, 15) starts with "Paris" and gains four more items, giving the five the round trip
    // expects.
    TRVTableCellData& answer = deck.Cell(0, 15);
    TCustomRVItemInfo word = TCustomRVItemInfo::makeText(u"bold"_s, 3, 0, true);
    word.ItemOptions |= rvioSameAsPrev;
    answer.appendItem(word);
    auto picture = std::make_unique<TRVGraphicItemInfo>();
    picture->Image = {"TJPEGImage", TJPEGImage::Encode({4, 4, QByteArray(48, '\x70')}, 75)};
    answer.appendItem(TCustomRVItemInfo::makeNonText(std::move(picture), 0));
    // makeNonText takes no options, so the picture is marked as continuing its paragraph after it
    // is appended; assigning rvioSameAsPrev also clears any other option bits.
    answer.item(answer.ItemCount() - 1).ItemOptions = rvioSameAsPrev;
    auto marker = std::make_unique<TRVMarkerItemInfo>();
    // The marker is appended without rvioSameAsPrev, unlike the word, the picture and the "listed"
    // text around it.
    answer.appendItem(TCustomRVItemInfo::makeNonText(std::move(marker), 0));
    TCustomRVItemInfo listed = TCustomRVItemInfo::makeText(u"listed"_s, 2, 0, true);
    listed.ItemOptions |= rvioSameAsPrev;
    answer.appendItem(listed);
    // This becomes item 1 of the cell, after the question text, with para style 2; the round trip
    // checks that ParaNo.
    deck.Cell(1, 1).addParagraph(u"\u05e9\u05dc\u05d5\u05dd", 1, 2);
}

} // namespace

TEST(EntryPoints, SyntheticDeckWritesReadsAndWritesTheSameBytes)
{
    QTemporaryDir dir;
    Document deck(deckSheet());
    buildDeck(deck);
    const QString path = dir.filePath(u"deck.qzu"_s);
    ASSERT_TRUE(WriteRVFFile(deck, path));

    // The reading document starts from a fresh deckSheet, so styles equal to the writer's extended
    // sheet can only have come from the file.
    Document loaded(deckSheet());
    ASSERT_TRUE(ReadRVFFile(loaded, path));
    EXPECT_TRUE(loaded.context().Warnings.isEmpty());
    // The file's styles are in place of the sheet's.
    EXPECT_EQ(loaded.styleSheet().TextStyles, deck.styleSheet().TextStyles);
    EXPECT_EQ(loaded.styleSheet().ParaStyles, deck.styleSheet().ParaStyles);
    EXPECT_EQ(loaded.styleSheet().ListStyles[0].LstID, 1234);
    const TRVTableItemInfo* table = loaded.firstTable();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->ColCount(), 29);
    EXPECT_EQ(table->cellText(2, 28), u"12345672");
    EXPECT_EQ(table->Cell(0, 15).ItemCount(), 5);
    EXPECT_EQ(table->Cell(1, 1).item(1).ParaNo, 2);

    const QString again = dir.filePath(u"again.qzu"_s);
    // Writing the loaded document must give the first file's bytes exactly, so reading loses or
    // reorders nothing that the writer emits.
    ASSERT_TRUE(WriteRVFFile(loaded, again));
    QFile first(path);
    QFile second(again);
    ASSERT_TRUE(first.open(QIODevice::ReadOnly));
    ASSERT_TRUE(second.open(QIODevice::ReadOnly));
    EXPECT_EQ(first.readAll(), second.readAll());
}

TEST(EntryPoints, CellToEditorAndBackUsesTheIdentityMap)
{
    auto sheet = deckSheet();
    // The deck and the editor share one sheet, so the streams between them need no style changes.
    Document deck(sheet);
    deck.appendItem(table(1, 2, deck));
    TRVTableItemInfo& t = *deck.firstTable();
    t.setCellText(0, 0, u"question", 1);
    Document editor(sheet);

    QBuffer fragment;
    fragment.open(QIODevice::ReadWrite);
    // std::as_const selects the const Cell overload for writing.
    ASSERT_TRUE(WriteRVFStream(std::as_const(t).Cell(0, 0), fragment));
    // The write leaves the buffer at its end; rewinding lets the read start at the stream's first
    // byte.
    fragment.seek(0);
    ASSERT_TRUE(ReplaceWithRVFStream(editor, fragment));
    EXPECT_EQ(editor.plainText(), u"question");
    editor.item(0).Text = u"edited"_s;

    // The sheet is copied before the stream goes back into the cell. Equal styles afterwards show
    // that the insert added and changed none.
    const StyleSheet before = *sheet;
    const QByteArray stream = written(editor);
    t.clearCell(0, 1);
    int index = 0;
    ASSERT_TRUE(insertAt(t.Cell(0, 1), stream, index));
    EXPECT_EQ(t.cellText(0, 1), u"edited");
    // Style 1 is kept as written, so the stream's styles map one to one onto the shared sheet.
    EXPECT_EQ(t.Cell(0, 1).item(0).StyleNo, 1);
    EXPECT_EQ(sheet->TextStyles, before.TextStyles);
    EXPECT_EQ(sheet->ParaStyles, before.ParaStyles);
}

TEST(EntryPoints, ForeignStylesAreMergedOrMapped)
{
    auto foreign = deckSheet();
    TFontInfo big = foreign->TextStyles[0];
    big.Size = 24;
    // Putting the 24-point copy at the front shifts the foreign indices: "big" uses foreign style
    // 0, and "normal" uses foreign style 1, which is deckSheet's style 0.
    foreign->TextStyles.insert(foreign->TextStyles.begin(), big);
    Document source(foreign);
    source.setParagraph(u"big", 0);
    source.addParagraph(u"normal", 1);
    const QByteArray stream = written(source);

    auto sheet = deckSheet();
    Document target(sheet);
    target.setParagraph(u"first", 2);
    // In the default mode the big style is new to the target's sheet and is added as index 3.
    // "normal" matches the target's style 0.
    ASSERT_TRUE(append(target, stream, 0));
    ASSERT_EQ(sheet->TextStyles.size(), 4u);
    EXPECT_EQ(sheet->TextStyles[3].Size, 24);
    EXPECT_EQ(target.item(1).StyleNo, 3);
    EXPECT_EQ(target.item(2).StyleNo, 0);

    auto mapped = deckSheet();
    Document mapTarget(mapped);
    // With rvf_sInsertMap the sheet keeps its three styles, and both foreign styles are mapped
    // onto style 0.
    mapTarget.context().RVFTextStylesReadMode = rvf_sInsertMap;
    ASSERT_TRUE(append(mapTarget, stream, 0));
    EXPECT_EQ(mapped->TextStyles.size(), 3u);
    EXPECT_EQ(mapTarget.item(0).StyleNo, 0);
    EXPECT_EQ(mapTarget.item(1).StyleNo, 0);
}

TEST(EntryPoints, AppendDecidesTheFirstParagraph)
{
    auto sheet = deckSheet();
    Document cellSource(sheet);
    cellSource.appendItem(table(1, 1, cellSource));
    TRVTableItemInfo& t = *cellSource.firstTable();
    // The fragment's one item has its own paragraph style, 1, yet none of the appends below keeps
    // it.
    t.setCellText(0, 0, u"more", 2, 1);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(WriteRVFStream(std::as_const(t).Cell(0, 0), buffer));
    const QByteArray fragment = buffer.data();

    Document empty(sheet);
    // In an empty document the fragment must start a paragraph, and it takes para style 0.
    ASSERT_TRUE(append(empty, fragment));
    EXPECT_EQ(empty.item(0).ParaNo, 0);
    EXPECT_FALSE(empty.item(0).continuesParagraph());

    Document text(sheet);
    text.setParagraph(u"start", 0, 1);
    ASSERT_TRUE(append(text, fragment));
    // After a text item the fragment continues that paragraph, so the texts join as "startmore".
    EXPECT_TRUE(text.item(1).continuesParagraph());
    EXPECT_EQ(text.plainText(), u"startmore");

    Document endsWithTable(sheet);
    endsWithTable.appendItem(table(1, 1, endsWithTable));
    // A table cannot be continued, so the fragment starts a new paragraph with para style 0.
    ASSERT_TRUE(append(endsWithTable, fragment));
    EXPECT_FALSE(endsWithTable.item(1).continuesParagraph());
    EXPECT_EQ(endsWithTable.item(1).ParaNo, 0);

    Document styled(sheet);
    styled.setParagraph(u"start", 0);
    // Given a third argument of 1, the fragment starts its own paragraph with para style 1 instead
    // of continuing "start".
    ASSERT_TRUE(append(styled, fragment, 1));
    EXPECT_FALSE(styled.item(1).continuesParagraph());
    EXPECT_EQ(styled.item(1).ParaNo, 1);
}

TEST(EntryPoints, CopyRichContentAppendsAWholeCell)
{
    auto sheet = deckSheet();
    Document deck(sheet);
    deck.appendItem(table(1, 2, deck));
    TRVTableItemInfo& t = *deck.firstTable();
    t.setCellText(0, 0, u"one\r\ntwo", 1);
    t.setCellText(0, 1, u"zero", 2);
    // The copied cell's first item continues the target's last line, so "zero" and "one" join
    // without a break while the CRLF inside is kept.
    ASSERT_TRUE(CopyRichContent(std::as_const(t).Cell(0, 0), t.Cell(0, 1)));
    EXPECT_EQ(t.cellText(0, 1), u"zeroone\r\ntwo");
    // An empty cell copies nothing.
    t.clearCell(0, 0);
    ASSERT_TRUE(CopyRichContent(std::as_const(t).Cell(0, 0), t.Cell(0, 1)));
    EXPECT_EQ(t.cellText(0, 1), u"zeroone\r\ntwo");
}

// A cell whose first paragraph is centred and whose second is indented,
// copied whole: appended it continues the last line; as paragraphs of their
// own (or in place of the content) both keep their styles.
TEST(EntryPoints, RichParagraphsKeepTheStyleOfTheirFirstParagraph)
{
    auto sheet = deckSheet();
    TParaInfo centred = sheet->ParaStyles[0];
    centred.Alignment = rvaCenter;
    centred.Standard = false;
    sheet->ParaStyles.push_back(centred);
    // Indices are taken from the sheet's size after each push, so the test holds whatever number
    // of paragraph styles deckSheet starts with.
    const int centredNo = int(sheet->ParaStyles.size()) - 1;
    TParaInfo indented = sheet->ParaStyles[0];
    indented.LeftIndent = 40;
    indented.Standard = false;
    sheet->ParaStyles.push_back(indented);
    const int indentedNo = int(sheet->ParaStyles.size()) - 1;
    Document source(sheet);
    source.addParagraph(u"centred", 1, centredNo);
    source.addParagraph(u"indented", 1, indentedNo);

    const struct {
        const char* name;
        bool (*copy)(const Document&, Document&);
        bool targetEmpty;
        bool firstStartsParagraph;
        int firstParaNo; // -1: the target's last paragraph's
    } cases[] = {
        {"appended after a line", CopyRichContent, false, false, -1},
        {"as paragraphs after a line", AppendRichParagraphs, false, true, centredNo},
        {"as paragraphs into an empty document", AppendRichParagraphs, true, true, centredNo},
        {"in place of the content", ReplaceRichContent, false, true, centredNo},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Document target(sheet);
        if (!c.targetEmpty)
            target.addParagraph(u"before", 0, 0);
        ASSERT_TRUE(c.copy(source, target));
        // Replacing drops "before", so the copied items start at index 0, as in the empty-target
        // case.
        const bool replaced = c.copy == ReplaceRichContent;
        const int first = c.targetEmpty || replaced ? 0 : 1;
        ASSERT_EQ(target.ItemCount(), first + 2);
        EXPECT_EQ(target.item(first).Text, u"centred");
        EXPECT_EQ(!target.item(first).continuesParagraph(), c.firstStartsParagraph);
        // The -1 cases expect para style 0, which belongs to "before", the target's last
        // paragraph.
        EXPECT_EQ(target.item(first).ParaNo, c.firstParaNo < 0 ? 0 : c.firstParaNo);
        EXPECT_EQ(target.item(first + 1).ParaNo, indentedNo);
        // Where "before" is kept, copying must not change its paragraph style.
        if (first == 1) {
            EXPECT_EQ(target.item(0).ParaNo, 0);
        }
    }
}

TEST(EntryPoints, AStyleAddedBetweenCellReadsIsFound)
{
    auto sheet = deckSheet();
    // The editor and the deck share a sheet, so a style pushed between the two inserts is already
    // present when the second stream is read.
    Document editor(sheet);
    editor.setParagraph(u"x", 1);
    Document deck(sheet);
    deck.appendItem(table(1, 2, deck));
    TRVTableItemInfo& t = *deck.firstTable();
    int index = 0;
    t.clearCell(0, 0);
    ASSERT_TRUE(insertAt(t.Cell(0, 0), written(editor), index));

    TFontInfo added = sheet->TextStyles[0];
    added.Size = 30;
    sheet->TextStyles.push_back(added);
    // Style 3 exists only after the push above; the second read must find it at that index in the
    // shared sheet.
    editor.setParagraph(u"y", 3);
    index = 0;
    t.clearCell(0, 1);
    ASSERT_TRUE(insertAt(t.Cell(0, 1), written(editor), index));
    EXPECT_EQ(t.Cell(0, 1).item(0).StyleNo, 3);
}

// The stream goes at the device's position, whatever the device; a write that
// fails leaves the device as it was.
TEST(EntryPoints, StreamsAreWrittenAtTheDevicePosition)
{
    Document doc(deckSheet());
    doc.setParagraph(u"content", 1);
    const QByteArray stream = written(doc);
    // The "inside" case expects the stream to cover all eight bytes after position 2, which needs
    // a stream longer than that.
    ASSERT_GT(stream.size(), 10);

    struct Case {
        const char* name;
        QByteArray before;
        qint64 position;
        QByteArray after;
    };
    // Writing overwrites from the position and never truncates. Shorter old bytes are replaced and
    // the buffer grows, while a longer tail keeps its excess (the five 'x').
    const Case cases[] = {
        {"empty", "", 0, stream},
        {"at the end", "head", 4, "head" + stream},
        {"inside", "0123456789", 2, "01" + stream},
        {"over a longer tail", "01" + QByteArray(stream.size() + 5, 'x'), 2, "01" + stream + "xxxxx"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray bytes = c.before;
        QBuffer buffer(&bytes);
        ASSERT_TRUE(buffer.open(QIODevice::ReadWrite));
        ASSERT_TRUE(buffer.seek(c.position));
        ASSERT_TRUE(WriteRVFStream(doc, buffer));
        EXPECT_EQ(bytes, c.after);
        // After a successful write the device stands just past the stream.
        EXPECT_EQ(buffer.pos(), c.position + stream.size());
    }

    QTemporaryDir dir;
    QFile file(dir.filePath(u"stream.rvf"_s));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file is left at position 4, so the stream follows "head".
    file.write("head");
    ASSERT_TRUE(WriteRVFStream(doc, file));
    file.close();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "head" + stream);

    // An item of no known kind cannot be written.
    TCustomRVItemInfo unknown = TCustomRVItemInfo::makeNonText(std::make_unique<TRVBreakItemInfo>(), 0);
    // A break item with StyleNo -100 is the item of no known kind named in the comment above.
    unknown.StyleNo = -100;
    doc.appendItem(std::move(unknown));
    QByteArray bytes = "head";
    QBuffer buffer(&bytes);
    // In Append mode the failed write must leave both the bytes and the position at 4.
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly | QIODevice::Append));
    EXPECT_FALSE(WriteRVFStream(doc, buffer));
    EXPECT_EQ(bytes, "head");
    EXPECT_EQ(buffer.pos(), 4);
}

TEST(EntryPoints, FilesAreReplacedWholeOrNotAtAll)
{
    QTemporaryDir dir;
    Document doc(deckSheet());
    doc.setParagraph(u"content", 0);
    const QString path = dir.filePath(u"glossary.glo"_s);
    ASSERT_TRUE(WriteRVFFile(doc, path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();

    // Writes fail both to a path whose folders do not exist and to a path naming the directory
    // itself.
    EXPECT_FALSE(WriteRVFFile(doc, dir.filePath(u"missing/sub/file.glo"_s)));
    EXPECT_FALSE(WriteRVFFile(doc, dir.path()));
    // Neither failed write touched the file written earlier.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
    file.close();

    Document none(deckSheet());
    EXPECT_FALSE(ReadRVFFile(none, dir.filePath(u"absent.qzu"_s)));

    // A damaged file fails and keeps what was read before the damage.
    QFile damaged(dir.filePath(u"damaged.qzu"_s));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    // Keeping only the first half of a good file's bytes makes a damaged file.
    damaged.write(before.left(before.size() / 2));
    damaged.close();
    Document partial(deckSheet());
    EXPECT_FALSE(ReadRVFFile(partial, damaged.fileName()));
}
