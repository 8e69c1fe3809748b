/*
 * Handles the editor's files page and the Browse and Play buttons of the hint and comment rows.
 * Browse opens a file prompt in the configured folder, writes the stored name into the side's box
 * and marks the pair edited. Playing goes through one media player that is created on first use.
 * The text of each side's Play button is the playback state, and CloseEditorPlayer resets both
 * buttons. The picture controls of a side are switched together through ApplyPictureControls.
 * Pasting writes the clipboard image as the pair's JPEG companion and records it in the deck
 * session.
 */
#include "editor/TFEditor.h"

#include "deck/DeckLoad.h"
#include "deck/DeckSession.h"
#include "deck/DeckSetUp.h"
#include "deck/FileUtils.h"
#include "deck/MediaFiles.h"
#include "editor/FilesPage.h"
#include "editor/FilesPageState.h"
#include "editor/HintsPage.h"
#include "editor/PairFiles.h"
#include "editor/PastedPicture.h"
#include "platform/Prompt.h"
#include "platform/WinPath.h"
#include "platform/gui/MediaPlayer.h"
#include "richview/RichEdit.h"
#include "shell/TFBmpview.h"
#include "shell/TFMain.h"
#include "study/TFMyAnswer.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QSpinBox>
#include <QUrl>

// The files page and the Browse and Play buttons of the hints and comments:
// a pair's sound or video, its picture (named, or pasted and kept as its JPEG
// companion) and what its hints and comments name.

namespace winpath = platform::winpath;

namespace {

// BQPAVIClick compares a button's text with this caption to choose between playing and stopping.
const QString PlayCaption = QStringLiteral("Pla&y");
const QString StopCaption = QStringLiteral("&Stop");
const QString PasteCaption = QStringLiteral("Paste from Clipboard");

// The value minus one indexes PairFileFilters(): media picks the first filter, pictures the second
// and all files the third.
enum TFilter { MediaFilter = 1, PictureFilter = 2, AllFilter = 3 };

// For example, SideCode("MME", 'Q') gives "MMEQ", the key passed to ValidateFile.
QString SideCode(const char* kind, QChar side)
{
    return QString::fromLatin1(kind) + side;
}

} // namespace

// The player is created once and reused. On failure the file name is read before CloseEditorPlayer
// runs, and that name is then reported.
platform::MediaPlayer* TFEditor::EDMP1()
{
    if (m_player)
        return m_player;
    m_player = platform::createMediaPlayer(this);
    connect(m_player, &platform::MediaPlayer::finished, this, &TFEditor::EDMP1Notify);
    connect(m_player, &platform::MediaPlayer::failed, this, [this] {
        const QString file = m_player->fileName();
        CloseEditorPlayer();
        ShowCantOpenFile(file);
    });
    return m_player;
}

void TFEditor::ConnectFileHandlers()
{
    // Both sides share the same handlers; each lambda captures its side by value so the handler
    // knows which controls to use.
    for (const QChar side : {u'Q', u'A'}) {
        TSideFileControls& c = FileControls(side);
        connect(c.MediaBrowse, &QPushButton::clicked, this, [this, side] { BQAVIClick(side); });
        connect(c.MediaPlay, &QPushButton::clicked, this, [this, side] { BQPAVIClick(side); });
        connect(c.GraphicBrowse, &QPushButton::clicked, this, [this, side] { BQBMPClick(side); });
        connect(c.GraphicDisplay, &QPushButton::clicked, this, [this, side] { BQPBMPClick(side); });
        connect(c.PasteGraphic, &QPushButton::clicked, this, [this, side] { BQPasteGraphicClick(side); });
        connect(c.DeletePasted, &QPushButton::clicked, this, [this, side] { BQDeletePastedClick(side); });
        connect(c.MediaBox, &QLineEdit::textEdited, this, [this, side] { EQAVIChange(side); });
        connect(c.GraphicBox, &QLineEdit::textEdited, this, [this, side] { EQBMPChange(side); });
    }
    // The k-th Browse and Play buttons of the hint and comment rows act on the k-th rich edit box
    // of that row.
    for (const TNoteRows* notes : {&Hints->Hints, &Hints->Comments}) {
        for (size_t k = 0; k < notes->Boxes.size(); ++k) {
            richview::RichEdit* box = notes->Boxes[k];
            connect(notes->Browse[k], &QPushButton::clicked, this, [this, box] { BBrowseH1Click(box); });
            connect(notes->Play[k], &QPushButton::clicked, this, [this, box] { BPlayH1Click(box); });
        }
    }
}

TSideFileControls& TFEditor::FileControls(QChar side) const
{
    // Any side other than 'Q' gets the answer controls.
    return side == u'Q' ? Files->Question : Files->Answer;
}

// Returns nullopt when the prompt is cancelled or gives an empty name. Otherwise it returns the
// chosen path as StoredFileName turns it, measured against the deck folder and otherFolder.
std::optional<QString> TFEditor::BrowseForFile(int filter, const QString& otherFolder)
{
    const TDeckSetUp& s = SetUp();
    const QString& deckFolder = Deck().DeckFolder;
    const bool pictures = filter == PictureFilter;
    platform::FileRequest request;
    request.caption = QStringLiteral("Open");
    // Pictures start in GraphicsDIR and everything else in SoundDIR. BrowseStartFolder is told to
    // use that folder only when the matching Use…DIR setting is 1.
    request.folder = BrowseStartFolder(
        (pictures ? s.UseGraphicsDIR : s.UseSoundDIR) == 1, pictures ? s.GraphicsDIR : s.SoundDIR, deckFolder);
    request.filters = PairFileFilters();
    // QStringList::value gives an empty string when the index is out of range, so no filter is
    // preselected in that case.
    request.selectedFilter = request.filters.value(filter - 1);
    const std::optional<QString> chosen = platform::prompt().file(request);
    if (!chosen || chosen->isEmpty())
        return std::nullopt;
    return StoredFileName(*chosen, deckFolder, otherFolder);
}

void TFEditor::BQAVIClick(QChar side)
{
    const std::optional<QString> name = BrowseForFile(MediaFilter, FolderOfSetting(SetUp().SoundDIR));
    if (!name)
        return;
    TSideFileControls& c = FileControls(side);
    c.MediaBox->setText(*name);
    // setText does not emit textEdited, so EQAVIChange does not run. That is why Play is enabled
    // here directly.
    IsDirtyClick(c.MediaBox);
    SetControlEnabled(c.MediaPlay, true);
}

void TFEditor::BQBMPClick(QChar side)
{
    const std::optional<QString> name = BrowseForFile(PictureFilter, FolderOfSetting(SetUp().GraphicsDIR));
    if (!name)
        return;
    TSideFileControls& c = FileControls(side);
    c.GraphicBox->setText(*name);
    IsDirtyClick(c.GraphicBox);
    // This is the same control state EQBMPChange sets for a non-empty name.
    ApplyPictureControls(side, PictureControls(false, false, true));
}

void TFEditor::EQAVIChange(QChar side)
{
    TSideFileControls& c = FileControls(side);
    // Play is usable only while the box holds a name.
    SetControlEnabled(c.MediaPlay, !c.MediaBox->text().isEmpty());
}

void TFEditor::EQBMPChange(QChar side)
{
    // The box can be typed into only while no pasted picture or RTF companion
    // stands for the side's picture: a name makes it a named picture, none no picture.
    ApplyPictureControls(side, PictureControls(false, false, !FileControls(side).GraphicBox->text().isEmpty()));
}

// Any earlier playback is closed first. If open fails, the function returns false and m_playing
// stays false. A video window is created once at 480 x 360 and is retitled for each video.
bool TFEditor::PlayInEditor(const QString& file)
{
    CloseEditorPlayer();
    platform::MediaPlayer* player = EDMP1();
    if (!player->open(file))
        return false;
    if (player->hasVideo()) {
        // As the old player did, a video shows in a small window of its own.
        if (!m_videoWindow) {
            m_videoWindow = new platform::VideoSurface(this);
            m_videoWindow->setWindowFlag(Qt::Window);
            m_videoWindow->resize(480, 360);
        }
        m_videoWindow->setWindowTitle(winpath::fileName(file));
        player->setVideoSurface(m_videoWindow);
        m_videoWindow->show();
    }
    // BPlayH1Click reads this flag to decide whether to stop playback before playing a hint.
    m_playing = true;
    player->play();
    return true;
}

void TFEditor::CloseEditorPlayer()
{
    if (m_player) {
        m_player->close();
        // The surface is detached on every close; PlayInEditor attaches it again only for video.
        m_player->setVideoSurface(nullptr);
    }
    if (m_videoWindow)
        m_videoWindow->hide();
    m_playing = false;
    // Whatever played has stopped: every Play button offers to play again.
    for (const TSideFileControls* side : {&Files->Question, &Files->Answer})
        side->MediaPlay->setText(PlayCaption);
}

void TFEditor::BQPAVIClick(QChar side)
{
    TSideFileControls& c = FileControls(side);
    const QString name = c.MediaBox->text();
    if (name.isEmpty())
        return;
    // A caption other than Play means this side is playing, so the press stops playback instead.
    if (c.MediaPlay->text() != PlayCaption) {
        CloseEditorPlayer();
        return;
    }
    // An empty result from ValidateFile means the name cannot be used, and nothing plays.
    const QString file = ValidateFile(SideCode("MME", side), name);
    if (file.isEmpty())
        return;
    // The study windows close their players when the editor hides them.
    QCoreApplication::processEvents();
    if (!PlayInEditor(file)) {
        ShowCantOpenFile(name);
        return;
    }
    // Only this side shows Stop; CloseEditorPlayer sets both buttons back to Play.
    c.MediaPlay->setText(StopCaption);
}

// When the media finishes, CloseEditorPlayer closes the player and resets the captions just as a
// Stop press does.
void TFEditor::EDMP1Notify()
{
    CloseEditorPlayer();
}

// A typed or browsed name takes precedence; otherwise the side's pasted JPEG recorded in the
// session is shown. If there is no file or no viewer, nothing happens.
void TFEditor::BQPBMPClick(QChar side)
{
    const TSideFileControls& c = FileControls(side);
    QString file;
    if (!c.GraphicBox->text().isEmpty())
        file = ValidateFile(SideCode("BMPE", side), c.GraphicBox->text());
    else
        file = side == u'Q' ? Deck().QuestionJPGFile : Deck().AnswerJPGFile;
    TFBmpview* viewer = m_main->FBmpview;
    if (file.isEmpty() || !viewer)
        return;
    // The viewer is hidden, loaded and shown again, so a viewer that is already open also shows
    // the new picture.
    viewer->hide();
    viewer->SetPicture(file);
    viewer->FormShow();
    viewer->show();
}

void TFEditor::ApplyPictureControls(QChar side, const TPictureControls& state)
{
    TSideFileControls& c = FileControls(side);
    SetControlEnabled(c.GraphicBox, state.GraphicBox);
    SetControlEnabled(c.GraphicBrowse, state.Browse);
    SetControlEnabled(c.GraphicDisplay, state.Display);
    SetControlEnabled(c.PasteGraphic, state.PasteGraphic);
    SetControlEnabled(c.DeletePasted, state.DeletePasted);
}

void TFEditor::BQPasteGraphicClick(QChar side)
{
    QClipboard* clipboard = QApplication::clipboard();
    const QMimeData* data = clipboard->mimeData();
    if (!data || !data->hasImage()) {
        platform::showMessage(PasteCaption, QStringLiteral("The Clipboard does not contain a graphic image"));
        return;
    }
    const QImage picture = qvariant_cast<QImage>(data->imageData());
    // The pixel count is computed in 64 bits so that width times height cannot overflow int before
    // the comparison.
    if (qint64(picture.width()) * picture.height() > MaxPastedPicturePixels) {
        platform::showMessage(PasteCaption,
            QStringLiteral("The picture on the Clipboard is too large to keep: %1 x %2 pixels (at most 50 million pixels).")
                .arg(picture.width())
                .arg(picture.height()),
            platform::MsgButtons::OK, platform::MsgIcon::Warning);
        return;
    }
    // NormalizeClipboardBitmap: the clipboard then holds the picture as a plain bitmap.
    clipboard->clear();
    clipboard->setImage(picture);

    TDeckSession& deck = Deck();
    // The companion name comes from the source file, the side and the current pair number, so
    // BQDeletePastedClick builds the same name.
    const QString file = PairCompanionFile(deck.SourceFile, side, deck.CurrentPairNo, QStringLiteral(".JPG"));
    // Any result other than Written counts as a failure, and the session entry is left unchanged.
    if (WritePastedPicture(picture, file, Files->SEPGRes->value()) != TPastedPicture::Written) {
        platform::showMessage(
            PasteCaption, QStringLiteral("Writing jpg file failed"), platform::MsgButtons::OK, platform::MsgIcon::Error);
        return;
    }
    (side == u'Q' ? deck.QuestionJPGFile : deck.AnswerJPGFile) = file;
    ApplyPictureControls(side, PictureControls(false, true, false));
}

void TFEditor::BQDeletePastedClick(QChar side)
{
    const TDeckSession& deck = Deck();
    const QString file = PairCompanionFile(deck.SourceFile, side, deck.CurrentPairNo, QStringLiteral(".JPG"));
    // If the companion file does not exist, nothing is done and the controls stay as they are.
    if (!QFileInfo::exists(file))
        return;
    if (!QFile::remove(file)) {
        platform::showMessage(QStringLiteral("Delete"),
            QStringLiteral("The pasted picture ") + file + QStringLiteral(" could not be deleted."), platform::MsgButtons::OK,
            platform::MsgIcon::Error);
        return;
    }
    ApplyPictureControls(side, PictureControls(false, false, false));
}

void TFEditor::BBrowseH1Click(richview::RichEdit* box)
{
    // Hint and comment boxes accept any file type and start browsing in the sound folder.
    const std::optional<QString> name = BrowseForFile(AllFilter, FolderOfSetting(SetUp().SoundDIR));
    if (!name)
        return;
    // The box's content is replaced by a single paragraph holding the name, in style 0, using the
    // box's own styles.
    rvf::Document line(box->styles());
    line.addParagraph(*name, 0);
    box->loadDocument(line);
    IsDirtyClick(box);
}

void TFEditor::BPlayH1Click(richview::RichEdit* box)
{
    const rvf::Document content = box->readDocument();
    // FindHintTarget works out what the box's plain text refers to, resolved against the deck
    // folder and the sound folder.
    const THintTargetFound target = FindHintTarget(content.plainText(), Deck().DeckFolder, FolderOfSetting(SetUp().SoundDIR));
    if (target.Kind == THintTarget::Nothing)
        return;
    // A program is run and waited for only if it is executable; otherwise the cannot-open message
    // is shown.
    if (target.Kind == THintTarget::Program) {
        // A Windows program this system cannot run is said so, rather than nothing happening.
        if (QFileInfo(target.Path).isExecutable())
            RunAndWait(target.Path, {});
        else
            ShowCantOpenFile(target.Path);
        return;
    }
    if (target.Kind == THintTarget::WebAddress) {
        if (!QDesktopServices::openUrl(QUrl(target.Path)))
            ShowCantOpenFile(target.Path);
        return;
    }
    // Any playing media is stopped before a file hint is tried.
    if (m_playing)
        CloseEditorPlayer();
    if (target.Kind == THintTarget::File) {
        // The editor player is tried first and the desktop's default handler second. The error is
        // shown only when both fail.
        if (!PlayInEditor(target.Path) && !QDesktopServices::openUrl(QUrl::fromLocalFile(target.Path)))
            ShowCantOpenFile(target.Path);
        return;
    }
    // Plain words: the my-answer window shows them.
    ShowInMyAnswer(QStringLiteral("The Hint/Comment Is..."), content);
}
