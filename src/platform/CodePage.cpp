/*
 * Converts between bytes and QString for Windows code pages. UTF-8 goes through Qt, the four
 * multi-byte pages go through iconv over the whole text, and single-byte pages use a 256-entry
 * table that iconv fills once per page and a mutex guards. The page in use is the one given to
 * setSystemCodePage or, while that is zero, one derived from the current locale's script and then
 * its language. encode and decode share the same table, and canEncode is a round trip through
 * both.
 */
#include "platform/CodePage.h"

#include "platform/LocaleInfo.h"

#include <QLocale>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <iconv.h>
#include <map>
#include <mutex>

namespace platform {
namespace {

// The single-byte code pages are small enough to turn into a table once,
// built by iconv, so the hot paths (deck loading, statistics) decode by lookup.
struct SingleByteTable {
    // toUnicode is indexed by byte value, and fromUnicode is its reverse.
    std::array<char16_t, 256> toUnicode{};
    std::map<char16_t, char> fromUnicode;
    bool keepsAscii = false; // the bytes below 0x80 stand for those characters
};

bool decodeByteWithIconv(iconv_t cd, unsigned char byte, char16_t& out)
{
    char in[1] = {static_cast<char>(byte)};
    char16_t result[2] = {};
    char* inPtr = in;
    size_t inLeft = 1;
    char* outPtr = reinterpret_cast<char*>(result);
    size_t outLeft = sizeof(result);
    // Resetting the conversion state first stops a shift state left by the previous byte from
    // changing this byte's result.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1))
        return false;
    // The byte counts only when exactly one UTF-16 unit came out, so outLeft fell from 4 to 2. A
    // byte that yields nothing or two units keeps its own number as its character.
    if (outLeft != sizeof(result) - sizeof(char16_t))
        return false;
    out = result[0];
    return true;
}

SingleByteTable buildTable(int codePage)
{
    SingleByteTable table;
    const QByteArray name = "CP" + QByteArray::number(codePage);
    iconv_t cd = iconv_open("UTF-16LE", name.constData());
    for (int b = 0; b < 256; ++b) {
        char16_t ch = static_cast<char16_t>(b);
        // When iconv does not know the page, every byte maps to the character with the same
        // number, as in Latin-1.
        if (cd != reinterpret_cast<iconv_t>(-1) && !decodeByteWithIconv(cd, static_cast<unsigned char>(b), ch))
            ch = static_cast<char16_t>(b);
        table.toUnicode[static_cast<size_t>(b)] = ch;
    }
    if (cd != reinterpret_cast<iconv_t>(-1))
        iconv_close(cd);
    // The loop runs downward so that, when two bytes decode to the same character, the lower byte
    // is the one encode writes.
    for (int b = 255; b >= 0; --b)
        table.fromUnicode[table.toUnicode[static_cast<size_t>(b)]] = static_cast<char>(b);
    table.keepsAscii = true;
    // keepsAscii is true only if all 128 bytes below 0x80 decode to themselves. decode's fast path
    // relies on this.
    for (int b = 0; b < 0x80; ++b)
        table.keepsAscii = table.keepsAscii && table.toUnicode[static_cast<size_t>(b)] == b;
    return table;
}

// A std::map never moves its nodes on insert, so the reference returned here stays valid after the
// lock is released.
const SingleByteTable& tableFor(int codePage)
{
    static std::mutex mutex;
    static std::map<int, SingleByteTable> tables;
    std::lock_guard lock(mutex);
    auto it = tables.find(codePage);
    if (it == tables.end())
        it = tables.emplace(codePage, buildTable(codePage)).first;
    return it->second;
}

// Multi-byte Windows code pages (932, 936, 949, 950) go through iconv whole.
bool isMultiByte(int codePage)
{
    return codePage == 932 || codePage == 936 || codePage == 949 || codePage == 950;
}

QByteArray iconvConvert(const char* to, const char* from, QByteArrayView input, int unitSize)
{
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return {};
    QByteArray out;
    // The output is never grown. Four bytes per input byte plus 8 is the whole budget, and E2BIG
    // ends the conversion with the text cut short.
    out.resize(input.size() * 4 + 8);
    char* inPtr = const_cast<char*>(input.data());
    size_t inLeft = static_cast<size_t>(input.size());
    char* outPtr = out.data();
    size_t outLeft = static_cast<size_t>(out.size());
    while (inLeft > 0) {
        if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<size_t>(-1))
            break;
        if (errno == E2BIG)
            break;
        // Skip one unit of input that cannot be converted.
        const size_t skip = std::min<size_t>(inLeft, static_cast<size_t>(unitSize));
        inPtr += skip;
        inLeft -= skip;
        if (outLeft > 0) {
            *outPtr++ = '?';
            --outLeft;
            // When unitSize is 1 the output is UTF-16LE, so the '?' needs a zero high byte.
            if (unitSize == 1 && outLeft > 0) { // UTF-16LE output needs a second byte
                *outPtr++ = 0;
                --outLeft;
            }
        }
    }
    iconv_close(cd);
    // This shrinks the buffer to the bytes that were actually written. If iconv_open failed, the
    // result is empty.
    out.resize(out.size() - static_cast<qsizetype>(outLeft));
    return out;
}

std::atomic<int>& chosenCodePage()
{
    static std::atomic<int> codePage{0};
    return codePage;
}

} // namespace

int systemCodePage()
{
    const int chosen = chosenCodePage().load(std::memory_order_relaxed);
    return chosen > 0 ? chosen : localeCodePage();
}

void setSystemCodePage(int codePage)
{
    // A negative page is stored as zero, and zero makes systemCodePage fall back to the locale.
    chosenCodePage().store(std::max(codePage, 0), std::memory_order_relaxed);
}

int codePageForLocale(const QString& localeName)
{
    const QLocale locale(localeName);
    // Script is checked before language. Serbian in Cyrillic script therefore returns 1251 here
    // and never reaches the 1250 case below.
    switch (locale.script()) {
    case QLocale::CyrillicScript: return 1251;
    case QLocale::GreekScript: return 1253;
    case QLocale::HebrewScript: return 1255;
    case QLocale::ArabicScript: return 1256;
    case QLocale::ThaiScript: return 874;
    case QLocale::JapaneseScript: return 932;
    case QLocale::SimplifiedHanScript: return 936;
    case QLocale::KoreanScript: return 949;
    case QLocale::TraditionalHanScript: return 950;
    default: break;
    }
    switch (locale.language()) {
    case QLocale::Albanian:
    case QLocale::Bosnian:
    case QLocale::Croatian:
    case QLocale::Czech:
    case QLocale::Hungarian:
    case QLocale::Polish:
    case QLocale::Romanian:
    case QLocale::Serbian:
    case QLocale::Slovak:
    case QLocale::Slovenian: return 1250;
    case QLocale::Azerbaijani:
    case QLocale::Turkish:
    case QLocale::Uzbek: return 1254;
    case QLocale::Estonian:
    case QLocale::Latvian:
    case QLocale::Lithuanian: return 1257;
    case QLocale::Vietnamese: return 1258;
    default: return WesternCodePage;
    }
}

int localeCodePage()
{
    // Deck files decode line by line: remember the answer for the last locale asked about.
    static std::mutex mutex;
    static QString lastName;
    static int lastCodePage = 0;
    const QString name = localeInfo().localeName;
    std::lock_guard lock(mutex);
    // The page is worked out again only on the first call or when the locale name changes. Lines
    // of one file hit the cached value.
    if (lastCodePage == 0 || name != lastName) {
        lastName = name;
        lastCodePage = codePageForLocale(name);
    }
    return lastCodePage;
}

bool isSystemCodePage(int codePage)
{
    // Accepts 874, the four multi-byte pages, 1250 through 1258, and UTF-8.
    return codePage == 874 || isMultiByte(codePage) || (codePage >= 1250 && codePage <= 1258) || codePage == Utf8CodePage;
}

QString decode(QByteArrayView bytes, int codePage)
{
    if (codePage == Utf8CodePage)
        return QString::fromUtf8(bytes);
    if (isMultiByte(codePage)) {
        const QByteArray name = "CP" + QByteArray::number(codePage);
        const QByteArray utf16 = iconvConvert("UTF-16LE", name.constData(), bytes, 1);
        // Two bytes make one character. If iconv could not open the page, the result is an empty
        // string.
        return QString(reinterpret_cast<const QChar*>(utf16.constData()), utf16.size() / 2);
    }
    const SingleByteTable& table = tableFor(codePage);
    // Without keepsAscii, even bytes below 0x80 need the table, so each byte is looked up in turn.
    if (!table.keepsAscii) {
        QString text(bytes.size(), Qt::Uninitialized);
        QChar* out = text.data();
        for (qsizetype i = 0; i < bytes.size(); ++i)
            out[i] = QChar(table.toUnicode[static_cast<unsigned char>(bytes[i])]);
        return text;
    }
    // Widened as Latin-1, then the bytes from 0x80 on looked up; runs of eight
    // bytes below 0x80 are passed over at once.
    QString text = QString::fromLatin1(bytes);
    QChar* out = text.data();
    const char* in = bytes.data();
    qsizetype i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        quint64 word = 0;
        std::memcpy(&word, in + i, sizeof word);
        // The mask checks the high bit of each of the eight bytes. For example, "Hello, w" gives
        // zero and is skipped, while a word holding 0xE9 has all eight bytes looked up again.
        if ((word & 0x8080808080808080ULL) == 0)
            continue;
        for (qsizetype k = i; k < i + 8; ++k)
            out[k] = QChar(table.toUnicode[static_cast<unsigned char>(in[k])]);
    }
    // This handles the last 0 to 7 bytes that do not fill a whole word.
    for (; i < bytes.size(); ++i)
        out[i] = QChar(table.toUnicode[static_cast<unsigned char>(in[i])]);
    return text;
}

QByteArray encode(QStringView text, int codePage)
{
    if (codePage == Utf8CodePage)
        return text.toUtf8();
    if (isMultiByte(codePage)) {
        const QByteArray name = "CP" + QByteArray::number(codePage);
        const QByteArrayView utf16(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
        return iconvConvert(name.constData(), "UTF-16LE", utf16, 2);
    }
    const SingleByteTable& table = tableFor(codePage);
    QByteArray bytes(text.size(), Qt::Uninitialized);
    char* out = bytes.data();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t ch = text[i].unicode();
        // ASCII is copied straight across only when the page maps that byte to itself. Otherwise
        // the reverse map decides.
        if (ch < 0x80 && table.toUnicode[ch] == ch) {
            out[i] = static_cast<char>(ch);
            continue;
        }
        const auto it = table.fromUnicode.find(ch);
        // A character with no byte in this page, including each half of a surrogate pair, becomes
        // '?'.
        out[i] = it == table.fromUnicode.end() ? '?' : it->second;
    }
    return bytes;
}

bool canEncode(QStringView text, int codePage)
{
    // Any character that was replaced by '?' or came back as a different character makes this
    // false. A '?' in the original text survives the round trip.
    return decode(encode(text, codePage), codePage) == text;
}

} // namespace platform
