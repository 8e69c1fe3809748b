/*
 * Declares the data of a shared style sheet: text, paragraph and list styles, all built on
 * TCustomRVInfo, together with the enums, sets and small records they are made of. Styles point to
 * each other by index into a collection through BaseStyleNo, NextStyleNo, NextParaNo and
 * DefStyleNo. Most types default their equality, so every field, the modified-property sets
 * included, takes part in a comparison.
 */
#pragma once

#include "rvf/Picture.h"
#include "rvf/RVTypes.h"
#include "rvf/ValuePtr.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <vector>

// The style sheet of rich documents: text, paragraph and list styles with every
// property the stream format publishes, each starting at its default (the value
// the stream leaves out).
namespace rvf {

enum TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = TSet<TFontStyle>;
enum TFontPitch { fpDefault, fpVariable, fpFixed };
enum TRVHoverEffect { rvheUnderline };
using TRVHoverEffects = TSet<TRVHoverEffect>;
enum TRVFontStyle { rvfsOverline, rvfsAllCaps };
using TRVFontStyles = TSet<TRVFontStyle>;
enum TRVSubSuperScriptType { rvsssNormal, rvsssSubscript, rvsssSuperScript };
enum TRVProtectOption {
    rvprStyleProtect,
    rvprStyleSplitProtect,
    rvprModifyProtect,
    rvprDeleteProtect,
    rvprConcateProtect,
    rvprRVFInsertProtect,
    rvprDoNotAutoSwitch,
    rvprParaStartProtect,
    rvprSticking,
    rvprSticking2,
    rvprSticking3,
    rvprStickToTop,
    rvprStickToBottom,
};
using TRVProtectOptions = TSet<TRVProtectOption>;
enum TRVTextOption { rvteoHTMLCode, rvteoRTFCode };
using TRVTextOptions = TSet<TRVTextOption>;
enum TRVUnderlineType {
    rvutNormal,
    rvutThick,
    rvutDouble,
    rvutDotted,
    rvutThickDotted,
    rvutDashed,
    rvutThickDashed,
    rvutLongDashed,
    rvutThickLongDashed,
    rvutDashDotted,
    rvutThickDashDotted,
    rvutDashDotDotted,
    rvutThickDashDotDotted,
};
// The elements of TFontInfo::ModifiedProperties.
enum TRVFontInfoProperty {
    rvfiFontName,
    rvfiSize,
    rvfiCharset,
    rvfiUnicode,
    rvfiBold,
    rvfiItalic,
    rvfiUnderline,
    rvfiStrikeout,
    rvfiOverline,
    rvfiAllCaps,
    rvfiSubSuperScriptType,
    rvfiVShift,
    rvfiColor,
    rvfiBackColor,
    rvfiJump,
    rvfiHoverBackColor,
    rvfiHoverColor,
    rvfiHoverUnderline,
    rvfiJumpCursor,
    rvfiNextStyleNo,
    rvfiProtection,
    rvfiCharScale,
    rvfiBaseStyleNo,
    rvfiBiDiMode,
    rvfiCharSpacing,
    rvfiHTMLCode,
    rvfiRTFCode,
    rvfiUnderlineType,
    rvfiUnderlineColor,
    rvfiHoverUnderlineColor,
    rvfiCustom,
};
using TRVFontInfoProperties = TSet<TRVFontInfoProperty>;
enum TRVParaInfoProperty {
    rvpiFirstIndent,
    rvpiLeftIndent,
    rvpiRightIndent,
    rvpiSpaceBefore,
    rvpiSpaceAfter,
    rvpiAlignment,
    rvpiNextParaNo,
    rvpiDefStyleNo,
    rvpiLineSpacing,
    rvpiLineSpacingType,
    rvpiBackground_Color,
    rvpiBackground_BO_Left,
    rvpiBackground_BO_Top,
    rvpiBackground_BO_Right,
    rvpiBackground_BO_Bottom,
    rvpiBorder_Color,
    rvpiBorder_Style,
    rvpiBorder_Width,
    rvpiBorder_InternalWidth,
    rvpiBorder_BO_Left,
    rvpiBorder_BO_Top,
    rvpiBorder_BO_Right,
    rvpiBorder_BO_Bottom,
    rvpiBorder_Vis_Left,
    rvpiBorder_Vis_Top,
    rvpiBorder_Vis_Right,
    rvpiBorder_Vis_Bottom,
    rvpiNoWrap,
    rvpiReadOnly,
    rvpiStyleProtect,
    rvpiDoNotWantReturns,
    rvpiKeepLinesTogether,
    rvpiKeepWithNext,
    rvpiTabs,
    rvpiBiDiMode,
    rvpiCustom,
};
// Members 0 to 26 and 27 to 34 respectively.
using TRVParaInfoProperties1 = TSet<TRVParaInfoProperty>;
using TRVParaInfoProperties2 = TSet<TRVParaInfoProperty>;
enum TRVAlignment { rvaLeft, rvaRight, rvaCenter, rvaJustify };
enum TRVLineSpacingType { rvlsPercent, rvlsSpaceBetween, rvlsLineHeightAtLeast, rvlsLineHeightExact };
enum TRVParaOption {
    rvpaoNoWrap,
    rvpaoReadOnly,
    rvpaoStyleProtect,
    rvpaoDoNotWantReturns,
    rvpaoKeepLinesTogether,
    rvpaoKeepWithNext,
    rvpaoWidowOrphanControl,
};
using TRVParaOptions = TSet<TRVParaOption>;
enum TRVBorderStyle { rvbNone, rvbSingle, rvbDouble, rvbTriple, rvbThickInside, rvbThickOutside };
enum TRVTabAlign { rvtaLeft, rvtaRight, rvtaCenter };
enum TRVListType {
    rvlstBullet,
    rvlstPicture,
    rvlstImageList,
    rvlstDecimal,
    rvlstLowerAlpha,
    rvlstUpperAlpha,
    rvlstLowerRoman,
    rvlstUpperRoman,
    rvlstImageListCounter,
    rvlstUnicodeBullet,
};
enum TRVMarkerAlignment { rvmaLeft, rvmaRight, rvmaCenter };
enum TRVListLevelOption { rvloContinuous, rvloLevelReset, rvloLegalStyleNumbering };
using TRVListLevelOptions = TSet<TRVListLevelOption>;

struct TRVRect {
    int Left = 0;
    int Right = 0;
    int Top = 0;
    int Bottom = 0;
    bool operator==(const TRVRect&) const = default;
};

// All four sides start true, so allVisible() holds for a default value.
struct TRVBooleanRect {
    bool Left = true;
    bool Right = true;
    bool Top = true;
    bool Bottom = true;
    bool allVisible() const { return Left && Right && Top && Bottom; }
    bool operator==(const TRVBooleanRect&) const = default;
};

// What every style has.
struct TCustomRVInfo {
    // An index into the collection of the style's own kind; negative values name no style and are
    // skipped when the used styles are gathered.
    int BaseStyleNo = -1;
    QString StyleName;
    bool Standard = true;
    int StyleTemplateId = -1;
    // Compares all four members, StyleName and StyleTemplateId included.
    bool operator==(const TCustomRVInfo&) const = default;
};

// A text style.
struct TFontInfo : TCustomRVInfo {
    // Read through codePage(); a value missing from its table maps to the system code page.
    int Charset = DEFAULT_CHARSET;
    QString FontName = QStringLiteral("Arial");
    int Size = 10;
    TFontStyles Style;
    int VShift = 0;
    TColor Color = clWindowText;
    TColor BackColor = clNone;
    TColor HoverBackColor = clNone;
    TColor HoverColor = clNone;
    TRVHoverEffects HoverEffects;
    TRVFontStyles StyleEx;
    bool Jump = false;
    int JumpCursor = 101;
    int CharScale = 100;
    int CharSpacing = 0;
    TRVBiDiMode BiDiMode = rvbdUnspecified;
    TRVSubSuperScriptType SubSuperScriptType = rvsssNormal;
    TRVProtectOptions Protection;
    TRVTextOptions Options;
    TRVUnderlineType UnderlineType = rvutNormal;
    TColor UnderlineColor = clNone;
    TColor HoverUnderlineColor = clNone;
    // Index of another text style; the used-style pass keeps it and renumbers it together with
    // BaseStyleNo.
    int NextStyleNo = -1;
    // The Unicode flag of text style 0 decides whether the empty text item of a table's new-cell
    // placeholder is Unicode.
    bool Unicode = false;
    // Part of equality: two styles alike in every other member but with different sets compare
    // unequal.
    TRVFontInfoProperties ModifiedProperties;

    // Compares the TCustomRVInfo part first, then each member in declaration order.
    bool operator==(const TFontInfo&) const = default;
    // Windows code page of the style's narrow text.
    int codePage() const;
};
using TFontInfos = std::vector<TFontInfo>;

struct TRVBorder {
    int Width = 1;
    int InternalWidth = 1;
    TColor Color = clWindowText;
    // With rvbNone by default, a new paragraph style has no border style set even though Width is
    // 1.
    TRVBorderStyle Style = rvbNone;
    TRVBooleanRect VisibleBorders;
    TRVRect BorderOffsets;
    bool operator==(const TRVBorder&) const = default;
};

struct TRVBackgroundRect {
    TColor Color = clNone;
    TRVRect BorderOffsets;
    bool operator==(const TRVBackgroundRect&) const = default;
};

struct TRVTabInfo {
    TRVTabAlign Align = rvtaLeft;
    int Position = 0;
    QString Leader;
    bool operator==(const TRVTabInfo&) const = default;
};
using TRVTabInfos = std::vector<TRVTabInfo>;

// A paragraph style.
struct TParaInfo : TCustomRVInfo {
    int FirstIndent = 0;
    int LeftIndent = 0;
    int RightIndent = 0;
    int SpaceBefore = 0;
    int SpaceAfter = 0;
    TRVAlignment Alignment = rvaLeft;
    TRVBorder Border;
    TRVBackgroundRect Background;
    int LineSpacing = 100;
    TRVLineSpacingType LineSpacingType = rvlsPercent;
    TRVParaOptions Options;
    TRVBiDiMode BiDiMode = rvbdUnspecified;
    TRVTabInfos Tabs;
    // Index of another paragraph style, -1 by default.
    int NextParaNo = -1;
    // Index into the text styles, not the paragraph styles; the used-style pass keeps that text
    // style whenever this paragraph style stays.
    int DefStyleNo = -1;
    TRVParaInfoProperties1 ModifiedProperties1;
    // Both sets have the same type, so the compiler cannot tell a property put in the wrong set.
    TRVParaInfoProperties2 ModifiedProperties2;

    bool operator==(const TParaInfo&) const = default;
};
using TParaInfos = std::vector<TParaInfo>;

// The font of a list level's marker. Its size travels as a height in pixels
// at 96 pixels per inch.
struct TRVMarkerFont {
    int Charset = DEFAULT_CHARSET;
    TColor Color = clWindowText;
    // Negative, as Size() and setSize() expect; -11 reads back as 8 points.
    int Height = -11;
    QString Name = QStringLiteral("Arial");
    TFontPitch Pitch = fpDefault;
    TFontStyles Style;

    int Size() const;
    void setSize(int points);
    bool operator==(const TRVMarkerFont&) const = default;
};

struct TRVListLevel {
    TRVListType ListType = rvlstBullet;
    int StartFrom = 1;
    int ImageIndex = 0;
    QByteArray FormatString = QByteArray("\xB7");
    QString FormatStringW;
    int LeftIndent = 0;
    int FirstIndent = 10;
    int MarkerIndent = 0;
    TRVMarkerAlignment MarkerAlignment = rvmaLeft;
    // Compared by the pictures' content, not by address.
    ValuePtr<Picture> LevelPicture;
    TRVMarkerFont Font;
    // A new level starts with two of its three options set.
    TRVListLevelOptions Options{rvloContinuous, rvloLevelReset};

    // Compares every member, LevelPicture by content.
    bool operator==(const TRVListLevel& other) const;
};
using TRVListLevelCollection = std::vector<TRVListLevel>;

// A list style. Its identifier tells lists apart in other formats; it is not
// part of a style's equality.
struct TRVListInfo : TCustomRVInfo {
    TRVListLevelCollection Levels;
    bool OneLevelPreview = false;
    int LstID = 0;

    bool operator==(const TRVListInfo& other) const;
};
using TRVListInfos = std::vector<TRVListInfo>;

// The style sheet that one or more documents share. Name is the sheet's
// component name, which the stream records beside its styles.
struct StyleSheet {
    // Not compared and not part of any style.
    QByteArray Name;
    TFontInfos TextStyles;
    TParaInfos ParaStyles;
    TRVListInfos ListStyles;

    // A sheet with one text style "Normal text" and one paragraph style, as a
    // new document has.
    static std::shared_ptr<StyleSheet> makeDefault();
};

// Index of the first style with the name, 0 when none has it.
int TextStyleByName(const StyleSheet& sheet, QStringView name);
int ParaStyleByName(const StyleSheet& sheet, QStringView name);
int ListStyleByName(const StyleSheet& sheet, QStringView name);

} // namespace rvf
