#pragma once

#include "rvf/Styles.h"
#include "rvf/detail/Properties.h"

// The collection streams of the text, paragraph and list style sheets.
namespace rvf::detail {

QByteArray writeTextStyles(const TFontInfos& styles);
QByteArray writeParaStyles(const TParaInfos& styles);
// Lists without an identifier are given one first, which they keep.
QByteArray writeListStyles(TRVListInfos& styles);

// Each reads a whole collection stream, its collection tag included, into
// fresh styles. Properties the classes do not know are skipped and noted.
bool readTextStyles(QByteArrayView stream, TFontInfos& styles, StreamState& state);
bool readParaStyles(QByteArrayView stream, TParaInfos& styles, StreamState& state);
bool readListStyles(QByteArrayView stream, TRVListInfos& styles, StreamState& state);

// Likeness of two styles: the number of their equal published properties.
int similarity(const TFontInfo& a, const TFontInfo& b);
int similarity(const TParaInfo& a, const TParaInfo& b);
int similarity(const TRVListInfo& a, const TRVListInfo& b);

// The published property lists, shared with the table streams.
const PropTable& booleanRectProperties();

} // namespace rvf::detail
