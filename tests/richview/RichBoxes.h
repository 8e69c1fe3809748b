#pragma once

#include "richview/RichEdit.h"
#include "rvf/Styles.h"
#include "support/RichDocuments.h"

#include <memory>

namespace richtest {

using namespace rvf;

// The shared sheet of the study windows in small: normal, question and
// answer text, a link style, and a centred and a right-to-left paragraph.
inline std::shared_ptr<StyleSheet> studySheet()
{
    auto sheet = StyleSheet::makeDefault();
    TFontInfo question;
    question.FontName = QStringLiteral("Arial");
    question.Size = 13;
    question.Style = {fsBold};
    question.Color = 0x800000;
    question.Unicode = true;
    question.StyleName = QStringLiteral("Default Question Text");
    TFontInfo answer = question;
    answer.Style = {fsItalic};
    answer.BackColor = 0x00FFFF;
    answer.StyleName = QStringLiteral("Default Answer Text");
    TFontInfo link;
    link.Jump = true;
    link.Color = 0xFF0000;
    link.Style = {fsUnderline};
    link.Unicode = true;
    TFontInfo small;
    small.Size = 7;
    small.SubSuperScriptType = rvsssSuperScript;
    small.Unicode = true;
    sheet->TextStyles.insert(sheet->TextStyles.end(), {question, answer, link, small});
    TParaInfo centred;
    centred.Alignment = rvaCenter;
    centred.LeftIndent = 12;
    TParaInfo rtl;
    rtl.BiDiMode = rvbdRightToLeft;
    rtl.Alignment = rvaRight;
    sheet->ParaStyles.insert(sheet->ParaStyles.end(), {centred, rtl});
    TRVListInfo list;
    TRVListLevel level;
    level.ListType = rvlstDecimal;
    level.FormatStringW = QStringLiteral("%0:s.");
    list.Levels.push_back(level);
    sheet->ListStyles.push_back(list);
    return sheet;
}

// The boxes with their clipboard entry points open to the tests.
template <class Box> struct Exposed : Box {
    using Box::createMimeDataFromSelection;
    using Box::insertFromMimeData;
};

} // namespace richtest

// Every test of the boxes speaks of the model, the boxes and these helpers.
using namespace rvf;
using namespace richview;
using richtest::Exposed;
using richtest::studySheet;
using testsupport::describe;
