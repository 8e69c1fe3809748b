#pragma once

#include "rvf/Styles.h"

#include <QColor>
#include <QTextBlockFormat>
#include <QTextCharFormat>

// Our text and paragraph styles as Qt formats, and back. Reading back starts
// from the style the text was shown in and takes from the Qt format only what
// differs from how that style is shown, so properties Qt cannot show survive.
namespace richview {

// Plain colours and the system colours of text and window; "none" and
// "default" give the automatic colour.
QColor qColorOf(rvf::TColor color, const QColor& automatic = QColor());
rvf::TColor tColorOf(const QColor& color);

QTextCharFormat charFormatOf(const rvf::TFontInfo& style);
QTextBlockFormat blockFormatOf(const rvf::TParaInfo& style);

rvf::TFontInfo fontInfoFromFormat(const QTextCharFormat& format, const rvf::TFontInfo& shown, const QTextCharFormat& shownFormat);
rvf::TParaInfo paraInfoFromFormat(
    const QTextBlockFormat& format, const rvf::TParaInfo& shown, const QTextBlockFormat& shownFormat);

} // namespace richview
