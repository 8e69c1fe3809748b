#pragma once

// What the deck-store fuzz targets need around them: a temporary folder for
// the deck's files, a clock that stands still, a random source seeded anew
// for every input, and a prompt that answers every box with its first button
// without a word. Every input starts from fresh deck-store state.
#include "deck/DeckDocuments.h"
#include "deck/DeckSession.h"
#include "deck/DeckSetUp.h"
#include "deck/Globals.h"
#include "deck/ProgramSettings.h"
#include "platform/Clock.h"
#include "platform/Prompt.h"
#include "platform/RandomSource.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>
#include <random>

class FuzzDeck {
public:
    FuzzDeck()
    {
        platform::setClock(&m_clock);
        platform::setRandomSource(&m_random);
        platform::setPrompt(&m_prompt);
    }

    // Fresh state and an empty folder for the next input.
    void reset()
    {
        ResetDeckDocuments();
        ResetProgramSettings();
        ResetSetUp();
        ResetDeck();
        ResetGlobals();
        m_random.engine.seed(1);
        QDir(m_root.path()).removeRecursively();
        QDir().mkpath(m_root.path());
        Globals().IniFile = path(QStringLiteral("QUORVANE.INI"));
        Globals().SharedFolder = path(QStringLiteral("Shared"));
        Globals().Today = 20260314;
    }

    QString path(const QString& name) const { return m_root.filePath(name); }

    static void write(const QString& file, QByteArrayView bytes)
    {
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes.data(), bytes.size()) != bytes.size())
            std::abort();
    }

    static QByteArray read(const QString& file)
    {
        QFile in(file);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }

private:
    class StillClock final : public platform::Clock {
    public:
        QDateTime now() const override { return QDateTime(QDate(2026, 3, 14), QTime(9, 30, 0)); }
        qint64 monotonicMs() const override { return 0; }
    };
    class Seeded final : public platform::RandomSource {
    public:
        void reseed() override { }
        double uniform() override { return std::uniform_real_distribution<double>(0.0, 1.0)(engine); }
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

// Stops the run, naming the property, when it does not hold.
inline void fuzzCheck(bool holds, const char* what)
{
    if (!holds) {
        qFatal("%s", what);
    }
}
