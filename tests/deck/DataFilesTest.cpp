// The .qzd read once per operation gives what reading the file key by key
// gives, and a close that writes settings and statistics at once leaves the
// bytes the two writes one after the other left.
#include "deck/DataFiles.h"
#include "DeckFiles.h"
#include "deck/PairHistory.h"
#include "deck/ProgramSettings.h"
#include "platform/IniFile.h"
#include "support/ScriptedPrompt.h"

#include <QFile>
#include <gtest/gtest.h>

#include <random>

#include <sys/stat.h>

namespace {

// The keys a fresh data file holds, in their order.
QStringList freshKeys(const DeckFiles& files)
{
    // Writing the set-up with defaults makes a fresh data file. A key is a line's text before its
    // first '=', and lines with no '=' or with '=' first, such as the section header, are skipped.
    EXPECT_TRUE(WriteSetUp(true, false));
    QStringList keys;
    for (const QByteArray& line : files.dataBytes().split('\n')) {
        const qsizetype equals = line.indexOf('=');
        if (equals > 0)
            keys.append(QString::fromLatin1(line.left(equals)));
    }
    return keys;
}

// Flips the case of about one character in three, drawn from the shared generator, so a seeded run
// flips the same characters each time.
QString anyCase(QString name, std::mt19937& random)
{
    for (QChar& c : name)
        if (random() % 3 == 0)
            c = c.isUpper() ? c.toLower() : c.toUpper();
    return name;
}

QByteArray record(int pairNo)
{
    // Builds a pair record line whose key is Q&A followed by the pair number, so pair 2 gives
    // Q&A2.
    return "Q&A" + QByteArray::number(pairNo) + "=20260310 3 214 1 2111  93005202601011200001111111" + QByteArray::number(pairNo)
        + "      7";
}

// A data file as hand editing and older copies leave them: the fresh file's
// lines with some keys gone, some repeated, names in other cases, blank and
// odd lines, records of some pairs, another section and the section again.
QByteArray variedDataFile(const QByteArray& fresh, std::mt19937& random)
{
    // The roll, taken from 20, picks one change per line. 0 drops a key line, 1 pads it with
    // spaces, 2 ends it with a bare LF, 3 adds a repeat of the key with another value, 4 a blank
    // line, 5 a line without '=', and 6 a record for pairs 1 to 3. Rolls 7 to 19 change only the
    // key's case.
    QByteArray out;
    int pairNo = 1;
    for (const QByteArray& line : fresh.split('\n')) {
        const QByteArray text = line.endsWith('\r') ? line.chopped(1) : line;
        if (text.isEmpty())
            continue;
        const qsizetype equals = text.indexOf('=');
        const unsigned roll = random() % 20;
        if (roll == 0 && equals > 0)
            continue;
        // Every key line has its name recased, while lines without '=', such as section headers,
        // pass through as they are.
        QByteArray written
            = equals > 0 ? anyCase(QString::fromLatin1(text.left(equals)), random).toLatin1() + text.mid(equals) : text;
        if (roll == 1)
            written = "  " + written + " ";
        out += written + (roll == 2 ? "\n" : "\r\n");
        // The repeat keeps the fresh file's spelling of the key and comes after the first value,
        // so the two readers must agree on which one wins.
        if (roll == 3 && equals > 0)
            out += text.left(equals) + "=  99\r\n";
        if (roll == 4)
            out += "\r\n";
        if (roll == 5)
            out += "an odd line\r\n";
        if (roll == 6 && pairNo <= 3)
            out += record(pairNo++) + "\r\n";
    }
    // Keys under another section must not be taken as the deck section's keys.
    if (random() % 2)
        out += "[Other]\r\nNoPriority=8\r\n";
    if (random() % 2)
        out += "[QUORVANE]\r\nLastDayUsed=20260101\r\n";
    // Dropping the last two bytes usually leaves the final line without its line break.
    if (random() % 2)
        out.chop(2);
    return out;
}

// Gives 0 when stat fails. Comparing a file's inode before and after a step shows whether that
// step put a new file in its place.
ino_t inodeOf(const QString& path)
{
    struct stat info { };
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

} // namespace

// The fixed seed makes the 60 rounds the same on every run. Each lookup uses a random case and
// must match the key-by-key read, including Q&A2, which only some rounds write, and Missing, which
// no round writes. The text <absent> stands for no value on both sides.
TEST(DataFiles, KeysReadOnceAreTheKeysTheFileHolds)
{
    DeckFiles files;
    files.writeSource(DeckFiles::plainSource({"Q1=one", "A1=1"}));
    const QStringList keys = freshKeys(files);
    const QByteArray fresh = files.dataBytes();
    std::mt19937 random(14);
    for (int round = 0; round < 60; ++round) {
        files.writeData(variedDataFile(fresh, random));
        TDataFiles read;
        for (const QString& key : keys + QStringList{QStringLiteral("Q&A2"), QStringLiteral("Missing")}) {
            const QString name = anyCase(key, random);
            ASSERT_EQ(read.value(files.data, name).value_or(QStringLiteral("<absent>")),
                platform::readProfileString(files.data, Globals().IniSection, name, QStringLiteral("<absent>")))
                << name.toStdString() << "\n"
                << files.dataBytes().toStdString();
        }
    }
}

TEST(DataFiles, ACloseWritesWhatTheSettingsThenTheStatisticsWrote)
{
    // The four combinations of multi-user and rich saving seed their own generators, 0 to 3, so
    // each sees its own files.
    for (const bool multiUser : {false, true}) {
        for (const bool rich : {false, true}) {
            DeckFiles files;
            ScriptedPrompt prompt;
            files.writeSource(DeckFiles::plainSource({"Q1=one", "A1=1", "Q2=two", "A2=2", "Q3=three", "A3=3"}));
            const QByteArray fresh = [&] {
                freshKeys(files);
                return files.dataBytes();
            }();
            std::mt19937 random(multiUser * 2 + rich);
            for (int round = 0; round < 6; ++round) {
                const QByteArray data = variedDataFile(fresh, random);
                files.writeData(data);
                ASSERT_TRUE(files.load());
                ASSERT_EQ(Deck().LoadResult, lrLoaded);
                // In multi-user mode the statistics go to this student data file, so its bytes are
                // compared too.
                const QString student = files.path(QStringLiteral("decks/DeckABCD.qzd"));
                ProgramSettings().MultiUser = multiUser ? 1 : 0;
                if (multiUser)
                    Deck().StatsFile = student;
                const QByteArray loaded = files.dataBytes();

                // The reference close writes the settings, then the statistics, as two writes.
                ASSERT_TRUE(WriteSetUp(false, false));
                ASSERT_TRUE(SaveQZSFile(rich));
                const QByteArray twoWrites = files.dataBytes();
                const QByteArray studentTwoWrites = TestEnvironment::readFile(student);

                // The data file and the student file are put back as the load left them, so the
                // single write starts from the same state.
                files.writeData(loaded);
                QFile::remove(student);
                TDataFiles once;
                // The callback puts the statistics into the same document the settings go into. An
                // inode that stays unchanged through the save shows the save added no second
                // write.
                ASSERT_TRUE(WriteSetUp(false, false, once, [rich](platform::IniDocument& doc) { PutStatistics(rich, doc); }));
                const ino_t written = inodeOf(files.data);
                ASSERT_TRUE(SaveQZSFile(rich, once));
                EXPECT_EQ(inodeOf(files.data), written) << "the data file was written twice";
                ASSERT_EQ(files.dataBytes(), twoWrites) << data.toStdString();
                ASSERT_EQ(TestEnvironment::readFile(student), studentTwoWrites);
                // Resetting the multi-user flag and freeing the deck keeps one round's state out
                // of the next.
                ProgramSettings().MultiUser = 0;
                FreeQZSFile();
                ClearDeckDocuments();
            }
        }
    }
}

TEST(DataFiles, FilesHeldInMemoryLoadAndSaveAsTheDiskDoes)
{
    DeckFiles files;
    ScriptedPrompt prompt;
    files.writeSource(
        DeckFiles::plainSource({"Q1=<NAM>Rivers<HC1>long%Nile", "A1=Egypt", "Q2=two", "A2=<FIB>A%2", "Q3=three", "A3=3"}));
    ASSERT_TRUE(WriteSetUp(true, false));
    // A first open gives every pair its record, so that the opens below draw nothing.
    ASSERT_TRUE(files.load());
    // Saving after the first open keeps the records it made, so the later opens find them.
    ASSERT_TRUE(SaveQZSFile(false));
    const QByteArray source = files.sourceBytes();
    const QByteArray data = files.dataBytes();
    FreeQZSFile();
    ClearDeckDocuments();

    ASSERT_TRUE(files.load());
    // Marking the deck changed makes the save write the source as well, so the source bytes can be
    // compared.
    Deck().DeckChanged = true;
    ASSERT_TRUE(SaveQZSFile(false));
    const QByteArray savedSource = files.sourceBytes();
    const QByteArray savedData = files.dataBytes();
    FreeQZSFile();
    ClearDeckDocuments();

    // The same open and save with the files in memory only: the deck's folder
    // stays empty.
    QFile::remove(files.source);
    // With both files gone from disk, the load can only succeed by reading the held copies under
    // the same paths.
    QFile::remove(files.data);
    TDataFiles memory = TDataFiles::inMemory();
    memory.hold(files.source, source);
    memory.hold(files.data, data);
    files.pointSessionAtFiles();
    ASSERT_TRUE(LoadQZSFile(memory));
    // The question cell read back shows the held source was parsed.
    EXPECT_EQ(files.cell(1, pcQText), QStringLiteral("Nile"));
    Deck().DeckChanged = true;
    ASSERT_TRUE(SaveQZSFile(false, memory));
    EXPECT_EQ(memory.content(files.source), savedSource);
    EXPECT_EQ(memory.content(files.data), savedData);
    // An empty folder shows that the save went to memory only.
    EXPECT_EQ(files.folderEntries(), QStringList());
    // A file never given is missing.
    EXPECT_EQ(memory.content(files.path(QStringLiteral("decks/Other.qzs"))), std::nullopt);
    FreeQZSFile();
    ClearDeckDocuments();
}
