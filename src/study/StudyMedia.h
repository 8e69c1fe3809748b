#pragma once

#include <QString>

#include <functional>
#include <initializer_list>

class QToolButton;
class QWidget;
namespace platform {
class MediaPlayer;
class VideoSurface;
} // namespace platform

// The sound or video of the side a study window shows, and the three buttons
// of its player.

enum class TStudyPlayerButton { Play, Stop, Previous };

struct TPlayerButtons {
    QToolButton* Play = nullptr;
    QToolButton* Stop = nullptr;
    QToolButton* Previous = nullptr;
    void Enable(bool play, bool stop, bool previous) const;
};

// The player's bar: its buttons in the order given, each named and with its
// tip, disabled until a file opens, each pressing through press.
struct TPlayerButtonSpec {
    TStudyPlayerButton button;
    const char* name;
    const char* tip;
};
TPlayerButtons CreatePlayerBar(
    QWidget* bar, std::initializer_list<TPlayerButtonSpec> buttons, const std::function<void(TStudyPlayerButton)>& press);

// Play enables only stop; stop enables play and previous; previous goes back
// to the start and enables play.
void PressPlayerButton(platform::MediaPlayer& player, const TPlayerButtons& buttons, TStudyPlayerButton button);

// Opens the side's media file when it names one, else its sound companion
// (the ".WAV" name given, or the ".mp3" of that name), shows a video over the
// picture, and starts playing when "AutoPlayAudio" is 1. A file that cannot
// be opened is told to the learner.
void OpenSideMedia(platform::MediaPlayer& player, const TPlayerButtons& buttons, const QString& wavCompanion,
    platform::VideoSurface* video, QWidget* pictureBox);
