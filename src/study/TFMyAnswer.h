#pragma once

#include "study/ViewerDialog.h"

#include <QString>

namespace platform {
class QtPrompt;
}

// The read-only window in which the study windows show a hint or a comment
// under a caption the caller gives. Reached through the prompt interface under
// MyAnswerDialog, with the caption and the content as arguments.
inline const QString MyAnswerDialog = QStringLiteral("TFMyAnswer");
inline const QString MyAnswerCaptionArg = QStringLiteral("Caption");
inline const QString MyAnswerContentArg = QStringLiteral("Content");

// The rich content as the request carries it, and back.
QString MyAnswerContent(const rvf::Document& content);
rvf::Document MyAnswerDocument(const QString& content);

// Shows the content modally under the caption.
void ShowInMyAnswer(const QString& caption, const rvf::Document& content);

class TFMyAnswer : public TViewerDialog {
    Q_OBJECT
public:
    explicit TFMyAnswer(QWidget* mainWindow);

    void FormShow(const QString& caption, const rvf::Document& content);
};

void RegisterMyAnswerDialog(platform::QtPrompt& prompt, TFMyAnswer& window);
