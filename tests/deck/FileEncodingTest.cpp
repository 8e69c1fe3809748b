/*
 * Checks the text encodings of the deck's files. Deck sources and data files go through the system
 * code page, which the locale picks unless a code page setting names another. The program settings
 * file is written as UTF-8, and a copy in the old code page is converted on its next write. Each
 * case builds a fresh environment, sets a locale, writes or loads files, then compares both the
 * decoded text and the raw bytes on disk, so a wrong decode and a wrong re-encode are caught
 * apart.
 */
#include "DeckFiles.h"
#include "deck/PairHistory.h"
#include "deck/ProgramIni.h"
#include "deck/UsedFile.h"
#include "platform/CodePage.h"
#include "support/ScriptedPrompt.h"

#include <gtest/gtest.h>

// Deck files are the Windows program's: they are read and written in the
// system code page, which follows the user's locale unless the program
// setting names another.
TEST(DeckCodePage, PlainSourcesAndDataFilesUseTheSystemCodePage)
{
    struct Case {
        const char* locale;
        int setting; // 0: none read yet
        QByteArray bytes;
        QString text;
    };
    // Each row pairs bytes in the locale's code page with the text they must decode to; the last
    // row keeps en_US but sets the code page setting and reuses the ru_RU bytes and text, so it
    // passes only if the setting wins over the locale.
    const Case cases[] = {
        {"en_US", 0, "caf\xe9 \x80", QString::fromUtf8("café €")},
        {"ru_RU", 0, "\xd3\xf0\xee\xea 1", QString::fromUtf8("Урок 1")},
        {"el_GR", 0, "\xcc\xdc\xe8\xe7\xec\xe1", QString::fromUtf8("Μάθημα")},
        {"cs_CZ", 0, "\x8elu\x9dou\xe8k\xfd", QString::fromUtf8("Žluťoučký")},
        {"ja_JP", 0, "\x93\xfa\x96\x7b\x8c\xea", QString::fromUtf8("日本語")},
        {"en_US", 1251, "\xd3\xf0\xee\xea 1", QString::fromUtf8("Урок 1")},
    };
    for (const Case& c : cases) {
        DeckFiles files;
        platform::LocaleInfo locale;
        locale.localeName = QString::fromLatin1(c.locale);
        files.setLocale(locale);
        // Zero clears any setting left by the previous row, so the first five rows let the locale
        // alone choose the code page.
        platform::setSystemCodePage(c.setting);
        files.writeSource("[Quorvane]\r\nIntroAudio=\r\nQ1=" + c.bytes + "\r\nA1=" + c.bytes
            + "!\r\nQ2=two\r\nA2=2\r\nQ3=three\r\nA3=3\r\nQ4=four\r\nA4=4\r\n");
        ScriptedPrompt prompt;
        ASSERT_TRUE(files.load()) << c.locale;
        EXPECT_EQ(files.cell(1, pcQText), c.text) << c.locale;
        EXPECT_EQ(files.cell(1, pcAText), c.text + u'!') << c.locale;

        ::SetUp().RangeName = c.text;
        ASSERT_TRUE(WriteSetUp(false, false));
        ASSERT_TRUE(SaveQZSFile(false));
        // Both saved files must hold the original code page bytes, showing the text was encoded
        // back rather than written as UTF-8.
        EXPECT_TRUE(files.sourceBytes().contains("\r\nQ1=" + c.bytes + "\r\n")) << c.locale;
        EXPECT_TRUE(files.dataBytes().contains("\r\nRangeName=" + c.bytes + "\r\n")) << c.locale;
        // Reloading must recover the range name from the data file, which closes the round trip.
        ASSERT_TRUE(files.load());
        EXPECT_EQ(::SetUp().RangeName, c.text) << c.locale;
    }
}

namespace {

// Folders and deck paths as users name them.
const QString Paths[] = {
    QString::fromUtf8("/home/maria/Колоды/Урок.qzs"),
    QString::fromUtf8("/home/eleni/Μαθήματα/Λέξεις.qzs"),
    QString::fromUtf8("/home/yuki/単語/日本語.qzs"),
    QString::fromUtf8("/home/jose/Lecciones/Español básico.qzs"),
    QString::fromUtf8("/home/pat/Q&A/Rock & Roll.qzs"),
    QString::fromUtf8("/home/sam/\U0001F600 emoji.qzs"),
};

void setLocale(TestEnvironment& env, const char* name)
{
    platform::LocaleInfo locale;
    locale.localeName = QString::fromLatin1(name);
    env.setLocale(locale);
}

} // namespace

// The program settings file is ours on this system: written as UTF-8 whatever
// the deck code page, so that no path is turned into question marks.
TEST(ProgramSettingsFile, PathsInEveryScriptAreKeptWhole)
{
    for (const char* locale : {"en_US", "ru_RU", "ja_JP"}) {
        DeckTestEnvironment env;
        setLocale(env, locale);
        for (const QString& path : Paths) {
            AddUsedFile(path);
            // LoadUsedFiles reads the list back from the settings file, so slot 0 checks what was
            // written, not only what is in memory.
            LoadUsedFiles();
            EXPECT_EQ(Globals().UsedFiles[0], path) << locale;
            // The same deck once more takes no second slot.
            AddUsedFile(path);
            LoadUsedFiles();
            EXPECT_EQ(Globals().UsedFiles[0], path);
            EXPECT_NE(Globals().UsedFiles[1], path) << locale;
            // The raw file must hold the path's UTF-8 bytes whatever the locale.
            EXPECT_TRUE(TestEnvironment::readFile(Globals().IniFile).contains("\r\nUsedFilePath1=" + path.toUtf8() + "\r\n"));

            // Dropping the last slash-separated part leaves the folder, so /a/b/c.qzs gives /a/b.
            const QString folder = path.section(u'/', 0, -2);
            ASSERT_TRUE(WriteIniString(QStringLiteral("StartDIR"), folder));
            EXPECT_EQ(ReadIniString(QStringLiteral("StartDIR")), folder) << locale;
        }
        EXPECT_TRUE(TestEnvironment::readFile(Globals().IniFile).isValidUtf8());
    }
}

TEST(ProgramSettingsFile, TheProgramKeysOfADeckCloseAreWrittenAsUtf8)
{
    DeckFiles files;
    setLocale(files, "ru_RU");
    files.writeSource(DeckFiles::plainSource({"Q1=one", "A1=1", "Q2=two", "A2=2", "Q3=three", "A3=3", "Q4=four", "A4=4"}));
    ScriptedPrompt prompt;
    ASSERT_TRUE(files.load());
    // Folders in scripts other than the locale's; closing the deck with WriteSetUp must still
    // write them as UTF-8.
    ProgramSettings().StartDIR = Paths[1].section(u'/', 0, -2);
    ProgramSettings().ExportDIR = Paths[2].section(u'/', 0, -2);
    ASSERT_TRUE(WriteSetUp(false, false));
    const QByteArray settings = TestEnvironment::readFile(Globals().IniFile);
    EXPECT_TRUE(settings.isValidUtf8());
    EXPECT_TRUE(settings.contains("\r\nStartDIR=" + ProgramSettings().StartDIR.toUtf8() + "\r\n"));
    EXPECT_EQ(ReadIniString(QStringLiteral("ExportDIR")), ProgramSettings().ExportDIR);
}

// Older copies wrote the file in the code page; it is read so, and the next
// write turns it into UTF-8 without losing what was in it.
TEST(ProgramSettingsFile, AFileInTheOldCodePageIsReadAndRewrittenAsUtf8)
{
    struct Case {
        const char* locale;
        QByteArray bytes;
        QString text;
    };
    // Each row is a settings file written in the locale's code page, paired with the text it must
    // read as.
    const Case cases[] = {
        {"en_US", "C:\\\xc9tudes\\Caf\xe9.qzs", QString::fromUtf8("C:\\Études\\Café.qzs")},
        {"ru_RU", "C:\\\xd3\xf0\xee\xea.qzs", QString::fromUtf8("C:\\Урок.qzs")},
    };
    for (const Case& c : cases) {
        DeckTestEnvironment env;
        setLocale(env, c.locale);
        env.writeFile(
            QStringLiteral("QUORVANE.INI"), "[QUORVANE]\r\nUsedFilePath1=" + c.bytes + "\r\nStartDIR=" + c.bytes + "\r\n");
        LoadUsedFiles();
        EXPECT_EQ(Globals().UsedFiles[0], c.text) << c.locale;
        // Adding a path forces a rewrite: the new path takes UsedFilePath1, StartDIR keeps its
        // place, and the old path moves to UsedFilePath2 after it, all as UTF-8.
        AddUsedFile(Paths[0]);
        const QByteArray rewritten = TestEnvironment::readFile(Globals().IniFile);
        EXPECT_EQ(rewritten,
            "[QUORVANE]\r\nUsedFilePath1=" + Paths[0].toUtf8() + "\r\nStartDIR=" + c.text.toUtf8()
                + "\r\nUsedFilePath2=" + c.text.toUtf8() + "\r\n");
        EXPECT_EQ(ReadIniString(QStringLiteral("StartDIR")), c.text) << c.locale;
    }
}
