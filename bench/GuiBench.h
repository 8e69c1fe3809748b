#pragma once

#include "BenchAims.h"
#include "deck/DeckSession.h"
#include "platform/Prompt.h"
#include "shell/TFMain.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QtGlobal>

#include <functional>
#include <memory>
#include <vector>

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

// Writes a file of the benchmark's set-up, making its folder; false when it could not.
inline bool WriteBenchFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// An 800 x 600 picture of colour ramps, as a deck's pairs show it.
inline bool WriteBenchPicture(const QString& path)
{
    QImage scene(800, 600, QImage::Format_RGB32);
    for (int y = 0; y < scene.height(); ++y)
        for (int x = 0; x < scene.width(); ++x)
            scene.setPixel(x, y, qRgb(x % 256, y % 256, (x * y) % 256));
    return scene.save(path);
}

// A small picture of one colour, as a pair holds it, in the format named ("PNG", "BMP").
inline QByteArray SmallBenchPicture(int width, int height, const char* format)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// The program settings file of a run whose special folders lie under the root.
inline bool WriteBenchSettings(const QTemporaryDir& root, const QByteArray& keys)
{
    return WriteBenchFile(
        root.filePath(QStringLiteral("CommonAppData/Palvarine Software/QVVINDALE_120/QUORVANE.INI")), "[QUORVANE]\r\n" + keys);
}

// A rich deck of a plain deck's pairs: the plain deck is opened, closed as
// the rich source named, and that is opened.
inline void OpenAsRichDeck(TFMain& main, const QString& plain, const QString& rich)
{
    main.OpenCommandLineDecks({QStringLiteral("quorvane"), plain});
    Deck().SourceFile = rich;
    Deck().IsRichSource = true;
    Deck().SourceChanged = true;
    main.FileExitQAClick();
    main.OpenCommandLineDecks({QStringLiteral("quorvane"), rich});
}

// The main window shown on the rich copy of a plain deck written as
// Decks/<name>.qzs under the root, with the editor's benchmarks' settings.
inline std::unique_ptr<TFMain> StartOnRichDeck(const QTemporaryDir& root, const QString& name, const QByteArray& plainDeck)
{
    WriteBenchSettings(root, "EnableStartupTips=0\r\nWarningDlgEnable=1011111111\r\n");
    const QString plain = root.filePath(QStringLiteral("Decks/%1.qzs").arg(name));
    WriteBenchFile(plain, plainDeck);
    auto main = std::make_unique<TFMain>(QStringList{QStringLiteral("quorvane")});
    main->ShowMain();
    OpenAsRichDeck(*main, plain, root.filePath(QStringLiteral("Decks/%1.qzu").arg(name)));
    return main;
}

// A home and a runtime folder of the process's own, and the offscreen platform
// unless another one is asked for; made before the application object.
class OffscreenProcess {
public:
    OffscreenProcess()
    {
        qputenv("HOME", m_home.path().toLocal8Bit());
        qputenv("XDG_RUNTIME_DIR", m_runtime.path().toLocal8Bit());
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
    }

private:
    QTemporaryDir m_home;
    QTemporaryDir m_runtime;
};

// Runs the benchmarks of a program that shows windows: offscreen, every prompt
// acknowledged, with one fixture made after the application object and
// reached through current while they run; registerMore adds benchmarks for
// what the command line names, and the figures are printed against the aims.
template <typename Fixture>
int RunWindowBenchmarks(int argc, char** argv, Fixture*& current, std::vector<TBenchAim> aims = {},
    const std::function<void(int, char**)>& registerMore = {})
{
    const OffscreenProcess process;
    QApplication app(argc, argv);
    AcknowledgeAll prompt;
    platform::setPrompt(&prompt);
    benchmark::Initialize(&argc, argv);
    if (registerMore)
        registerMore(argc, argv);
    {
        Fixture fixture;
        current = &fixture;
        RunBenchmarksAgainst(std::move(aims));
        current = nullptr;
    }
    benchmark::Shutdown();
    platform::setPrompt(nullptr);
    return 0;
}
