#pragma once

#include "rvf/Document.h"

// Reading directions given to rich content, as the rich test results need.

// A paragraph style like the given one but with the reading direction: an
// equal style of the sheet when there is one, else a copy added as a new,
// non-standard style. Returns its number.
int SetParaBiDiMode(rvf::StyleSheet& sheet, int paraNo, rvf::TRVBiDiMode mode);

// Gives every item of the document such a paragraph style, finding it once
// for each run of items that share a paragraph style.
void SetRichDataBiDiMode(rvf::Document& document, rvf::TRVBiDiMode mode);
