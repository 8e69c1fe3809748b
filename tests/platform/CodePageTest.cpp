/*
 * Checks the code-page layer: Windows-1252 decoding and encoding of every byte, the '?' put in for
 * characters a code page lacks, conversion under other code pages chosen by number, and how the
 * system code page is chosen. The last test uses a TestEnvironment, whose setLocale changes what
 * systemCodePage reports. A page given to setSystemCodePage takes precedence over the locale until
 * the page is set back to 0, which returns to the locale's page.
 */
#include "platform/CodePage.h"

#include "support/QtPrinters.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

TEST(CodePage, Windows1252RoundTripsEveryByte)
{
    // All 256 byte values go in, so the round trip covers every position, including the 0x80 to
    // 0x9F range where 1252 differs from Latin-1.
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    const QString text = platform::decode(all);
    EXPECT_EQ(text[0x80], QChar(0x20AC)); // euro sign
    EXPECT_EQ(text[0x9F], QChar(0x0178));
    EXPECT_EQ(text[0x81], QChar(0x81)); // undefined in 1252: kept as its own value
    // Encoding back gives the exact bytes only if every byte, undefined ones included, decodes to
    // a distinct character.
    EXPECT_EQ(platform::encode(text), all);
}

TEST(CodePage, CharactersOutsideTheCodePageBecomeQuestionMarks)
{
    // The one character outside 1252 turns into a single '?', while the letters on either side
    // pass through.
    EXPECT_EQ(platform::encode(u"a\u4e2db"), QByteArray("a?b"));
    EXPECT_FALSE(platform::canEncode(u"\u4e2d"));
    // canEncode is true here because each of these characters has a byte in 1252.
    EXPECT_TRUE(platform::canEncode(u"Gr\u00fc\u00dfe \u20ac"));
}

TEST(CodePage, OtherCodePagesByNumber)
{
    struct Case {
        int codePage;
        QByteArray bytes;
        QString text;
    } cases[] = {
        {1251, "\xcf\xf0\xe8\xe2\xe5\xf2", QString::fromUtf8("Привет")},
        {1253, "\xe1\xe2\xe3", QString::fromUtf8("αβγ")},
        {932, "\x93\xfa\x96\x7b", QString::fromUtf8("日本")},
        {65001, "\xc3\xa9", QString::fromUtf8("é")},
    };
    // Each case checks both directions, so a mapping that loses data in either one shows up; 932
    // covers a double-byte page and 65001 covers UTF-8.
    for (const Case& c : cases) {
        EXPECT_EQ(platform::decode(c.bytes, c.codePage), c.text) << c.codePage;
        EXPECT_EQ(platform::encode(c.text, c.codePage), c.bytes) << c.codePage;
    }
}

TEST(SystemCodePage, FollowsTheLocaleUntilTheSettingIsRead)
{
    struct Case {
        const char* locale;
        int codePage;
    };
    const Case cases[] = {
        {"en_US", 1252},
        {"de_DE", 1252},
        {"C", 1252},
        {"hi_IN", 1252},
        {"ru_RU", 1251},
        {"uk_UA", 1251},
        {"sr_RS", 1251},
        {"kk_KZ", 1251},
        {"sr-Latn", 1250},
        {"el_GR", 1253},
        {"ja_JP", 932},
        {"zh_CN", 936},
        {"ko_KR", 949},
        {"zh_TW", 950},
        {"zh-HK", 950},
        {"pl_PL", 1250},
        {"cs_CZ", 1250},
        {"hu_HU", 1250},
        {"hr_HR", 1250},
        {"tr_TR", 1254},
        {"az_AZ", 1254},
        {"he_IL", 1255},
        {"ar_EG", 1256},
        {"fa_IR", 1256},
        {"lt_LT", 1257},
        {"lv_LV", 1257},
        {"et_EE", 1257},
        {"vi_VN", 1258},
        {"th_TH", 874},
    };
    // Every locale must map to its listed page, and every listed page must be accepted as a system
    // code page.
    for (const Case& c : cases) {
        EXPECT_EQ(platform::codePageForLocale(QString::fromLatin1(c.locale)), c.codePage) << c.locale;
        EXPECT_TRUE(platform::isSystemCodePage(c.codePage)) << c.codePage;
    }

    TestEnvironment env;
    // A fresh TestEnvironment is expected to report 1252 before any locale is set.
    EXPECT_EQ(platform::systemCodePage(), 1252);
    platform::LocaleInfo russian;
    russian.localeName = QStringLiteral("ru_RU");
    env.setLocale(russian);
    EXPECT_EQ(platform::systemCodePage(), 1251);
    // decode with no page number follows the system code page, which is now 1251 from the Russian
    // locale.
    EXPECT_EQ(platform::decode("\xd3\xf0\xee\xea"), QString::fromUtf8("Урок"));
    platform::setSystemCodePage(1253);
    EXPECT_EQ(platform::systemCodePage(), 1253);
    EXPECT_EQ(platform::encode(u"αβγ"), QByteArray("\xe1\xe2\xe3"));
    // Setting 0 clears the override, so the page falls back to the locale's 1251.
    platform::setSystemCodePage(0);
    EXPECT_EQ(platform::systemCodePage(), 1251);

    // Pages outside the mapped set are all rejected: zero, a negative number, 437 and numbers near
    // or far from real pages.
    for (int notOne : {0, -1, 437, 1252 + 7, 12345})
        EXPECT_FALSE(platform::isSystemCodePage(notOne)) << notOne;
}
