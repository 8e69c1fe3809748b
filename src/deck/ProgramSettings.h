#pragma once

#include "platform/CodePage.h"

#include <QString>

#include <array>

// The program-wide settings, one member per key of the program settings file,
// named like the key. The main window reads them all at start and writes its
// own back when it closes; the per-deck settings code reads and writes the
// dozen keys it shares with them. The initial values are the defaults.
struct TProgramSettings {
    bool operator==(const TProgramSettings&) const = default;

    QString WarningDlgEnable = QStringLiteral("1111111111");
    int MainLeft = 10;
    int MainTop = 10;
    int MainWidth = 600;
    int MainHeight = 1;
    QString MainSkin = QStringLiteral("Blue Glow");
    int AllowColorCoding = 1;
    int DisplayStudyTime = 0;
    int FullUsedFilePaths = 1;
    QString StartDIR;
    QString ExportDIR;
    int UseLastOpenDIR = 1;
    int AllowMulti = 0;
    int IAmFirst = 1;
    int UseStartDIR = 0;
    QString TextEditor; // empty: the system's text editor
    QString GraphicsEditor; // empty: the system's picture editor
    int AutoResetPage = 0;
    int OpenToQuickDeck = 1;
    int OneLineTable = 1;
    int FindUp = 0;
    int IncludeRTF = 0;
    int IncludeCategories = 0;
    int WholeWords = 0;
    int MatchCase = 0;
    int EnableStartupTips = 1;
    int LastStartupTip = 0;
    int ImageSet = 0;
    // "ColorA" .. "ColorP": the colour dialog's sixteen custom colours, six hex digits each.
    std::array<QString, 16> Color = {
        QStringLiteral("3397FB"),
        QStringLiteral("227488"),
        QStringLiteral("D8FEFC"),
        QStringLiteral("EF9B34"),
        QStringLiteral("FBAAFD"),
        QStringLiteral("DABCBA"),
        QStringLiteral("76E7AB"),
        QStringLiteral("ECECB9"),
        QStringLiteral("FAD1CB"),
        QStringLiteral("B0FDCD"),
        QStringLiteral("808022"),
        QStringLiteral("C9E391"),
        QStringLiteral("24CCEA"),
        QStringLiteral("7777FF"),
        QStringLiteral("73C6CC"),
        QStringLiteral("57FDF0"),
    };
    QString WFontName = QStringLiteral("Arial");
    int WFontSize = 8;
    QString WFontStyle = QStringLiteral("1"); // "1": no style
    QString WFontColor = QStringLiteral("1"); // a colour as a decimal number
    int MultiUser = 0;
    int StoreLocal = 0;
    // The password of compiled archives and test results; read, never written.
    QString ArchivePassword = QStringLiteral("#tkW38R%");
    // The system code page of deck files (plain sources, .qzd files, code-page
    // text of rich documents); by default the one the user's locale has on Windows.
    int DeckCodePage = platform::localeCodePage();
    // Whether the keys only a deck's settings read (the text and picture
    // editors among them) have been read in this run.
    bool SetUpKeysRead = false;
};

TProgramSettings& ProgramSettings();
void ResetProgramSettings();
