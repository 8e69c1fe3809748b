#pragma once

#include "study/ViewerDialog.h"

#include <QString>

namespace platform {
class QtPrompt;
}

// "Your Answer Was...": the learner's own answer to the pair shown, as the
// question window stored it for display. Reached through the prompt interface
// under ActualAnswerDialog.
inline const QString ActualAnswerDialog = QStringLiteral("TFActualAnswer");

class TFActualAnswer : public TViewerDialog {
    Q_OBJECT
public:
    explicit TFActualAnswer(QWidget* mainWindow);

    // In the background of the side the answer window shows.
    void FormShow();
};

void RegisterActualAnswerDialog(platform::QtPrompt& prompt, TFActualAnswer& window);
