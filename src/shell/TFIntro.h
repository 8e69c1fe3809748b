#pragma once

#include <QDialog>
#include <QList>
#include <QPointer>

class QCheckBox;
class QPushButton;
class QToolButton;
class TFZoomRTF;
class TStudyWindow;

namespace platform {
class MediaPlayer;
class QtPrompt;
} // namespace platform
namespace richview {
class RichView;
}

// The open deck's introduction sound: its "IntroAudio" file (for a compiled
// deck in the unpacked folder) found beside the deck or in "SoundDIR", else
// the deck's own "INT.WAV" or "INT.mp3". Empty when the deck has none.
QString IntroSoundFile();
// "Introduction for " and the name of the deck as the user opened it.
QString IntroCaption();
// At least 600 x 450, or 750 x 563 on a screen of more than 107 dots per inch.
QSize IntroMinimumSize(qreal dotsPerInch);

// The deck's introduction: its rich text, its sound with Play, Stop and Prev,
// "Full Screen" and "Don't Show Again". Created for one showing.
class TFIntro : public QDialog {
    Q_OBJECT
public:
    enum TMPBtnType { btPlay, btStop, btPrev };

    explicit TFIntro(QWidget* mainWindow = nullptr);

    // Loads the introduction file and starts its sound; the show helper calls it before exec().
    void FormShow(const QString& introFile);
    // Keeps "Don't Show Again" and stops the sound; every way of closing runs it.
    void FormHide();
    void INMP1Click(TMPBtnType button);
    void INMP1Notify();
    void BitBtn2Click();
    void RichView1Jump(const QString& target);
    void CBNoIntroClick();

    richview::RichView* RichView1;
    QWidget* INMP1;
    QToolButton* BtnPlay;
    QToolButton* BtnStop;
    QToolButton* BtnPrev;
    QCheckBox* CBNoIntro;
    QPushButton* BitBtn2;
    QPushButton* BitBtn1;

protected:
    void done(int result) override;

private:
    void EnableButtons(bool play, bool stop, bool prev);
    // Stops the study window's sound that plays, to reopen it afterwards.
    void GiveStudySoundsWay();

    platform::MediaPlayer* m_player;
    QString m_introFile;
    QString m_soundFile;
    QWidget* m_mainWindow;
    // The program's full-screen window is created after the decks named on
    // the command line open; until then the introduction uses one of its own.
    TFZoomRTF* m_ownZoom = nullptr;
    // The study windows whose sound gave way to the introduction's.
    QList<QPointer<TStudyWindow>> m_studySoundsStopped;
};

// Lets the deck session show the introduction (the prompt dialog "TFIntro",
// argument "IntroFile").
void RegisterIntroDialog(platform::QtPrompt& prompt, QWidget* mainWindow);
