/*
 * Checks how ValidateFile turns a stored picture or media name into a file on disk. It covers
 * where the function looks and in what order, which kind takes which name and which file types,
 * and the messages shown when a file is refused or not found. The fixture points the session's
 * deck folder and the settings' picture and sound folders into a scratch tree. Each test sets the
 * current pair's graphic or media name before calling. A ScriptedPrompt with no expectations
 * stands for a call that must show nothing, and the result is the full path found or an empty
 * string.
 */
#include "deck/MediaFiles.h"
#include "DeckFiles.h"
#include "support/ScriptedPrompt.h"

#include <gtest/gtest.h>

namespace {

// A deck folder, a picture folder, a media folder and the shared-files folder,
// with the session and the settings pointing at them.
class MediaFolders : public DeckFiles {
public:
    MediaFolders()
    {
        // The picture and sound folder settings are stored with a trailing slash and used as a
        // prefix.
        Deck().DeckFolder = path(QStringLiteral("decks"));
        ::SetUp().GraphicsDIR = path(QStringLiteral("pictures")) + u'/';
        ::SetUp().SoundDIR = path(QStringLiteral("sounds")) + u'/';
        // The shared-files folder must exist for the last step of the media lookup.
        QDir().mkpath(Globals().SharedFolder);
    }

    // Every fixture file holds the same byte; only its name and place matter.
    QString file(const QString& relative) const { return writeFile(relative, "x"); }
    // Kind "BMP" reads the graphic name and kind "MM" reads the media name of the current pair.
    static void setPicture(const QString& name) { DeckDocuments().CurrentPair.GraphicFile = name; }
    static void setMedia(const QString& name) { DeckDocuments().CurrentPair.MediaFile = name; }
};

} // namespace

TEST(ValidateFile, AMovedDeckFindsItsFilesByNameWhateverTheirCase)
{
    MediaFolders env;
    const QString map = env.file(QStringLiteral("decks/map.jpg"));
    const QString clip = env.file(QStringLiteral("decks/Sub/Clip.Wav"));
    ScriptedPrompt none;
    // Only the file-name part of the old absolute path is used, and it is matched in the deck's
    // folder without regard to case.
    env.setPicture(QStringLiteral("C:\\Old Place\\Pics\\MAP.JPG"));
    EXPECT_EQ(ValidateFile(QStringLiteral("BMP")), map);
    // A relative name is taken in the deck's folder, whatever the current folder.
    env.setMedia(QStringLiteral("sub\\clip.wav"));
    EXPECT_EQ(ValidateFile(QStringLiteral("MM")), clip);
    // A name stored with its full path here is used as it is.
    env.setPicture(map);
    EXPECT_EQ(ValidateFile(QStringLiteral("BMP")), map);
}

TEST(ValidateFile, TheFolderSettingDecidesWhatIsTriedFirst)
{
    MediaFolders env;
    const QString stored = env.file(QStringLiteral("elsewhere/face.png"));
    const QString inPictures = env.file(QStringLiteral("pictures/face.png"));
    const QString inDeck = env.file(QStringLiteral("decks/face.png"));
    const QString inSounds = env.file(QStringLiteral("sounds/bell.wav"));
    // This path must be Globals().SharedFolder in this environment for the last media lookup to
    // reach it.
    const QString inShared = env.file(QStringLiteral("CommonDocuments/Shared Quorvane Files/bell.wav"));
    ScriptedPrompt none;
    env.setPicture(stored);
    ::SetUp().UseGraphicsDIR = 1;
    // With the setting on, the picture folder wins even over a stored path that exists.
    EXPECT_EQ(ValidateFile(QStringLiteral("BMP")), inPictures);
    ::SetUp().UseGraphicsDIR = 0;
    // With it off, a stored path that exists is returned as it is.
    EXPECT_EQ(ValidateFile(QStringLiteral("BMP")), stored);
    // Without the stored file the deck's folder comes before the picture folder.
    QFile::remove(stored);
    EXPECT_EQ(ValidateFile(QStringLiteral("BMP")), inDeck);
    QFile::remove(inDeck);
    EXPECT_EQ(ValidateFile(QStringLiteral("BMP")), inPictures);

    env.setMedia(QStringLiteral("C:\\gone\\bell.wav"));
    // Media is looked for in the sound folder before the shared folder.
    EXPECT_EQ(ValidateFile(QStringLiteral("MM")), inSounds);
    QFile::remove(inSounds);
    EXPECT_EQ(ValidateFile(QStringLiteral("MM")), inShared) << "the shared-files folder comes last";
    // "1" is the setting's word for no folder: no file "1bell.wav" is looked for.
    ::SetUp().SoundDIR = QStringLiteral("1");
    QFile::remove(inShared);
    env.file(QStringLiteral("decks/1bell.wav"));
    ScriptedPrompt missing;
    missing.expectMessage(QStringLiteral("Missing Multi-Media File"), platform::MsgAnswer::OK);
    // With nothing left to find, the missing-file message is shown and the result is empty.
    EXPECT_EQ(ValidateFile(QStringLiteral("MM")), QString());
}

TEST(ValidateFile, EachKindTakesItsOwnNameAndTypes)
{
    MediaFolders env;
    env.file(QStringLiteral("decks/all.bmp"));
    env.file(QStringLiteral("decks/answers.gif"));
    env.file(QStringLiteral("decks/film.avi"));
    env.file(QStringLiteral("decks/photo.jpeg"));
    // The two settings that follow give the ALL kinds their names, so those cases pass an empty
    // box argument.
    env.file(QStringLiteral("decks/song.aiff"));
    ::SetUp().AllQGraphic = QStringLiteral("all.bmp");
    ::SetUp().AllAGraphic = QStringLiteral("answers.gif");
    struct Case {
        const char* kind;
        const char* box;
        const char* found; // empty: refused
        // Caption of the message expected, or null when no message should appear.
        const char* caption;
    };
    // For the E kinds the file name comes from the second argument. MMEI takes audio only, so the
    // film is refused. The graphics kinds refuse the .jpeg file. Kinds are matched with their
    // case, so "mm" is an invalid call.
    const Case cases[] = {
        {"BMPALLQ", "", "all.bmp", nullptr},
        {"BMPALLA", "", "answers.gif", nullptr},
        {"BMPEQ", "all.bmp", "all.bmp", nullptr},
        {"BMPEA", "photo.jpeg", "", "Incompatible Graphics File"},
        {"MMEQ", "film.avi", "film.avi", nullptr},
        {"MMEA", "SONG.AIFF", "song.aiff", nullptr},
        {"MMEI", "song.aiff", "song.aiff", nullptr},
        {"MMEI", "film.avi", "", "Incompatible Audio File"},
        {"MMEQ", "all.bmp", "", "Incompatible Multi-Media File"},
        {"BMPEQ", "film.avi", "", "Incompatible Graphics File"},
        {"MMEA", "nothing.wav", "", "Missing Multi-Media File"},
        {"BMPEQ", "nothing.png", "", "Missing Graphics File"},
        {"mm", "film.avi", "", "Invalid Call"},
        {"PICTURE", "all.bmp", "", "Invalid Call"},
    };
    // A fresh prompt for each case keeps expected messages from carrying over between cases.
    for (const Case& c : cases) {
        ScriptedPrompt prompt;
        if (c.caption)
            prompt.expectMessage(QString::fromLatin1(c.caption), platform::MsgAnswer::OK);
        const QString found = ValidateFile(QString::fromLatin1(c.kind), QString::fromLatin1(c.box));
        // An empty found name means the call refuses and returns an empty string.
        const QString expected = *c.found ? env.path(QStringLiteral("decks/") + QString::fromLatin1(c.found)) : QString();
        EXPECT_EQ(found, expected) << c.kind << " " << c.box;
    }
}

TEST(ValidateFile, MessagesNameTheStoredFileAsWritten)
{
    MediaFolders env;
    env.file(QStringLiteral("decks/scan.tif"));
    // scan.tif exists in the deck's folder but its type is refused, so the incompatible message is
    // shown rather than the missing one.
    env.setPicture(QStringLiteral("D:\\Art\\scan.tif"));
    env.setMedia(QStringLiteral("D:\\Audio\\missing.mp3"));
    ScriptedPrompt prompt;
    prompt.expectMessage(QStringLiteral("Incompatible Graphics File"), platform::MsgAnswer::OK)
        .expectMessage(QStringLiteral("Missing Multi-Media File"), platform::MsgAnswer::OK)
        .expectMessage(QStringLiteral("Invalid Call"), platform::MsgAnswer::OK);
    EXPECT_EQ(ValidateFile(QStringLiteral("BMP")), QString());
    EXPECT_EQ(ValidateFile(QStringLiteral("MM")), QString());
    EXPECT_EQ(ValidateFile(QStringLiteral("XX")), QString());
    const auto& seen = prompt.seen();
    ASSERT_EQ(seen.size(), 3u);
    // The texts show each stored path exactly as written, drive letter and backslashes included.
    EXPECT_EQ(seen[0].text,
        QStringLiteral("The graphics file D:\\Art\\scan.tif referenced by the currently-displayed Question or Answer is not one "
                       "of the types (BMP, CMS, ICO, GIF, JPG, PCX, PNG, SCM, and  WMF) that is compatible with Quorvane."));
    EXPECT_EQ(seen[1].text,
        QStringLiteral("Quorvane cannot locate the multi-media file D:\\Audio\\missing.mp3 referenced by the currently-displayed "
                       "Question or Answer. Please check its path in the Editor's Associated Files page."));
    EXPECT_EQ(seen[2].text, QStringLiteral("Invalid call to validate file!!"));
}

TEST(ValidateFile, LongNamesAreCutInTheMessage)
{
    MediaFolders env;
    // The name alone is over 400 characters, and the message text shown is cut to exactly 500
    // characters.
    env.setPicture(QStringLiteral("C:\\") + QString(400, u'p') + QStringLiteral(".png"));
    ScriptedPrompt prompt;
    prompt.expectMessage(QStringLiteral("Missing Graphics File"), platform::MsgAnswer::OK);
    EXPECT_EQ(ValidateFile(QStringLiteral("BMP")), QString());
    ASSERT_EQ(prompt.seen().size(), 1u);
    EXPECT_EQ(prompt.seen()[0].text.size(), 500);
}
