#pragma once

#include "DeckFiles.h"
#include "deck/CompiledArchive.h"
#include "deck/ProductInfo.h"
#include "platform/WinPath.h"
#include "rvf/RVFStream.h"
#include "support/InfoZip.h"
#include "support/ScriptedPrompt.h"

#include <QBuffer>
#include <QtEndian>

#include <gtest/gtest.h>

namespace winpath = platform::winpath;

// A compiled study or test archive under the test root, made by Info-ZIP's
// zip from files staged in the test, with the session pointing at it the way
// the main window sets it before loading.
class CompiledDeckFiles : public DeckFiles {
public:
    CompiledDeckFiles(const QString& archiveName, int kind)
        : DeckFiles(QStringLiteral("decks/") + archiveName)
        , m_kind(kind)
    {
        data = winpath::withoutExtension(source) + QStringLiteral(".qzd");
        EXPECT_TRUE(infozip::available()) << "zip and unzip are needed (scripts/install-deps.sh)";
    }

    // Stages the files and zips them into the archive, encrypted with the password.
    void pack(const std::vector<std::pair<QString, QByteArray>>& files, const QString& password = QStringLiteral("#tkW38R%"))
    {
        QStringList names;
        for (const auto& [name, bytes] : files) {
            writeFile(QStringLiteral("stage/") + name, bytes);
            names << name;
        }
        QFile::remove(source);
        ASSERT_EQ(infozip::zip(path(QStringLiteral("stage")), source, password, names), 0);
        QDir(path(QStringLiteral("stage"))).removeRecursively();
    }

    void pointAtArchive()
    {
        pointSessionAtFiles();
        Deck().CompiledKind = m_kind;
        // A test deletes the data file it made for its load.
        Deck().TestDataMissing = m_kind == ckTest && !QFileInfo::exists(data);
    }
    // The unpacking with every companion out, as the load waits for them.
    bool unpack()
    {
        pointAtArchive();
        return UnpackCompiledFile() && FinishUnpacking();
    }
    bool load()
    {
        pointAtArchive();
        return LoadQZSFile();
    }

    // The files left in the unpacking folder.
    QStringList unpacked() const { return QDir(UnpackFolder()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }
    // A folder under the root, made when missing.
    QString folder(const QString& relative) const
    {
        QDir().mkpath(path(relative));
        return path(relative);
    }
    void writeFileBeside(const QString& name, const QByteArray& bytes) const
    {
        writeFile(QStringLiteral("decks/") + name, bytes);
    }

    // What the sign-in dialog answers after a valid OK.
    static platform::DialogResult signIn(const QString& first, const QString& last, const QString& id)
    {
        return {DialogAccepted, {{TestIDFirstNameValue, first}, {TestIDLastNameValue, last}, {TestIDStudentIDValue, id}}};
    }

    // A rich deck source of numbered standard pairs.
    static QByteArray richSource(int pairs)
    {
        rvf::Document document(MakeDeckStyleSheet());
        auto table = std::make_unique<rvf::TRVTableItemInfo>(pairs, PairColumnCount, document);
        for (int row = 0; row < pairs; ++row) {
            table->setCellText(row, pcQText, QStringLiteral("Question %1").arg(row + 1), 1);
            table->setCellText(row, pcAText, QStringLiteral("Answer %1").arg(row + 1), 2);
            table->setCellText(row, pcPairID, QString::number(20000001 + row), 0);
        }
        document.appendItem(rvf::TCustomRVItemInfo::makeNonText(std::move(table), 0));
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        EXPECT_TRUE(rvf::WriteRVFStream(document, buffer));
        return bytes;
    }

    // Makes the archive's item (in central-directory order) state another
    // uncompressed size, in its directory entry and its local header.
    static void stateSize(QByteArray& archive, int item, quint32 size)
    {
        const qsizetype entry = centralEntry(archive, item);
        ASSERT_GE(entry, 0);
        const qsizetype local = qFromLittleEndian<quint32>(archive.constData() + entry + 42);
        qToLittleEndian<quint32>(size, archive.data() + entry + 24);
        qToLittleEndian<quint32>(size, archive.data() + local + 22);
    }

    // Flips a byte in the middle of the item's stored data, past its
    // encryption header, as a damaged copy would.
    static void damageData(QByteArray& archive, int item)
    {
        const qsizetype entry = centralEntry(archive, item);
        ASSERT_GE(entry, 0);
        const qsizetype local = qFromLittleEndian<quint32>(archive.constData() + entry + 42);
        const qsizetype stored = qFromLittleEndian<quint32>(archive.constData() + entry + 20);
        const qsizetype data = local + 30 + qFromLittleEndian<quint16>(archive.constData() + local + 26)
            + qFromLittleEndian<quint16>(archive.constData() + local + 28);
        constexpr qsizetype EncryptionHeader = 12;
        ASSERT_GT(stored, EncryptionHeader + 2);
        const qsizetype at = data + EncryptionHeader + (stored - EncryptionHeader) / 2;
        archive[at] = char(archive[at] ^ 0x5A);
    }

    ScriptedPrompt prompt;

private:
    // Where the item's central-directory entry starts, or -1.
    static qsizetype centralEntry(const QByteArray& archive, int item)
    {
        const qsizetype end = archive.lastIndexOf(QByteArray("PK\x05\x06", 4));
        if (end < 0)
            return -1;
        qsizetype entry = qFromLittleEndian<quint32>(archive.constData() + end + 16);
        for (int n = 0; n < item; ++n)
            entry += 46 + qFromLittleEndian<quint16>(archive.constData() + entry + 28)
                + qFromLittleEndian<quint16>(archive.constData() + entry + 30)
                + qFromLittleEndian<quint16>(archive.constData() + entry + 32);
        return archive.mid(entry, 4) == QByteArray("PK\x01\x02", 4) ? entry : -1;
    }

    int m_kind;
};
