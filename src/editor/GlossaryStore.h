#pragma once

#include "rvf/Table.h"

#include <QString>

#include <memory>

// The glossary: nine sets, each with ten question-side and ten answer-side
// entries of rich text, kept in one rich document whose content is a table of
// 9 rows (sets 1-9) by 20 columns (question-side entries 1-10, then
// answer-side entries 1-10), stored as "glossary.glo" in the user's files folder.

inline constexpr int GlossarySetCount = 9;
inline constexpr int GlossaryEntryCount = 20; // per set; 1-10 question side, 11-20 answer side

// What a read of the glossary file found.
enum class TGlossaryRead {
    Read,
    Missing,
    Unreadable, // cannot be opened, or its content is damaged, cut short or of a newer kind
    NotAGlossary, // a rich document without a 9 x 20 table
};

class TGlossaryStore {
public:
    TGlossaryStore();

    // FormCreate: reads the file. When there is none, a new empty glossary
    // takes the entries of the older settings file (when given and there) and
    // is written at once. A file that cannot be read leaves an empty glossary
    // in memory and the file as it is.
    struct TStart {
        TGlossaryRead Read = TGlossaryRead::Read;
        bool WriteFailed = false; // a new glossary could not be written
    };
    TStart Create(const QString& fileName, const rvf::StyleSheet& deckSheet, const QString& olderSettingsFile);

    // Reads the file again, its styles in place of the deck's copies. When it
    // cannot be read, the entries in memory stay as they are.
    TGlossaryRead Reload(const rvf::StyleSheet& deckSheet);

    // Writes the whole glossary through a temporary file; false when the file
    // could not be written (it then keeps its old content).
    bool Write() const;

    // Entry 1-20 of set 1-9; nullptr outside the table.
    const rvf::TRVTableCellData* Entry(int set, int entry) const;
    // The entry takes the content (emptied when the content has no text).
    void StoreEntry(int set, int entry, const rvf::Document& content);
    // The entry as a document of its own on the glossary's style sheet.
    rvf::Document EntryDocument(int set, int entry) const;

    const QString& FileName() const { return m_fileName; }
    // RVStyleG: the glossary's text, paragraph and list styles.
    const std::shared_ptr<rvf::StyleSheet>& Styles() const { return m_master.context().Sheet; }
    // GlossaryMasterRVE, holding GlossaryTable.
    const rvf::Document& Master() const { return m_master; }

private:
    void MakeEmpty(const rvf::StyleSheet& deckSheet);
    void Import(const QString& olderSettingsFile);
    rvf::TRVTableItemInfo* Table() const;

    QString m_fileName;
    rvf::Document m_master;
};

// The settings file of an older version of the program whose glossary entries
// a first start takes over; empty when there is none.
QString OlderGlossarySettingsFile();
