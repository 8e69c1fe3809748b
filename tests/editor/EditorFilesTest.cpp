/*
 * Drives the editor's Files and Hints pages through their own buttons on a deck of seven numbered
 * pairs. Each test checks what the boxes hold, which picture and media controls are enabled, what
 * the fake media player was asked to play and which prompts came up. The fixture swaps the
 * platform's media player factory for one that records every FakeMediaPlayer it makes, and puts
 * the earlier factory back only after the main window is gone. Each test calls editFrench first,
 * because it sets the editor pointer and the decks folder that every helper uses. Each expected
 * prompt is queued on the scripted prompt before the click that raises it.
 */
#include "EditorFixture.h"

#include "editor/FilesPage.h"
#include "editor/HintsPage.h"
#include "shell/TFBmpview.h"
#include "shell/UrlCatcher.h"
#include "study/StudyState.h"
#include "study/TFMyAnswer.h"
#include "support/FakeMediaPlayer.h"
#include "support/Screenshots.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QSpinBox>

#include <vector>

namespace {

// Which of a side's picture controls are enabled: box, Browse, Display, Paste, Delete.
struct PictureState {
    bool box, browse, display, paste, remove;
    // The defaulted comparison checks all five flags, so EXPECT_EQ can compare a whole state at
    // once.
    bool operator==(const PictureState&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const PictureState& s)
    {
        // The flags print as 1 or 0 with no separator, in the order of the fields. The Named state
        // prints as 11100, so a failure shows which control differs.
        return out << s.box << s.browse << s.display << s.paste << s.remove;
    }
};

// The editor on a deck of seven pairs in Decks/French.qzs, with fake players
// and the picture viewer the start-up makes.
class EditorFiles : public EditorFixture {
protected:
    EditorFiles()
    {
        // The factory that was in place is kept in m_previousPlayers so the destructor can restore
        // it.
        m_previousPlayers = platform::setMediaPlayerFactory([this](QObject* parent) {
            // Each player is a child of the parent the editor passes, so the window deletes it.
            // The pointers in players are good only while that parent lives.
            auto* player = new FakeMediaPlayer(parent);
            players.push_back(player);
            return player;
        });
        // Display and the picture checks use main->FBmpview, so it must exist before any picture
        // is shown.
        main->FBmpview = new TFBmpview(main.get());
    }
    ~EditorFiles() override
    {
        // The window and its players go first, while the recording factory is still installed. The
        // earlier factory is put back only after that.
        main.reset();
        platform::setMediaPlayerFactory(m_previousPlayers);
    }

    TFEditor* editFrench()
    {
        // This sets editor, which goTo, player, q and a all dereference, so it must run before
        // them.
        editor = edit(writeDeck(QStringLiteral("French.qzs"), NumberedPairs(7)));
        // Bare file names are looked up in this folder, and pasted pictures are written to it.
        decks = QFileInfo(Deck().SourceFile).absolutePath();
        return editor;
    }
    void goTo(int pair)
    {
        // Types the pair number into the go-to box and clicks Go, as a user would.
        editor->TPanel1->EGoToPair->setText(QString::number(pair));
        editor->BBGoToPairClick();
    }
    // The cast holds because the constructor installed the fake factory before the editor made its
    // player.
    FakeMediaPlayer* player() const { return static_cast<FakeMediaPlayer*>(editor->EDMP1()); }
    const TSideFileControls& q() const { return editor->Files->Question; }
    const TSideFileControls& a() const { return editor->Files->Answer; }
    QString file(const QString& name, const QByteArray& bytes = "data") const
    {
        // Files are written next to the deck, so the editor can store them by bare name.
        return env.writeFile(QStringLiteral("Decks/") + name, bytes);
    }
    static QImage picture(int width, int height, QColor colour)
    {
        // A picture filled with one colour, put on the clipboard for pasting. Its size is checked
        // again after the file is read back.
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(colour);
        return image;
    }
    static PictureState pictureState(const TSideFileControls& c)
    {
        return {c.GraphicBox->isEnabled(), c.GraphicBrowse->isEnabled(), c.GraphicDisplay->isEnabled(),
            c.PasteGraphic->isEnabled(), c.DeletePasted->isEnabled()};
    }

    TFEditor* editor = nullptr;
    QString decks;
    std::vector<FakeMediaPlayer*> players;

private:
    platform::MediaPlayerFactory m_previousPlayers;
};

// Pasted leaves only Display, Paste and Delete enabled. Named leaves the box, Browse and Display
// enabled. NoPicture leaves the box, Browse and Paste enabled.
const PictureState Pasted{false, false, true, true, true};
const PictureState Named{true, true, true, false, false};
const PictureState NoPicture{true, true, false, true, false};

TEST_F(EditorFiles, BrowsingStoresABareNameInTheDecksOrTheMediaFolderElseTheWholePath)
{
    editFrench();
    // The extension is upper case, yet the test expects Play to be enabled for it.
    const QString inDeck = file(QStringLiteral("Song.WAV"));
    const QString elsewhere = env.writeFile(QStringLiteral("Elsewhere/clip.avi"), "avi");
    const QString sounds = env.path(QStringLiteral("Sounds"));
    const QString inSounds = env.writeFile(QStringLiteral("Sounds/bell.wav"), "riff");

    prompt.expectFile(QStringLiteral("Open"), inDeck);
    q().MediaBrowse->click();
    EXPECT_EQ(q().MediaBox->text(), QStringLiteral("Song.WAV"));
    EXPECT_TRUE(q().MediaPlay->isEnabled());
    EXPECT_TRUE(EditorState().PairEdited);
    // The prompt records the folder the open dialog starts in, which is the deck's folder here.
    EXPECT_EQ(prompt.seen().back().text, decks);

    prompt.expectFile(QStringLiteral("Open"), elsewhere);
    a().MediaBrowse->click();
    // A file outside both folders keeps its whole path.
    EXPECT_EQ(a().MediaBox->text(), elsewhere);

    // With the media folder in use a browse starts there, and its files are named bare.
    ::SetUp().UseSoundDIR = 1;
    ::SetUp().SoundDIR = sounds + QStringLiteral("/");
    prompt.expectFile(QStringLiteral("Open"), inSounds);
    a().MediaBrowse->click();
    // The starting folder is SoundDIR exactly as set, with its trailing slash.
    EXPECT_EQ(prompt.seen().back().text, sounds + QStringLiteral("/"));
    EXPECT_EQ(a().MediaBox->text(), QStringLiteral("bell.wav"));
    // ... and found there again when played.
    a().MediaPlay->click();
    // The player gets the full path in Sounds, so the bare name was resolved through the media
    // folder.
    EXPECT_EQ(player()->played, QStringList{inSounds});

    // A cancelled browse changes nothing.
    prompt.expectFile(QStringLiteral("Open"), std::nullopt);
    a().MediaBrowse->click();
    EXPECT_EQ(a().MediaBox->text(), QStringLiteral("bell.wav"));
}

TEST_F(EditorFiles, BrowsingForAPictureNamesItInsteadOfAPastedOne)
{
    editFrench();
    const QString map = file(QStringLiteral("map.png"));
    // With nothing named, Paste is enabled and Display is not.
    EXPECT_EQ(pictureState(q()), NoPicture);
    prompt.expectFile(QStringLiteral("Open"), map);
    q().GraphicBrowse->click();
    EXPECT_EQ(q().GraphicBox->text(), QStringLiteral("map.png"));
    // Once a picture is named, Paste and Delete turn off, because a named picture and a pasted one
    // exclude each other.
    EXPECT_EQ(pictureState(q()), Named);
    EXPECT_TRUE(EditorState().PairEdited);
}

TEST_F(EditorFiles, TheControlsFollowANameTypedIntoTheBoxes)
{
    editFrench();
    for (const TSideFileControls* side : {&q(), &a()}) {
        ASSERT_EQ(pictureState(*side), NoPicture);
        ASSERT_FALSE(side->MediaPlay->isEnabled());
        struct Case {
            QString typed;
            PictureState pictures;
            bool play;
        };
        // A name enables Display and Play, and an empty box brings back NoPicture with Play off.
        // Each case writes into both the picture box and the media box.
        const Case cases[] = {{QStringLiteral("map.png"), Named, true}, {QString(), NoPicture, false}};
        for (const Case& c : cases) {
            for (QLineEdit* box : {side->GraphicBox, side->MediaBox}) {
                // Select all and then type replaces the text. For the empty case, Delete clears
                // the selection instead.
                box->selectAll();
                if (c.typed.isEmpty())
                    PressKey(box, Qt::Key_Delete);
                else
                    TypeText(box, c.typed);
            }
            EXPECT_EQ(pictureState(*side), c.pictures) << c.typed.toStdString();
            EXPECT_EQ(side->MediaPlay->isEnabled(), c.play) << c.typed.toStdString();
        }
    }
    // Typing into the boxes alone marks the pair as edited.
    EXPECT_TRUE(EditorState().PairEdited);
}

TEST_F(EditorFiles, PlayStopsWhatPlaysAndEveryEndBringsPlayBack)
{
    editFrench();
    const QString song = file(QStringLiteral("song.wav"));
    for (const TSideFileControls* side : {&q(), &a()}) {
        // Each browse click uses up one queued file answer, so one is queued per side.
        prompt.expectFile(QStringLiteral("Open"), song);
        side->MediaBrowse->click();
    }
    q().MediaPlay->click();
    EXPECT_EQ(player()->played, QStringList{song});
    EXPECT_TRUE(player()->isPlaying());
    // The Play button's caption changes to Stop while the player plays; the ampersand marks the
    // mnemonic.
    EXPECT_EQ(q().MediaPlay->text(), QStringLiteral("&Stop"));
    q().MediaPlay->click();
    EXPECT_FALSE(player()->isPlaying());
    EXPECT_EQ(q().MediaPlay->text(), QStringLiteral("Pla&y"));

    q().MediaPlay->click();
    // finish() makes the fake player end as the media would, and the caption turns back to Play.
    player()->finish();
    EXPECT_EQ(q().MediaPlay->text(), QStringLiteral("Pla&y"));

    // Starting the answer's closes the question's.
    q().MediaPlay->click();
    // Both sides use the one player from EDMP1, so starting the answer's media stops the
    // question's.
    a().MediaPlay->click();
    EXPECT_EQ(q().MediaPlay->text(), QStringLiteral("Pla&y"));
    EXPECT_EQ(a().MediaPlay->text(), QStringLiteral("&Stop"));

    // Hiding the editor closes its player.
    editor->HideEditor();
    EXPECT_FALSE(player()->isPlaying());
    // The file name is empty too, so the player let go of its source rather than only stopping.
    EXPECT_TRUE(player()->fileName().isEmpty());
}

TEST_F(EditorFiles, HidingForAPreviewLeavesTheMainWindowsCommandsWithTheEditor)
{
    editFrench();
    EXPECT_FALSE(main->File1->menuAction()->isEnabled());
    // With EditorPreview set, hiding leaves the File and Vindale menus disabled. Only a hide
    // without it enables them again.
    Study().EditorPreview = true;
    editor->HideEditor();
    EXPECT_FALSE(main->File1->menuAction()->isEnabled());
    EXPECT_FALSE(main->Vindale1->menuAction()->isEnabled());
    Study().EditorPreview = false;
    editor->ShowEditor();
    editor->HideEditor();
    EXPECT_TRUE(main->File1->menuAction()->isEnabled());
    EXPECT_TRUE(main->Vindale1->menuAction()->isEnabled());
    // ENextPair stays disabled even after an ordinary hide.
    EXPECT_FALSE(main->ENextPair->isEnabled());
}

TEST_F(EditorFiles, FilesThatAreMissingOfAnotherKindOrUnplayableAreTold)
{
    editFrench();
    file(QStringLiteral("notes.txt"));
    const QString broken = file(QStringLiteral("broken.wav"));
    const struct {
        const char* name;
        const char* caption;
        const char* text;
    } cases[] = {
        {"gone.wav", "Missing Multi-Media File", "cannot locate the multi-media file gone.wav"},
        {"notes.txt", "Incompatible Multi-Media File", "The multi-media file notes.txt"},
        {"broken.wav", "Can't Open File", "broken.wav"},
    };
    // Listing broken.wav as unplayable makes the fake player refuse it, which gives the third
    // case.
    player()->unplayable << broken;
    for (const auto& c : cases) {
        q().MediaBox->setText(QString::fromLatin1(c.name));
        prompt.expectMessage(QString::fromLatin1(c.caption), platform::MsgAnswer::OK, QString::fromLatin1(c.text));
        // The 'Q' argument makes the handler act on the question side's media box.
        editor->BQPAVIClick(u'Q');
        EXPECT_EQ(q().MediaPlay->text(), QStringLiteral("Pla&y")) << c.name;
    }
    // None of the three failures reached the player.
    EXPECT_TRUE(player()->played.isEmpty());
    q().GraphicBox->setText(QStringLiteral("notes.txt"));
    // A picture box naming a text file raises this message, and the viewer stays hidden.
    prompt.expectMessage(QStringLiteral("Incompatible Graphics File"), platform::MsgAnswer::OK);
    editor->BQPBMPClick(u'Q');
    EXPECT_FALSE(main->FBmpview->isVisible());
}

TEST_F(EditorFiles, APastedPictureBecomesTheSidesCompanionAndComesBack)
{
    editFrench();
    goTo(7);
    editor->Files->SEPGRes->setValue(90);
    QApplication::clipboard()->setImage(picture(120, 80, Qt::red));
    q().PasteGraphic->click();
    // The expected companion file is built from the deck's base name in upper case, the side
    // letter and the pair number. For French.qzs, the question side and pair 7, that is
    // FRENCHQ7.JPG in the deck folder.
    const QString companion = decks + QStringLiteral("/FRENCHQ7.JPG");
    ASSERT_TRUE(QFile::exists(companion));
    EXPECT_EQ(QImage(companion).size(), QSize(120, 80));
    EXPECT_EQ(pictureState(q()), Pasted);
    // The answer side of the same pair is left as it was.
    EXPECT_EQ(pictureState(a()), NoPicture);

    // A second paste replaces the picture in the one file.
    QApplication::clipboard()->setImage(picture(60, 40, Qt::blue));
    q().PasteGraphic->click();
    EXPECT_EQ(QImage(companion).size(), QSize(60, 40));
    // Only one JPG remains, so the second paste overwrote the file instead of adding another.
    EXPECT_EQ(QDir(decks).entryList({QStringLiteral("*.JPG")}, QDir::Files), QStringList{QStringLiteral("FRENCHQ7.JPG")});

    // Display shows it; leaving the pair and coming back finds it again.
    q().GraphicDisplay->click();
    EXPECT_TRUE(main->FBmpview->isVisible());
    EXPECT_EQ(main->FBmpview->image().size(), QSize(60, 40));
    EXPECT_TRUE(testsupport::saveScreenshot(*main->FBmpview, QStringLiteral("FBmpview"), QStringLiteral("pasted")));
    goTo(6);
    // Pair 6 has no companion file. Back on pair 7 the file is found again by its name, so the
    // pair shows Pasted once more.
    EXPECT_EQ(pictureState(q()), NoPicture);
    goTo(7);
    EXPECT_EQ(pictureState(q()), Pasted);
    editor->SetPageIndex(epFiles);
    QApplication::processEvents();
    testsupport::saveScreenshot(*editor, QStringLiteral("editor"), QStringLiteral("files-pasted"));
    // The second screenshot is taken at a scale of 2. Neither screenshot result is checked, unlike
    // the one above.
    testsupport::saveScreenshot(*editor, QStringLiteral("editor"), QStringLiteral("files-pasted@2x"), 2);

    // Delete takes the file away at once.
    q().DeletePasted->click();
    // The file is gone from disk right after the click, not at some later store.
    EXPECT_FALSE(QFile::exists(companion));
    EXPECT_EQ(pictureState(q()), NoPicture);
}

TEST_F(EditorFiles, AClipboardWithoutAPictureOrWithOneTooLargeIsRefused)
{
    editFrench();
    QApplication::clipboard()->setText(QStringLiteral("just words"));
    prompt.expectMessage(QStringLiteral("Paste from Clipboard"), platform::MsgAnswer::OK,
        QStringLiteral("The Clipboard does not contain a graphic image"));
    q().PasteGraphic->click();

    // A mono image of 10000 by 5001 pixels is refused, and the message quotes its size.
    QImage huge(10000, 5001, QImage::Format_Mono);
    huge.fill(0);
    QApplication::clipboard()->setImage(huge);
    prompt.expectMessage(QStringLiteral("Paste from Clipboard"), platform::MsgAnswer::OK, QStringLiteral("10000 x 5001 pixels"));
    q().PasteGraphic->click();
    // Neither refusal wrote a JPG.
    EXPECT_TRUE(QDir(decks).entryList({QStringLiteral("*.JPG")}, QDir::Files).isEmpty());
    EXPECT_EQ(pictureState(q()), NoPicture);

    // A deck folder that refuses the file.
    QApplication::clipboard()->setImage(picture(10, 10, Qt::red));
    // Pointing the deck at a folder that does not exist makes writing the companion fail.
    Deck().SourceFile = env.path(QStringLiteral("NoSuchFolder/French.qzs"));
    prompt.expectMessage(
        QStringLiteral("Paste from Clipboard"), platform::MsgAnswer::OK, QStringLiteral("Writing jpg file failed"));
    q().PasteGraphic->click();
    EXPECT_EQ(pictureState(q()), NoPicture);
}

TEST_F(EditorFiles, HintAndCommentBrowseWritesTheNameAsPlainText)
{
    editFrench();
    const QString inDeck = file(QStringLiteral("Tone.wav"));
    const QString elsewhere = env.writeFile(QStringLiteral("Other/readme.pdf"), "pdf");
    richview::RichEdit* hint = editor->Hints->Hints.Boxes[1];
    prompt.expectFile(QStringLiteral("Open"), inDeck);
    editor->Hints->Hints.Browse[1]->click();
    const rvf::Document doc = hint->readDocument();
    // The browse writes one item with style 0, that is plain text. The name is bare because
    // Tone.wav sits in the deck folder.
    ASSERT_EQ(doc.ItemCount(), 1);
    EXPECT_EQ(doc.item(0).Text, QStringLiteral("Tone.wav"));
    EXPECT_EQ(doc.item(0).StyleNo, 0);
    prompt.expectFile(QStringLiteral("Open"), elsewhere);
    editor->Hints->Comments.Browse[2]->click();
    // A file outside the deck folder goes into the comment box with its whole path.
    EXPECT_EQ(editor->Hints->Comments.Boxes[2]->toPlainText(), elsewhere);
    EXPECT_TRUE(EditorState().PairEdited);
}

TEST_F(EditorFiles, HintAndCommentPlayOpenWhatTheyName)
{
    editFrench();
    UrlCatcher urls;
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &urls, "open");
    // The scope guard removes the http handler when the test ends, whichever way it ends.
    const auto unset = qScopeGuard([] { QDesktopServices::unsetUrlHandler(QStringLiteral("http")); });
    const QString tone = file(QStringLiteral("tone.wav"));
    const QString sounds = env.path(QStringLiteral("Sounds"));
    const QString bell = env.writeFile(QStringLiteral("Sounds/bell.wav"), "riff");
    ::SetUp().SoundDIR = sounds + QStringLiteral("/");
    // A program file runs, and the editor waits for it.
    const QString marker = env.path(QStringLiteral("ran.txt"));
    // A shell script under an .exe name. When it runs, it writes ran into the marker file.
    const QString program = file(QStringLiteral("tool.exe"), "#!/bin/sh\necho ran > '" + marker.toUtf8() + "'\n");
    // The owner gets execute permission, so the script can run.
    QFile(program).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    const auto play = [&](richview::RichEdit* box, QPushButton* button, const QString& text) {
        Retype(box, text);
        button->click();
    };
    TNoteRows& hints = editor->Hints->Hints;
    TNoteRows& comments = editor->Hints->Comments;
    play(hints.Boxes[0], hints.Play[0], QStringLiteral("tone.wav"));
    play(hints.Boxes[1], hints.Play[1], QStringLiteral("bell.wav"));
    // The first name is found in the deck folder and the second in SoundDIR, and both go to the
    // fake player in that order.
    EXPECT_EQ(player()->played, (QStringList{tone, bell}));
    // Only the plain web prefix opens a browser: these are words.
    prompt.expectDialog(QStringLiteral("TFMyAnswer"), {});
    play(hints.Boxes[2], hints.Play[2], QStringLiteral("https://example.org/secure"));
    EXPECT_TRUE(urls.opened.isEmpty());
    // A mixed-case http prefix is still opened. QUrl stores the scheme in lower case, which is why
    // the last check expects http.
    play(comments.Boxes[0], comments.Play[0], QStringLiteral("hTTp://example.org/page"));
    play(comments.Boxes[1], comments.Play[1], program);
    // The marker already holds the script's output, so the editor waited for the program to
    // finish.
    EXPECT_EQ(TestEnvironment::readFile(marker), QByteArray("ran\n"));
    // One this system cannot run is said so.
    const QString windowsProgram = file(QStringLiteral("setup.EXE"), "MZ");
    prompt.expectMessage(QStringLiteral("Can't Open File"), platform::MsgAnswer::OK, QStringLiteral("setup.EXE"));
    // The file starts with MZ, cannot run here, and gets the Can't Open File message.
    play(comments.Boxes[1], comments.Play[1], windowsProgram);
    // The fake player cannot open this one: the desktop's program gets it.
    player()->unplayable << tone;
    play(comments.Boxes[2], comments.Play[2], tone);
    // The browser handler gets the web page first and then the unplayable sound as a local file
    // URL.
    EXPECT_EQ(urls.opened, (QList<QUrl>{QUrl(QStringLiteral("http://example.org/page")), QUrl::fromLocalFile(tone)}));
}

TEST_F(EditorFiles, PlainWordsShowInTheHintWindowEachBoxItsOwn)
{
    editFrench();
    TNoteRows& hints = editor->Hints->Hints;
    TNoteRows& comments = editor->Hints->Comments;
    std::vector<std::pair<richview::RichEdit*, QPushButton*>> rows;
    // Hint and comment rows are interleaved: hint 0, comment 0, hint 1, and so on.
    for (size_t k = 0; k < 3; ++k) {
        rows.emplace_back(hints.Boxes[k], hints.Play[k]);
        rows.emplace_back(comments.Boxes[k], comments.Play[k]);
    }
    for (size_t k = 0; k < rows.size(); ++k) {
        // Each box gets its own words, so a window showing another box's text would fail the
        // check.
        const QString words = QStringLiteral("Think of box %1").arg(k);
        Retype(rows[k].first, words);
        prompt.expectDialog(QStringLiteral("TFMyAnswer"), {});
        rows[k].second->click();
        const QVariantMap args = prompt.seen().back().args;
        EXPECT_EQ(args.value(QStringLiteral("Caption")).toString(), QStringLiteral("The Hint/Comment Is..."));
        // The window's content comes as a MyAnswerDocument string and is compared as plain text.
        EXPECT_EQ(MyAnswerDocument(args.value(MyAnswerContentArg).toString()).plainText(), words);
    }
    // An empty box does nothing.
    rows[0].first->clearDocument();
    // Nothing is queued on the prompt for this click.
    rows[0].second->click();
}

} // namespace
