#pragma once

#include <QChar>

#include <span>

namespace rvf {
class TRVTableItemInfo;
}

// Forcing columns of the deck table to the question or answer default font.

// A group of columns the batch font dialog offers, and the default font its
// cells take: side 'Q' text style 1, 'A' text style 2.
struct TColumnGroup {
    int FirstColumn;
    int LastColumn;
    QChar Side;
};

// Question text, answer text, choices, fill-in answers, hints, comments: the
// order in which "all of the above" applies them.
std::span<const TColumnGroup> ColumnGroups();

// Every text of the columns in every row takes the side's default font.
// keepEffects: only the font's name changes (and bold is added when the
// default is bold); size, colour and the other effects stay. Otherwise the
// whole default style is applied.
void ForceColumnFont(rvf::TRVTableItemInfo& table, const TColumnGroup& group, bool keepEffects);
