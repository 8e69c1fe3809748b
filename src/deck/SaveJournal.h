#pragma once

#include "deck/FileSnapshot.h"

#include <QString>
#include <QStringList>

// A save that renumbers pairs rewrites the statistics files and the source,
// which must change together: stopped between the writes (the program killed,
// the power gone), it would leave records beside rows of other pairs. Before
// the first write the files' old bytes are kept beside the source, in
// SaveJournalName; once every file is written they are removed. An open that
// finds them puts the files back as they were before that save.

// The deck's source with ".saving" added.
QString SaveJournalName(const QString& sourceFile);

class TSaveJournal {
public:
    // Takes the files' old bytes and keeps them beside the source. A folder
    // that takes no new files (its files may still be rewritten in place)
    // gets no journal, and the save goes on as it would without one.
    void Begin(const QString& sourceFile, const QStringList& files);
    // After a failed write: every file as it was before the save, and the
    // journal gone. False when a file could not be put back; the journal then
    // stays for the next open.
    bool RollBack();
    // Every file is written.
    void End();

private:
    QString m_journal;
    TFileSnapshot m_before;
};

// What an open found of a save of the deck that did not finish.
enum class TInterruptedSave {
    // Nothing; or a journal that cannot be used (damaged, or naming files
    // that are not the deck's), which is reported and removed.
    None,
    // The files are as they were before that save; the learner is told.
    PutBack,
    // A file could not be put back; the learner is told, and the deck must not open.
    NotPutBack,
};
TInterruptedSave UndoInterruptedSave(const QString& sourceFile);
