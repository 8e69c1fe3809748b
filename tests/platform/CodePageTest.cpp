#include "platform/CodePage.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

TEST(CodePage, Windows1252RoundTripsEveryByte)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    const QString text = platform::decode(all);
    EXPECT_EQ(text[0x80], QChar(0x20AC)); // euro sign
    EXPECT_EQ(text[0x9F], QChar(0x0178));
    EXPECT_EQ(text[0x81], QChar(0x81)); // undefined in 1252: kept as its own value
    EXPECT_EQ(platform::encode(text), all);
}

TEST(CodePage, CharactersOutsideTheCodePageBecomeQuestionMarks)
{
    EXPECT_EQ(platform::encode(u"a\u4e2db"), QByteArray("a?b"));
    EXPECT_FALSE(platform::canEncode(u"\u4e2d"));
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
    for (const Case& c : cases) {
        EXPECT_EQ(platform::decode(c.bytes, c.codePage), c.text) << c.codePage;
        EXPECT_EQ(platform::encode(c.text, c.codePage), c.bytes) << c.codePage;
    }
}
