/*
 * Table tests for three path helpers of the pair editor: how the name of a chosen media file is
 * stored, which folder a file browse starts in, and what a hint's text points to. Each case lists
 * its inputs and its expected output, and a failure message names the case.
 */
#include "editor/PairFiles.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace {

TEST(PairFiles, AChosenFileIsStoredBareInTheDecksOrTheOtherFolder)
{
    // A file directly inside the deck folder or the other folder is stored by its bare name. The
    // folder comparison ignores letter case and a trailing slash. A file in a subfolder, or
    // anywhere else, keeps its full path.
    const struct {
        const char* chosen;
        const char* deckFolder;
        const char* otherFolder;
        const char* stored;
    } cases[] = {
        {"/home/u/Decks/song.wav", "/home/u/Decks", "", "song.wav"},
        {"/home/u/Decks/song.wav", "/home/u/decks/", "", "song.wav"},
        {"/home/u/Sounds/bell.wav", "/home/u/Decks", "/home/u/Sounds/", "bell.wav"},
        {"/home/u/Sounds/bell.wav", "/home/u/Decks", "/home/u/sounds", "bell.wav"},
        {"/home/u/Sounds/sub/bell.wav", "/home/u/Decks", "/home/u/Sounds/", "/home/u/Sounds/sub/bell.wav"},
        {"/home/u/Other/map.png", "/home/u/Decks", "", "/home/u/Other/map.png"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(
            StoredFileName(QString::fromLatin1(c.chosen), QString::fromLatin1(c.deckFolder), QString::fromLatin1(c.otherFolder)),
            QString::fromLatin1(c.stored))
            << c.chosen << " " << c.otherFolder;
}

TEST(PairFiles, ABrowseStartsInTheMediaFolderOnlyWhenTheDeckUsesOne)
{
    // The media folder is used only when the flag is set and the value is a folder path. A value
    // of "1" and an empty value both fall back to the deck folder.
    EXPECT_EQ(BrowseStartFolder(true, QStringLiteral("/m/Sounds/"), QStringLiteral("/d")), QStringLiteral("/m/Sounds/"));
    EXPECT_EQ(BrowseStartFolder(false, QStringLiteral("/m/Sounds/"), QStringLiteral("/d")), QStringLiteral("/d"));
    EXPECT_EQ(BrowseStartFolder(true, QStringLiteral("1"), QStringLiteral("/d")), QStringLiteral("/d"));
    EXPECT_EQ(BrowseStartFolder(true, QString(), QStringLiteral("/d")), QStringLiteral("/d"));
}

TEST(PairFiles, AHintNamesAProgramAWebAddressAFileOrWords)
{
    // Files are created in a fresh test environment so the lookups find real paths.
    TestEnvironment env;
    const QString deck = env.path(QStringLiteral("Decks"));
    const QString sounds = env.path(QStringLiteral("Sounds")) + u'/';
    const QString program = env.writeFile(QStringLiteral("Tools/quiz.EXE"), "#!/bin/sh\n");
    const QString inDeck = env.writeFile(QStringLiteral("Decks/Tone.wav"), "riff");
    const QString inSounds = env.writeFile(QStringLiteral("Sounds/bell.wav"), "riff");
    const QString notExe = env.writeFile(QStringLiteral("Tools/readme.txt"), "text");
    // An existing file ending in EXE is a Program, and any other existing file is a File. http
    // text counts as a WebAddress whatever its letter case, but https text is Words. A bare name
    // is matched without regard to case in the deck folder or the sound folder, and the path of
    // the file found is returned.
    const struct {
        QString text;
        THintTarget kind;
        QString path;
    } cases[] = {
        {QString(), THintTarget::Nothing, QString()},
        {program, THintTarget::Program, program},
        {QStringLiteral("http://example.org"), THintTarget::WebAddress, QStringLiteral("http://example.org")},
        {QStringLiteral("HTTP://EXAMPLE.ORG/x"), THintTarget::WebAddress, QStringLiteral("HTTP://EXAMPLE.ORG/x")},
        {notExe, THintTarget::File, notExe},
        {QStringLiteral("tone.WAV"), THintTarget::File, inDeck},
        {QStringLiteral("bell.wav"), THintTarget::File, inSounds},
        {QStringLiteral("Look at the map"), THintTarget::Words, QStringLiteral("Look at the map")},
        {QStringLiteral("https://example.org"), THintTarget::Words, QStringLiteral("https://example.org")},
    };
    for (const auto& c : cases) {
        const THintTargetFound found = FindHintTarget(c.text, deck, sounds);
        EXPECT_EQ(found.Kind, c.kind) << c.text.toStdString();
        EXPECT_EQ(found.Path, c.path) << c.text.toStdString();
    }
    // Without a sound folder only the deck's folder is looked in.
    EXPECT_EQ(FindHintTarget(QStringLiteral("bell.wav"), deck, QString()).Kind, THintTarget::Words);
}

} // namespace
