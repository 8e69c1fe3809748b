#pragma once

#include "deck/DeckDocuments.h"
#include "deck/DeckLoad.h"
#include "deck/DeckSession.h"
#include "deck/DeckSetUp.h"
#include "deck/Globals.h"
#include "platform/WinPath.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <utility>
#include <vector>

// What the benchmarks that load decks without windows share: a deck store as a
// fresh run has it, and copies of the deck files named on the command line.

// The deck store's state as a fresh run has it, with the program settings file
// in the given folder.
inline void ResetDeckStore(const QTemporaryDir& settingsFolder)
{
    ResetGlobals();
    ResetDeck();
    ResetSetUp();
    ResetDeckDocuments();
    Globals().Today = 20260314;
    Globals().IniFile = settingsFolder.filePath(QStringLiteral("QUORVANE.INI"));
}

// The deck's files for a load of the source.
inline void PointDeckAt(const QString& source)
{
    TDeckSession& deck = Deck();
    deck.SourceFile = source;
    deck.DeckDataFile = deck.DataFile = deck.StatsFile = platform::winpath::withoutExtension(source) + QStringLiteral(".qzd");
    deck.CompiledKind = ckSource;
    deck.ReadOnlyDeck = false;
}

inline void UnloadDeck()
{
    FreeQZSFile();
    ClearDeckDocuments();
}

// The deck files named in the arguments, each copied with its data file into
// the folder (a load or a session may add to a deck's statistics): pairs of
// the name as given and the copy's path.
inline std::vector<std::pair<QString, QString>> CopyDeckArguments(int argc, char** argv, const QTemporaryDir& folder)
{
    namespace winpath = platform::winpath;
    std::vector<std::pair<QString, QString>> decks;
    for (int i = 1; i < argc; ++i) {
        const QString file = QString::fromLocal8Bit(argv[i]);
        const QString copy = folder.filePath(QStringLiteral("%1/%2").arg(i).arg(winpath::fileName(file)));
        QDir().mkpath(winpath::folderOf(copy));
        QFile::copy(file, copy);
        const QString data = winpath::resolveExisting(winpath::withoutExtension(file) + QStringLiteral(".qzd"));
        if (!data.isEmpty())
            QFile::copy(data, winpath::withoutExtension(copy) + QStringLiteral(".qzd"));
        decks.emplace_back(file, copy);
    }
    return decks;
}

// A plain source of 5000 pairs, each with a category, a hint, four choices and
// a comment.
inline QByteArray GeneratedPlainDeck()
{
    QByteArray text = "[Quorvane]\r\nIntroAudio=\r\n";
    text.reserve(MaxPairCount * 220);
    for (int pair = 1; pair <= MaxPairCount; ++pair) {
        const QByteArray n = QByteArray::number(pair);
        text += "Q" + n + "=<NAM>Chapter " + QByteArray::number(pair % 25) + "<HC1>Think of chapter "
            + QByteArray::number(pair % 25) + ".<MC1>alpha<MC2>beta<MC3>gamma<MC4>delta%Which letter belongs to item " + n
            + "?\r\n";
        text += "A" + n + "=<FIB>" + QByteArray::number(1 + pair % 4) + "<HC1>See the table of letters.%Letter "
            + QByteArray::number(1 + pair % 4) + " of the list.\r\n";
    }
    return text;
}
