#pragma once

#include <QPixmap>

class QLabel;

// The main window's image list as the study windows use it: pairs of right
// and wrong indicators (images 0-9 in five sets, 14 and 15 in a sixth) and
// the comment button's lit and dim glyphs (12, 13). Each is 32 x 32.
// Drawn once per run; the same picture each time it is asked for.
QPixmap StudyImage(int index);

// Puts the image into the label unless the label holds it already: a new
// picture makes the window lay itself out again.
void ShowStudyImage(QLabel* label, int index);

// "correct.ico" and "incorrect.ico" in folder, when both are there and can be
// read, take the places of images 14 and 15 until the next call.
void LoadIndicatorIcons(const QString& folder);
