#pragma once

#include <QStringView>

class QWidget;

// The program's windows by their object names ("FQuestion", "FAnswer",
// "FGlossary", "FEditor", "FSubject"), so that a window can ask after another
// without knowing its class.

// The top-level window of that name, or nullptr.
QWidget* ProgramWindow(QStringView objectName);
bool ProgramWindowVisible(QStringView objectName);

// After a window shown over the session closes, the study window of the
// current stage gets the focus back: the question window at the question
// stage, else the answer window. A window that is hidden stays hidden.
void ReturnToStudyWindow();
