#pragma once

#include <QString>

// The earliest Leitner due date (yyyymmdd) of the deck's enabled pairs in
// range, "20500101" when none; Globals().LeitnerSummaryText gets the number of
// pairs due. A file without statistics records gives "Multi-User: N/A" and "N/A".
QString LeitnerDueSummary(const QString& dataFile);
