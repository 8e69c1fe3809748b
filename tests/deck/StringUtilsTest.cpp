#include "deck/StringUtils.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

TEST(StringUtils, RemoveAll)
{
    EXPECT_EQ(RemoveAll(QStringLiteral("a,b,,c"), QStringLiteral(",")), "abc");
    EXPECT_EQ(RemoveAll(QStringLiteral("one\r\ntwo\r\n"), QStringLiteral("\r\n")), "one two ");
    EXPECT_EQ(RemoveAll(QStringLiteral("abc"), QString()), "abc");
}

TEST(StringUtils, ReplaceAllRestartsFromTheStart)
{
    struct Case {
        const char* text;
        const char* from;
        const char* to;
        const char* expected;
    } cases[] = {
        {"a-b-c", "-", "+", "a+b+c"},
        {"aab", "ab", "b", "b"}, // a replacement that makes a new match is replaced again
        {"x", "x", "xx", "xx"}, // the new text holds the old: one pass, no endless loop
        {"abc", "", "z", "abc"},
        {"%%%", "%%", "%", "%"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReplaceAll(QLatin1String(c.text), QLatin1String(c.from), QLatin1String(c.to)), QLatin1String(c.expected))
            << c.text;
}

TEST(StringUtils, CutAtWordBoundaryStaysWithinTheLimit)
{
    const QString shortText(289, u'a');
    EXPECT_EQ(CutAtWordBoundary(shortText), shortText);
    QString words;
    while (words.size() < 400)
        words += QStringLiteral("word ");
    const QString cut = CutAtWordBoundary(words);
    EXPECT_LE(cut.size(), 289);
    EXPECT_TRUE(cut.endsWith(u' '));
    EXPECT_TRUE(words.startsWith(cut));
    // A blank just before the end used to leave the text over the limit.
    const QString late = QString(295, u'b') + QStringLiteral(" tail");
    EXPECT_LE(CutAtWordBoundary(late).size(), 289);
}

TEST(StringUtils, CopyLeftAndLastPos)
{
    EXPECT_EQ(CopyLeft(QStringLiteral("abcdef"), 3), "abc");
    EXPECT_EQ(CopyLeft(QStringLiteral("ab"), 5), "ab");
    EXPECT_EQ(CopyLeft(QStringLiteral("ab"), -1), "");
    EXPECT_EQ(LastPos(u'\\', QStringLiteral("C:\\a\\b.qzs")), 5);
    EXPECT_EQ(LastPos(u'x', QStringLiteral("abc")), 0);
}
