/*
 * Tests IniDocument's rules for reading and writing, and the file functions readProfileString and
 * writeProfileString. The reading tests cover names matched without case, which match wins,
 * trimming, quotes, line ends and code-page decoding. The writing tests check that only the
 * touched line changes, where new keys and lines go, and how values with line breaks or quotes are
 * stored. The file tests run inside a TestEnvironment that supplies the paths and files, and cover
 * missing files, reading anew on each call, and failed writes.
 */
#include "platform/IniFile.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using platform::IniDocument;

namespace {

QString str(const std::optional<QString>& v)
{
    // An absent value maps to "<absent>", so absent and empty results compare differently.
    return v.value_or(QStringLiteral("<absent>"));
}

} // namespace

TEST(IniDocumentRead, FollowsTheProfileRules)
{
    const IniDocument doc(QByteArray("orphan=outside\r\n"
                                     "[Quorvane]\r\n"
                                     "QAMode=   4\r\n"
                                     "qamode=9\r\n"
                                     "  Spaced Key  =  value with blanks  \r\n"
                                     "Quoted=\"in quotes\"\r\n"
                                     "Empty=\r\n"
                                     "[Other]\r\n"
                                     "QAMode=7\r\n"
                                     "[QUORVANE]\r\n"
                                     "Late=second section\r\n"));
    struct Case {
        const char* section;
        const char* key;
        const char* expected;
    } cases[] = {
        {"QUORVANE", "qamode", "4"}, // names without case, first match, leading blanks skipped
        {"quorvane", "Spaced Key", "value with blanks"},
        {"Quorvane", "Quoted", "in quotes"},
        {"Quorvane", "Empty", ""},
        {"Other", "QAMode", "7"},
        {"Quorvane", "orphan", "<absent>"}, // keys outside any section belong to none
        {"Quorvane", "Late", "<absent>"}, // the first section of a name wins
        {"Missing", "QAMode", "<absent>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(str(doc.value(QString::fromLatin1(c.section), QString::fromLatin1(c.key))), QLatin1String(c.expected))
            << c.section << "/" << c.key;
}

TEST(IniDocumentRead, AcceptsOddLineEnds)
{
    // Leading empty LF lines, a mix of LF and CR LF, and a last line with no end all read
    // normally.
    const IniDocument doc(QByteArray("\n\n[S]\nA=1\r\n\r\nB=2"));
    EXPECT_EQ(str(doc.value(u"S", u"A")), "1");
    EXPECT_EQ(str(doc.value(u"S", u"B")), "2");
}

TEST(IniDocumentRead, DecodesTheCodePage)
{
    // Values are raw bytes decoded through the code page, not read as UTF-8.
    const IniDocument doc(QByteArray("[S]\r\nName=caf\xe9 \x80\r\n"));
    EXPECT_EQ(str(doc.value(u"S", u"Name")), QString::fromUtf8("café €"));
}

TEST(IniDocumentRead, AUtf8FileThatIsNotValidUtf8IsReadInTheSystemCodePageAndSavedAsUtf8)
{
    TestEnvironment env;
    const QString path = env.writeFile(QStringLiteral("settings.ini"), "[S]\r\nOld=C:\\Caf\xe9\r\nNumber=3\r\n");
    // With Utf8CodePage, bytes that are not valid UTF-8 fall back to the system code page when
    // read.
    EXPECT_EQ(platform::readProfileString(path, u"S", u"Old", {}, platform::Utf8CodePage), QString::fromUtf8("C:\\Café"));
    ASSERT_TRUE(platform::writeProfileString(path, u"S", u"New", QString::fromUtf8("Урок"), platform::Utf8CodePage));
    // The write re-encodes the whole file as UTF-8, the old line included, not only the new key.
    EXPECT_EQ(TestEnvironment::readFile(path), QString::fromUtf8("[S]\r\nOld=C:\\Café\r\nNumber=3\r\nNew=Урок\r\n").toUtf8());

    // Valid UTF-8 is taken as it is, in any locale.
    platform::LocaleInfo russian;
    russian.localeName = QStringLiteral("ru_RU");
    env.setLocale(russian);
    // Once the file is valid UTF-8, the Russian locale does not change how it is read.
    EXPECT_EQ(platform::readProfileString(path, u"S", u"Old", {}, platform::Utf8CodePage), QString::fromUtf8("C:\\Café"));
    env.writeFile(QStringLiteral("settings.ini"), "[S]\r\nOld=\xd3\xf0\xee\xea\r\n");
    // Bytes that are not valid UTF-8 now decode in the locale's page, which is 1251 for ru_RU.
    EXPECT_EQ(platform::readProfileString(path, u"S", u"Old", {}, platform::Utf8CodePage), QString::fromUtf8("Урок"));
}

TEST(IniDocumentWrite, ReplacesInPlaceAndKeepsEveryOtherByte)
{
    const QByteArray original("; comment line\r\n"
                              "[QUORVANE]\r\n"
                              "QAMode=  1\r\n"
                              "Q&A1=20260101 0100000000000   0 0000000000000000000012345678       0\r\n"
                              "Odd line without equals\n"
                              "\r\n"
                              "[Other]\r\n"
                              "X=1");
    IniDocument doc(original);
    // Names match without case and the new value keeps its leading blanks. Every other byte stays
    // as read, including the LF-only line and the final line without an end.
    doc.setValue(u"quorvane", u"QAMODE", u"  5");
    QByteArray expected = original;
    expected.replace("QAMode=  1", "QAMode=  5");
    EXPECT_EQ(doc.toBytes(), expected);
}

TEST(IniDocumentWrite, AppendsNewKeysAtTheEndOfTheirSection)
{
    IniDocument doc(QByteArray("[A]\r\nK1=1\r\n\r\n[B]\r\nK2=2"));
    doc.setValue(u"A", u"New", u"x");
    doc.setValue(u"B", u"Last", u"y");
    doc.setValue(u"C", u"Fresh", u"z");
    // A's trailing blank line stays after its new key, B's unterminated last line gains CR LF, and
    // C is created at the end.
    EXPECT_EQ(doc.toBytes(), QByteArray("[A]\r\nK1=1\r\nNew=x\r\n\r\n[B]\r\nK2=2\r\nLast=y\r\n[C]\r\nFresh=z\r\n"));
}

TEST(IniDocumentWrite, NeverLetsAValueAddLines)
{
    IniDocument doc;
    doc.setValue(u"S", u"Text", u"one\r\ntwo\nthree");
    doc.setValue(u"S", u"After", u"1");
    // CR and LF each become a space, so the CR LF turns into two spaces.
    EXPECT_EQ(doc.toBytes(), QByteArray("[S]\r\nText=one  two three\r\nAfter=1\r\n"));
    // Three lines, the header and two keys, show the value made no extra lines.
    EXPECT_EQ(IniDocument(doc.toBytes()).lineCount(), 3);
}

TEST(IniDocumentWrite, RemovingAKeyFindsTheNextOne)
{
    IniDocument doc(QByteArray("[S]\r\nA=1\r\nB=2\r\n"));
    // removeKey ignores case and reports whether a line was removed.
    EXPECT_TRUE(doc.removeKey(u"s", u"a"));
    EXPECT_FALSE(doc.contains(u"S", u"A"));
    EXPECT_EQ(str(doc.value(u"S", u"B")), "2");
    doc.setValue(u"S", u"A", u"3");
    // A key set again after its removal counts as new, so it goes to the end of the section.
    EXPECT_EQ(doc.toBytes(), QByteArray("[S]\r\nB=2\r\nA=3\r\n"));
}

TEST(IniDocumentWrite, ManyKeysThenRecordsKeepsLookupsRight)
{
    IniDocument doc;
    for (int i = 0; i < 300; ++i)
        doc.setValue(u"QUORVANE", QStringLiteral("Key%1").arg(i), QString::number(i));
    // Every seventh key is overwritten under a different case. The checks below must see the new
    // values, and 301 lines (300 keys and a header) show nothing was appended twice.
    for (int i = 0; i < 300; i += 7)
        doc.setValue(u"QUORVANE", QStringLiteral("key%1").arg(i), QString::number(-i));
    for (int i = 0; i < 300; ++i)
        ASSERT_EQ(str(doc.value(u"quorvane", QStringLiteral("KEY%1").arg(i))), QString::number(i % 7 == 0 ? -i : i));
    EXPECT_EQ(doc.lineCount(), 301);
}

TEST(ProfileFile, MissingFileReadsAsAbsentAndFirstWriteCreatesIt)
{
    TestEnvironment env;
    const QString path = env.path(QStringLiteral("settings.ini"));
    // A missing file gives the default passed in.
    EXPECT_EQ(platform::readProfileString(path, u"S", u"K", QStringLiteral("dflt")), "dflt");
    ASSERT_TRUE(platform::writeProfileString(path, u"S", u"K", u"v"));
    // The first write creates the file holding the section and key, with CR LF ends.
    EXPECT_EQ(TestEnvironment::readFile(path), QByteArray("[S]\r\nK=v\r\n"));
}

TEST(ProfileFile, ReadsTheFileAnewOnEveryCall)
{
    TestEnvironment env;
    const QString path = env.writeFile(QStringLiteral("s.ini"), "[S]\r\nK=1\r\n");
    EXPECT_EQ(platform::readProfileString(path, u"S", u"K", {}), "1");
    // The second read must see the rewritten contents, so nothing from the earlier read may be
    // reused.
    env.writeFile(QStringLiteral("s.ini"), "[S]\r\nK=2\r\n");
    EXPECT_EQ(platform::readProfileString(path, u"S", u"K", {}), "2");
}

TEST(ProfileFile, AFailedWriteIsReported)
{
    TestEnvironment env;
    // Both a missing folder and a path that is itself a folder make the write return false.
    EXPECT_FALSE(platform::writeProfileString(env.path(QStringLiteral("no/such/folder/s.ini")), u"S", u"K", u"v"));
    QDir().mkpath(env.path(QStringLiteral("a folder.ini")));
    EXPECT_FALSE(platform::writeProfileString(env.path(QStringLiteral("a folder.ini")), u"S", u"K", u"v"));
}

TEST(ProfileFile, AWriteRefusedByTheFolderChangesNothing)
{
    TestEnvironment env;
    const QString path = env.writeFile(QStringLiteral("ro/s.ini"), "[S]\r\nK=1\r\n");
    // Only the folder loses write permission. The write must then fail and leave the file's bytes
    // as they were.
    QFile::setPermissions(env.path(QStringLiteral("ro")), QFile::ReadOwner | QFile::ExeOwner);
    // Some accounts can write whatever the permissions are, and there the test is skipped.
    if (QFileInfo(env.path(QStringLiteral("ro"))).isWritable())
        GTEST_SKIP() << "running with rights that ignore folder permissions";
    EXPECT_FALSE(platform::writeProfileString(path, u"S", u"K", u"2"));
    EXPECT_EQ(TestEnvironment::readFile(path), QByteArray("[S]\r\nK=1\r\n"));
    // Puts write permission back on the folder.
    QFile::setPermissions(env.path(QStringLiteral("ro")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST(IniDocumentRead, LinesEndAtCarriageReturnsAloneToo)
{
    // Six lines: each CR-only end counts, and so does the empty line between the CR LF and the
    // next CR.
    const QByteArray original("[S]\rA=1\rB=2\r\n\rC=3\nD=4\r");
    IniDocument doc(original);
    for (const auto& [key, value] : {std::pair{u"A", "1"}, {u"B", "2"}, {u"C", "3"}, {u"D", "4"}})
        EXPECT_EQ(str(doc.value(u"S", key)), value);
    EXPECT_EQ(doc.lineCount(), 6);
    // Every line keeps its own line end.
    EXPECT_EQ(doc.toBytes(), original);
    doc.setValue(u"S", u"B", u"5");
    // Only B's text changes, while its CR LF and every neighbouring end stay.
    EXPECT_EQ(doc.toBytes(), QByteArray("[S]\rA=1\rB=5\r\n\rC=3\nD=4\r"));
}

TEST(IniDocumentWrite, LinesGoToTheEndOfTheirSectionAndCanBeRemoved)
{
    IniDocument doc(QByteArray("[A]\rK=1\rold 1\r\r\n[B]\r\nX=2"));
    // The removed "old 1" line leaves A ending with "K=1" followed by an empty line.
    EXPECT_EQ(doc.removeLines([](QByteArrayView line) { return line.startsWith("old"); }), 1);
    // Appended lines all get CR LF whatever ends they had, and go before A's trailing blank line;
    // the lower-case name finds "[A]".
    doc.appendToSection(u"a", "new 1\r\nnew 2\rnew 3\n");
    // B's last line had no end, so it gets CR LF before "new 4" is added.
    doc.appendToSection(u"B", "new 4");
    doc.appendToSection(u"C", "new 5\r\n");
    EXPECT_EQ(doc.toBytes(), QByteArray("[A]\rK=1\rnew 1\r\nnew 2\r\nnew 3\r\n\r\n[B]\r\nX=2\r\nnew 4\r\n[C]\r\nnew 5\r\n"));
    EXPECT_EQ(str(doc.value(u"B", u"X")), "2");
}

TEST(IniDocumentWrite, AValueInQuotesReadsBackAsWritten)
{
    // Each value must survive a write and a fresh read unchanged, including those that reading
    // would strip a quote pair from.
    for (const char* value : {"'single'", "\"double\"", " 'padded' ", "''", "\"\"\"\"", "'", "\"half'", "plain", "'x' and 'y'"}) {
        IniDocument doc(QByteArray("[S]\r\n"));
        doc.setValue(u"S", u"Key", QString::fromLatin1(value));
        EXPECT_EQ(str(IniDocument(doc.toBytes()).value(u"S", u"Key")), QString::fromLatin1(value)) << value;
    }
    // Padding stands as it is; only a value that reading would take quotes
    // off gets one more pair.
    IniDocument doc(QByteArray("[S]\r\n"));
    doc.setValue(u"S", u"Width", u"  12");
    doc.setValue(u"S", u"Name", u"'x' and 'y'");
    EXPECT_EQ(doc.toBytes(), QByteArray("[S]\r\nWidth=  12\r\nName=\"'x' and 'y'\"\r\n"));
}
