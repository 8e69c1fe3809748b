/*
 * Tests the spelling layer: splitting text into words, finding dictionaries and thesauri, and
 * choosing a language. It also covers judging words and suggesting corrections, user word lists,
 * per-run ignores, typo autocorrection, thesaurus lookup, eight-bit dictionaries, options kept in
 * an ini section, and concurrent checking. Before each fixture test, SpellerFixture writes a test
 * dictionary and an xx_TEST thesaurus into one folder and loads the single dictionary found there.
 */
#include "platform/Speller.h"
#include "support/SpellingFixtures.h"
#include "support/TestEnvironment.h"

#include <QFile>
#include <gtest/gtest.h>

#include <thread>

using namespace platform;

namespace {

// Turns each span from spellingWords (a start and a length within text) back into its substring,
// so cases can compare plain word lists.
QStringList wordsOf(const QString& text, const SpellingWordOptions& options = {})
{
    QStringList words;
    for (const WordSpan& span : spellingWords(text, options))
        words.push_back(text.mid(span.start, span.length));
    return words;
}

class SpellerFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        spelltest::writeDictionary(env.path(QStringLiteral("dicts")));
        spelltest::writeThesaurus(env.path(QStringLiteral("dicts")), QStringLiteral("xx_TEST"),
            {{QStringLiteral("quick"), {{QStringLiteral("(adj)"), QStringLiteral("fast"), QStringLiteral("speedy")}}},
                {QStringLiteral("text"),
                    {{QStringLiteral("(noun)"), QStringLiteral("words")},
                        {QStringLiteral("(verb)"), QStringLiteral("message")}}}});
        // The dictionary and thesaurus written to the same folder must yield one entry, not two.
        const std::vector<SpellDictionary> found = findDictionaries({env.path(QStringLiteral("dicts"))});
        ASSERT_EQ(found.size(), 1u);
        ASSERT_TRUE(speller.load(found.front()));
    }

    TestEnvironment env;
    Speller speller;
};

} // namespace

TEST(SpellingWords, TakesLetterRunsAndSkipsWhatIsNoWord)
{
    // Apostrophes inside a word are kept, quotes around it are dropped, and hyphens split words.
    // Words holding digits, URLs, mail addresses and all-caps words are skipped, but a lone "I" is
    // kept. Combining marks and letters outside the BMP stay within their word. A paragraph
    // separator, a tab and CRLF all separate words.
    const struct {
        const char* text;
        QStringList words;
    } cases[] = {
        {"The quick, brown fox.", {"The", "quick", "brown", "fox"}},
        {"don't  rock\u2019n\u2019roll 'quoted'", {"don't", "rock\u2019n\u2019roll", "quoted"}},
        {"well-known state-of-the-art", {"well", "known", "state", "of", "the", "art"}},
        {"4th mp3 3D x2 and 42", {"and"}},
        {"see http://example.org/teh or www.tehh.com and me@tehh.org", {"see", "or", "and"}},
        {"NASA and UNESCO but I", {"and", "but", "I"}},
        {"caf\u00e9 na\u0308ive \U0001D49Cbc \u043f\u0440\u0438\u0432\u0435\u0442",
            {"caf\u00e9", "na\u0308ive", "\U0001D49Cbc", "\u043f\u0440\u0438\u0432\u0435\u0442"}},
        {"line\u2029next\ttab\r\nend", {"line", "next", "tab", "end"}},
        {"", {}},
        {"!?.,;", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(wordsOf(QString::fromUtf8(c.text)), c.words) << c.text;
    // With both options off, the all-caps word is kept and the web address is split at its dots
    // into plain words.
    EXPECT_EQ(wordsOf(QStringLiteral("NASA www.x.org"), {false, false}), (QStringList{"NASA", "www", "x", "org"}));
}

TEST(SpellDictionaries, AreFoundByLanguageWithTheirThesaurus)
{
    TestEnvironment env;
    spelltest::writeDictionary(env.path(QStringLiteral("first")), QStringLiteral("xx_TEST"));
    spelltest::writeDictionary(env.path(QStringLiteral("second")), QStringLiteral("xx_TEST"));
    spelltest::writeDictionary(env.path(QStringLiteral("second")), QStringLiteral("yy_OTHER"));
    spelltest::writeBytes(env.path(QStringLiteral("second/hyph_xx_TEST.dic")), "ISO8859-1\n");
    spelltest::writeBytes(env.path(QStringLiteral("second/zz_NODIC.aff")), "SET UTF-8\n");
    spelltest::writeThesaurus(env.path(QStringLiteral("second")), QStringLiteral("yy_OTHER"),
        {{QStringLiteral("cat"), {{QStringLiteral("(noun)"), QStringLiteral("feline")}}}});

    // The missing folder is skipped. xx_TEST, present in two folders, is found once, from the
    // first. A hyph_ file and an .aff without its .dic are not dictionaries.
    const std::vector<SpellDictionary> found = findDictionaries(
        {env.path(QStringLiteral("first")), env.path(QStringLiteral("missing")), env.path(QStringLiteral("second"))});
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].language, QStringLiteral("xx_TEST"));
    EXPECT_TRUE(found[0].affFile.startsWith(env.path(QStringLiteral("first"))));
    EXPECT_TRUE(found[0].thesaurusIndex.isEmpty());
    EXPECT_EQ(found[1].language, QStringLiteral("yy_OTHER"));
    EXPECT_TRUE(found[1].thesaurusData.endsWith(QStringLiteral("th_yy_OTHER_v2.dat")));

    // The requested language matches regardless of case, and an unknown one gives an empty result.
    // An empty request takes the first dictionary found, and an empty list gives an empty result.
    EXPECT_EQ(chooseLanguage(QStringLiteral("YY_other"), found), QStringLiteral("yy_OTHER"));
    EXPECT_EQ(chooseLanguage(QStringLiteral("de_DE"), found), QString());
    EXPECT_EQ(chooseLanguage(QString(), found), QStringLiteral("xx_TEST"));
    EXPECT_EQ(chooseLanguage(QString(), {}), QString());
    // A known locale gets a readable name; an unknown code is returned unchanged.
    EXPECT_EQ(languageDisplayName(QStringLiteral("en_US")), QStringLiteral("English (United States)"));
    EXPECT_EQ(languageDisplayName(QStringLiteral("xx_TEST")), QStringLiteral("xx_TEST"));
}

TEST_F(SpellerFixture, JudgesWordsAndSuggestsCorrections)
{
    EXPECT_EQ(speller.language(), QStringLiteral("xx_TEST"));
    // The empty string is acceptable. Capitalized and all-caps forms of known words pass, and
    // "café" with its accent is known while "cafe" is not.
    for (const char* word : {"cat", "cats", "The", "HELLO", "café", ""})
        EXPECT_TRUE(speller.isAcceptable(QString::fromUtf8(word))) << word;
    for (const char* word : {"teh", "catz", "wrold", "cafe"})
        EXPECT_FALSE(speller.isAcceptable(QString::fromUtf8(word))) << word;
    EXPECT_TRUE(speller.suggestions(QStringLiteral("teh")).contains(QStringLiteral("the")));
    EXPECT_TRUE(speller.suggestions(QStringLiteral("wrold")).contains(QStringLiteral("world")));
    EXPECT_TRUE(speller.suggestions(QString()).isEmpty());
    // A word far longer than any the dictionary holds is simply wrong.
    EXPECT_FALSE(speller.isAcceptable(QString(500, u'x')));
}

TEST_F(SpellerFixture, AddedWordsAreWrittenToTheUsersListAndIgnoredOnesLastTheRun)
{
    const QString list = env.path(QStringLiteral("My Files/Autocorrect.adu"));
    // The list mixes a comment, a plain word and a replacement pair; the plain word becomes
    // acceptable.
    spelltest::writeBytes(list, "# words of my own\nQuorvane\nteh=the");
    speller.setUserWordList(list);
    EXPECT_TRUE(speller.isAcceptable(QStringLiteral("Quorvane")));

    // generation() must rise when a word is added, so callers can tell that the word set changed.
    const quint64 before = speller.generation();
    EXPECT_TRUE(speller.addWord(QStringLiteral("flashcard")));
    EXPECT_GT(speller.generation(), before);
    EXPECT_TRUE(speller.isAcceptable(QStringLiteral("flashcard")));
    // A word added in lower case also covers its capitalized form.
    EXPECT_TRUE(speller.isAcceptable(QStringLiteral("Flashcard")));
    // addWord appends the word as a new line ending in a newline, first ending the file's
    // unterminated last line.
    EXPECT_EQ(TestEnvironment::readFile(list), QByteArray("# words of my own\nQuorvane\nteh=the\nflashcard\n"));

    speller.ignoreWord(QStringLiteral("Zork"));
    EXPECT_TRUE(speller.isAcceptable(QStringLiteral("Zork")));
    // Ignoring applies to the exact word only, not to near spellings.
    EXPECT_FALSE(speller.isAcceptable(QStringLiteral("zorkk")));

    // The user's words stay accepted when another language is chosen.
    spelltest::writeDictionary(env.path(QStringLiteral("other")), QStringLiteral("yy_OTHER"));
    ASSERT_TRUE(speller.load(findDictionaries({env.path(QStringLiteral("other"))}).front()));
    EXPECT_TRUE(speller.isAcceptable(QStringLiteral("flashcard")));
    EXPECT_TRUE(speller.isAcceptable(QStringLiteral("Quorvane")));
}

TEST_F(SpellerFixture, AWordThatCannotBeWrittenDownIsStillAcceptedForTheRun)
{
    speller.setUserWordList(env.path(QStringLiteral("no such folder/Autocorrect.adu")));
    // A plain file takes the folder's place, so writing the word list must fail.
    QFile::remove(env.path(QStringLiteral("no such folder")));
    spelltest::writeBytes(env.path(QStringLiteral("no such folder")), "a file where the folder should be");
    // addWord reports the failed write but still accepts the word in memory.
    EXPECT_FALSE(speller.addWord(QStringLiteral("flashcard")));
    EXPECT_TRUE(speller.isAcceptable(QStringLiteral("flashcard")));
}

TEST_F(SpellerFixture, CorrectsKnownTyposKeepingACapital)
{
    // Spaces around "=" are trimmed; the lines with an empty side give no correction.
    spelltest::writeBytes(env.path(QStringLiteral("shared.adu")), "teh=the\nrecieve = receive\nbad=\n=worse\n");
    speller.addWordList(env.path(QStringLiteral("shared.adu")));
    EXPECT_EQ(speller.autoCorrection(QStringLiteral("teh")), QStringLiteral("the"));
    // An initial capital carries over to the correction. An all-caps typo gets none, and neither
    // does an already correct word.
    EXPECT_EQ(speller.autoCorrection(QStringLiteral("Teh")), QStringLiteral("The"));
    EXPECT_EQ(speller.autoCorrection(QStringLiteral("recieve")), QStringLiteral("receive"));
    EXPECT_EQ(speller.autoCorrection(QStringLiteral("TEH")), QString());
    EXPECT_EQ(speller.autoCorrection(QStringLiteral("bad")), QString());
    EXPECT_EQ(speller.autoCorrection(QStringLiteral("the")), QString());
}

TEST_F(SpellerFixture, LooksUpMeaningsAndSynonyms)
{
    EXPECT_TRUE(speller.hasThesaurus());
    // "Text" finds the entry written for "text". Each meaning joins the part-of-speech tag and its
    // first synonym with a space, while the synonyms list leaves the tag out.
    const std::vector<ThesaurusMeaning> text = speller.meanings(QStringLiteral("Text"));
    ASSERT_EQ(text.size(), 2u);
    EXPECT_EQ(text[0].meaning, QStringLiteral("(noun) words"));
    EXPECT_EQ(text[0].synonyms, QStringList{QStringLiteral("words")});
    EXPECT_EQ(text[1].synonyms, QStringList{QStringLiteral("message")});
    EXPECT_TRUE(speller.meanings(QStringLiteral("zebra")).empty());
    EXPECT_TRUE(speller.meanings(QString()).empty());
}

TEST(Speller, WithoutADictionaryAcceptsEveryWord)
{
    TestEnvironment env;
    Speller speller;
    // Neither file exists, so loading fails and no dictionary is set.
    EXPECT_FALSE(speller.load(SpellDictionary{
        QStringLiteral("xx"), env.path(QStringLiteral("none.aff")), env.path(QStringLiteral("none.dic")), {}, {}}));
    EXPECT_FALSE(speller.hasDictionary());
    EXPECT_TRUE(speller.isAcceptable(QStringLiteral("qwzzx")));
    EXPECT_TRUE(speller.suggestions(QStringLiteral("qwzzx")).isEmpty());
    EXPECT_TRUE(speller.meanings(QStringLiteral("cat")).empty());
}

TEST(Speller, ReadsADictionaryInAnEightBitEncoding)
{
    TestEnvironment env;
    spelltest::writeBytes(env.path(QStringLiteral("d/la_TEST.aff")), "SET ISO8859-1\nTRY aeiou\n");
    // In ISO8859-1 the bytes 0xE9 and 0xE7 are é and ç, so the words must be converted when read.
    spelltest::writeBytes(env.path(QStringLiteral("d/la_TEST.dic")), "2\ncaf\xe9\ngar\xe7on\n");
    Speller speller;
    ASSERT_TRUE(speller.load(findDictionaries({env.path(QStringLiteral("d"))}).front()));
    EXPECT_TRUE(speller.isAcceptable(QStringLiteral("caf\u00e9")));
    EXPECT_TRUE(speller.isAcceptable(QStringLiteral("gar\u00e7on")));
    EXPECT_FALSE(speller.isAcceptable(QStringLiteral("garcon")));
    // A word the encoding cannot hold is not in the dictionary.
    EXPECT_FALSE(speller.isAcceptable(QStringLiteral("\u043a\u043e\u0442")));
    EXPECT_TRUE(speller.suggestions(QStringLiteral("cafe")).contains(QStringLiteral("caf\u00e9")));
}

TEST(SpellerOptions, AreKeptInTheCheckersOwnSection)
{
    TestEnvironment env;
    const QString file = env.path(QStringLiteral("dictionaries/speller.ini"));
    // A missing file gives the default options.
    EXPECT_EQ(readSpellerOptions(file, QStringLiteral("Quorvane")), SpellerOptions{});
    spelltest::writeBytes(file, "[Other]\nLanguage=de_DE\n[Quorvane]\nLiveCorrect=0\n");
    SpellerOptions options = readSpellerOptions(file, QStringLiteral("Quorvane"));
    // Only the named section is read: Language from [Other] does not carry over, and keys that are
    // absent keep their defaults, so LiveSpelling stays true.
    EXPECT_TRUE(options.Language.isEmpty());
    EXPECT_FALSE(options.LiveCorrect);
    EXPECT_TRUE(options.LiveSpelling);
    options.Language = QStringLiteral("en_GB");
    options.SkipAbbreviations = false;
    ASSERT_TRUE(writeSpellerOptions(file, QStringLiteral("Quorvane"), options));
    EXPECT_EQ(readSpellerOptions(file, QStringLiteral("Quorvane")), options);
    // Writing one section keeps the other section's values.
    EXPECT_EQ(readSpellerOptions(file, QStringLiteral("Other")).Language, QStringLiteral("de_DE"));
}

TEST_F(SpellerFixture, AnswersFromOtherThreadsWhileWordsAreAdded)
{
    std::atomic<int> wrong{0};
    std::vector<std::thread> checkers;
    for (int t = 0; t < 3; ++t) {
        checkers.emplace_back([&] {
            for (int i = 0; i < 2000; ++i) {
                // "cats" must stay accepted and "catz" rejected on every check, while the main
                // thread adds ignored words and asks for suggestions.
                if (!speller.isAcceptable(QStringLiteral("cats")) || speller.isAcceptable(QStringLiteral("catz")))
                    ++wrong;
            }
        });
    }
    for (int i = 0; i < 50; ++i) {
        speller.ignoreWord(QStringLiteral("word%1").arg(i));
        speller.suggestions(QStringLiteral("wrold"));
    }
    for (std::thread& thread : checkers)
        thread.join();
    EXPECT_EQ(wrong.load(), 0);
}
