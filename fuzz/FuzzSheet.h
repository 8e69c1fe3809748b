/*
 * Builds a new shared style sheet on each call, so one target's edits never reach another: three
 * named Arial Unicode text styles, a centered second paragraph style and a two-level list style.
 */
#pragma once

#include "rvf/Styles.h"

// The style sheet the fuzz targets read into: the deck's, with a list style.
inline std::shared_ptr<rvf::StyleSheet> fuzzSheet()
{
    auto sheet = std::make_shared<rvf::StyleSheet>();
    sheet->Name = "RVStyleQ";
    for (const char* name : {"Normal text", "Default Question Text", "Default Answer Text"}) {
        rvf::TFontInfo font;
        font.StyleName = QString::fromLatin1(name);
        font.FontName = QStringLiteral("Arial");
        font.Unicode = true;
        sheet->TextStyles.push_back(font);
    }
    // Text style index 3, after the loop's three.
    rvf::TFontInfo narrow;
    narrow.Charset = 204;
    sheet->TextStyles.push_back(narrow);
    sheet->ParaStyles.resize(2);
    sheet->ParaStyles[1].Alignment = rvf::rvaCenter;
    sheet->ListStyles.resize(1);
    sheet->ListStyles[0].Levels.resize(2);
    return sheet;
}
