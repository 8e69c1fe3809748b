/*
 * Shared workings of the question and answer windows: the text, picture and video regions, showing
 * and hiding through the subclass's FormShow and FormHide, and the window's place in the deck's
 * settings. A place is kept as the frame's top left plus the size inside the frame. The frame's
 * margins are learned while the window is visible, so a window can be placed again exactly while
 * no frame is drawn. Subclasses supply the Form handlers, the timer ticks, the player buttons and
 * KeepPlaces.
 */
#include "study/StudyWindow.h"

#include "deck/DeckDocuments.h"
#include "deck/DeckSession.h"
#include "deck/DeckSetUp.h"
#include "deck/MediaFiles.h"
#include "deck/SelectionPools.h"
#include "platform/Prompt.h"
#include "platform/gui/MediaPlayer.h"
#include "platform/gui/PictureFiles.h"
#include "richview/RichEdit.h"
#include "shell/FlooredLayout.h"
#include "study/PictureBox.h"
#include "study/QuestionRules.h"
#include "study/StudyWidgets.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QScreen>
#include <QTextEdit>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

// The fields come back by reference, so TakePlace and KeepPlace read and write the deck's settings
// directly.
TWindowPlace QuestionWindowPlace()
{
    TDeckSetUp& s = SetUp();
    return {s.QLeft, s.QTop, s.QWidth, s.QHeight};
}

TWindowPlace AnswerWindowPlace()
{
    TDeckSetUp& s = SetUp();
    return {s.ALeft, s.ATop, s.AWidth, s.AHeight};
}

TStudyWindow::TStudyWindow(QWidget* mainWindow)
    : QWidget(mainWindow,
        Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint)
{
    QFont font(QStringLiteral("Arial"));
    font.setBold(true);
    font.setPixelSize(13);
    setFont(font);
    // The regions top to bottom, as the windows add them.
    auto* layout = new FlooredLayout(this, StudyWindowMinimumSize(screen()->logicalDotsPerInch()));
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    // Both timers are only set up here; subclasses start them, and TickIgnored stops them.
    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    Timer2 = new QTimer(this);
    Timer2->setInterval(1000);
    connect(Timer2, &QTimer::timeout, this, [this] { Timer2Timer(); });
}

void TStudyWindow::ShowWindow()
{
    // Set before FormShow, so a HideWindow from now on acts.
    m_shown = true;
    FormShow();
    // After FormShow, whose panel and font choices decide the minimum, and before show, so the
    // window opens no smaller than its controls need.
    KeepControlsWhole();
    show();
    // Only now is the text box at its size, also at the window's first showing.
    CentreText();
    raise();
    activateWindow();
}

void TStudyWindow::CentreText()
{
    if (SetUp().CenterV == 1 && Memo1->isVisibleTo(this))
        CentreTextVertically(Memo1);
}

void TStudyWindow::KeepControlsWhole()
{
    // The panel shown and the font, both chosen by the show, decide how much
    // room the controls need: the window's minimum follows them at once.
    layout()->invalidate();
    // invalidate drops the cached size hints; activate then works them out again and applies the
    // new minimum to the window now rather than later.
    layout()->activate();
}

void TStudyWindow::TakePlace(const TWindowPlace& place)
{
    KeepControlsWhole();
    // With no screen known, a 1920 by 1080 desktop is taken for fitting the window on.
    const QSize desktop = screen() ? screen()->virtualGeometry().size() : QSize(1920, 1080);
    const QPoint at = StudyWindowPlace(place.Left, place.Top, desktop);
    // The corner StudyWindowPlace returns is written back to the settings too.
    place.Left = at.x();
    place.Top = at.y();
    // A stored size below the minimum is raised and stored: 300 wide with a 420 minimum leaves 420
    // in the settings as well.
    place.Width = std::max(place.Width, minimumWidth());
    place.Height = std::max(place.Height, minimumHeight());
    PlaceFrame(at, QSize(place.Width, place.Height));
}

void TStudyWindow::PlaceFrame(QPoint frameTopLeft, QSize size)
{
    // The window manager shows a window again where it stood; placed anew,
    // it could land a device pixel off on a screen at 200 %.
    const QRect place(frameTopLeft, size);
    // The same place asked again of a created window changes nothing, so a window shown again
    // stays where the window manager put it.
    if (place == m_place && testAttribute(Qt::WA_WState_Created))
        return;
    m_place = place;
    // A hidden window has no frame, and Qt's own reckoning of one is stale
    // then: the place inside the frame is worked out from the frame last seen.
    if (m_frameMargins && testAttribute(Qt::WA_WState_Created)) {
        // setGeometry sets the inside of the frame: with margins of 8 at the left and 31 at the
        // top, a frame wanted at (100, 50) puts the inside at (108, 81).
        setGeometry(QRect(frameTopLeft + QPoint(m_frameMargins->left(), m_frameMargins->top()), size));
        return;
    }
    // With no margins known yet, move places the frame itself, since a top-level window's position
    // is its frame's.
    resize(size);
    move(frameTopLeft);
}

void TStudyWindow::KeepPlace(const TWindowPlace& place) const
{
    // Writes through the place's references into the deck's settings.
    place.Left = m_place.x();
    place.Top = m_place.y();
    place.Width = m_place.width();
    place.Height = m_place.height();
}

void TStudyWindow::HideWindow()
{
    // A hide called while FormShow runs, even on a hidden window, still goes on to FormHide.
    if (!m_shown || (isHidden() && !m_showing))
        return;
    // Noted before hide, while the frame is still there to read.
    NoteWhereLeft();
    hide();
    FormHide();
}

void TStudyWindow::KeepWhereLeft()
{
    // A hidden window keeps the place its last hide noted.
    if (!isVisible())
        return;
    NoteWhereLeft();
    KeepPlaces();
}

void TStudyWindow::NoteWhereLeft()
{
    // A window not framed yet (hidden at once) still stands where it was placed.
    const QRect frame = frameGeometry();
    const QRect inside = geometry();
    // Frame equal to inside means no frame is drawn yet: the placed m_place then stands, unless no
    // margins were ever learned and geometry is all there is.
    if (isVisible() && (frame != inside || !m_frameMargins))
        m_place = QRect(frame.topLeft(), inside.size());
    // Margins are learned only from a drawn frame: a frame 8 wider at each side, 31 taller at the
    // top and 8 at the bottom gives (8, 31, 8, 8).
    if (isVisible() && frame != inside)
        m_frameMargins = QMargins(inside.left() - frame.left(), inside.top() - frame.top(), frame.right() - inside.right(),
            frame.bottom() - inside.bottom());
}

bool TStudyWindow::TickIgnored(QTimer* timer)
{
    // A tick during FormShow is skipped, but the timer keeps running.
    if (m_showing)
        return true;
    // Ticks count only while the deck is open and the window shown; otherwise the timer stops for
    // good.
    if (DeckStillOpen() && !isHidden())
        return false;
    timer->stop();
    return true;
}

void TStudyWindow::closeEvent(QCloseEvent* event)
{
    // A false FormCloseQuery keeps the window open, and FormClose does not run.
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    FormClose();
    // The learner kept the deck open at the close-deck question: the window stays.
    if (Deck().DeckOpen) {
        event->ignore();
        return;
    }
    event->accept();
    // HideWindow runs before Qt closes the window, so the place is noted and FormHide runs as on
    // any hide.
    if (isVisible())
        HideWindow();
}

void TStudyWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // FormResize sees the new size, since Qt's handling has already run.
    FormResize();
}

void TStudyWindow::WatchPageKeys()
{
    // Only controls that exist now are watched; later ones are added through the list overload.
    WatchPageKeys(findChildren<QWidget*>());
}

void TStudyWindow::WatchPageKeys(const QWidgetList& controls)
{
    for (QWidget* control : controls)
        control->installEventFilter(this);
}

bool TStudyWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Tool tips show only while the deck's "EnableTips" is 1.
    if (event->type() == QEvent::ToolTip && SetUp().EnableTips != 1)
        return true;
    QTextEdit* view = Memo1;
    // A Page Up or Page Down in any other watched control moves focus to the text box, which gets
    // the key and scrolls. The event is then eaten, so the control does not act on it as well.
    if (event->type() == QEvent::KeyPress && watched != view) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Only while the text box is part of the visible window; otherwise the key stays with its
        // own control.
        if ((key == Qt::Key_PageUp || key == Qt::Key_PageDown) && view->isVisibleTo(this)) {
            view->setFocus();
            QApplication::sendEvent(view, event);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TStudyWindow::CreateTextAndPicture(const QString& side)
{
    auto* middle = new QHBoxLayout;
    middle->setContentsMargins(6, 0, 6, 0);
    middle->setSpacing(6);
    ScrollBox2 = new QFrame(this);
    ScrollBox2->setObjectName(QStringLiteral("ScrollBox2"));
    ScrollBox2->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    auto* textBox = new QVBoxLayout(ScrollBox2);
    textBox->setContentsMargins(6, 6, 6, 6);
    Memo1 = new richview::RichView(ScrollBox2);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setFrameStyle(QFrame::NoFrame);
    Memo1->setAccessibleName(side);
    connect(Memo1, &richview::RichEdit::jump, this, &TStudyWindow::Memo1Jump);
    textBox->addWidget(Memo1);
    // Text and picture each have stretch 1, so they share the window's width evenly.
    middle->addWidget(ScrollBox2, 1);

    ScrollBox1 = new QFrame(this);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    ScrollBox1->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    auto* pictureBox = new QGridLayout(ScrollBox1);
    pictureBox->setContentsMargins(6, 6, 6, 6);
    image = new TPictureBox(ScrollBox1);
    image->setObjectName(QStringLiteral("image"));
    connect(image, &TPictureBox::clicked, this, &TStudyWindow::ImageClick);
    RTFEdit = new richview::RichView(ScrollBox1);
    RTFEdit->setObjectName(QStringLiteral("RTFEdit"));
    RTFEdit->setAccessibleName(side + QStringLiteral(" companion"));
    connect(RTFEdit, &richview::RichEdit::jump, this, &TStudyWindow::Memo1Jump);
    Video = new platform::VideoSurface(ScrollBox1);
    Video->setObjectName(QStringLiteral("Video"));
    Video->setVisible(false);
    // A right click on the text or the companion brings up the window's pair
    // menu; the selected text is copied with the keyboard.
    for (richview::RichView* view : {Memo1, RTFEdit})
        view->setContextMenuPolicy(Qt::NoContextMenu);
    // All three share one grid cell and lie over each other; the ones created later lie on top, so
    // RTFEdit covers image and Video covers both.
    pictureBox->addWidget(image, 0, 0);
    pictureBox->addWidget(RTFEdit, 0, 0);
    pictureBox->addWidget(Video, 0, 0);
    middle->addWidget(ScrollBox1, 1);
    // Stretch 1 gives the middle region the window's spare height.
    static_cast<QBoxLayout*>(layout())->addLayout(middle, 1);
}

void TStudyWindow::Memo1Jump(const QString& target)
{
    if (SetUp().EnableRTFLinks == 1 && !target.isEmpty())
        QDesktopServices::openUrl(QUrl::fromUserInput(target));
}

void TStudyWindow::ImageClick()
{
    // With no file, as when the side has no picture or none could be found, a click does nothing.
    if (!m_pictureFile.isEmpty())
        platform::prompt().dialog({QStringLiteral("TFZoom"), {{QStringLiteral("PictureFile"), m_pictureFile}}});
}

void TStudyWindow::ShowSidePicture(bool questionSide)
{
    const TDeckSetUp& s = SetUp();
    const QString& own = DeckDocuments().CurrentPair.GraphicFile;
    const QString& forAll = questionSide ? s.AllQGraphic : s.AllAGraphic;
    // Cleared first, so a side with no picture leaves nothing of the last one behind to show or
    // zoom.
    m_pictureFile.clear();
    image->clearPicture();
    image->setVisible(false);
    QString kind;
    // The pair's own picture comes first; the picture for all is used only when its switch is 1.
    if (!own.isEmpty())
        kind = QStringLiteral("BMP");
    else if ((questionSide ? s.ShowForAllQ : s.ShowForAllA) == 1 && !forAll.isEmpty())
        kind = questionSide ? QStringLiteral("BMPALLQ") : QStringLiteral("BMPALLA");
    else
        return;
    const QString& stored = own.isEmpty() ? forAll : own;
    m_pictureFile = ValidateFile(kind);
    // When ValidateFile returns no file, a card made from the stored name stands in for the
    // picture.
    image->setPicture(m_pictureFile.isEmpty() ? platform::unreadablePicture(stored).image : ReadPicture(m_pictureFile),
        s.NoScale != 1);
    image->setVisible(true);
}

QImage TStudyWindow::ReadPicture(const QString& file)
{
    const QFileInfo info(file);
    const QString path = info.absoluteFilePath();
    // The picture is read again when the path, time or size differs, so one picture shown for
    // every pair is read only once.
    if (path != m_keptPicture.file || info.lastModified() != m_keptPicture.modified || info.size() != m_keptPicture.size)
        m_keptPicture = {path, info.lastModified(), info.size(), platform::loadPictureFile(file).image};
    return m_keptPicture.image;
}

void TStudyWindow::ClosePairMedia()
{
    // m_player is used unchecked here, so it must exist before this runs.
    m_player->close();
    // A window built at its first showing has no video or player buttons before.
    if (!Video)
        return;
    Video->setVisible(false);
    SetPlayerButtons(false, false, false);
}

bool TStudyWindow::StopMediaForIntroduction()
{
    if (!m_player || !m_player->isPlaying())
        return false;
    // The name is taken before closing, while the player still holds it.
    m_mediaGivenWay = m_player->fileName();
    ClosePairMedia();
    return true;
}

void TStudyWindow::ReopenMediaAfterIntroduction()
{
    // The kept name is emptied as it is taken, so a stopped sound is opened again at most once.
    const QString file = std::exchange(m_mediaGivenWay, QString());
    // Nothing happens when no sound was stopped, the deck closed meanwhile, or the file does not
    // open.
    if (file.isEmpty() || !DeckStillOpen() || !m_player->open(file))
        return;
    Video->setVisible(m_player->hasVideo());
    // The sound is opened ready but not playing, so only the play button is on.
    SetPlayerButtons(true, false, false);
}
