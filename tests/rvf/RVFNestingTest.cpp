#include "RVFTestSupport.h"
#include "rvf/Notes.h"
#include "rvf/detail/RVFCore.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <functional>

using namespace rvf;
using namespace rvftest;
using namespace Qt::Literals::StringLiterals;

namespace {

enum class Kind { Table, Note };

const QByteArray version = "-8 1 3\r\n";
const QByteArray end(1, '\0');

// The documents inside a table (its cells in reading order) or a note.
std::vector<const Document*> documentsIn(const TCustomRVItemInfo& item)
{
    if (const auto* note = item.as<TCustomRVNoteItemInfo>())
        return {&note->NoteText()};
    std::vector<const Document*> cells;
    if (const auto* table = item.as<TRVTableItemInfo>())
        for (int r = 0; r < table->RowCount(); ++r)
            for (int c = 0; c < table->ColCount(); ++c)
                if (table->hasCell(r, c))
                    cells.push_back(&table->Cell(r, c));
    return cells;
}

// The texts of the document in reading order, those of the documents inside
// its items in their place; empty texts left out.
void collectTexts(const Document& doc, QStringList& texts)
{
    for (const TCustomRVItemInfo& item : doc) {
        if (item.isText() && !item.Text.isEmpty())
            texts.append(item.Text);
        for (const Document* inner : documentsIn(item))
            collectTexts(*inner, texts);
    }
}

QStringList textsOf(const Document& doc)
{
    QStringList texts;
    collectTexts(doc, texts);
    return texts;
}

// How deep the deepest document inside the document stands below it.
int depthOf(const Document& doc)
{
    int depth = 0;
    for (const TCustomRVItemInfo& item : doc)
        for (const Document* inner : documentsIn(item))
            depth = std::max(depth, 1 + depthOf(*inner));
    return depth;
}

// The document reached through the first table or note of each level.
const Document& deepestOf(const Document& doc)
{
    for (const TCustomRVItemInfo& item : doc)
        if (const std::vector<const Document*> inner = documentsIn(item); !inner.empty())
            return deepestOf(*inner.front());
    return doc;
}

Kind kindAt(int level, bool mixed)
{
    return mixed && level % 2 == 0 ? Kind::Note : Kind::Table;
}

// Items nested depth deep in the document, each level's document holding
// "before k", the next level's item and "after k" (a table's in the first
// of its two cells, the second holding "beside k"). The deepest level is a
// table of two rows, the second's cells merged, or a note of one paragraph.
// Reading order: before 1 .. before depth, the deepest texts, then after
// (and beside) depth .. 1.
void nest(Document& doc, int depth, bool mixed)
{
    Document* at = &doc;
    for (int level = 1; level <= depth; ++level) {
        const bool deepest = level == depth;
        at->addParagraph(u"before %1"_s.arg(level), 2);
        Document* inner = nullptr;
        if (kindAt(level, mixed) == Kind::Note) {
            auto note = std::make_unique<TRVFootnoteItemInfo>(doc);
            inner = &note->NoteText();
            at->appendItem(TCustomRVItemInfo::makeNonText(std::move(note), 0));
        } else {
            auto table = std::make_unique<TRVTableItemInfo>(deepest ? 2 : 1, 2, doc);
            if (deepest) {
                table->setCellText(0, 1, u"deepest b", 2);
                table->setCellText(1, 0, u"deepest c", 2);
                table->MergeCells(1, 0, 2, 1);
            } else {
                table->setCellText(0, 1, u"beside %1"_s.arg(level), 2);
            }
            table->clearCell(0, 0);
            inner = &table->Cell(0, 0);
            at->appendItem(TCustomRVItemInfo::makeNonText(std::move(table), 0));
        }
        at->addParagraph(u"after %1"_s.arg(level), 2);
        at = inner;
    }
    at->addParagraph(u"deepest a", 2);
}

// Records as a stream carries them, for streams nested deeper than the writer writes.
QByteArray textRecord(QStringView text, bool continues = false)
{
    return (continues ? "2 1 -1 8 0 0\r\n" : "2 1 0 8 0 0\r\n") + unicodeLine(text);
}

// The last line of a record: a binary block, or hex digits.
QByteArray lastLine(const QByteArray& bytes, bool hex)
{
    return hex ? bytes.toHex().toUpper() + "\r\n" : int32(bytes.size()) + bytes;
}

QByteArray name(QByteArrayView text)
{
    return char(text.size()) + text.toByteArray();
}

// A table of one cell holding the stream.
QByteArray tableRecord(const QByteArray& cell, bool hex)
{
    const QByteArray data = int32(cell.size()) + cell;
    const QByteArray component = "TPF0" + name("TRVTableSW") + name("") + name("C") + "\x02\x01\x02\x01\x01" + "\x02\x01\x02\x01"
        + name("TD") + name("") + name("C.Data") + "\x0a" + int32(data.size()) + data + end + end + end + end + end;
    return (hex ? "-60 3 0 0 0 0 \r\n\r\n1\r\n" : "-60 3 0 0 2 0 \r\n\r\n1\r\n") + lastLine(component, hex);
}

// A footnote holding the stream.
QByteArray noteRecord(const QByteArray& text, bool hex)
{
    return QByteArray(hex ? "-203 8 0 0 0 0 0\r\n" : "-203 8 0 0 2 0 0\r\n") + "0\r\n0\r\n0\r\nno-protect\r\n0\r\n1\r\n\r\n"
        + lastLine(text, hex);
}

// A cell stream with tables and notes nested depth deep, each level's stream
// holding "before k", the next level's item and "after k", which asks to
// continue the paragraph of the item before it; the hex levels carry their
// documents as hex lines.
QByteArray craftedNest(int depth, bool mixed, std::initializer_list<int> hexLevels = {})
{
    QByteArray stream = version + textRecord(u"deepest a");
    for (int level = depth; level >= 1; --level) {
        const bool hex = std::find(hexLevels.begin(), hexLevels.end(), level) != hexLevels.end();
        const QByteArray record = kindAt(level, mixed) == Kind::Note ? noteRecord(stream, hex) : tableRecord(stream, hex);
        stream = version + textRecord(u"before %1"_s.arg(level)) + record + textRecord(u"after %1"_s.arg(level), true);
    }
    return stream;
}

QStringList craftedTexts(int depth)
{
    QStringList texts;
    for (int level = 1; level <= depth; ++level)
        texts.append(u"before %1"_s.arg(level));
    texts.append(u"deepest a"_s);
    for (int level = depth; level >= 1; --level)
        texts.append(u"after %1"_s.arg(level));
    return texts;
}

void addCheckpoint(ValuePtr<TRVCheckpoint>& checkpoint, const QString& name)
{
    checkpoint.ensure() = {name, {}, false, false};
}

TRVTableItemInfo& addTable(Document& doc, int rows, int cols)
{
    doc.appendItem(TCustomRVItemInfo::makeNonText(std::make_unique<TRVTableItemInfo>(rows, cols, doc), 0));
    return *doc.item(doc.ItemCount() - 1).as<TRVTableItemInfo>();
}

Document& addNote(Document& doc, bool continuesParagraph)
{
    auto note = std::make_unique<TRVFootnoteItemInfo>(doc);
    Document& text = note->NoteText();
    doc.appendItem(TCustomRVItemInfo::makeNonText(std::move(note), 0));
    doc.item(doc.ItemCount() - 1).setOption(rvioSameAsPrev, continuesParagraph);
    return text;
}

void addContinuing(Document& doc, QStringView text, TRVItemOption option = rvioSameAsPrev)
{
    doc.appendText(text.toString(), 2, 0, true);
    doc.item(doc.ItemCount() - 1).setOption(option, true);
}

} // namespace

TEST(Nesting, WhatIsWrittenReadsBackWholeAtAnyDepth)
{
    const struct {
        int depth;
        bool mixed; // notes at every other level
    } cases[] = {
        {MaxNesting - 1, false},
        {MaxNesting, false},
        {MaxNesting + 1, false},
        {3 * MaxNesting, false},
        {MaxNesting, true},
        {MaxNesting + 1, true},
        {3 * MaxNesting + 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "depth " << c.depth << (c.mixed ? " with notes" : ""));
        Document doc(deckSheet());
        nest(doc, c.depth, c.mixed);
        ASSERT_EQ(depthOf(doc), c.depth);
        const QByteArray stream = written(doc);
        Document back(deckSheet());
        ASSERT_TRUE(replaceWith(back, stream));
        EXPECT_EQ(textsOf(back), textsOf(doc));
        EXPECT_EQ(depthOf(back), std::min(c.depth, MaxNesting));
        // The stream already stands within the limit: reading it flattens nothing.
        EXPECT_FALSE(back.context().Warnings.has(RVFWarning::NestingFlattened));
        EXPECT_EQ(written(back), stream);
    }
}

TEST(Nesting, StreamsNestedDeeperThanTheLimitAreReadFlattened)
{
    // The crafted records are the ones the writer writes.
    Document doc(deckSheet());
    Document& cell = cellOf(doc);
    cell.addParagraph(u"before", 2);
    auto table = std::make_unique<TRVTableItemInfo>(1, 1, doc);
    table->setCellText(0, 0, u"in", 2);
    cell.appendItem(TCustomRVItemInfo::makeNonText(std::move(table), 0));
    auto note = std::make_unique<TRVFootnoteItemInfo>(doc);
    note->NoteText().setParagraph(u"in", 2);
    cell.appendItem(TCustomRVItemInfo::makeNonText(std::move(note), 0));
    const QByteArray inner = version + textRecord(u"in");
    ASSERT_EQ(written(cell), version + textRecord(u"before") + tableRecord(inner, false) + noteRecord(inner, false));

    const struct {
        int depth;
        bool mixed;
        std::initializer_list<int> hexLevels;
    } cases[] = {
        {MaxNesting, true, {}},
        {MaxNesting + 1, false, {}},
        {MaxNesting + 4, true, {MaxNesting, MaxNesting + 1, MaxNesting + 3}},
        // Far deeper, read without a reader for each level.
        {2000, true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "depth " << c.depth);
        const QByteArray stream = craftedNest(c.depth, c.mixed, c.hexLevels);
        Document back(deckSheet());
        ASSERT_TRUE(replaceWith(back, stream));
        EXPECT_EQ(textsOf(back), craftedTexts(c.depth));
        EXPECT_EQ(depthOf(back), std::min(c.depth, MaxNesting));
        EXPECT_EQ(back.context().Warnings.has(RVFWarning::NestingFlattened), c.depth > MaxNesting);
        for (const TCustomRVItemInfo& item : deepestOf(back))
            EXPECT_FALSE(item.continuesParagraph() || (item.ItemOptions & rvioBR)) << item.Text.toStdString();
        // Written again, it reads back the same.
        Document again(deckSheet());
        ASSERT_TRUE(replaceWith(again, written(back)));
        EXPECT_EQ(textsOf(again), craftedTexts(c.depth));
    }
}

TEST(Nesting, TheWriterFlattensAsTheReaderDoes)
{
    const struct {
        const char* name;
        std::function<void(Document&)> fill;
    } cases[] = {
        {"cells of every kind",
            [](Document& doc) {
                doc.addParagraph(u"before", 2);
                TRVTableItemInfo& table = addTable(doc, 4, 2);
                table.setCellText(0, 0, u"first", 2);
                table.clearCell(0, 1);
                table.setCellText(1, 0, u"", 1);
                table.setCellText(1, 1, u"two\r\nlines", 2);
                ASSERT_TRUE(table.MergeCells(2, 0, 2, 1));
                table.setCellText(2, 0, u"merged", 2);
                addContinuing(table.Cell(2, 0), u"broken", rvioBR);
                table.clearCell(3, 0);
                addContinuing(table.Cell(3, 0), u"broken first", rvioBR);
                addContinuing(doc, u"after");
            }},
        {"checkpoints",
            [](Document& doc) {
                doc.addParagraph(u"before", 2);
                TRVTableItemInfo& table = addTable(doc, 1, 3);
                addCheckpoint(doc.item(1).Checkpoint, u"at table"_s);
                table.setCellText(0, 0, u"own", 2);
                addCheckpoint(table.Cell(0, 0).item(0).Checkpoint, u"own"_s);
                addCheckpoint(table.Cell(0, 0).TrailingCheckpoint, u"after own"_s);
                table.setCellText(0, 2, u"last", 2);
                addCheckpoint(table.Cell(0, 2).TrailingCheckpoint, u"after last"_s);
                addTable(doc, 1, 1).setCellText(0, 0, u"next", 2);
                addCheckpoint(doc.item(2).Checkpoint, u"at next table"_s);
                addCheckpoint(doc.TrailingCheckpoint, u"end"_s);
            }},
        {"a trailing checkpoint of the last cell",
            [](Document& doc) {
                TRVTableItemInfo& table = addTable(doc, 1, 1);
                table.setCellText(0, 0, u"only", 2);
                addCheckpoint(table.Cell(0, 0).TrailingCheckpoint, u"after"_s);
            }},
        {"notes inside paragraphs",
            [](Document& doc) {
                doc.addParagraph(u"see", 2);
                addNote(doc, true).setParagraph(u"the note", 2);
                addContinuing(doc, u"and");
                Document& second = addNote(doc, true);
                second.setParagraph(u"with a table", 2);
                addTable(second, 1, 1).setCellText(0, 0, u"in a note", 2);
                addContinuing(doc, u"end");
            }},
        {"tables in tables",
            [](Document& doc) {
                TRVTableItemInfo& outer = addTable(doc, 1, 2);
                outer.clearCell(0, 0);
                TRVTableItemInfo& inner = addTable(outer.Cell(0, 0), 2, 1);
                inner.setCellText(0, 0, u"inner 1", 2);
                inner.setCellText(1, 0, u"inner 2", 2);
                addContinuing(outer.Cell(0, 0), u"after inner");
                outer.setCellText(0, 1, u"outer", 2);
            }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Document doc(deckSheet());
        Document& content = cellOf(doc);
        c.fill(content);
        // Written at the deepest depth, flattened by the writer, and read as it is.
        QByteArray flat;
        ASSERT_TRUE(detail::WriteRVFItems(content, flat, {.depth = MaxNesting}));
        Document writerRoot(deckSheet());
        Document& fromWriter = cellOf(writerRoot);
        ASSERT_TRUE(replaceWith(fromWriter, flat));
        // Written whole, and flattened by a read at the deepest depth.
        Document readerRoot(deckSheet());
        Document& fromReader = cellOf(readerRoot);
        detail::ReadSession session;
        session.depth = MaxNesting;
        detail::ReadRequest request;
        ASSERT_TRUE(detail::ReadRVFItems(fromReader, written(content), request, session));
        EXPECT_FALSE(writerRoot.context().Warnings.has(RVFWarning::NestingFlattened));
        EXPECT_TRUE(readerRoot.context().Warnings.has(RVFWarning::NestingFlattened));

        EXPECT_EQ(written(fromReader), written(fromWriter));
        EXPECT_EQ(textsOf(fromWriter), textsOf(content));
        EXPECT_EQ(depthOf(fromWriter), 0);
    }
}
