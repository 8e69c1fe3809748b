/*
 * Checks the save journal that protects a deck save. Begin records the named files before a save
 * writes them, End removes that record, RollBack restores the files within the same session, and
 * UndoInterruptedSave restores them at the next open when a journal is still on disk. Each test
 * builds a fresh JournalFiles folder and writes new contents after Begin, as a save would. It then
 * scripts the message the undo must show and checks the file contents and whether the journal
 * remains.
 */
#include "deck/SaveJournal.h"
#include "DeckTestEnvironment.h"
#include "support/ScriptedPrompt.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <functional>

using platform::MsgAnswer;

namespace {

// A deck folder with a source and its statistics, and a file elsewhere that
// no journal of the deck may touch.
class JournalFiles : public DeckTestEnvironment {
public:
    // The student statistics below lie under this folder, so a journal can name a file outside the
    // deck folder that the undo still puts back.
    JournalFiles() { Globals().SharedFolder = path(QStringLiteral("Shared")); }

    QString source = writeFile(QStringLiteral("decks/Deck.qzs"), "old source");
    QString data = writeFile(QStringLiteral("decks/Deck.qzd"), "old statistics");
    QString student = writeFile(QStringLiteral("Shared/Data/DeckABCD.QZD"), "old student statistics");
    // The outside file has the same name as the deck's statistics but sits in another folder, so
    // it must stay untouched even when a journal names it.
    QString outside = writeFile(QStringLiteral("home/Deck.qzd"), "someone else's");
    // Computed from the source path, so the tests can check whether the journal is on disk without
    // spelling out its name.
    QString journal = SaveJournalName(source);
    ScriptedPrompt prompt;
};

} // namespace

TEST(SaveJournal, AnInterruptedSaveIsUndoneAtTheNextOpen)
{
    JournalFiles files;
    TSaveJournal journal;
    // Data is named twice, and the undo below still restores every listed file, so a duplicate
    // entry must not spoil the journal.
    journal.Begin(files.source, {files.data, files.source, files.student, files.data});
    EXPECT_TRUE(QFileInfo::exists(files.journal));
    // The save gets half way.
    files.writeFile(QStringLiteral("decks/Deck.qzd"), "new statistics");
    files.writeFile(QStringLiteral("Shared/Data/DeckABCD.QZD"), "new student statistics");

    files.prompt.expectMessage(QStringLiteral("Interrupted Save"), MsgAnswer::OK,
        QStringLiteral("The last save of ") + files.source
            + QStringLiteral(" was interrupted. Its files have been put back as they were before that save."));
    // PutBack comes with every named file back at its contents from the time of Begin and the
    // journal deleted, as the next checks confirm.
    EXPECT_EQ(UndoInterruptedSave(files.source), TInterruptedSave::PutBack);
    EXPECT_EQ(files.readFile(files.data), "old statistics");
    EXPECT_EQ(files.readFile(files.source), "old source");
    EXPECT_EQ(files.readFile(files.student), "old student statistics");
    EXPECT_FALSE(QFileInfo::exists(files.journal));
    // Once undone, the next open finds nothing to do.
    EXPECT_EQ(UndoInterruptedSave(files.source), TInterruptedSave::None);

    // A save that ends removes its journal; one that fails puts the files back.
    journal.Begin(files.source, {files.data, files.source});
    files.writeFile(QStringLiteral("decks/Deck.qzd"), "newer statistics");
    // End after a finished save deletes the journal and leaves the new statistics in place.
    journal.End();
    EXPECT_FALSE(QFileInfo::exists(files.journal));
    journal.Begin(files.source, {files.data, files.source});
    files.writeFile(QStringLiteral("decks/Deck.qzd"), "statistics of a failed save");
    // RollBack restores the files to their contents at the latest Begin, which is the newer
    // statistics kept by the ended save, not the old ones.
    EXPECT_TRUE(journal.RollBack());
    EXPECT_EQ(files.readFile(files.data), "newer statistics");
    EXPECT_FALSE(QFileInfo::exists(files.journal));
}

// The journal is a file beside the deck like any other: one that is damaged,
// or that names files which are not the deck's, puts nothing back.
TEST(SaveJournal, AJournalThatCannotBeUsedIsReportedAndRemovedWithoutTouchingAFile)
{
    // Each case gives the files the journal is begun for and, optionally, a change to its bytes. A
    // nullptr change leaves the journal intact, so only the files it names make it unusable.
    const struct {
        const char* what;
        std::function<QStringList(const JournalFiles&)> named; // the files a journal is made for
        std::function<QByteArray(const QByteArray&)> damage;
    } cases[] = {
        {"cut short",
            [](const JournalFiles& f) {
                // The cut-short case drops the journal's last three bytes, so its end can no
                // longer be read.
                return QStringList{f.data, f.source};
            },
            [](const QByteArray& bytes) { return bytes.first(bytes.size() - 3); }},
        {"garbage", [](const JournalFiles& f) { return QStringList{f.data}; },
            [](const QByteArray&) { return QByteArray("\x00\x01 not a journal", 17); }},
        {"a length past the end", [](const JournalFiles& f) { return QStringList{f.data}; },
            [](const QByteArray& bytes) { return bytes.first(8) + QByteArray("\x7F\xFF\xFF\xF0", 4) + bytes.sliced(12); }},
        {"a file in another folder",
            [](const JournalFiles& f) {
                // Naming a file in another folder makes the whole journal unusable, even though
                // the deck's own statistics are named too.
                return QStringList{f.data, f.outside};
            },
            nullptr},
        {"another deck's file beside it",
            [](const JournalFiles& f) { return QStringList{f.path(QStringLiteral("decks/Other.qzd"))}; }, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        JournalFiles files;
        files.writeFile(QStringLiteral("decks/Other.qzd"), "another deck's");
        TSaveJournal journal;
        journal.Begin(files.source, c.named(files));
        // The damaged bytes are written over the journal beside the source, replacing what Begin
        // recorded.
        if (c.damage)
            files.writeFile(QStringLiteral("decks/Deck.qzs.saving"), c.damage(files.readFile(files.journal)));
        // Removing these files first means that any of them found afterwards was written by the
        // undo, which must not happen for an unusable journal.
        for (const QString& file : {files.data, files.outside, files.path(QStringLiteral("decks/Other.qzd"))})
            QFile::remove(file);
        files.prompt.expectMessage(QStringLiteral("Interrupted Save"), MsgAnswer::OK,
            QStringLiteral(" was interrupted, and what it kept of the files before it cannot be used."));
        // An unusable journal gives None, the same result as having no journal, while still
        // showing the warning.
        EXPECT_EQ(UndoInterruptedSave(files.source), TInterruptedSave::None);
        EXPECT_FALSE(QFileInfo::exists(files.journal));
        EXPECT_FALSE(QFileInfo::exists(files.data));
        EXPECT_FALSE(QFileInfo::exists(files.outside));
        EXPECT_FALSE(QFileInfo::exists(files.path(QStringLiteral("decks/Other.qzd"))));
    }
}

TEST(SaveJournal, FilesThatCannotBePutBackKeepTheJournalAndTheDeckClosed)
{
    JournalFiles files;
    TSaveJournal journal;
    journal.Begin(files.source, {files.data, files.source});
    files.writeFile(QStringLiteral("decks/Deck.qzd"), "new statistics");
    // Something that no file can replace stands where the statistics go.
    QFile::remove(files.data);
    // A non-empty directory at the statistics path cannot be replaced by a file, so restoring the
    // statistics there fails.
    QDir().mkpath(files.data + QStringLiteral("/x"));
    files.prompt.expectMessage(QStringLiteral("Interrupted Save"), MsgAnswer::OK,
        QStringLiteral(" was interrupted, and its files could not be put back as they were before it."));
    EXPECT_EQ(UndoInterruptedSave(files.source), TInterruptedSave::NotPutBack);
    // The journal is kept after a failed restore, so a later open can try again.
    EXPECT_TRUE(QFileInfo::exists(files.journal));
    // With the directory gone, the kept journal still holds the old statistics, and the second
    // open restores them.
    QDir(files.data).removeRecursively();
    files.prompt.expectMessage(QStringLiteral("Interrupted Save"), MsgAnswer::OK, QStringLiteral("have been put back"));
    EXPECT_EQ(UndoInterruptedSave(files.source), TInterruptedSave::PutBack);
    EXPECT_EQ(files.readFile(files.data), "old statistics");
}
