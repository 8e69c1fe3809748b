/*
 * Tests TOstring, a text buffer whose capacity is set at construction and capped at 65535. Any
 * append that passes the capacity is cut off without an error. Numbers are right-aligned to a
 * given width and are never cut to fit it; hex digits are upper case, two for a byte and four for
 * a word.
 */
#include "deck/TextBuffer.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

TEST(TOstring, CutsEveryAppendAtItsCapacity)
{
    TOstring s(20);
    s.Append(u"abcdefghijklmnopqrstuvwxyz1234");
    EXPECT_EQ(s.Text(), "abcdefghijklmnopqrst");
    // The buffer is already full, so these appends add nothing and the length stays at 20.
    s.AppendInt(5, 3);
    s.AppendCRLF();
    EXPECT_EQ(s.Length(), 20);

    TOstring small(4);
    small.Append(u"ab");
    // Only two places are left, so just "FF" of the four hex digits fits.
    small.AppendHexWord(0xFFFF);
    EXPECT_EQ(small.Text(), "abFF");
}

TEST(TOstring, FormatsNumbers)
{
    struct Case {
        void (*append)(TOstring&);
        const char* expected;
    } cases[] = {
        {[](TOstring& s) { s.AppendInt(7, 3); }, "  7"},
        {[](TOstring& s) { s.AppendInt(12345, 3); }, "12345"},
        {[](TOstring& s) { s.AppendLong(-42, 5); }, "  -42"},
        {[](TOstring& s) { s.AppendInt(0, 0); }, "0"},
        {[](TOstring& s) { s.AppendReal(3.14159, 8, 2); }, "    3.14"},
        {[](TOstring& s) { s.AppendReal(2.71828, 1, 0); }, "3"},
        {[](TOstring& s) { s.AppendHexByte(10); }, "0A"},
        {[](TOstring& s) { s.AppendHexWord(6699); }, "1A2B"},
        {[](TOstring& s) { s.AppendCRLF(); }, "\r\n"},
    };
    for (const Case& c : cases) {
        TOstring s(100);
        c.append(s);
        EXPECT_EQ(s.Text(), QLatin1String(c.expected));
    }
}

TEST(TOstring, AppendStrConsidersAtMost31999Characters)
{
    TOstring s(65535);
    // Even with room to spare, AppendStr takes no more than 31999 characters of its argument.
    s.AppendStr(QString(40000, u'x'));
    EXPECT_EQ(s.Length(), 31999);
    TOstring capped(100000);
    EXPECT_EQ(capped.Capacity(), 65535);
}

TEST(TOstring, AppendBufferAndClear)
{
    TOstring a(10);
    TOstring b(10);
    a.Append(u"abc");
    b.Append(u"12345678");
    // Only 7 of b's 8 characters fit into the 3 places a has left.
    a.AppendBuffer(b);
    EXPECT_EQ(a.Text(), "abc1234567");
    a.Clear();
    EXPECT_EQ(a.Length(), 0);
}
