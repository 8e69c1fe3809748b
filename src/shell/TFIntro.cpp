/*
 * The deck's introduction dialog shows the introduction's rich text and plays its sound with three
 * player buttons of its own. It records "Don't Show Again" in the set-up. Study windows whose
 * sound it stops are remembered and get their media back in FormHide, and done() sends every way
 * of closing through FormHide. The full-screen button shows the same text in a zoom window.
 */
#include "shell/TFIntro.h"

#include "deck/DeckSession.h"
#include "deck/DeckSetUp.h"
#include "deck/FileUtils.h"
#include "deck/Globals.h"
#include "platform/WinPath.h"
#include "platform/gui/DialogOwner.h"
#include "platform/gui/MediaPlayer.h"
#include "platform/gui/QtPrompt.h"
#include "richview/QtStyles.h"
#include "richview/RichEdit.h"
#include "shell/ModalResult.h"
#include "shell/ProgramLook.h"
#include "shell/ProgramWindows.h"
#include "shell/TFZoomRTF.h"
#include "study/StudyWindow.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace winpath = platform::winpath;

namespace {

QString ExistingFile(const QString& path)
{
    // An empty path, a missing file or a folder each give an empty result.
    const QString found = path.isEmpty() ? QString() : winpath::resolveExisting(path);
    return QFileInfo(found).isFile() ? found : QString();
}

QToolButton* PlayerButton(QWidget* parent, QStyle::StandardPixmap icon, const QString& name)
{
    auto* button = new QToolButton(parent);
    button->setIcon(StandardIcon(icon));
    button->setToolTip(name);
    button->setAccessibleName(name);
    return button;
}

} // namespace

QString IntroSoundFile()
{
    const TDeckSession& deck = Deck();
    // For example, a deck at "C:/Decks/Verbs.abc" gives "C:/Decks/VerbsINT.WAV" and
    // "C:/Decks/VerbsINT.mp3".
    const QString base = winpath::withoutExtension(deck.SourceFile);
    const QString wav = base + QStringLiteral("INT.WAV");
    const QString mp3 = base + QStringLiteral("INT.mp3");
    // With no named sound and neither companion present, there is no introduction sound, and
    // FormShow disables the player.
    if (deck.IntroAudio.isEmpty() && ExistingFile(wav).isEmpty() && ExistingFile(mp3).isEmpty())
        return {};
    QString name = deck.IntroAudio;
    // For a compiled deck, the named sound is looked for by its bare file name under the shared
    // folder's TEMP/QV.
    if (deck.CompiledKind != ckSource && !name.isEmpty())
        name = winpath::join(Globals().SharedFolder, QStringLiteral("TEMP/QV/") + winpath::fileName(name));
    // A sound folder of "1" counts as none.
    const QString soundFolder = SetUp().SoundDIR == u"1" ? QString() : SetUp().SoundDIR;
    // The candidates are tried in order: the name as it stands, the name beside the deck, the name
    // in the sound folder, then the two companions. The first existing file wins, and an empty
    // name is never found.
    QStringList candidates{name};
    if (!name.isEmpty()) {
        candidates.append(winpath::join(winpath::folderOf(deck.SourceFile), name));
        if (!soundFolder.isEmpty())
            candidates.append(winpath::join(soundFolder, name));
    }
    candidates.append({wav, mp3});
    for (const QString& candidate : std::as_const(candidates)) {
        if (const QString found = ExistingFile(candidate); !found.isEmpty())
            return found;
    }
    // The last choice even when it is not there: opening it tells the learner.
    return mp3;
}

QString IntroCaption()
{
    const TDeckSession& deck = Deck();
    QString name = winpath::fileName(deck.SourceFile).toUpper();
    // The last letter of the upper-cased name becomes T for a test and Z for a study file, so
    // "VERBS.ABC" shows as "VERBS.ABT" for a test.
    if (!name.isEmpty() && deck.CompiledKind == ckTest)
        name.back() = u'T';
    else if (!name.isEmpty() && deck.CompiledKind == ckStudy)
        name.back() = u'Z';
    return QStringLiteral("Introduction for ") + name;
}

QSize IntroMinimumSize(qreal dotsPerInch)
{
    // Above 107 logical dots per inch the larger size is used: 96 gives 600 x 450, and 120 gives
    // 750 x 563.
    return dotsPerInch > 107 ? QSize(750, 563) : QSize(600, 450);
}

TFIntro::TFIntro(QWidget* mainWindow)
    : QDialog(mainWindow)
    , RichView1(new richview::RichView(this))
    , INMP1(new QWidget(this))
    , BtnPlay(PlayerButton(INMP1, QStyle::SP_MediaPlay, QStringLiteral("Play")))
    , BtnStop(PlayerButton(INMP1, QStyle::SP_MediaStop, QStringLiteral("Stop")))
    , BtnPrev(PlayerButton(INMP1, QStyle::SP_MediaSkipBackward, QStringLiteral("Prev")))
    , CBNoIntro(new QCheckBox(QStringLiteral("&Don't Show Again"), this))
    , BitBtn2(new QPushButton(QStringLiteral("Full Screen"), this))
    , BitBtn1(new QPushButton(QStringLiteral("Continue..."), this))
    , m_player(platform::createMediaPlayer(this))
    , m_mainWindow(mainWindow)
{
    setObjectName(QStringLiteral("FIntro"));
    auto* playerRow = new QHBoxLayout(INMP1);
    playerRow->setContentsMargins(0, 0, 0, 0);
    for (QToolButton* button : {BtnPlay, BtnStop, BtnPrev})
        playerRow->addWidget(button);
    connect(BtnPlay, &QToolButton::clicked, this, [this] { INMP1Click(btPlay); });
    connect(BtnStop, &QToolButton::clicked, this, [this] { INMP1Click(btStop); });
    connect(BtnPrev, &QToolButton::clicked, this, [this] { INMP1Click(btPrev); });
    connect(m_player, &platform::MediaPlayer::finished, this, &TFIntro::INMP1Notify);
    connect(m_player, &platform::MediaPlayer::failed, this, [this] {
        EnableButtons(false, false, false);
        ShowCantOpenFile(m_soundFile);
    });
    connect(RichView1, &richview::RichView::jump, this, &TFIntro::RichView1Jump);
    connect(CBNoIntro, &QCheckBox::clicked, this, &TFIntro::CBNoIntroClick);
    connect(BitBtn2, &QPushButton::clicked, this, &TFIntro::BitBtn2Click);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    BitBtn1->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(INMP1);
    buttons->addWidget(CBNoIntro);
    buttons->addStretch();
    buttons->addWidget(BitBtn2);
    buttons->addWidget(BitBtn1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(RichView1, 1);
    layout->addLayout(buttons);
    // Without a screen, 96 dots per inch is assumed.
    const QSize minimum = IntroMinimumSize(screen() ? screen()->logicalDotsPerInch() : 96);
    setMinimumSize(minimum);
    resize(minimum);
}

void TFIntro::FormShow(const QString& introFile)
{
    if (m_mainWindow)
        setFont(m_mainWindow->font());
    m_introFile = introFile;
    RichView1->setBackgroundColor(richview::qColorOf(SetUp().IntCurBkGndColor, Qt::white));
    // Only a stored 1 checks the box.
    CBNoIntro->setChecked(SetUp().NoIntro == 1);
    setWindowTitle(IntroCaption());
    LoadRTFIntoView(*RichView1, introFile);

    m_soundFile = IntroSoundFile();
    if (m_soundFile.isEmpty()) {
        EnableButtons(false, false, false);
        return;
    }
    // Study sounds stop only when there is an introduction sound, and before that sound opens.
    GiveStudySoundsWay();
    if (!m_player->open(m_soundFile)) {
        EnableButtons(false, false, false);
        ShowCantOpenFile(m_soundFile);
        return;
    }
    m_player->play();
    EnableButtons(false, true, false);
}

void TFIntro::FormHide()
{
    // The box's state is written to the set-up here, so it is kept even when the box was never
    // clicked.
    CBNoIntroClick();
    m_player->close();
    // std::exchange empties the list first, so a second FormHide reopens nothing, and QPointer
    // skips windows that no longer exist.
    for (const QPointer<TStudyWindow>& window : std::exchange(m_studySoundsStopped, {}))
        if (window)
            window->ReopenMediaAfterIntroduction();
}

void TFIntro::GiveStudySoundsWay()
{
    // The question window's sound at the question stage; the answer window's while it is up.
    auto* question = qobject_cast<TStudyWindow*>(ProgramWindow(u"FQuestion"));
    auto* answer = qobject_cast<TStudyWindow*>(ProgramWindow(u"FAnswer"));
    // The question window counts only at the question stage, and the answer window only while it
    // is visible. A window is recorded only when it reports that it stopped its media.
    for (TStudyWindow* window : {Deck().QuestionStage ? question : nullptr, answer && answer->isVisible() ? answer : nullptr})
        if (window && window->StopMediaForIntroduction())
            m_studySoundsStopped.append(window);
}

void TFIntro::done(int result)
{
    // Continue, Escape and the close box all pass through done, so the sound stops and study media
    // returns however the dialog ends.
    FormHide();
    QDialog::done(result);
}

void TFIntro::EnableButtons(bool play, bool stop, bool prev)
{
    BtnPlay->setEnabled(play);
    BtnStop->setEnabled(stop);
    BtnPrev->setEnabled(prev);
}

void TFIntro::INMP1Click(TMPBtnType button)
{
    switch (button) {
    case btPlay:
        m_player->play();
        EnableButtons(false, true, false);
        break;
    case btStop:
        // Stop keeps the place, as the old players did; Prev goes back to the start.
        m_player->pause();
        EnableButtons(true, false, true);
        break;
    case btPrev:
        m_player->setPosition(0);
        // Prev only rewinds: Play is enabled, and Stop and Prev keep the state they had.
        EnableButtons(true, BtnStop->isEnabled(), BtnPrev->isEnabled());
        break;
    }
}

void TFIntro::INMP1Notify()
{
    EnableButtons(true, false, true);
}

void TFIntro::BitBtn2Click()
{
    // The program's zoom window is used when there is one. Otherwise the dialog makes its own
    // once, reuses it, and it is deleted with the dialog.
    auto* zoom = qobject_cast<TFZoomRTF*>(ProgramWindow(u"FZoomRTF"));
    if (!zoom) {
        if (!m_ownZoom) {
            m_ownZoom = new TFZoomRTF(this);
            m_ownZoom->setObjectName(QStringLiteral("FIntroZoomRTF"));
        }
        zoom = m_ownZoom;
    }
    zoom->ShowRTFFile(m_introFile, richview::qColorOf(SetUp().IntCurBkGndColor, Qt::white));
}

void TFIntro::RichView1Jump(const QString& target)
{
    if (SetUp().EnableRTFLinks != 1 || target.isEmpty())
        return;
    // A web or mail address opens as it is; anything else is a document beside the deck.
    const QUrl url(target);
    // A scheme longer than one letter marks an address. A drive letter is a one-letter scheme, so
    // "C:/Notes/a.rtf" counts as a file.
    if (url.scheme().size() > 1) {
        QDesktopServices::openUrl(url);
        return;
    }
    // Other targets are taken relative to the deck's folder and open only if found.
    const QString file = winpath::resolveExisting(winpath::join(winpath::folderOf(Deck().SourceFile), target));
    if (!file.isEmpty())
        QDesktopServices::openUrl(QUrl::fromLocalFile(file));
}

void TFIntro::CBNoIntroClick()
{
    SetUp().NoIntro = CBNoIntro->isChecked() ? 1 : 0;
}

void RegisterIntroDialog(platform::QtPrompt& prompt, QWidget* mainWindow)
{
    prompt.registerDialog(QStringLiteral("TFIntro"), [mainWindow](const platform::DialogRequest& request, QWidget* parent) {
        TFIntro intro(mainWindow);
        // The introduction file comes from the request's "IntroFile" argument, and the result is
        // always mrOk.
        intro.FormShow(request.args.value(QStringLiteral("IntroFile")).toString());
        platform::ExecDialog(intro, parent);
        return platform::DialogResult{mrOk, {}};
    });
}
