#pragma once

#include <QString>

// What the files page offers for a pair when it is shown: which of a side's
// picture controls are usable, by where the side's picture comes from, and
// the state of the media controls.

struct TPictureControls {
    bool PasteGraphic = false; // "Paste from Clipboard"
    bool DeletePasted = false; // "Delete" of the pasted picture
    bool GraphicBox = false; // the graphics file box
    bool ShowsName = false; // the box shows the pair's picture file name (else it is empty)
    bool Browse = false;
    bool Display = false;
};

// First match wins: the side's RTF companion, its pasted picture, a picture
// file named in the pair, none of these.
TPictureControls PictureControls(bool rtfCompanionExists, bool pastedPictureExists, bool graphicNamed);

struct TMediaControls {
    bool MediaBox = false;
    bool Browse = false;
    bool Play = false;
};

// The question side's recorded sound (a WAV or MP3 companion) makes the media
// box and its Browse unusable; the answer side has no such test. Play follows
// whether a media file is named.
TMediaControls MediaControls(bool recordedSoundExists, bool mediaNamed);
