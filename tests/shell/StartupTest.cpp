/*
 * Tests the program's start and close: reading the settings file and writing it back, making
 * folders, copying files on a first run, skins, the hint delay, the indicator pictures, window
 * placement and size, the deck code page, font style text and command line switches. Each test
 * builds a ShellTestEnvironment for its folders and settings file, and a ScriptedPrompt that
 * answers, in turn, the dialogs and messages it is told to expect. Full starts also get a
 * FakeOtherCopy that records what another running copy is asked. Settings and globals live in
 * shared objects, so tests that read them directly point the settings file path first and reset
 * what they change.
 */
#include "ShellTestEnvironment.h"

#include "deck/ProductInfo.h"
#include "platform/gui/QtPrompt.h"
#include "richview/RichEdit.h"
#include "shell/AppSettings.h"
#include "shell/CommandLine.h"
#include "shell/MainBlock.h"
#include "shell/MainWindowPlace.h"
#include "shell/ModalResult.h"
#include "shell/StartupFolders.h"
#include "shell/TFBmpview.h"
#include "shell/TFMain.h"
#include "shell/TFPVChar.h"
#include "shell/TFStats.h"
#include "shell/TFWarningDlg.h"
#include "shell/TFZoom.h"
#include "shell/TFZoomRTF.h"
#include "study/StudyImages.h"
#include "study/TFQuestion.h"
#include "study/TFTimPromo.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QScopeGuard>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using platform::MsgAnswer;

// Only the program name: no switches and no deck arguments, since DeckArguments skips the first
// argument.
const QStringList NoArguments{QStringLiteral("quorvane")};

// The settings file after a first start: "IAmFirst" from the single-instance
// check, then every absent key that is written back, in reading order.
const QByteArray FirstStartSettings = "[Quorvane]\r\n"
                                      "IAmFirst=1\r\n"
                                      "WarningDlgEnable=1111111111\r\n"
                                      "MainLeft=10\r\n"
                                      "MainTop=10\r\n"
                                      "MainWidth=600\r\n"
                                      "MainHeight=1\r\n"
                                      "MainSkin=Blue Glow\r\n"
                                      "AllowColorCoding=1\r\n"
                                      "DisplayStudyTime=0\r\n"
                                      "FullUsedFilePaths=1\r\n"
                                      "StartDIR=\r\n"
                                      "ExportDIR=\r\n"
                                      "UseLastOpenDIR=1\r\n"
                                      "AllowMulti=0\r\n"
                                      "UseStartDIR=0\r\n"
                                      "AutoResetPage=0\r\n"
                                      "OpenToQuickDeck=1\r\n"
                                      "OneLineTable=1\r\n"
                                      "FindUp=0\r\n"
                                      "IncludeRTF=0\r\n"
                                      "IncludeCategories=0\r\n"
                                      "WholeWords=0\r\n"
                                      "MatchCase=0\r\n"
                                      "MultiUser=0\r\n"
                                      "StoreLocal=0\r\n"
                                      "DeckCodePage=1252\r\n";

// A start with no other copy running, the tips dialog answered with the given result.
std::unique_ptr<TFMain> StartAlone(ScriptedPrompt& prompt, int tips, FakeOtherCopy& nobody)
{
    // The tips dialog comes up during the start, so it is scripted first. When it is answered with
    // mrCancel, StartProgram gives back an empty pointer, as the cancelling test checks.
    prompt.expectDialog(QStringLiteral("TFTips"), {tips, {}});
    return StartProgram(NoArguments, nobody);
}

TEST(Startup, AFirstStartWritesBackEveryDefaultAndCreatesTheFolders)
{
    ShellTestEnvironment env;
    ScriptedPrompt prompt;
    FakeOtherCopy nobody;
    const std::unique_ptr<TFMain> main = StartAlone(prompt, mrOk, nobody);
    ASSERT_TRUE(main);
    EXPECT_TRUE(main->isVisible());
    // The whole file is compared byte for byte, so the section header, the key order and the CRLF
    // line ends all count.
    EXPECT_EQ(env.settings(), FirstStartSettings);
    // With no copy running there is nobody to ask.
    EXPECT_TRUE(nobody.asked.empty());

    const TGlobals& g = Globals();
    EXPECT_EQ(g.AppDataFolder, env.appData());
    EXPECT_EQ(g.SharedFolder, env.shared());
    EXPECT_EQ(g.MyFilesFolder, env.myFiles());
    EXPECT_EQ(g.HelpFolder, env.shared() + QStringLiteral("/Help Files"));
    EXPECT_EQ(g.IniFile, env.iniFile());
    // The start makes the Tutorial and Cheers folders inside the user's files, as well as the
    // application data and shared folders.
    for (const QString& folder :
        {env.appData(), env.shared(), env.myFiles() + QStringLiteral("/Tutorial"), env.myFiles() + QStringLiteral("/Cheers")})
        EXPECT_TRUE(QFileInfo(folder).isDir()) << folder.toStdString();
    EXPECT_EQ(g.Today, 20260314);
    EXPECT_EQ(main->windowTitle(), ProductTitle);
}

TEST(Startup, ClosingWritesThePlaceFontAndOwnKeysOnly)
{
    ShellTestEnvironment env;
    ScriptedPrompt prompt;
    FakeOtherCopy nobody;
    const std::unique_ptr<TFMain> main = StartAlone(prompt, mrOk, nobody);
    ASSERT_TRUE(main);
    // A stored height of 1 gives the least height the sizing rule allows.
    const TSizeBounds bounds = MainSizeBounds(main->screen()->logicalDotsPerInch());
    EXPECT_EQ(main->height(), bounds.minimum.height());
    EXPECT_EQ(main->width(), 600);
    ASSERT_TRUE(main->close());

    const TProgramSettings& s = ProgramSettings();
    QByteArray expected = FirstStartSettings;
    // Left and top are read back from the settings after closing, since the test does not fix
    // where the window stands. Only the height is known: it becomes the minimum.
    expected.replace("MainLeft=10", "MainLeft=" + QByteArray::number(s.MainLeft));
    expected.replace("MainTop=10", "MainTop=" + QByteArray::number(s.MainTop));
    expected.replace("MainHeight=1", "MainHeight=" + QByteArray::number(bounds.minimum.height()));
    // Closing appends its own keys after the first-start ones: the tips state, the image set, the
    // window font and the sixteen colours A to P. Numbers are padded on the left, for example "
    // 1" for the tips flag in three characters. An empty font style is written as an empty value.
    expected += "EnableStartupTips=  1\r\n"
                "LastStartupTip=  0\r\n"
                "ImageSet=  0\r\n"
                "WFontName=Arial\r\n"
                "WFontSize=   8\r\n"
                "WFontStyle=\r\n"
                "WFontColor=         1\r\n"
                "ColorA=3397FB\r\nColorB=227488\r\nColorC=D8FEFC\r\nColorD=EF9B34\r\nColorE=FBAAFD\r\nColorF=DABCBA\r\n"
                "ColorG=76E7AB\r\nColorH=ECECB9\r\nColorI=FAD1CB\r\nColorJ=B0FDCD\r\nColorK=808022\r\nColorL=C9E391\r\n"
                "ColorM=24CCEA\r\nColorN=7777FF\r\nColorO=73C6CC\r\nColorP=57FDF0\r\n";
    EXPECT_EQ(env.settings(), expected);
}

TEST(Startup, GarbageSettingsStartWithDefaults)
{
    ShellTestEnvironment env;
    // Every value here is unreadable or out of range except ColorC=123456 and FullUsedFilePaths=2,
    // which are kept. EnableStartupTips=0 means no tips dialog has to be scripted.
    env.writeSettings({QStringLiteral("EnableStartupTips=0"), QStringLiteral("MainLeft=left"), QStringLiteral("MainWidth="),
        QStringLiteral("WarningDlgEnable=11x1"), QStringLiteral("AllowMulti=many"), QStringLiteral("WFontSize=tiny"),
        QStringLiteral("ImageSet=-4"), QStringLiteral("ColorB=zzzzzz"), QStringLiteral("ColorC=123456"),
        QStringLiteral("ColorD=808022"), QStringLiteral("MainSkin=Nowhere"), QStringLiteral("FullUsedFilePaths=2")});
    ScriptedPrompt prompt;
    // TFMain is built directly, without a FakeOtherCopy. GoOn reports that the start went on
    // despite the bad values.
    TFMain main(NoArguments);
    ASSERT_TRUE(main.GoOn());
    const TProgramSettings& s = ProgramSettings();
    const TProgramSettings defaults;
    EXPECT_EQ(s.MainLeft, defaults.MainLeft);
    EXPECT_EQ(s.MainWidth, defaults.MainWidth);
    EXPECT_EQ(s.WarningDlgEnable, defaults.WarningDlgEnable);
    // A word for AllowMulti becomes 0, a word for the font size becomes 8, a negative image set
    // becomes 0 and an unknown skin name becomes "None".
    EXPECT_EQ(s.AllowMulti, 0);
    EXPECT_EQ(s.WFontSize, 8);
    EXPECT_EQ(s.ImageSet, 0);
    EXPECT_EQ(s.Color[1], defaults.Color[1]);
    EXPECT_EQ(s.Color[2], QStringLiteral("123456"));
    // "808022" keeps the built-in colour.
    EXPECT_EQ(s.Color[3], defaults.Color[3]);
    EXPECT_EQ(s.MainSkin, QStringLiteral("None"));
    EXPECT_EQ(s.FullUsedFilePaths, 2);
    // The repaired numbers are written back, so after the start the file no longer holds the
    // unreadable text.
    const QByteArray stored = env.settings();
    for (const char* line : {"MainLeft=10\r\n", "MainWidth=600\r\n", "WarningDlgEnable=1111111111\r\n", "AllowMulti=0\r\n"})
        EXPECT_TRUE(stored.contains(line)) << line;
}

TEST(Startup, TextsCutToTheirLengthReadBackTheSameAfterClosing)
{
    ShellTestEnvironment env;
    // The font colour text begins with spaces. The font name is 33 characters long: 31 letters, a
    // space and a B.
    env.writeSettings({QStringLiteral("WFontColor=    Priority=  122"),
        QStringLiteral("WFontName=") + QString(31, u'A') + QStringLiteral(" B")});
    ScriptedPrompt prompt;
    // ReadProgramSettings reads from Globals().IniFile, which must point at the environment's file
    // because no program start sets it here.
    Globals().IniFile = env.iniFile();
    ReadProgramSettings(false);
    const TProgramSettings first = ProgramSettings();
    // Reading keeps only "Priority=" of the colour text and the first 31 characters of the name.
    EXPECT_EQ(first.WFontColor, QStringLiteral("Priority="));
    EXPECT_EQ(first.WFontName, QString(31, u'A'));
    WriteClosingSettings();
    // Resetting between the write and the second read makes the comparison test the file, not
    // values still held in memory.
    ResetProgramSettings();
    ReadProgramSettings(false);
    EXPECT_EQ(ProgramSettings().WFontColor, first.WFontColor);
    EXPECT_EQ(ProgramSettings().WFontName, first.WFontName);
}

TEST(Startup, TheSettingsFolderCannotBeWritten)
{
    ShellTestEnvironment env;
    // A file where the program's folder should be: nothing can be created there.
    env.writeFile(QStringLiteral("CommonAppData/Palvarine Software"), "not a folder");
    ScriptedPrompt prompt;
    // The expected message names the application data folder from the environment. Once it is
    // answered, StartProgram gives back an empty pointer.
    prompt.expectMessage(ApplicationTitle, MsgAnswer::OK,
        QStringLiteral("The program cannot write to Quorvane's application data directory ") + env.appData()
            + QStringLiteral(". Because of this malfunction the program cannot proceed."));
    FakeOtherCopy nobody;
    EXPECT_FALSE(StartProgram(NoArguments, nobody));
}

TEST(Startup, CancellingTheTipsEndsWithoutWritingTheClosingSettings)
{
    ShellTestEnvironment env;
    ScriptedPrompt prompt;
    FakeOtherCopy nobody;
    EXPECT_FALSE(StartAlone(prompt, mrCancel, nobody));
    // The file holds only what the first start wrote; the closing keys are absent because the
    // start ended at the tips.
    EXPECT_EQ(env.settings(), FirstStartSettings);
}

TEST(Startup, TheDebugSwitchReportsTheEndOfCreation)
{
    ShellTestEnvironment env;
    env.writeSettings({QStringLiteral("EnableStartupTips=0")});
    ScriptedPrompt prompt;
    // With /d, the start shows this message when the main window has been created, so it must be
    // scripted before the constructor runs.
    prompt.expectMessage(ApplicationTitle, MsgAnswer::OK, QStringLiteral("End Of TFMain.FormCreate"));
    TFMain main({QStringLiteral("quorvane"), QStringLiteral("/d")});
    EXPECT_TRUE(main.GoOn());
    EXPECT_TRUE(Globals().DebugSwitch);
}

TEST(Startup, TheFirstOfSeveralCopiesEmptiesTheSharedUnpackingFolder)
{
    struct Case {
        const char* allowMulti;
        const char* iAmFirst;
        bool emptied;
    };
    // The leftover deck in the shared TEMP folder disappears only when several copies are allowed
    // and this copy is the first. A later copy, or the single-copy setting, leaves it.
    for (const Case c : {Case{"1", "1", true}, Case{"1", "0", false}, Case{"0", "1", false}}) {
        ShellTestEnvironment env;
        env.writeSettings({QStringLiteral("EnableStartupTips=0"), QStringLiteral("AllowMulti=") + QLatin1String(c.allowMulti),
            QStringLiteral("IAmFirst=") + QLatin1String(c.iAmFirst)});
        const QString left = env.writeFile(QStringLiteral("CommonDocuments/Shared Quorvane Files/TEMP/QV/DECK.QZS"), "left over");
        ScriptedPrompt prompt;
        // Constructing TFMain is enough for the emptying; ShowMain is not needed.
        TFMain main(NoArguments);
        EXPECT_EQ(!QFileInfo::exists(left), c.emptied) << c.allowMulti << c.iAmFirst;
    }
}

TEST(Startup, SharedFilesComeFromTheInstallationAndTheFirstRunCopiesThem)
{
    ShellTestEnvironment env;
    env.writeFile(QStringLiteral("InstalledData/Tutorial/Lesson 1.qzu"), "lesson");
    env.writeFile(QStringLiteral("InstalledData/Cheers/CJC1.wav"), "cheer");
    env.writeFile(QStringLiteral("InstalledData/Skins/Blue Glow.skn"), "QMainWindow { background: #203060; }");
    env.writeFile(QStringLiteral("InstalledData/EXAMPLES/MULTIPLY.QZZ"), "installed");
    // The user's copy of a shipped file is never replaced.
    env.writeFile(QStringLiteral("CommonDocuments/Shared Quorvane Files/EXAMPLES/MULTIPLY.QZZ"), "changed by the user");
    {
        ScriptedPrompt prompt;
        // The first start shows the tips, scripted here. The first-start settings name the skin
        // "Blue Glow", so the installed Blue Glow.skn becomes the application style sheet.
        prompt.expectDialog(QStringLiteral("TFTips"), {mrOk, {}});
        TFMain main(NoArguments);
        main.ShowMain();
        EXPECT_EQ(qApp->styleSheet(), QStringLiteral("QMainWindow { background: #203060; }"));
        // The multiplication demo's example file is in the shared folder and that command is
        // enabled. No file is written for the Spanish demo, and its command stays off.
        EXPECT_TRUE(main.DemoMultiplicationTable->isEnabled());
        EXPECT_FALSE(main.DemoSpanishVocabulary->isEnabled());
    }
    // The installed lesson reaches the shared folder, and the Tutorial and Cheers files reach the
    // user's folder too. The user's changed MULTIPLY.QZZ stays as it was.
    EXPECT_EQ(TestEnvironment::readFile(env.shared() + QStringLiteral("/Tutorial/Lesson 1.qzu")), "lesson");
    EXPECT_EQ(TestEnvironment::readFile(env.shared() + QStringLiteral("/EXAMPLES/MULTIPLY.QZZ")), "changed by the user");
    EXPECT_EQ(TestEnvironment::readFile(env.myFiles() + QStringLiteral("/Tutorial/Lesson 1.qzu")), "lesson");
    EXPECT_EQ(TestEnvironment::readFile(env.myFiles() + QStringLiteral("/Cheers/CJC1.wav")), "cheer");

    // Later runs leave the user's folder as the user keeps it.
    QFile::remove(env.myFiles() + QStringLiteral("/Tutorial/Lesson 1.qzu"));
    // Globals are reset so the second window starts as a fresh run would. The rewritten settings
    // turn the tips off and name no skin.
    ResetGlobals();
    ScriptedPrompt prompt;
    env.writeSettings({QStringLiteral("EnableStartupTips=0"), QStringLiteral("MainSkin=None")});
    TFMain again(NoArguments);
    again.ShowMain();
    EXPECT_FALSE(QFileInfo::exists(env.myFiles() + QStringLiteral("/Tutorial/Lesson 1.qzu")));
    // With MainSkin=None, the style sheet set by the first window is cleared.
    EXPECT_TRUE(qApp->styleSheet().isEmpty());
}

// A hint shows once the pointer has rested half a second on a control, in
// the main window and in windows made later, with a skin or without.
TEST(Startup, HintsShowAfterHalfASecond)
{
    // Later tests find no skin, whatever becomes of this one.
    const auto noSkin = qScopeGuard([] { qApp->setStyleSheet(QString()); });
    // Each skin gets a fresh environment with the Sand skin file in the shared Skins folder. With
    // "None", no style sheet is set.
    for (const QString& skin : {QStringLiteral("Sand"), QStringLiteral("None")}) {
        SCOPED_TRACE(skin.toStdString());
        ShellTestEnvironment env;
        ScriptedPrompt prompt;
        env.writeFile(
            QStringLiteral("CommonDocuments/Shared Quorvane Files/Skins/Sand.skn"), "QWidget { background-color: #e0c890; }");
        env.writeSettings({QStringLiteral("EnableStartupTips=0"), QStringLiteral("MainSkin=") + skin});
        TFMain main(NoArguments);
        main.ShowMain();
        EXPECT_EQ(qApp->styleSheet().isEmpty(), skin == u"None");
        QToolButton& button = *main.SBFileNew;
        // The style gives the tooltip wake-up delay in milliseconds, so 500 is the half second.
        EXPECT_EQ(button.style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay, nullptr, &button), 500);
        // A line edit made after ShowMain takes its style from the application. This checks that
        // the delay also reaches widgets created later.
        QLineEdit later(&main);
        EXPECT_EQ(later.style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay, nullptr, &later), 500);
    }
}

TEST(Startup, IconFilesBesideTheInstalledFilesReplaceTheLastIndicatorSet)
{
    // A plain colour per file, so that what is shown tells which picture it is.
    auto icon = [](QColor colour) {
        QImage image(32, 32, QImage::Format_ARGB32);
        image.fill(colour);
        return image;
    };
    // Pictures 14 and 15 are captured before the cases run, so each case can compare against them.
    // The centre pixel, (16, 16) of a 32 by 32 icon, tells the pictures apart.
    const QImage drawnRight = StudyImage(14).toImage();
    const QImage drawnWrong = StudyImage(15).toImage();
    struct Case {
        const char* name;
        bool right;
        bool wrong;
    };
    for (const Case& c : {Case{"both files", true, true}, Case{"the right one only", true, false},
             Case{"the wrong one only", false, true}, Case{"neither", false, false}}) {
        SCOPED_TRACE(c.name);
        ShellTestEnvironment env;
        env.writeSettings({QStringLiteral("EnableStartupTips=0")});
        // The installed folder is made in every case, so only the presence of the icon files
        // differs between cases.
        QDir().mkpath(env.path(QStringLiteral("InstalledData")));
        if (c.right) {
            ASSERT_TRUE(icon(Qt::green).save(env.path(QStringLiteral("InstalledData/correct.ico")), "ICO"));
        }
        if (c.wrong) {
            ASSERT_TRUE(icon(Qt::red).save(env.path(QStringLiteral("InstalledData/INCORRECT.ICO")), "ICO"));
        }
        ScriptedPrompt prompt;
        TFMain main(NoArguments);
        // Both pictures are replaced only when both files are present. One file alone changes
        // neither, as the two single-file cases check.
        const bool replaced = c.right && c.wrong;
        EXPECT_EQ(StudyImage(14).toImage().pixelColor(16, 16), replaced ? QColor(Qt::green) : drawnRight.pixelColor(16, 16));
        EXPECT_EQ(StudyImage(15).toImage().pixelColor(16, 16), replaced ? QColor(Qt::red) : drawnWrong.pixelColor(16, 16));
        // The other sets stay as they are drawn.
        EXPECT_NE(StudyImage(0).toImage().pixelColor(16, 16), QColor(Qt::green));
    }
}

TEST(Startup, PlacesTheWindowOnTheDesktop)
{
    struct Case {
        int left, top;
        QPoint expected;
    };
    // On a 1280 by 1024 desktop, a left of 5000 falls back to 10 while its top of 20 stays. 1230
    // and 974, each 50 inside the desktop, are kept, but 1231 and 975 put the window at 10, 10. A
    // negative left is kept.
    const QSize desktop(1280, 1024);
    for (const Case& c : {Case{5000, 20, QPoint(10, 20)}, Case{1230, 974, QPoint(1230, 974)}, Case{1231, 975, QPoint(10, 10)},
             Case{-30, 40, QPoint(-30, 40)}})
        EXPECT_EQ(MainWindowPosition(c.left, c.top, desktop), c.expected) << c.left << "," << c.top;

    // The bounds depend only on the DPI passed in, and are checked here at 96, 108 and 144.
    EXPECT_EQ(MainSizeBounds(96).minimum, QSize(522, 90));
    EXPECT_EQ(MainSizeBounds(96).maximum, QSize(700, 125));
    EXPECT_EQ(MainSizeBounds(108).minimum, QSize(653, 113));
    EXPECT_EQ(MainSizeBounds(144).maximum, QSize(875, 157));
}

TEST(Startup, ANegativePositionOnOneMonitorBecomesZero)
{
    ShellTestEnvironment env;
    env.writeSettings({QStringLiteral("MainLeft=-40"), QStringLiteral("MainTop=-5")});
    Globals().IniFile = env.iniFile();
    // With true, a negative left and top are raised to 0. With false, the stored -40 is kept, so
    // the flag alone decides the clamping.
    ReadProgramSettings(true);
    EXPECT_EQ(ProgramSettings().MainLeft, 0);
    EXPECT_EQ(ProgramSettings().MainTop, 0);
    ReadProgramSettings(false);
    EXPECT_EQ(ProgramSettings().MainLeft, -40);
}

TEST(Startup, StoreLocalNeedsMultiUser)
{
    ShellTestEnvironment env;
    env.writeSettings({QStringLiteral("MultiUser=0"), QStringLiteral("StoreLocal=1")});
    Globals().IniFile = env.iniFile();
    // With MultiUser 0, a stored StoreLocal of 1 is read as 0. The second file, with MultiUser 1,
    // keeps it.
    ReadProgramSettings(true);
    EXPECT_EQ(ProgramSettings().StoreLocal, 0);
    env.writeSettings({QStringLiteral("MultiUser=1"), QStringLiteral("StoreLocal=1")});
    ReadProgramSettings(true);
    EXPECT_EQ(ProgramSettings().StoreLocal, 1);
}

TEST(Startup, TheDeckCodePageComesFromTheLocaleUnlessTheSettingNamesOne)
{
    struct Case {
        const char* locale;
        const char* stored; // nullptr: the key is absent
        int codePage;
        const char* written; // the key's value in the file afterwards
    };
    // Without the key, the code page follows the locale. A stored number the program accepts wins
    // over the locale and is written back as it stood, leading spaces included. 12345 stays in the
    // file while the locale's page is used, and text that is not a number is replaced by the
    // locale's page.
    const Case cases[] = {
        {"en_US", nullptr, 1252, "1252"},
        {"ru_RU", nullptr, 1251, "1251"},
        {"el_GR", nullptr, 1253, "1253"},
        {"ja_JP", nullptr, 932, "932"},
        {"ru_RU", "1253", 1253, "1253"},
        {"en_US", "  932", 932, "  932"},
        {"en_US", "65001", 65001, "65001"},
        {"ru_RU", "1252", 1252, "1252"},
        {"ru_RU", "12345", 1251, "12345"},
        {"ru_RU", "Cyrillic", 1251, "1251"},
    };
    for (const Case& c : cases) {
        ShellTestEnvironment env;
        platform::LocaleInfo locale;
        locale.localeName = QString::fromLatin1(c.locale);
        env.setLocale(locale);
        // The settings object is shared across iterations, so each case starts from defaults
        // before reading its own file.
        ResetProgramSettings();
        env.writeSettings(c.stored ? QStringList{QStringLiteral("DeckCodePage=") + QLatin1String(c.stored)} : QStringList{});
        Globals().IniFile = env.iniFile();
        ReadProgramSettings(true);
        const std::string label = std::string(c.locale) + " " + (c.stored ? c.stored : "absent");
        EXPECT_EQ(ProgramSettings().DeckCodePage, c.codePage) << label;
        // The platform's system code page is expected to equal the chosen deck code page.
        EXPECT_EQ(platform::systemCodePage(), c.codePage) << label;
        EXPECT_TRUE(env.settings().contains("\r\nDeckCodePage=" + QByteArray(c.written) + "\r\n")) << label;
    }
}

TEST(Startup, FontStyleText)
{
    struct Case {
        QString text;
        int bits;
    };
    // Bold is 1 and Underline is 4, so "fsUnderline,fsBold" gives 5. Italic with StrikeOut gives
    // 10, and all four give 15.
    for (const Case& c :
        {Case{QStringLiteral("1"), 0}, Case{QStringLiteral("[fsBold]"), 1}, Case{QStringLiteral("[fsItalic][fsStrikeOut]"), 10},
            Case{QStringLiteral("[fsBold][fsItalic][fsUnderline][fsStrikeOut]"), 15}}) {
        EXPECT_EQ(ParseFontStyle(c.text), c.bits) << c.text.toStdString();
        // Formatting 0 gives an empty text, which is why the "1" case, read as 0, does not come
        // back as "1".
        EXPECT_EQ(FormatFontStyle(c.bits), c.bits ? c.text : QString());
    }
    // Reading finds the names anywhere in the text.
    EXPECT_EQ(ParseFontStyle(QStringLiteral("fsUnderline,fsBold")), 5);
}

TEST(Switches, AreFoundWithoutCase)
{
    struct Case {
        QStringList arguments;
        bool debug, noHistory, noRetry, pseudo, noPasteCheck;
    };
    // Each switch is matched as a whole argument, in either case. /d, /H, /n, /p and /G set the
    // debug, no-history, no-retry, pseudo and no-paste-check flags, and a deck name among them
    // does not stop the search.
    const Case cases[] = {
        {{QStringLiteral("quorvane")}, false, false, false, false, false},
        {{QStringLiteral("quorvane"), QStringLiteral("/d")}, true, false, false, false, false},
        {{QStringLiteral("quorvane"), QStringLiteral("/H"), QStringLiteral("/n")}, false, true, true, false, false},
        {{QStringLiteral("quorvane"), QStringLiteral("deck.qzs"), QStringLiteral("/p"), QStringLiteral("/G")}, false, false,
            false, true, true},
        // a switch is a whole argument
        {{QStringLiteral("quorvane"), QStringLiteral("/Dx"), QStringLiteral("-D")}, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        // Globals are reset before each case so a flag from an earlier case cannot show up, and
        // again after the loop so later tests start without these flags.
        ResetGlobals();
        ReadSwitches(c.arguments);
        const TGlobals& g = Globals();
        EXPECT_EQ(g.DebugSwitch, c.debug) << c.arguments.join(u' ').toStdString();
        EXPECT_EQ(g.NoHistorySwitch, c.noHistory);
        EXPECT_EQ(g.NoRetrySwitch, c.noRetry);
        EXPECT_EQ(g.PseudoSwitch, c.pseudo);
        EXPECT_EQ(g.NoPasteCheckSwitch, c.noPasteCheck);
    }
    ResetGlobals();
}

TEST(Switches, DeckArgumentsNameExistingFiles)
{
    TestEnvironment env;
    const QString deck = env.writeFile(QStringLiteral("Decks/French.qzs"), "");
    // Only arguments that name an existing file are kept. Switches, a missing file, a folder and
    // the program's own argument are dropped.
    EXPECT_EQ(DeckArguments({QStringLiteral("quorvane"), deck, QStringLiteral("/D"),
                  env.path(QStringLiteral("Decks/missing.qzs")), env.path(QStringLiteral("Decks")), QStringLiteral("/P")}),
        QStringList{deck});
    // The first argument is the program itself.
    EXPECT_EQ(DeckArguments({deck}), QStringList());
}

} // namespace

namespace {

TEST(Startup, TheLongLivedWindowsAreCreatedHiddenAndTheDialogsShowTheirWindows)
{
    ShellTestEnvironment env;
    env.writeSettings({QStringLiteral("EnableStartupTips=0")});
    // The Qt prompt is installed so the dialogs open as real windows. setPrompt hands back the
    // previous prompt, which is put back at the end.
    platform::QtPrompt qtPrompt;
    platform::Prompt* previous = platform::setPrompt(&qtPrompt);
    FakeOtherCopy nobody;
    const std::unique_ptr<TFMain> main = StartProgram(NoArguments, nobody);
    ASSERT_TRUE(main);
    // The long-lived windows exist after the start, but none is shown until asked for.
    for (QWidget* window : std::initializer_list<QWidget*>{
             main->FWarningDlg, main->FZoom, main->FTimPromo, main->FBmpview, main->FStats, main->FZoomRTF, main->FPVChar}) {
        ASSERT_NE(window, nullptr);
        EXPECT_FALSE(window->isVisible()) << window->objectName().toStdString();
    }
    const struct {
        const char* dialog;
        const char* window;
    } dialogs[] = {{"TFStats", "FStats"}, {"TFProperties", "FProperties"}, {"TFAbout", "FAbout"}, {"TFCredits", "FCredits"},
        {"TFTips", "FTips"}, {"TFIntro", "FIntro"}};
    // With the tips off, the tips dialog would first say how to turn them on.
    ProgramSettings().EnableStartupTips = 1;
    for (const auto& d : dialogs) {
        QString shown;
        // The zero-delay timer fires once the dialog's own event loop runs. It takes the name of
        // the active modal window and closes it, which lets dialog return.
        QTimer::singleShot(0, [&] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                shown = modal->objectName();
                modal->close();
            }
        });
        platform::prompt().dialog({QLatin1String(d.dialog), {}});
        EXPECT_EQ(shown, QLatin1String(d.window)) << d.dialog;
    }
    // The full-screen windows show what the study windows give them, and stay until a click.
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const QString pictureFile = env.path(QStringLiteral("red.png"));
    ASSERT_TRUE(picture.save(pictureFile));
    // TFZoom and TFZoomRTF return with their windows still shown, unlike the dialogs above, so the
    // test hides them itself before putting the prompt back.
    platform::prompt().dialog({QStringLiteral("TFZoom"), {{QStringLiteral("PictureFile"), pictureFile}}});
    EXPECT_TRUE(main->FZoom->isVisible());
    // A minimal RTF file; its word must appear in the zoom window's rich view.
    const QString rtf = env.writeFile(QStringLiteral("Decks/FrenchQ1.RTF"), "{\\rtf1\\ansi Bonjour\\par}");
    platform::prompt().dialog({QStringLiteral("TFZoomRTF"), {{QStringLiteral("RTFFile"), rtf}}});
    EXPECT_TRUE(main->FZoomRTF->isVisible());
    EXPECT_TRUE(main->FZoomRTF->RichView1->toPlainText().contains(QStringLiteral("Bonjour")));
    main->FZoom->hide();
    main->FZoomRTF->hide();
    platform::setPrompt(previous);
}

TEST(Startup, TheQuestionWindowBuildsNoTypingPanelAtStart)
{
    ShellTestEnvironment env;
    env.writeSettings({QStringLiteral("EnableStartupTips=0")});
    ScriptedPrompt prompt;
    FakeOtherCopy nobody;
    const std::unique_ptr<TFMain> main = StartProgram(NoArguments, nobody);
    ASSERT_TRUE(main);
    // After the start, the question window's FI and CO members are expected to be null.
    EXPECT_EQ(main->FQuestion->FI, nullptr);
    EXPECT_EQ(main->FQuestion->CO, nullptr);
}

} // namespace
