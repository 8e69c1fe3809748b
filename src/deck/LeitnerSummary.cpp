/*
 * Works out when the next Leitner review of a deck's data file falls and how many pairs it covers.
 * The range and interval settings come from the program section. Each statistics line gives one
 * record: whether the pair counts and when it is due. Two passes then find the earliest due day
 * and count the pairs due. The count goes to Globals().LeitnerSummaryText.
 */
#include "deck/LeitnerSummary.h"

#include "deck/DateTime.h"
#include "deck/Globals.h"
#include "deck/Leitner.h"
#include "deck/PairStatLine.h"
#include "platform/IniFile.h"

#include <vector>

namespace {

// The due day of every record that does not count; it is also returned when nothing is due
// earlier.
constexpr int NoReviewDue = 20500101;

// Offsets of the fields after the "=" of a statistics record.
constexpr int LastViewedDateAt = 0;
constexpr int LeitnerBoxAt = 10;
constexpr int PairStatusAt = 21;
constexpr int LastViewedTimeAt = 22;

struct SummarySettings {
    // 20 matches none of the cases in DueOf, so a file without "UseNamedRange" counts no pair.
    int rangeMode = 20;
    int lowRange = 1;
    int highRange = 3;
    int lowLeitner = 1;
    int highLeitner = 3;
    std::array<int, 10> intervals{};
};

int ReadInt(const platform::IniDocument& file, const QString& section, const char* key, int fallback)
{
    bool ok = false;
    const int value = file.value(section, QString::fromLatin1(key), QString()).toInt(&ok);
    return ok ? value : fallback;
}

SummarySettings ReadSummarySettings(const platform::IniDocument& file, const QString& section)
{
    SummarySettings s;
    s.rangeMode = ReadInt(file, section, "UseNamedRange", 20);
    s.lowRange = ReadInt(file, section, "LowRange", 1);
    s.highRange = ReadInt(file, section, "HighRange", 3);
    s.lowLeitner = ReadInt(file, section, "LowLeitner", 1);
    s.highLeitner = ReadInt(file, section, "HighLeitner", 3);
    // With the defaults 3 and 20, boxes 2, 3 and 4 get 3, 6 and 12 days.
    s.intervals = ComputeBoxIntervals(ReadInt(file, section, "LeitnerInterval", 3), ReadInt(file, section, "LeitnerRatio", 20));
    return s;
}

int Field(const QByteArray& fields, int offset, int width)
{
    return fields.mid(offset, width).toInt();
}

struct RecordDue {
    bool counted = false;
    int due = NoReviewDue;
};

RecordDue DueOf(QByteArrayView line, int pairNo, const SummarySettings& s, int nowHMS)
{
    const qsizetype equals = line.indexOf('=');
    // Blank-padded fields become zeros so that toInt parses them.
    QByteArray fields = line.sliced(equals + 1).toByteArray();
    fields.replace(' ', '0');
    const int status = Field(fields, PairStatusAt, 1);
    const int box = Field(fields, LeitnerBoxAt, 1);
    bool inRange = false;
    // Modes 1 and 3 take every pair, 2 takes pair numbers LowRange to HighRange, and 4 takes boxes
    // LowLeitner to HighLeitner.
    switch (s.rangeMode) {
    case 1:
    case 3: inRange = true; break;
    case 2: inRange = pairNo >= s.lowRange && pairNo <= s.highRange; break;
    case 4: inRange = box >= s.lowLeitner && box <= s.highLeitner; break;
    default: break;
    }
    RecordDue result;
    // Only status 0, 1, 4 or 5 counts. A counted pair outside boxes 1-9 keeps the NoReviewDue day.
    result.counted = (status == 0 || status == 1 || status == 4 || status == 5) && inRange;
    if (!result.counted || box <= 0 || box > 9)
        return result;
    int due = AddDaysYMD(Field(fields, LastViewedDateAt, 8), s.intervals[size_t(box)]);
    // A pair last viewed at or after the current time of day is due one day later.
    if (Field(fields, LastViewedTimeAt, 6) >= nowHMS)
        due = AddDaysYMD(due, 1);
    result.due = due;
    return result;
}

} // namespace

QString LeitnerDueSummary(const QString& dataFile)
{
    return LeitnerDueSummary(platform::IniDocument::load(dataFile));
}

QString LeitnerDueSummary(const platform::IniDocument& file)
{
    TGlobals& g = Globals();
    const SummarySettings settings = ReadSummarySettings(file, g.IniSection);

    const int nowHMS = TimeAsHMS();
    std::vector<RecordDue> records;
    for (qsizetype i = 0; i < file.lineCount(); ++i) {
        const QByteArrayView line = file.line(i);
        if (PairStatLineNumber(line))
            records.push_back(DueOf(line, int(records.size()) + 1, settings, nowHMS));
    }
    if (records.empty()) {
        g.LeitnerSummaryText = QStringLiteral("N/A");
        return QStringLiteral("Multi-User: N/A");
    }

    int earliest = records.front().due;
    for (const RecordDue& record : records) {
        if (record.counted)
            earliest = std::min(earliest, record.due);
    }
    int count = 0;
    for (const RecordDue& record : records) {
        // When the earliest day is already past Today, every pair due up to Today counts;
        // otherwise only the pairs due on that earliest day count.
        if (record.counted && (earliest < g.Today ? record.due <= g.Today : record.due == earliest))
            ++count;
    }
    g.LeitnerSummaryText = QString::number(count);
    return QString::number(earliest);
}
