/*
 * Keeps the glossary as one rich document, m_master, whose first item must be a table of
 * GlossarySetCount rows by GlossaryEntryCount columns. Table() checks that shape on every access,
 * so a document of another shape reads as no glossary. Create must run first: it records the file
 * name that Reload and Write use, then either loads the file, or builds an empty table, fills it
 * from the older settings file and writes it. Entry, StoreEntry and EntryDocument take 1-based set
 * and entry numbers and map them to row set - 1 and column entry - 1.
 */
#include "editor/GlossaryStore.h"

#include "deck/FileUtils.h"
#include "deck/Globals.h"
#include "deck/ProgramIni.h"
#include "platform/IniFile.h"
#include "platform/WinPath.h"
#include "rvf/RVFStream.h"

#include <QFile>
#include <QFileInfo>

namespace winpath = platform::winpath;

namespace {

// The longest value the settings reader of the older versions gave back.
constexpr int OlderValueLength = 256;

std::unique_ptr<rvf::TRVTableItemInfo> NewGlossaryTable(const rvf::Document& owner)
{
    auto table = std::make_unique<rvf::TRVTableItemInfo>(GlossarySetCount, GlossaryEntryCount, owner);
    table->Color = rvf::clNone;
    table->BestWidth = 500;
    table->BorderWidth = 1;
    table->CellBorderWidth = 1;
    // Every cell is cleared after construction, so a new glossary starts with all 180 entries
    // empty.
    for (int row = 0; row < GlossarySetCount; ++row)
        for (int col = 0; col < GlossaryEntryCount; ++col)
            table->clearCell(row, col);
    return table;
}

// A null first table counts as no glossary, so callers need no separate null check.
bool IsGlossaryTable(const rvf::TRVTableItemInfo* table)
{
    return table && table->RowCount() == GlossarySetCount && table->ColCount() == GlossaryEntryCount;
}

} // namespace

TGlossaryStore::TGlossaryStore()
    : m_master(std::make_shared<rvf::StyleSheet>(), rvf::rvfStyleSavingOptions)
{
}

TGlossaryStore::TStart TGlossaryStore::Create(
    const QString& fileName, const rvf::StyleSheet& deckSheet, const QString& olderSettingsFile)
{
    m_fileName = fileName;
    m_master.clear();
    if (QFileInfo::exists(fileName)) {
        const TGlossaryRead read = Reload(deckSheet);
        // An existing file that cannot be read still leaves an empty glossary in memory, but
        // nothing is written, so the file stays on disk as it was.
        if (read != TGlossaryRead::Read)
            MakeEmpty(deckSheet);
        return {read};
    }
    // Only a start with no file yet imports the older entries and writes at once; WriteFailed
    // reports only that write.
    MakeEmpty(deckSheet);
    Import(olderSettingsFile);
    return {TGlossaryRead::Missing, !Write()};
}

TGlossaryRead TGlossaryStore::Reload(const rvf::StyleSheet& deckSheet)
{
    if (!QFileInfo::exists(m_fileName))
        return TGlossaryRead::Missing;
    // Read beside the glossary in memory, which stays as it is unless the file reads whole.
    rvf::Document read(std::make_shared<rvf::StyleSheet>(deckSheet), rvf::rvfStyleSavingOptions);
    if (!rvf::ReadRVFFile(read, m_fileName))
        return TGlossaryRead::Unreadable;
    if (!IsGlossaryTable(read.firstTable()))
        return TGlossaryRead::NotAGlossary;
    m_master = std::move(read);
    return TGlossaryRead::Read;
}

bool TGlossaryStore::Write() const
{
    // With no file name set, as before Create, nothing is written and the result is false.
    return !m_fileName.isEmpty() && rvf::WriteRVFFile(m_master, m_fileName);
}

rvf::TRVTableItemInfo* TGlossaryStore::Table() const
{
    rvf::TRVTableItemInfo* table = m_master.firstTable();
    return IsGlossaryTable(table) ? table : nullptr;
}

const rvf::TRVTableCellData* TGlossaryStore::Entry(int set, int entry) const
{
    const rvf::TRVTableItemInfo* table = Table();
    if (!table || set < 1 || set > GlossarySetCount || entry < 1 || entry > GlossaryEntryCount)
        return nullptr;
    return &table->Cell(set - 1, entry - 1);
}

void TGlossaryStore::StoreEntry(int set, int entry, const rvf::Document& content)
{
    rvf::TRVTableItemInfo* table = Table();
    if (!table || set < 1 || set > GlossarySetCount || entry < 1 || entry > GlossaryEntryCount)
        return;
    table->clearCell(set - 1, entry - 1);
    if (!content.plainText().isEmpty())
        rvf::ReplaceRichContent(content, table->Cell(set - 1, entry - 1));
}

rvf::Document TGlossaryStore::EntryDocument(int set, int entry) const
{
    // Out-of-range numbers give an empty document that still carries the glossary's style sheet.
    rvf::Document document(Styles(), rvf::rvfStyleSavingOptions);
    if (const rvf::TRVTableCellData* cell = Entry(set, entry))
        rvf::ReplaceRichContent(*cell, document);
    return document;
}

void TGlossaryStore::MakeEmpty(const rvf::StyleSheet& deckSheet)
{
    m_master = rvf::Document(std::make_shared<rvf::StyleSheet>(deckSheet), rvf::rvfStyleSavingOptions);
    // The table is built with the new m_master as its owner, so this must come after the
    // assignment above.
    m_master.appendItem(rvf::TCustomRVItemInfo::makeNonText(NewGlossaryTable(m_master), 0));
}

void TGlossaryStore::Import(const QString& olderSettingsFile)
{
    if (olderSettingsFile.isEmpty())
        return;
    const platform::IniDocument older = platform::IniDocument::load(olderSettingsFile, ProgramIniCodePage);
    rvf::TRVTableItemInfo* table = Table();
    for (int set = 1; set <= GlossarySetCount; ++set) {
        for (int i = 1; i <= GlossaryEntryCount; ++i) {
            // Columns 1-10 are question entries and 11-20 answer entries, and both map to buttons
            // 1-10. For example, i = 13 in set 2 reads key "G3AString2" into row 1, column 12, and
            // i = 20 gives button 10 on the answer side.
            const bool question = i <= 10;
            const int button = i % 10 == 0 ? 10 : i % 10;
            const QString key = u'G' + QString::number(button)
                + (question ? QStringLiteral("QString") : QStringLiteral("AString")) + QString::number(set);
            // Values are cut to OlderValueLength characters; an empty or absent key leaves its
            // cell clear.
            const QString value = older.value(Globals().IniSection, key, QString()).left(OlderValueLength);
            if (!value.isEmpty())
                table->setCellText(set - 1, i - 1, value, question ? 1 : 2);
        }
    }
}

QString OlderGlossarySettingsFile()
{
    // The candidates are tried in order, first one under the common application data folder, then
    // a fixed program folder; the first that resolves to an existing regular file is returned.
    const QString candidates[] = {
        winpath::join(GetSpecialFolder(platform::SpecialFolder::CommonAppData), u"Palvarine Software/QVVindale_100/quorvane.ini"),
        QStringLiteral("C:\\Program Files\\QVVindale_90\\quorvane.ini"),
    };
    for (const QString& candidate : candidates) {
        const QString found = winpath::resolveExisting(candidate);
        if (!found.isEmpty() && QFileInfo(found).isFile())
            return found;
    }
    return {};
}
