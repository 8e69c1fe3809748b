/*
 * Keeps a save's old file bytes in a journal beside the deck's source and puts them back after an
 * interrupted save. Begin takes the distinct files' bytes and writes the journal before the save
 * touches them; End, or a RollBack that succeeds, removes it. On open, UndoInterruptedSave reads
 * the journal and accepts it only when its mark, its count and every stored name check out. It
 * then restores the files and tells the learner the outcome. Files beside the source are stored by
 * bare name, so the journal still fits a deck whose folder was moved.
 */
#include "deck/SaveJournal.h"

#include "deck/Globals.h"
#include "platform/Prompt.h"
#include "platform/SaveFile.h"
#include "platform/WinPath.h"

#include <QBuffer>
#include <QDataStream>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace winpath = platform::winpath;

namespace {

constexpr quint32 JournalMark = 0x51564A31; // "QVJ1"
// A header count above this is taken as damage, and the journal is rejected before any entry is
// read.
constexpr quint32 MostFiles = 10000;
// A fixed stream version, so the journal is read back with the same encoding it was written with.
constexpr QDataStream::Version StreamVersion = QDataStream::Qt_6_0;
const QString Caption = QStringLiteral("Interrupted Save");

// A file beside the source is kept by its name alone, so that the journal
// still fits a deck whose folder was copied or moved; others by their path.
QString storedName(const QString& sourceFile, const QString& path)
{
    return winpath::sameName(winpath::folderOf(path), winpath::folderOf(sourceFile)) ? winpath::fileName(path) : path;
}

// Only the deck's own files may be put back: its source, and statistics files
// named after it beside it or among the students' files of the shared folder.
std::optional<QString> deckFile(const QString& sourceFile, const QString& stored)
{
    const QString name = winpath::fileName(stored);
    // A bare name means the file was beside the source when the journal was written.
    const bool beside = name == stored;
    if (beside && winpath::sameName(name, winpath::fileName(sourceFile)))
        return winpath::join(winpath::folderOf(sourceFile), name);
    const QString root = winpath::fileName(winpath::withoutExtension(sourceFile));
    // With source "C:/d/Words.txt" the root is "Words": "Words.qzd" and "words2.qzd" pass, because
    // the prefix test ignores case, while "Other.qzd" fails.
    const bool statistics = winpath::sameName(winpath::extension(name), u".qzd") && name.startsWith(root, Qt::CaseInsensitive);
    if (!statistics)
        return std::nullopt;
    if (beside)
        return winpath::join(winpath::folderOf(sourceFile), name);
    // A statistics file stored by full path is accepted only from the Data folder under the shared
    // folder.
    if (winpath::sameName(winpath::folderOf(stored), winpath::join(Globals().SharedFolder, u"Data")))
        return stored;
    return std::nullopt;
}

QByteArray journalBytes(const QString& sourceFile, const TFileSnapshot& before)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QDataStream out(&buffer);
    out.setVersion(StreamVersion);
    // The layout is the mark, the count, then for each file its stored name, whether it existed,
    // and its bytes (empty when it did not exist).
    out << JournalMark << quint32(before.Files().size());
    for (const auto& [path, content] : before.Files())
        out << storedName(sourceFile, path) << content.has_value() << content.value_or(QByteArray());
    return bytes;
}

// The files of the journal with their old bytes; nothing when it is not a
// whole journal of this deck.
std::optional<TFileSnapshot> readJournal(const QString& sourceFile, const QString& journal)
{
    QFile file(journal);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QDataStream in(&file);
    in.setVersion(StreamVersion);
    quint32 mark = 0;
    quint32 count = 0;
    in >> mark >> count;
    if (mark != JournalMark || count > MostFiles)
        return std::nullopt;
    TFileSnapshot before;
    // The loop stops once the stream fails; the status check after the loop then rejects a
    // truncated journal.
    for (quint32 n = 0; n < count && in.status() == QDataStream::Ok; ++n) {
        QString stored;
        bool existed = false;
        QByteArray content;
        in >> stored >> existed >> content;
        const std::optional<QString> path = deckFile(sourceFile, stored);
        // One name that is not the deck's rejects the whole journal, so no file is put back from
        // it.
        if (!path)
            return std::nullopt;
        before.Keep(*path, existed ? std::optional<QByteArray>(content) : std::nullopt);
    }
    // Trailing bytes after the last entry also mean the journal is not whole.
    if (in.status() != QDataStream::Ok || !in.atEnd())
        return std::nullopt;
    return before;
}

} // namespace

QString SaveJournalName(const QString& sourceFile)
{
    return sourceFile + QStringLiteral(".saving");
}

void TSaveJournal::Begin(const QString& sourceFile, const QStringList& files)
{
    QStringList distinct;
    for (const QString& file : files)
        if (!std::any_of(distinct.begin(), distinct.end(), [&](const QString& d) { return winpath::sameName(d, file); }))
            distinct.append(file);
    m_journal = SaveJournalName(sourceFile);
    m_before.Take(distinct);
    // The journal exists before the save's first write, so a stop at any later point still finds
    // it.
    platform::saveFileAtomically(m_journal, journalBytes(sourceFile, m_before));
}

bool TSaveJournal::RollBack()
{
    // When a file cannot be put back, the journal stays so the next open can try again.
    if (!m_before.Restore())
        return false;
    QFile::remove(m_journal);
    return true;
}

void TSaveJournal::End()
{
    QFile::remove(m_journal);
}

TInterruptedSave UndoInterruptedSave(const QString& sourceFile)
{
    const QString journal = SaveJournalName(sourceFile);
    if (!QFileInfo::exists(journal))
        return TInterruptedSave::None;
    const std::optional<TFileSnapshot> before = readJournal(sourceFile, journal);
    if (!before) {
        platform::showMessage(Caption,
            QStringLiteral("The last save of ") + sourceFile
                + QStringLiteral(" was interrupted, and what it kept of the files before it cannot be used. The statistics of "
                                 "the pairs may not match them."),
            platform::MsgButtons::OK, platform::MsgIcon::Warning);
        // The unusable journal is removed, so this warning is shown only once.
        QFile::remove(journal);
        return TInterruptedSave::None;
    }
    if (!before->Restore()) {
        platform::showMessage(Caption,
            QStringLiteral("The last save of ") + sourceFile
                + QStringLiteral(" was interrupted, and its files could not be put back as they were before it. Make sure "
                                 "its folder can be written, then open it again."),
            platform::MsgButtons::OK, platform::MsgIcon::Error);
        // The journal is kept for the next open, and the caller must not open the deck.
        return TInterruptedSave::NotPutBack;
    }
    // The journal is removed only after every file has been put back.
    QFile::remove(journal);
    platform::showMessage(Caption,
        QStringLiteral("The last save of ") + sourceFile
            + QStringLiteral(" was interrupted. Its files have been put back as they were before that save."),
        platform::MsgButtons::OK, platform::MsgIcon::Information);
    return TInterruptedSave::PutBack;
}
