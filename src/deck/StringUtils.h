#pragma once

#include <QString>

// Removes every occurrence of part; where part is CR LF each occurrence becomes a blank.
QString RemoveAll(const QString& text, const QString& part);
// Replaces every occurrence, searching again from the start after each replacement.
QString ReplaceAll(const QString& text, const QString& oldText, const QString& newText);
// A text longer than 289 characters cut back to its last blank within 289.
QString CutAtWordBoundary(const QString& text);
QString CopyLeft(const QString& text, int count);
// A settings value longer than width cut to it, without the blanks the cut
// leaves at its end: the next read of the written value would drop them, so
// the first save is then the one that stays.
QString CutSettingValue(QString value, qsizetype width);
// 1-based position of the last occurrence of the character, 0 when none.
int LastPos(QChar character, const QString& text);
// The text without control characters, line feeds and tabs kept: text from a
// damaged file made fit to show.
QString WithoutControlCharacters(QString text);
