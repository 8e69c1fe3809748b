/*
 * Decides which of a side's controls on the files page are usable, from where its picture and
 * sound come from. The picture cases are tried in a fixed order, and the first that holds decides.
 */
#include "editor/FilesPageState.h"

TPictureControls PictureControls(bool rtfCompanionExists, bool pastedPictureExists, bool graphicNamed)
{
    if (rtfCompanionExists)
        return {};
    if (pastedPictureExists)
        return {.PasteGraphic = true, .DeletePasted = true, .Display = true};
    if (graphicNamed)
        return {.GraphicBox = true, .ShowsName = true, .Browse = true, .Display = true};
    return {.PasteGraphic = true, .GraphicBox = true, .Browse = true};
}

TMediaControls MediaControls(bool recordedSoundExists, bool mediaNamed)
{
    // Play depends only on whether a media file is named, even when the box and Browse are off.
    return {.MediaBox = !recordedSoundExists, .Browse = !recordedSoundExists, .Play = mediaNamed};
}
