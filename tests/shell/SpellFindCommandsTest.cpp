/*
 * Exercises three commands of the question fixture's main window: finding a pair by its text,
 * setting the spell checker's options and opening the dictionary download page. The fixture's
 * scripted prompt answers the dialogs and messages, and it must be told what to expect before each
 * trigger. For its lifetime, UrlCatcher takes over https links, so the download command shows up
 * as a recorded address and no browser opens.
 */
#include "study/QuestionFixture.h"

#include "deck/FileUtils.h"
#include "deck/ProductInfo.h"
#include "editor/TFFind.h"
#include "richview/RichEdit.h"
#include "support/SpellingEnvironment.h"

#include <QDesktopServices>

using platform::MsgAnswer;

namespace {

// Takes the web addresses the program asks the desktop to open.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    // Qt calls the slot named "open" on this object for each https address given to openUrl, which
    // is why open is declared as a slot.
    UrlCatcher() { QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "open"); }
    // Unregistering here keeps later tests from sending addresses to an object that no longer
    // exists.
    ~UrlCatcher() override { QDesktopServices::unsetUrlHandler(QStringLiteral("https")); }
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened.push_back(url); }
};

} // namespace

TEST_F(QuestionFixture, TheSearchMenuFindsAPairByItsTextInEveryCell)
{
    main->CreateFindWindow();
    EXPECT_FALSE(main->SerFindPair->isEnabled());
    open();
    show(Standard);
    EXPECT_TRUE(main->SerFindPair->isEnabled());
    EXPECT_TRUE(main->SerFindNextPair->isEnabled());
    // A hint, a choice and a fill-in answer are searched; a picture's file name is not.
    const struct {
        const char* text;
        int pair;
    } cases[] = {{"titan", TwoChoices}, {"Mississippi", Choice}, {"Au", FillIn}, {"city of light", Standard}};
    for (const auto& c : cases) {
        show(TrueFalse);
        prompt.expectDialog(QStringLiteral("TFFindPair"), {1, {{QStringLiteral("FindPairText"), QString::fromUtf8(c.text)}}});
        // Each search starts from the TrueFalse pair. Only a target numbered below it lies before
        // that starting point, and only then is a "Search String" message expected and answered
        // Yes.
        if (c.pair < TrueFalse)
            prompt.expectMessage(QStringLiteral("Search String"), MsgAnswer::Yes);
        main->SerFindPair->trigger();
        EXPECT_EQ(Deck().CurrentPairNo, c.pair) << c.text;
    }
    show(Standard);
    // From Standard, the search for the picture's name needs the Yes to go on, then ends with a
    // not-found message answered OK.
    prompt.expectDialog(QStringLiteral("TFFindPair"), {1, {{QStringLiteral("FindPairText"), QStringLiteral("map.png")}}});
    prompt.expectMessage(QStringLiteral("Search String"), MsgAnswer::Yes);
    prompt.expectMessage(QStringLiteral("String Not Found"), MsgAnswer::OK);
    main->SerFindPair->trigger();
    // The find options hold for the question window's search as well.
    ProgramSettings().WholeWords = 1;
    // With whole words on, the fragment "Mercur" matches nothing, so the current pair stays at
    // Standard.
    prompt.expectDialog(QStringLiteral("TFFindPair"), {1, {{QStringLiteral("FindPairText"), QStringLiteral("Mercur")}}});
    prompt.expectMessage(QStringLiteral("Search String"), MsgAnswer::Yes);
    prompt.expectMessage(QStringLiteral("String Not Found"), MsgAnswer::OK);
    main->SerFindPair->trigger();
    EXPECT_EQ(Deck().CurrentPairNo, Standard);
}

TEST_F(QuestionFixture, TheSpellCheckerIsConfiguredFromTheMainWindow)
{
    SpellingEnvironment spelling(env);
    open();
    ASSERT_TRUE(main->VndConfigureSpellChecker->isEnabled());
    prompt.expectDialog(QStringLiteral("Spell Checker Options"),
        {1, {{QStringLiteral("Language"), QStringLiteral("xx_TEST")}, {QStringLiteral("LiveCorrect"), false}}});
    main->VndConfigureSpellChecker->trigger();
    // The dialog was handed the list of languages, read back here from the last prompt seen. The
    // chosen options reach both the live spelling object and speller.ini in the shared
    // dictionaries folder.
    EXPECT_EQ(prompt.seen().back().args.value(QStringLiteral("Languages")).toStringList(), QStringList{"xx_TEST"});
    EXPECT_FALSE(richview::Spelling().Options().LiveCorrect);
    EXPECT_TRUE(env.readFile(env.shared() + QStringLiteral("/dictionaries/speller.ini")).contains("LiveCorrect=0"));
    // A result of 2 with no values leaves the options as they were, so LiveCorrect stays off.
    prompt.expectDialog(QStringLiteral("Spell Checker Options"), {2, {}});
    main->VndConfigureSpellChecker->trigger();
    EXPECT_FALSE(richview::Spelling().Options().LiveCorrect);
}

TEST_F(QuestionFixture, AdditionalDictionariesAreOfferedOnTheWeb)
{
    UrlCatcher urls;
    open();
    ASSERT_TRUE(main->VndDownloadDictionaries->isEnabled());
    // Which path runs depends on the machine's connection: with one, exactly one address is
    // opened; without one, a message is shown and nothing opens.
    if (IsInternetConnected()) {
        main->VndDownloadDictionaries->trigger();
        ASSERT_EQ(urls.opened.size(), 1);
        EXPECT_TRUE(urls.opened.front().toString().contains(QStringLiteral("hunspell")));
    } else {
        prompt.expectMessage(
            ApplicationTitle, MsgAnswer::OK, QStringLiteral("You must be connected to the Internet to use this function."));
        main->VndDownloadDictionaries->trigger();
        EXPECT_TRUE(urls.opened.isEmpty());
    }
}

#include "SpellFindCommandsTest.moc"
