#pragma once

#include <QDateTime>
#include <QImage>
#include <QMargins>
#include <QRect>
#include <QString>
#include <QWidget>

#include <optional>

class QFrame;
class QTimer;
class TPictureBox;
namespace platform {
class MediaPlayer;
class VideoSurface;
} // namespace platform
namespace richview {
class RichView;
}

// Where a study window stands, as the deck's settings keep it: the left and
// top of its frame, the width and height inside the frame.
struct TWindowPlace {
    int& Left;
    int& Top;
    int& Width;
    int& Height;
};
// "QLeft", "QTop", "QWidth", "QHeight".
TWindowPlace QuestionWindowPlace();
// "ALeft", "ATop", "AWidth", "AHeight".
TWindowPlace AnswerWindowPlace();

// What the question and answer windows have in common: a top-level window
// whose show and hide handlers run from our own show and hide, never from
// Qt's events (which also come with minimising and restoring); whose close
// box asks first; and in which Page Up and Page Down scroll the text from any
// control.
class TStudyWindow : public QWidget {
    Q_OBJECT
public:
    explicit TStudyWindow(QWidget* mainWindow);

    // Runs FormShow, then shows the window in front.
    void ShowWindow();
    // Hides the window, then runs FormHide; nothing when it is hidden already
    // or has never been shown.
    void HideWindow();
    // The deck's settings keep where the learner left the window shown, as
    // its hide keeps it.
    void KeepWhereLeft();

    // A link clicked in the text or the companion, followed when "EnableRTFLinks" is 1.
    void Memo1Jump(const QString& target);
    // A click on the picture shows it full screen.
    void ImageClick();
    // Shows the picture of the side shown (the question side or the answer
    // side) in image: the side's own picture, else the deck's picture for
    // every question or every answer when it is switched on; image is hidden
    // when there is none. Every window reads pictures the same way, and a file
    // that cannot be found or read shows as a card with its name.
    void ShowSidePicture(bool questionSide);

    // The introduction's sound takes the place of the side's: a sound playing
    // here stops (true), and is opened again, ready to play, when the
    // introduction closes.
    bool StopMediaForIntroduction();
    void ReopenMediaAfterIntroduction();

    // The window's two one-second timers, both off at first; each stops when
    // the window hides.
    QTimer* Timer1 = nullptr;
    QTimer* Timer2 = nullptr;
    virtual void Timer1Timer() = 0;
    virtual void Timer2Timer() = 0;

    virtual void FormShow() = 0;
    virtual void FormHide() = 0;
    virtual void FormResize() = 0;
    virtual bool FormCloseQuery() = 0;
    virtual void FormClose() = 0;

    // The side's text on the left; its picture, with its RTF companion laid
    // exactly over it and a video over both, on the right.
    QFrame* ScrollBox2 = nullptr;
    richview::RichView* Memo1 = nullptr;
    QFrame* ScrollBox1 = nullptr;
    TPictureBox* image = nullptr;
    platform::VideoSurface* Video = nullptr;
    richview::RichView* RTFEdit = nullptr;

protected:
    // Builds the text and picture regions into the window's layout; side
    // names them for screen readers.
    void CreateTextAndPicture(const QString& side);
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Lets every child control pass Page Up and Page Down on; controls built
    // later are given by the list.
    void WatchPageKeys();
    void WatchPageKeys(const QWidgetList& controls);
    // Raises the window's minimum size to what its controls need.
    void KeepControlsWhole();
    // The window takes the stored place, on the desktop, and at least the
    // size its controls need; a size it needed more is kept in the place, so
    // that a window sharing the place takes it too.
    void TakePlace(const TWindowPlace& place);
    // The place keeps where the window stood when it was last shown.
    void KeepPlace(const TWindowPlace& place) const;
    // The places of the deck's settings that keep where the window stands.
    virtual void KeepPlaces() const = 0;
    // With "CenterV" 1 the text stands in the middle of its box, upright.
    void CentreText();

    // Whether a tick of one of the window's timers is to be ignored. A tick
    // while the show still runs (a message box of the show lets timers tick)
    // leaves the timer on for the pair shown; one after the window hid or its
    // deck closed stops the timer.
    bool TickIgnored(QTimer* timer);

    // Closes the side's sound or video.
    void ClosePairMedia();
    virtual void SetPlayerButtons(bool play, bool stop, bool previous) = 0;

    // Set while FormShow runs: a hide then still runs FormHide.
    bool m_showing = false;
    // Set at the first showing. Until then nothing of the window is built to
    // be hidden, and Qt may take the window for one not hidden: once the
    // main window, its parent, has been shown again after its other windows
    // were given native windows (as a dialog of it does).
    bool m_shown = false;
    // The picture file shown.
    QString m_pictureFile;
    // Plays the side's sound or video.
    platform::MediaPlayer* m_player = nullptr;

private:
    void PlaceFrame(QPoint frameTopLeft, QSize size);
    // Notes where the window stands, read while its frame is there.
    void NoteWhereLeft();
    // The picture in the file, read again only when the file changed since
    // it was last shown: a pair or a picture for all pairs shown again.
    QImage ReadPicture(const QString& file);

    // The picture last read and the file it came from, as the file was then.
    struct TKeptPicture {
        QString file;
        QDateTime modified;
        qint64 size = -1;
        QImage image;
    } m_keptPicture;

    // The sound stopped for the introduction.
    QString m_mediaGivenWay;
    // The frame's top left and the size inside it, as last shown or placed.
    QRect m_place;
    // The frame around the window as the window manager last drew it.
    std::optional<QMargins> m_frameMargins;
};
