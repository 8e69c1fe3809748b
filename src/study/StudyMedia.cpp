/*
 * Builds the play, stop and previous buttons of a study window's media bar, turns their presses
 * into player calls with matching enabled states, and opens a side's media file or sound
 * companion. CreatePlayerBar wires every press to the caller's function, which can hand it to
 * PressPlayerButton. OpenSideMedia enables the buttons only once a file has opened.
 */
#include "study/StudyMedia.h"

#include "deck/DeckDocuments.h"
#include "deck/DeckSetUp.h"
#include "deck/FileUtils.h"
#include "deck/MediaFiles.h"
#include "platform/WinPath.h"
#include "platform/gui/MediaPlayer.h"
#include "shell/WaitCursor.h"
#include "study/StudyWidgets.h"

#include <QHBoxLayout>

#include <QToolButton>

namespace winpath = platform::winpath;

void TPlayerButtons::Enable(bool play, bool stop, bool previous) const
{
    Play->setEnabled(play);
    Stop->setEnabled(stop);
    Previous->setEnabled(previous);
}

TPlayerButtons CreatePlayerBar(
    QWidget* bar, std::initializer_list<TPlayerButtonSpec> buttons, const std::function<void(TStudyPlayerButton)>& press)
{
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    TPlayerButtons made;
    for (const TPlayerButtonSpec& spec : buttons) {
        // Indexed by the enum value: Play, Stop, Previous.
        static const QStyle::StandardPixmap icons[] = {QStyle::SP_MediaPlay, QStyle::SP_MediaStop, QStyle::SP_MediaSkipBackward};
        QToolButton* b = StudyToolButton(bar, spec.name, icons[int(spec.button)], QString::fromLatin1(spec.tip));
        b->setEnabled(false);
        row->addWidget(b);
        // press and the button kind are copied into the lambda, so the caller's function object
        // need not outlive this call.
        QObject::connect(b, &QToolButton::clicked, bar, [press, button = spec.button] { press(button); });
        (spec.button == TStudyPlayerButton::Play          ? made.Play
                : spec.button == TStudyPlayerButton::Stop ? made.Stop
                                                          : made.Previous)
            = b;
    }
    return made;
}

void PressPlayerButton(platform::MediaPlayer& player, const TPlayerButtons& buttons, TStudyPlayerButton button)
{
    switch (button) {
    case TStudyPlayerButton::Play:
        player.play();
        buttons.Enable(false, true, false);
        break;
    case TStudyPlayerButton::Stop:
        // Stop pauses, so a later play resumes where it stopped; previous rewinds to 0 instead.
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
        // A pair naming its own media file goes through ValidateFile rather than the companion
        // names.
        file = ValidateFile(QStringLiteral("MM"));
    } else {
        file = winpath::resolveExisting(wavCompanion);
        if (file.isEmpty())
            file = winpath::resolveExisting(wavCompanion.chopped(4) + QStringLiteral(".mp3"));
    }
    if (file.isEmpty())
        return;
    bool opened = false;
    {
        // The wait cursor shows only while the file opens.
        const WaitCursor wait;
        opened = player.open(file);
    }
    if (!opened) {
        ShowCantOpenFile(file);
        return;
    }
    // The video surface hides for sound alone; with video the picture box is also shown, and
    // without video it keeps its state.
    video->setVisible(player.hasVideo());
    if (player.hasVideo())
        pictureBox->setVisible(true);
    // Autoplay leaves only stop enabled, the same state a press on play gives.
    if (SetUp().AutoPlayAudio == 1) {
        buttons.Enable(false, true, false);
        player.play();
    } else {
        buttons.Enable(true, false, false);
    }
}
