#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <array>
#include <optional>

// One pair's statistics record in the .qzd: "Q&A", the pair number, "=", then
// fourteen decimal fields back to back, each right-aligned with blanks to its
// width.
enum TStatField : int {
    sfLastViewedDate = 0,
    sfCorrectToday,
    sfLeitnerBox,
    sfCorrectSLC,
    sfIncorrectToday,
    sfIncorrectSLC,
    sfLongDayCount,
    sfHistoryState,
    sfPairStatus,
    sfLastViewedTime,
    sfLastEditedDate,
    sfLastEditedTime,
    sfPairID,
    sfReservedStat,
};
inline constexpr int StatFieldCount = 14;
inline constexpr std::array<int, StatFieldCount> StatFieldWidths{8, 2, 1, 4, 2, 2, 1, 1, 1, 6, 8, 6, 8, 8};
inline constexpr int StatFieldsLength = 58;

struct TPairStatLine {
    std::array<int, StatFieldCount> Fields{};
    bool operator==(const TPairStatLine&) const = default;
};

// Appends the record of the pair, without a line end. A value that does not
// fit its width (or is negative) is written as the nearest one that does, so
// that the fields after it keep their places.
void AppendPairStatLine(QByteArray& out, int pairNo, const TPairStatLine& line);

// The fields of a record, taken by position after its first "="; blanks read
// as "0", and fields missing from a short record or holding anything but
// digits read as 0.
TPairStatLine ParsePairStatLine(QByteArrayView record);

// What makes a line of a .qzd a statistics record: "Q&A", the pair number in
// decimal digits, "=", exactly as the records are written. The reader that
// takes records and the writer that replaces them both go by this, so that a
// line one of them counts as a record is one for the other too. The pair
// number (INT_MAX when it does not fit), or nothing for any other line.
std::optional<int> PairStatLineNumber(QByteArrayView line);
