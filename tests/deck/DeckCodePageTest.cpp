/*
 * Checks that plain deck sources and data files are decoded and encoded in the system code page.
 * Each case sets a locale and an optional code-page setting, then writes a source in raw bytes and
 * loads it. It compares the decoded cells, saves a range name, checks the bytes written for it,
 * and reloads to read the name back.
 */
#include "DeckFiles.h"
#include "deck/PairHistory.h"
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
        // A setting of 0 leaves the locale to choose the page. The last case names a page under an
        // English locale and expects the same text as the Russian-locale case, so the setting wins
        // over the locale.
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
        EXPECT_TRUE(files.sourceBytes().contains("\r\nQ1=" + c.bytes + "\r\n")) << c.locale;
        EXPECT_TRUE(files.dataBytes().contains("\r\nRangeName=" + c.bytes + "\r\n")) << c.locale;
        ASSERT_TRUE(files.load());
        EXPECT_EQ(::SetUp().RangeName, c.text) << c.locale;
    }
}
