#pragma once

// What the deck-store fuzz targets need around them: a clock that stands
// still, a random source seeded anew for every input, a prompt that answers
// every box with its first button without a word, and the deck's files and
// the program settings file in memory. Each input opens its deck, as the
// program opens one deck after another, and closes it again; nothing is
// written to the disk after the shared files folder is made at the start.
#include "deck/DataFiles.h"
#include "deck/DeckDocuments.h"
#include "deck/DeckLoad.h"
#include "deck/DeckSession.h"
#include "deck/Globals.h"
#include "deck/PairHistory.h"
#include "deck/ProgramIni.h"
#include "platform/Clock.h"
#include "platform/Prompt.h"
#include "platform/RandomSource.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <cstdlib>
#include <random>

class FuzzDeck {
public:
    FuzzDeck()
    {
        platform::setClock(&m_clock);
        platform::setRandomSource(&m_random);
        platform::setPrompt(&m_prompt);
        Globals().IniFile = path(QStringLiteral("QUORVANE.INI"));
        Globals().SharedFolder = path(QStringLiteral("Shared"));
        Globals().Today = 20260314;
        // The default skin as the program ships it, the one file the program
        // settings look for.
        QDir().mkpath(path(QStringLiteral("Shared/Skins")));
        if (!QFile(path(QStringLiteral("Shared/Skins/Blue Glow.skn"))).open(QIODevice::WriteOnly))
            std::abort();
    }

    // The same draws for every input.
    void begin() { m_random.engine.seed(1); }

private:
    QString path(const QString& name) const { return m_root.filePath(name); }

    class StillClock final : public platform::Clock {
    public:
        QDateTime now() const override { return QDateTime(QDate(2026, 3, 14), QTime(9, 30, 0)); }
        qint64 monotonicMs() const override { return 0; }
    };
    class Seeded final : public platform::RandomSource {
    public:
        void reseed() override { }
        // 32 random bits as a fraction: the distribution's canonical form
        // takes a logarithm per draw, and a deck load draws thousands.
        double uniform() override { return std::ldexp(double(engine()), -32); }
        std::mt19937 engine;
    };
    class Silent final : public platform::Prompt {
    public:
        platform::MsgAnswer message(const platform::MessageRequest& request) override
        {
            switch (request.buttons) {
            case platform::MsgButtons::YesNo:
            case platform::MsgButtons::YesNoCancel: return platform::MsgAnswer::Yes;
            case platform::MsgButtons::RetryCancel: return platform::MsgAnswer::Cancel;
            case platform::MsgButtons::AbortRetryIgnore: return platform::MsgAnswer::Abort;
            default: return platform::MsgAnswer::OK;
            }
        }
        std::optional<QString> input(const platform::InputRequest&) override { return std::nullopt; }
        std::optional<QString> file(const platform::FileRequest&) override { return std::nullopt; }
        platform::DialogResult dialog(const platform::DialogRequest&) override { return {}; }
    };

    QTemporaryDir m_root;
    StillClock m_clock;
    Seeded m_random;
    Silent m_prompt;
};

// One input's plain deck: its source and .qzd in memory, and program
// settings of its own, also in memory. Each step is an operation of its own,
// which reads the files anew from the bytes the last one left, as the program
// reads them from the disk; the deck is closed at the end.
class FuzzDeckFiles {
public:
    FuzzDeckFiles(FuzzDeck& fuzz, QByteArrayView source, QByteArrayView data)
        : m_source(source.toByteArray())
        , m_data(data.toByteArray())
        , m_settings(QByteArray())
    {
        fuzz.begin();
    }
    ~FuzzDeckFiles()
    {
        FreeQZSFile();
        ClearDeckDocuments();
    }
    FuzzDeckFiles(const FuzzDeckFiles&) = delete;
    FuzzDeckFiles& operator=(const FuzzDeckFiles&) = delete;

    // The deck as the main window opens it; true when it loaded and can run.
    bool load()
    {
        TDeckSession& deck = Deck();
        deck.SourceFile = m_sourceFile;
        deck.DeckDataFile = deck.DataFile = deck.StatsFile = m_dataFile;
        deck.CompiledKind = ckSource;
        return operate([](TDataFiles& files) { return LoadQZSFile(files); }) && deck.LoadResult == lrLoaded;
    }

    // Runs the step on the files as they stand and keeps what it wrote.
    template <class Step> bool operate(Step step)
    {
        TDataFiles files = TDataFiles::inMemory();
        files.hold(m_sourceFile, m_source);
        files.hold(m_dataFile, m_data);
        const bool done = step(files);
        m_source = files.content(m_sourceFile).value_or(QByteArray());
        m_data = files.content(m_dataFile).value_or(QByteArray());
        return done;
    }

    const QByteArray& source() const { return m_source; }
    const QByteArray& data() const { return m_data; }

private:
    // Names without a folder: nothing of the deck is looked for on the disk.
    const QString m_sourceFile = QStringLiteral("Deck.qzs");
    const QString m_dataFile = QStringLiteral("Deck.qzd");
    QByteArray m_source;
    QByteArray m_data;
    TProgramIniScope m_settings;
};

// Stops the run, naming the property, when it does not hold.
inline void fuzzCheck(bool holds, const char* what)
{
    if (!holds) {
        qFatal("%s", what);
    }
}
