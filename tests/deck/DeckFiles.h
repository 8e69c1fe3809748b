#pragma once

#include "DeckTestEnvironment.h"
#include "deck/DeckDocuments.h"
#include "deck/DeckLoad.h"

#include <QDir>
#include <QFileInfo>

// A deck's files under the test root, with the session pointing at them the
// way the main window sets it before loading: SourceFile, and the deck's own
// .qzd as DeckDataFile, DataFile and StatsFile.
class DeckFiles : public DeckTestEnvironment {
public:
    explicit DeckFiles(const QString& sourceName = QStringLiteral("decks/Deck.qzs"))
    {
        ResetDeckDocuments();
        Globals().SharedFolder = path(QStringLiteral("CommonDocuments/Shared Quorvane Files"));
        source = path(sourceName);
        data = source.chopped(1) + (source.back() == u's' || source.back() == u'u' ? u'd' : u'D');
        QDir().mkpath(QFileInfo(source).path());
        pointSessionAtFiles();
    }
    ~DeckFiles() { ResetDeckDocuments(); }

    void pointSessionAtFiles()
    {
        TDeckSession& deck = Deck();
        deck.SourceFile = source;
        deck.DeckDataFile = deck.DataFile = deck.StatsFile = data;
        deck.CompiledKind = ckSource;
        deck.LoadResult = lrLoaded;
    }

    void writeSource(const QByteArray& bytes) const { writeBytes(source, bytes); }
    void writeData(const QByteArray& bytes) const { writeBytes(data, bytes); }
    QByteArray sourceBytes() const { return readFile(source); }
    QByteArray dataBytes() const { return readFile(data); }

    // A plain source of the given pair lines ("Q1=...", "A1=..."), CR LF ended.
    static QByteArray plainSource(std::initializer_list<const char*> pairLines)
    {
        QByteArray bytes = "[Quorvane]\r\nIntroAudio=\r\n";
        for (const char* line : pairLines)
            bytes.append(line).append("\r\n");
        return bytes;
    }

    // The session as a fresh open leaves it, then the load.
    bool load()
    {
        pointSessionAtFiles();
        return LoadQZSFile();
    }

    // The files in the deck's folder, for checking that nothing else appeared.
    QStringList folderEntries() const { return QDir(QFileInfo(source).path()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

    QString cell(int pairNo, int column) const { return DeckDocuments().DeckTable->cellText(pairNo - 1, column); }

    QString source;
    QString data;

private:
    void writeBytes(const QString& file, const QByteArray& bytes) const
    {
        QFile out(file);
        if (out.open(QIODevice::WriteOnly))
            out.write(bytes);
    }
};
