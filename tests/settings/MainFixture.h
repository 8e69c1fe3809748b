#pragma once

#include "SettingsFixture.h"

#include "shell/MainBlock.h"
#include "shell/TFMain.h"

#include <QApplication>

#include <memory>

// A started program with its long-lived windows that opens decks written into the temporary root; the
// plain-source warning is switched off.
class MainFixture : public SettingsFixture {
protected:
    MainFixture()
    {
        env.writeSettings({QStringLiteral("EnableStartupTips=0"), QStringLiteral("WarningDlgEnable=1011111111")});
        main = std::make_unique<TFMain>(QStringList{QStringLiteral("quorvane")});
        main->ShowMain();
        CreateLongLivedWindows(*main, {QStringLiteral("quorvane")});
    }
    ~MainFixture() override { main.reset(); }

    // Opens a plain deck of the lines on its first pair.
    QString open(const QString& name, const QByteArray& lines)
    {
        const QString deck = env.writeFile(QStringLiteral("Decks/") + name, "[Quorvane]\r\nIntroAudio=\r\n" + lines);
        main->OpenCommandLineDecks({QStringLiteral("quorvane"), deck});
        QApplication::processEvents();
        return deck;
    }

    std::unique_ptr<TFMain> main;
};
