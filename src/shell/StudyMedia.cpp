/*
 * Drives a study window's side player by opening the pair's media or the sound beside it. It also
 * keeps the Play, Stop and Previous buttons in step with the player. OpenSideMedia sets the first
 * button state after opening, and PressPlayerButton moves between states on each press.
 */
#include "shell/StudyMedia.h"

#include "deck/DeckDocuments.h"
#include "deck/DeckSetUp.h"
#include "deck/FileUtils.h"
#include "deck/MediaFiles.h"
#include "platform/WinPath.h"
#include "platform/gui/MediaPlayer.h"
#include "shell/WaitCursor.h"

#include <QToolButton>

namespace winpath = platform::winpath;

void TPlayerButtons::Enable(bool play, bool stop, bool previous) const
{
    Play->setEnabled(play);
    Stop->setEnabled(stop);
    Previous->setEnabled(previous);
}

void PressPlayerButton(platform::MediaPlayer& player, const TPlayerButtons& buttons, TStudyPlayerButton button)
{
    switch (button) {
    case TStudyPlayerButton::Play:
        player.play();
        buttons.Enable(false, true, false);
        break;
    case TStudyPlayerButton::Stop:
        // Stop pauses, so a later Play resumes from the same place; only Previous rewinds.
        player.pause();
        buttons.Enable(true, false, true);
        break;
    case TStudyPlayerButton::Previous:
        player.setPosition(0);
        buttons.Enable(true, false, false);
        break;
    }
}

void OpenSideMedia(platform::MediaPlayer& player, const TPlayerButtons& buttons, const QString& wavCompanion,
    platform::VideoSurface* video, QWidget* pictureBox)
{
    QString file;
    if (!DeckDocuments().CurrentPair.MediaFile.isEmpty()) {
        file = ValidateFile(QStringLiteral("MM"));
    } else {
        // If the pair has no media file of its own, the sound beside it is tried as given. Then
        // the same name is tried with its last four characters replaced, so "C:/Q/12.wav" is also
        // tried as "C:/Q/12.mp3".
        file = winpath::resolveExisting(wavCompanion);
        if (file.isEmpty())
            file = winpath::resolveExisting(wavCompanion.chopped(4) + QStringLiteral(".mp3"));
    }
    if (file.isEmpty())
        return;
    bool opened = false;
    {
        // The wait cursor lasts only while the player opens the file, and it is gone before any
        // error box appears.
        const WaitCursor wait;
        opened = player.open(file);
    }
    if (!opened) {
        ShowCantOpenFile(file);
        return;
    }
    video->setVisible(player.hasVideo());
    // The picture box is shown for video but never hidden here.
    if (player.hasVideo())
        pictureBox->setVisible(true);
    if (SetUp().AutoPlayAudio == 1) {
        buttons.Enable(false, true, false);
        player.play();
    } else {
        buttons.Enable(true, false, false);
    }
}
