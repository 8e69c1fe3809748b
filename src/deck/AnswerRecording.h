#pragma once

#include <QString>

// The name under which the "Pair Promotion" window is reached through the
// prompt interface; its one argument "CongratLabel" carries the text.
inline const QString TimPromoDialog = QStringLiteral("TimPromo");

// Turn the verdict on the current pair into its statistics, its history level
// and its Leitner box. Nothing is recorded in the unscored modes.
void RecordCorrectAnswer();
void RecordWrongAnswer();

// Shows a promotion or demotion text in the "Pair Promotion" window.
void ShowPromoMessage(const QString& text);
