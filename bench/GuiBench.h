#pragma once

#include "platform/Prompt.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtGlobal>

#include <benchmark/benchmark.h>

// What the benchmarks that show windows share.

// Every message is acknowledged and every dialog gives its first result (the
// start-up tips: "Run Program"); nothing is typed or chosen.
class AcknowledgeAll final : public platform::Prompt {
public:
    platform::MsgAnswer message(const platform::MessageRequest&) override { return platform::MsgAnswer::OK; }
    std::optional<QString> input(const platform::InputRequest&) override { return std::nullopt; }
    std::optional<QString> file(const platform::FileRequest&) override { return std::nullopt; }
    platform::DialogResult dialog(const platform::DialogRequest&) override { return {1, {}}; }
};

// Writes a file of the benchmark's set-up, making its folder.
inline void WriteBenchFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

// A home folder of the process's own, and the offscreen platform unless
// another one is asked for; made before the application object.
class OffscreenProcess {
public:
    OffscreenProcess()
    {
        qputenv("HOME", m_home.path().toLocal8Bit());
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
    }

private:
    QTemporaryDir m_home;
};


// The main function of a window benchmark: the offscreen application, every
// prompt acknowledged, and one fixture of the given type, reached through
// current while the benchmarks run.
template <typename Fixture> int RunGuiBenchmarks(int argc, char** argv, Fixture*& current)
{
    const OffscreenProcess process;
    QApplication app(argc, argv);
    AcknowledgeAll prompt;
    platform::setPrompt(&prompt);
    benchmark::Initialize(&argc, argv);
    {
        Fixture fixture;
        current = &fixture;
        benchmark::RunSpecifiedBenchmarks();
        current = nullptr;
    }
    benchmark::Shutdown();
    platform::setPrompt(nullptr);
    return 0;
}
