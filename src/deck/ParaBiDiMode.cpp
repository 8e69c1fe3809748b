/*
 * Gives paragraphs a reading direction by renumbering their paragraph styles to ones with that
 * BiDiMode, reusing an equal style of the sheet where one exists and appending a new one
 * otherwise.
 */
#include "deck/ParaBiDiMode.h"

#include <algorithm>

int SetParaBiDiMode(rvf::StyleSheet& sheet, int paraNo, rvf::TRVBiDiMode mode)
{
    if (sheet.ParaStyles.empty())
        sheet.ParaStyles.emplace_back();
    // An out-of-range paraNo is clamped: 7 in a sheet of three styles copies style 2.
    rvf::TParaInfo wanted = sheet.ParaStyles[size_t(std::clamp(paraNo, 0, int(sheet.ParaStyles.size()) - 1))];
    wanted.BiDiMode = mode;
    // Styles are alike when all but their names and standing agree.
    for (size_t index = 0; index < sheet.ParaStyles.size(); ++index) {
        const rvf::TParaInfo& candidate = sheet.ParaStyles[index];
        rvf::TParaInfo probe = wanted;
        // Overwriting the probe's base part with the candidate's leaves only the remaining fields
        // able to differ.
        static_cast<rvf::TCustomRVInfo&>(probe) = candidate;
        if (probe == candidate)
            return int(index);
    }
    wanted.Standard = false;
    sheet.ParaStyles.push_back(wanted);
    return int(sheet.ParaStyles.size()) - 1;
}

void SetRichDataBiDiMode(rvf::Document& document, rvf::TRVBiDiMode mode)
{
    int from = -1;
    int to = -1;
    for (int index = 0; index < document.ItemCount(); ++index) {
        rvf::TCustomRVItemInfo& item = document.item(index);
        // from keeps the item's original style number, so each run of items with the same style is
        // looked up once.
        if (item.ParaNo != from) {
            from = item.ParaNo;
            to = SetParaBiDiMode(document.styleSheet(), from, mode);
        }
        item.ParaNo = to;
    }
}
