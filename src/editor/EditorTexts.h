#pragma once

#include <QString>

// The texts the editor puts into a pair's boxes in place of content, and how
// the boxes that may hold them are recognised.

inline const QString QuestionPlaceholder = QStringLiteral("Insert your new question text here");
inline const QString AnswerPlaceholder = QStringLiteral("Insert your new answer text here");
// Shown in place of an empty answer of a choice or fill-in pair.
inline const QString AnswerHeaderPlaceholder
    = QStringLiteral("For fill-in-the-blank, multiple choice and true/false answers, the text is automatically constructed.  "
                     "If you would like to insert your own \"header\" for the automatic answer, you may do so by replacing "
                     "this text.");
// What the new-deck command writes into its first pairs.
inline const QString DummyQuestion = QStringLiteral("dummy question");
inline const QString DummyAnswer = QStringLiteral("dummy answer");

// A question or answer box whose whole text is there to be typed over: its
// side's placeholder, a text holding the dummy text, or nothing.
inline bool HoldsTextToTypeOver(const QString& plainText, bool question)
{
    return plainText.isEmpty() || plainText == (question ? QuestionPlaceholder : AnswerPlaceholder)
        || plainText.contains(question ? DummyQuestion : DummyAnswer);
}
