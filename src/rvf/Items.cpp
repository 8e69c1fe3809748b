/*
 * Builds text and non-text items and sets their option bits; a non-text item takes its StyleNo
 * from its data's kind, and a text item gets only the Unicode bit or none.
 */
#include "rvf/Items.h"

namespace rvf {

void TRVNonTextItemInfo::renumberStyles(TStyleNumbering& numbering)
{
    // A negative text style means none, so such items pass nothing through the numbering.
    if (const int styleNo = TextStyleNo(); styleNo >= 0)
        setTextStyleNo(numbering.Text(styleNo));
}

TCustomRVItemInfo TCustomRVItemInfo::makeText(QString text, int styleNo, int paraNo, bool unicode)
{
    TCustomRVItemInfo item;
    item.StyleNo = styleNo;
    item.ParaNo = paraNo;
    item.ItemOptions = unicode ? rvioUnicode : 0;
    item.Text = std::move(text);
    return item;
}

TCustomRVItemInfo TCustomRVItemInfo::makeNonText(std::unique_ptr<TRVNonTextItemInfo> data, int paraNo)
{
    TCustomRVItemInfo item;
    item.StyleNo = data->StyleNo();
    item.ParaNo = paraNo;
    item.Data = std::move(data);
    return item;
}

void TCustomRVItemInfo::setOption(TRVItemOption option, bool on)
{
    // Casting the complement back to a byte clears just that one bit.
    if (on)
        ItemOptions |= option;
    else
        ItemOptions &= quint8(~option);
}

} // namespace rvf
