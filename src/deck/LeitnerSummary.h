#pragma once

#include <QString>

namespace platform {
class IniDocument;
}

// The earliest Leitner due date (yyyymmdd) of the deck's enabled pairs in
// range, "20500101" when none; Globals().LeitnerSummaryText gets the number of
// pairs due. A file without statistics records gives "Multi-User: N/A" and "N/A".
QString LeitnerDueSummary(const QString& dataFile);
// The same for a data file already read.
QString LeitnerDueSummary(const platform::IniDocument& file);
