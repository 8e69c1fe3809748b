/*
 * Tests TGlossaryStore, which keeps the glossary as one table of nine sets by twenty rich entries
 * in a single file. Create reads the file or, when it is missing, writes an empty one, taking
 * entries from an older settings file if one is given. It reports how the read went and whether
 * the write failed. StoreEntry, Entry, EntryDocument, Write and Reload are checked for byte-exact
 * round trips, out-of-range entries, unreadable files and failed writes. Globals are reset before
 * and after each test.
 */
#include "editor/GlossaryStore.h"
#include "deck/DeckDocuments.h"
#include "deck/Globals.h"
#include "rvf/RVFStream.h"
#include "support/RichDocuments.h"
#include "support/TestEnvironment.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

class GlossaryStoreTest : public ::testing::Test {
protected:
    void SetUp() override { ResetGlobals(); }
    void TearDown() override { ResetGlobals(); }

    // Each test's file lives in that test's own environment.
    QString fileName() const { return env.path(QStringLiteral("glossary.glo")); }
    QByteArray fileBytes() const { return TestEnvironment::readFile(fileName()); }

    // A rich entry: bold red text in a centred first paragraph, a line break, a picture and letters beyond Latin-1.
    rvf::Document richEntry(const TGlossaryStore& store) const
    {
        rvf::Document doc(store.Styles());
        // Style 2 is copied and appended, so the new style's number is the last index.
        rvf::TFontInfo boldRed = doc.styleSheet().TextStyles[2];
        boldRed.StyleName = QStringLiteral("Bold red");
        boldRed.Style.set(rvf::fsBold, true);
        boldRed.Color = 0x0000FF;
        doc.styleSheet().TextStyles.push_back(boldRed);
        doc.addParagraph(u"\u00E9t\u00E9 \u03A9\u2192", int(doc.styleSheet().TextStyles.size()) - 1, 1);
        doc.addParagraph(u"second line", 1);
        auto picture = std::make_unique<rvf::TRVGraphicItemInfo>();
        picture->Image = {"TBitmap", QByteArray("BM") + QByteArray(60, '\1')};
        doc.appendItem(rvf::TCustomRVItemInfo::makeNonText(std::move(picture), 0));
        return doc;
    }

    TestEnvironment env;
    const std::shared_ptr<rvf::StyleSheet> deckSheet = MakeDeckStyleSheet();
};

TEST_F(GlossaryStoreTest, AFirstStartWritesAnEmptyGlossaryOfNineSetsOfTwentyEntries)
{
    TGlossaryStore store;
    // An empty third argument means there is no older settings file to import.
    const TGlossaryStore::TStart start = store.Create(fileName(), *deckSheet, {});
    EXPECT_EQ(start.Read, TGlossaryRead::Missing);
    EXPECT_FALSE(start.WriteFailed);
    ASSERT_TRUE(QFile::exists(fileName()));

    rvf::Document read;
    ASSERT_TRUE(rvf::ReadRVFFile(read, fileName()));
    // The file holds one item, the table, with no text around it.
    ASSERT_EQ(read.ItemCount(), 1);
    const rvf::TRVTableItemInfo* table = read.firstTable();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->RowCount(), 9);
    EXPECT_EQ(table->ColCount(), 20);
    EXPECT_EQ(table->Color, rvf::clNone);
    EXPECT_EQ(table->BestWidth, 500);
    EXPECT_EQ(table->BorderWidth, 1);
    EXPECT_EQ(table->CellBorderWidth, 1);
    // Entries count from 1 on both axes, so set 0, set 10 and entry 21 each give nullptr.
    for (int set = 1; set <= 9; ++set)
        for (int entry = 1; entry <= 20; ++entry)
            EXPECT_TRUE(store.Entry(set, entry)->plainText().isEmpty()) << set << "/" << entry;
    EXPECT_EQ(store.Entry(0, 1), nullptr);
    EXPECT_EQ(store.Entry(10, 1), nullptr);
    EXPECT_EQ(store.Entry(1, 21), nullptr);
    // The styles start as the deck's.
    EXPECT_EQ(store.Styles()->TextStyles.size(), 3u);
    EXPECT_EQ(store.Styles()->TextStyles[2].StyleName, QStringLiteral("Default Answer Text"));
}

TEST_F(GlossaryStoreTest, WrittenReadAndWrittenAgainTheFileKeepsEveryByte)
{
    TGlossaryStore store;
    store.Create(fileName(), *deckSheet, {});
    // Three entries are filled, at one corner, in the middle and at the other corner; the rest
    // stay empty.
    store.StoreEntry(1, 1, richEntry(store));
    rvf::Document plain(store.Styles());
    plain.addParagraph(u"der, die, das", 2);
    store.StoreEntry(9, 20, plain);
    store.StoreEntry(5, 11, plain);
    ASSERT_TRUE(store.Write());
    const QByteArray first = fileBytes();

    TGlossaryStore again;
    // A second store reads the file and writes it back, and every byte must match the first write.
    ASSERT_EQ(again.Create(fileName(), *MakeDeckStyleSheet(), {}).Read, TGlossaryRead::Read);
    ASSERT_TRUE(again.Write());
    EXPECT_EQ(fileBytes(), first);
    EXPECT_EQ(testsupport::describe(again.EntryDocument(1, 1)), testsupport::describe(richEntry(store)));
    EXPECT_EQ(again.Entry(9, 20)->plainText(), QStringLiteral("der, die, das"));
    EXPECT_EQ(again.Entry(5, 11)->plainText(), QStringLiteral("der, die, das"));
    // Entry 5/10, beside the stored 5/11, is still empty.
    EXPECT_TRUE(again.Entry(5, 10)->plainText().isEmpty());
}

TEST_F(GlossaryStoreTest, AnEntryWithoutTextIsStoredEmpty)
{
    TGlossaryStore store;
    store.Create(fileName(), *deckSheet, {});
    store.StoreEntry(2, 3, richEntry(store));
    ASSERT_FALSE(store.Entry(2, 3)->plainText().isEmpty());

    rvf::Document pictureOnly(store.Styles());
    auto picture = std::make_unique<rvf::TRVGraphicItemInfo>();
    picture->Image = {"TBitmap", QByteArray("BM") + QByteArray(60, '\1')};
    pictureOnly.appendItem(rvf::TCustomRVItemInfo::makeNonText(std::move(picture), 0));
    // A picture alone has no text, and after this store the entry holds no text either, not the
    // earlier rich entry's.
    store.StoreEntry(2, 3, pictureOnly);
    EXPECT_TRUE(store.Entry(2, 3)->plainText().isEmpty());
}

TEST_F(GlossaryStoreTest, AFirstStartTakesOverTheEntriesOfTheOlderSettingsFileOnce)
{
    const QString older = env.writeFile(QStringLiteral("old/quorvane.ini"),
        "[QUORVANE]\r\nG10AString9=Wort\r\nG1QString1=caf\xE9\r\nG10QString3=ten\r\nG3AString1=\r\nG1QString10=no set 10\r\n");
    TGlossaryStore store;
    ASSERT_EQ(store.Create(fileName(), *deckSheet, older).Read, TGlossaryRead::Missing);
    const struct {
        int set, entry;
        const char16_t* text;
        int style;
    } cases[] = {{9, 20, u"Wort", 2}, {1, 1, u"caf\u00E9", 1}, {3, 10, u"ten", 1}};
    for (const auto& c : cases) {
        const rvf::TRVTableCellData* cell = store.Entry(c.set, c.entry);
        ASSERT_EQ(cell->ItemCount(), 1) << c.set << "/" << c.entry;
        EXPECT_EQ(cell->item(0).Text, QString::fromUtf16(c.text));
        EXPECT_EQ(cell->item(0).StyleNo, c.style);
        // Each imported entry is one item in the first paragraph.
        EXPECT_EQ(cell->item(0).ParaNo, 0);
    }
    EXPECT_TRUE(store.Entry(1, 13)->plainText().isEmpty());

    // The file is there now: a second start reads it and imports nothing.
    env.writeFile(QStringLiteral("old/quorvane.ini"), "[QUORVANE]\r\nG2QString1=later\r\n");
    TGlossaryStore second;
    ASSERT_EQ(second.Create(fileName(), *deckSheet, older).Read, TGlossaryRead::Read);
    EXPECT_TRUE(second.Entry(1, 2)->plainText().isEmpty());
    EXPECT_EQ(second.Entry(9, 20)->plainText(), QStringLiteral("Wort"));
}

TEST_F(GlossaryStoreTest, AFileThatCannotBeReadGivesAnEmptyGlossaryAndIsLeftAsItIs)
{
    // A good file to cut and change.
    {
        TGlossaryStore store;
        store.Create(fileName(), *deckSheet, {});
        store.StoreEntry(1, 1, richEntry(store));
        ASSERT_TRUE(store.Write());
    }
    const QByteArray good = fileBytes();
    QByteArray newer = good;
    // Edits the good bytes so that the file claims a newer format.
    newer.replace("-8 1 3", "-8 7 0\r\n-377 1 0 0 0 0 \r\nfuture");

    rvf::Document noTable;
    noTable.addParagraph(u"just text", 0);
    QByteArray textOnly;
    {
        QBuffer buffer(&textOnly);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(rvf::WriteRVFStream(noTable, buffer));
    }
    rvf::Document small;
    // A table of 9 by 19, one column short of a glossary.
    small.appendItem(rvf::TCustomRVItemInfo::makeNonText(std::make_unique<rvf::TRVTableItemInfo>(9, 19, small), 0));
    QByteArray otherShape;
    {
        QBuffer buffer(&otherShape);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(rvf::WriteRVFStream(small, buffer));
    }

    const struct {
        const char* name;
        QByteArray bytes;
        TGlossaryRead read;
    } cases[] = {
        {"truncated", good.left(good.size() / 2), TGlossaryRead::Unreadable},
        {"garbage", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR garbage", 24), TGlossaryRead::Unreadable},
        {"newer version", newer, TGlossaryRead::NotAGlossary},
        {"empty file", QByteArray(), TGlossaryRead::NotAGlossary},
        {"no table", textOnly, TGlossaryRead::NotAGlossary},
        {"another table", otherShape, TGlossaryRead::NotAGlossary},
    };
    // Every bad file still gives twenty empty entries in set 1 and no failed write, and it leaves
    // the file byte for byte as it was.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        env.writeFile(QStringLiteral("glossary.glo"), c.bytes);
        TGlossaryStore store;
        const TGlossaryStore::TStart start = store.Create(fileName(), *deckSheet, {});
        EXPECT_EQ(start.Read, c.read);
        EXPECT_FALSE(start.WriteFailed);
        for (int entry = 1; entry <= 20; ++entry)
            ASSERT_NE(store.Entry(1, entry), nullptr);
        EXPECT_TRUE(store.Entry(1, 1)->plainText().isEmpty());
        EXPECT_EQ(fileBytes(), c.bytes);
    }
}

TEST_F(GlossaryStoreTest, AReloadThatFailsKeepsTheEntriesInMemory)
{
    TGlossaryStore store;
    store.Create(fileName(), *deckSheet, {});
    store.StoreEntry(4, 4, richEntry(store));
    ASSERT_TRUE(store.Write());
    // A reload of the good file reads it.
    ASSERT_EQ(store.Reload(*deckSheet), TGlossaryRead::Read);

    env.writeFile(QStringLiteral("glossary.glo"), "garbage");
    // After a failed reload, and after one that finds no file, the entries stored before are still
    // there.
    EXPECT_EQ(store.Reload(*deckSheet), TGlossaryRead::Unreadable);
    EXPECT_EQ(testsupport::describe(store.EntryDocument(4, 4)), testsupport::describe(richEntry(store)));
    QFile::remove(fileName());
    EXPECT_EQ(store.Reload(*deckSheet), TGlossaryRead::Missing);
    EXPECT_FALSE(store.Entry(4, 4)->plainText().isEmpty());
}

TEST_F(GlossaryStoreTest, AFailedWriteIsToldAndLeavesWhatWasThere)
{
    TGlossaryStore store;
    // A file in a missing folder cannot be written, but its entries still exist in memory.
    EXPECT_TRUE(store.Create(env.path(QStringLiteral("missing/glossary.glo")), *deckSheet, {}).WriteFailed);
    EXPECT_NE(store.Entry(9, 20), nullptr);

    // A folder in the file's place cannot be read or replaced.
    const QString folderInTheWay = env.path(QStringLiteral("taken.glo"));
    QDir().mkpath(folderInTheWay + QStringLiteral("/inside"));
    TGlossaryStore blocked;
    // A folder at the file's path reads as unreadable and the write fails, while the folder and
    // its contents stay.
    EXPECT_EQ(blocked.Create(folderInTheWay, *deckSheet, {}).Read, TGlossaryRead::Unreadable);
    blocked.StoreEntry(1, 2, richEntry(blocked));
    EXPECT_FALSE(blocked.Write());
    EXPECT_TRUE(QFileInfo::exists(folderInTheWay + QStringLiteral("/inside")));
}

} // namespace
