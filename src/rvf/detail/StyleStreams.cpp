/*
 * Describes, in constexpr PropTable form, how text, paragraph and list styles and their nested
 * parts are stored as property streams, and uses these tables to write, read and compare style
 * lists. Each table gives a type's properties with stream names, defaults and identifier lists.
 * Nested and collection entries point at further tables, and a table may add write and read hooks
 * for properties outside its list. writeCollection and readCollection frame a whole style list as
 * one collection value. The similarity functions and booleanRectProperties give other code the
 * same tables.
 */
#include "rvf/detail/StyleStreams.h"

#include "rvf/detail/RecordIO.h"

#include <QRandomGenerator>

namespace rvf::detail {

namespace {

// Name lists passed to enumProp and setProp together with the members they describe.
constexpr const char* fontStyleIdents[] = {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"};
constexpr const char* fontPitchIdents[] = {"fpDefault", "fpVariable", "fpFixed"};
constexpr const char* hoverEffectIdents[] = {"rvheUnderline"};
constexpr const char* rvFontStyleIdents[] = {"rvfsOverline", "rvfsAllCaps"};
constexpr const char* biDiIdents[] = {"rvbdUnspecified", "rvbdLeftToRight", "rvbdRightToLeft"};
constexpr const char* subSuperIdents[] = {"rvsssNormal", "rvsssSubscript", "rvsssSuperScript"};
constexpr const char* protectIdents[] = {"rvprStyleProtect", "rvprStyleSplitProtect", "rvprModifyProtect",
    "rvprDeleteProtect", "rvprConcateProtect", "rvprRVFInsertProtect", "rvprDoNotAutoSwitch", "rvprParaStartProtect",
    "rvprSticking", "rvprSticking2", "rvprSticking3", "rvprStickToTop", "rvprStickToBottom"};
constexpr const char* textOptionIdents[] = {"rvteoHTMLCode", "rvteoRTFCode"};
constexpr const char* underlineIdents[] = {"rvutNormal", "rvutThick", "rvutDouble", "rvutDotted", "rvutThickDotted",
    "rvutDashed", "rvutThickDashed", "rvutLongDashed", "rvutThickLongDashed", "rvutDashDotted", "rvutThickDashDotted",
    "rvutDashDotDotted", "rvutThickDashDotDotted"};
constexpr const char* fontInfoPropertyIdents[] = {"rvfiFontName", "rvfiSize", "rvfiCharset", "rvfiUnicode",
    "rvfiBold", "rvfiItalic", "rvfiUnderline", "rvfiStrikeout", "rvfiOverline", "rvfiAllCaps", "rvfiSubSuperScriptType",
    "rvfiVShift", "rvfiColor", "rvfiBackColor", "rvfiJump", "rvfiHoverBackColor", "rvfiHoverColor", "rvfiHoverUnderline",
    "rvfiJumpCursor", "rvfiNextStyleNo", "rvfiProtection", "rvfiCharScale", "rvfiBaseStyleNo", "rvfiBiDiMode",
    "rvfiCharSpacing", "rvfiHTMLCode", "rvfiRTFCode", "rvfiUnderlineType", "rvfiUnderlineColor",
    "rvfiHoverUnderlineColor", "rvfiCustom"};
// Shared by ModifiedProperties1 and ModifiedProperties2 of the paragraph table. Each of them is
// given a first and a last value of this list: rvpiFirstIndent to rvpiBorder_Vis_Bottom, and
// rvpiNoWrap to rvpiBiDiMode.
constexpr const char* paraInfoPropertyIdents[] = {"rvpiFirstIndent", "rvpiLeftIndent", "rvpiRightIndent",
    "rvpiSpaceBefore", "rvpiSpaceAfter", "rvpiAlignment", "rvpiNextParaNo", "rvpiDefStyleNo", "rvpiLineSpacing",
    "rvpiLineSpacingType", "rvpiBackground_Color", "rvpiBackground_BO_Left", "rvpiBackground_BO_Top",
    "rvpiBackground_BO_Right", "rvpiBackground_BO_Bottom", "rvpiBorder_Color", "rvpiBorder_Style", "rvpiBorder_Width",
    "rvpiBorder_InternalWidth", "rvpiBorder_BO_Left", "rvpiBorder_BO_Top", "rvpiBorder_BO_Right",
    "rvpiBorder_BO_Bottom", "rvpiBorder_Vis_Left", "rvpiBorder_Vis_Top", "rvpiBorder_Vis_Right",
    "rvpiBorder_Vis_Bottom", "rvpiNoWrap", "rvpiReadOnly", "rvpiStyleProtect", "rvpiDoNotWantReturns",
    "rvpiKeepLinesTogether", "rvpiKeepWithNext", "rvpiTabs", "rvpiBiDiMode", "rvpiCustom"};
constexpr const char* alignmentIdents[] = {"rvaLeft", "rvaRight", "rvaCenter", "rvaJustify"};
constexpr const char* lineSpacingIdents[] = {"rvlsPercent", "rvlsSpaceBetween", "rvlsLineHeightAtLeast",
    "rvlsLineHeightExact"};
constexpr const char* paraOptionIdents[] = {"rvpaoNoWrap", "rvpaoReadOnly", "rvpaoStyleProtect",
    "rvpaoDoNotWantReturns", "rvpaoKeepLinesTogether", "rvpaoKeepWithNext", "rvpaoWidowOrphanControl"};
constexpr const char* borderStyleIdents[] = {"rvbNone", "rvbSingle", "rvbDouble", "rvbTriple", "rvbThickInside",
    "rvbThickOutside"};
constexpr const char* tabAlignIdents[] = {"rvtaLeft", "rvtaRight", "rvtaCenter"};
constexpr const char* listTypeIdents[] = {"rvlstBullet", "rvlstPicture", "rvlstImageList", "rvlstDecimal",
    "rvlstLowerAlpha", "rvlstUpperAlpha", "rvlstLowerRoman", "rvlstUpperRoman", "rvlstImageListCounter",
    "rvlstUnicodeBullet"};
constexpr const char* markerAlignmentIdents[] = {"rvmaLeft", "rvmaRight", "rvmaCenter"};
constexpr const char* listLevelOptionIdents[] = {"rvloContinuous", "rvloLevelReset", "rvloLegalStyleNumbering"};

// A defined property that is never written but is read as a boolean.
ReadResult readFontDefined(ValueReader& in, void* object, QByteArrayView name)
{
    if (name != "SingleSymbols")
        return ReadResult::Unknown;
    bool single = false;
    if (!in.readBoolean(single))
        return ReadResult::Invalid;
    // A false value changes nothing. fontTable has no write hook, so the property never appears in
    // a written stream.
    if (single) {
        auto* font = static_cast<TFontInfo*>(object);
        font->Protection.include(rvprStyleProtect);
        font->Protection.include(rvprDoNotAutoSwitch);
    }
    return ReadResult::Ok;
}

using F = TFontInfo;
// Each entry gives the stream name, the member and the default value. Charset and JumpCursor also
// name an IdentKind for their integer values.
constexpr PropDef fontProps[] = {
    intProp<F, &F::BaseStyleNo>("BaseStyleNo", -1),
    stringProp<F, &F::StyleName>("StyleName"),
    boolProp<F, &F::Standard>("Standard", true),
    intProp<F, &F::StyleTemplateId>("StyleTemplateId", -1),
    intProp<F, &F::Charset>("Charset", DEFAULT_CHARSET, IdentKind::Charset),
    stringProp<F, &F::FontName>("FontName"),
    intProp<F, &F::Size>("Size", 10),
    setProp<F, &F::Style>("Style", fontStyleIdents, 0),
    intProp<F, &F::VShift>("VShift", 0),
    colorProp<F, &F::Color>("Color", clWindowText),
    colorProp<F, &F::BackColor>("BackColor", clNone),
    colorProp<F, &F::HoverBackColor>("HoverBackColor", clNone),
    colorProp<F, &F::HoverColor>("HoverColor", clNone),
    setProp<F, &F::HoverEffects>("HoverEffects", hoverEffectIdents, 0),
    setProp<F, &F::StyleEx>("StyleEx", rvFontStyleIdents, 0),
    boolProp<F, &F::Jump>("Jump", false),
    intProp<F, &F::JumpCursor>("JumpCursor", 101, IdentKind::Cursor),
    intProp<F, &F::CharScale>("CharScale", 100),
    intProp<F, &F::CharSpacing>("CharSpacing", 0),
    enumProp<F, &F::BiDiMode>("BiDiMode", biDiIdents, rvbdUnspecified),
    enumProp<F, &F::SubSuperScriptType>("SubSuperScriptType", subSuperIdents, rvsssNormal),
    setProp<F, &F::Protection>("Protection", protectIdents, 0),
    setProp<F, &F::Options>("Options", textOptionIdents, 0),
    enumProp<F, &F::UnderlineType>("UnderlineType", underlineIdents, rvutNormal),
    colorProp<F, &F::UnderlineColor>("UnderlineColor", clNone),
    colorProp<F, &F::HoverUnderlineColor>("HoverUnderlineColor", clNone),
    intProp<F, &F::NextStyleNo>("NextStyleNo", -1),
    boolProp<F, &F::Unicode>("Unicode", false),
    setProp<F, &F::ModifiedProperties>("ModifiedProperties", fontInfoPropertyIdents, 0),
};
// Fonts have no extra properties to write, so the write hook is nullptr; readFontDefined is the
// read hook and handles SingleSymbols, which is not in fontProps.
constexpr PropTable fontTable{fontProps, nullptr, readFontDefined};

using R = TRVRect;
constexpr PropDef rectProps[] = {
    intProp<R, &R::Left>("Left", 0),
    intProp<R, &R::Right>("Right", 0),
    intProp<R, &R::Top>("Top", 0),
    intProp<R, &R::Bottom>("Bottom", 0),
};
constexpr PropTable rectTable{rectProps};

using BR = TRVBooleanRect;
constexpr PropDef booleanRectProps[] = {
    boolProp<BR, &BR::Left>("Left", true),
    boolProp<BR, &BR::Right>("Right", true),
    boolProp<BR, &BR::Top>("Top", true),
    boolProp<BR, &BR::Bottom>("Bottom", true),
};
constexpr PropTable booleanRectTable{booleanRectProps};

using B = TRVBorder;
// VisibleBorders and BorderOffsets are nested values described by the boolean and integer
// rectangle tables.
constexpr PropDef borderProps[] = {
    intProp<B, &B::Width>("Width", 1),
    intProp<B, &B::InternalWidth>("InternalWidth", 1),
    colorProp<B, &B::Color>("Color", clWindowText),
    enumProp<B, &B::Style>("Style", borderStyleIdents, rvbNone),
    nestedProp<B, &B::VisibleBorders>("VisibleBorders", booleanRectTable),
    nestedProp<B, &B::BorderOffsets>("BorderOffsets", rectTable),
};
constexpr PropTable borderTable{borderProps};

using BG = TRVBackgroundRect;
constexpr PropDef backgroundProps[] = {
    colorProp<BG, &BG::Color>("Color", clNone),
    nestedProp<BG, &BG::BorderOffsets>("BorderOffsets", rectTable),
};
constexpr PropTable backgroundTable{backgroundProps};

using T = TRVTabInfo;
constexpr PropDef tabProps[] = {
    enumProp<T, &T::Align>("Align", tabAlignIdents, rvtaLeft),
    [] {
        // Position alone in the tab table is given no default, so 0 is not treated as a default
        // value for it.
        PropDef p = intProp<T, &T::Position>("Position", 0);
        p.hasDefault = false;
        return p;
    }(),
    stringProp<T, &T::Leader>("Leader"),
};
constexpr PropTable tabTable{tabProps};

using P = TParaInfo;
constexpr PropDef paraProps[] = {
    intProp<P, &P::BaseStyleNo>("BaseStyleNo", -1),
    stringProp<P, &P::StyleName>("StyleName"),
    boolProp<P, &P::Standard>("Standard", true),
    intProp<P, &P::StyleTemplateId>("StyleTemplateId", -1),
    intProp<P, &P::FirstIndent>("FirstIndent", 0),
    intProp<P, &P::LeftIndent>("LeftIndent", 0),
    intProp<P, &P::RightIndent>("RightIndent", 0),
    intProp<P, &P::SpaceBefore>("SpaceBefore", 0),
    intProp<P, &P::SpaceAfter>("SpaceAfter", 0),
    enumProp<P, &P::Alignment>("Alignment", alignmentIdents, rvaLeft),
    nestedProp<P, &P::Border>("Border", borderTable),
    nestedProp<P, &P::Background>("Background", backgroundTable),
    intProp<P, &P::LineSpacing>("LineSpacing", 100),
    enumProp<P, &P::LineSpacingType>("LineSpacingType", lineSpacingIdents, rvlsPercent),
    setProp<P, &P::Options>("Options", paraOptionIdents, 0),
    enumProp<P, &P::BiDiMode>("BiDiMode", biDiIdents, rvbdUnspecified),
    collectionProp<P, &P::Tabs>("Tabs", tabTable),
    intProp<P, &P::NextParaNo>("NextParaNo", -1),
    intProp<P, &P::DefStyleNo>("DefStyleNo", -1),
    setProp<P, &P::ModifiedProperties1>("ModifiedProperties1", paraInfoPropertyIdents, 0, rvpiFirstIndent,
        rvpiBorder_Vis_Bottom),
    setProp<P, &P::ModifiedProperties2>("ModifiedProperties2", paraInfoPropertyIdents, 0, rvpiNoWrap, rvpiBiDiMode),
};
constexpr PropTable paraTable{paraProps};

using MF = TRVMarkerFont;
constexpr PropDef markerFontProps[] = {
    intProp<MF, &MF::Charset>("Charset", DEFAULT_CHARSET, IdentKind::Charset),
    colorProp<MF, &MF::Color>("Color", clWindowText),
    [] {
        // Height and Name use stored hooks that test the object rather than a default value.
        // Height is stored only while Size() is not 8, and Name only while it is not Arial.
        PropDef p = intProp<MF, &MF::Height>("Height", 0);
        p.stored = [](const void* o) { return static_cast<const MF*>(o)->Size() != 8; };
        return p;
    }(),
    [] {
        PropDef p = stringProp<MF, &MF::Name>("Name");
        p.stored = [](const void* o) { return static_cast<const MF*>(o)->Name != u"Arial"; };
        return p;
    }(),
    enumProp<MF, &MF::Pitch>("Pitch", fontPitchIdents, fpDefault),
    [] {
        // Size is built by hand: get and set go through Size() and setSize. stored always answers
        // false, so Size is never written, yet it still has a setter for streams that carry it.
        PropDef p;
        p.name = "Size";
        p.get = [](const void* o) { return qint64(static_cast<const MF*>(o)->Size()); };
        p.set = [](void* o, qint64 v) { static_cast<MF*>(o)->setSize(int(v)); };
        p.stored = [](const void*) { return false; };
        return p;
    }(),
    setProp<MF, &MF::Style>("Style", fontStyleIdents, 0),
};
constexpr PropTable markerFontTable{markerFontProps};

// Each code is written as a Latin-1 string of hex: four digits per wide unit and two per byte.
void writeLevelDefined(ValueWriter& out, const void* object)
{
    const auto* level = static_cast<const TRVListLevel*>(object);
    if (!level->FormatStringW.isEmpty()) {
        out.writeName("FormatStringWCode");
        out.writeString(QString::fromLatin1(HexOfWideText(level->FormatStringW)));
    }
    // The narrow format is left out only when it is exactly the one byte 0xB7. An empty narrow
    // format is still written, as an empty hex string.
    if (level->FormatString != "\xB7") {
        out.writeName("FormatStringCode");
        out.writeString(QString::fromLatin1(HexOfBytes(level->FormatString)));
    }
}

// A hex text that must be Latin-1 to be hex at all.
bool readHexString(ValueReader& in, QByteArray& hex)
{
    QString text;
    if (!in.readString(text))
        return false;
    // Characters outside Latin-1 cannot become hex digits, so a string carrying them fails in the
    // hex decoders that follow.
    hex = text.toLatin1();
    return true;
}

ReadResult readLevelDefined(ValueReader& in, void* object, QByteArrayView name)
{
    auto* level = static_cast<TRVListLevel*>(object);
    QByteArray hex;
    if (name == "ILTag") {
        // The program has no image lists, so the level gets none.
        qint64 tag = 0;
        return in.readInteger(tag) ? ReadResult::Ok : ReadResult::Invalid;
    }
    // A wide hex whose length is not a multiple of four, or that holds a non-hex character, makes
    // the property Invalid. FormatStringCodeW is read and then dropped.
    if (name == "FormatStringWCode")
        return readHexString(in, hex) && WideTextOfHex(hex, level->FormatStringW) ? ReadResult::Ok : ReadResult::Invalid;
    if (name == "FormatStringCode")
        return readHexString(in, hex) && BytesOfHex(hex, level->FormatString) ? ReadResult::Ok : ReadResult::Invalid;
    if (name == "FormatStringCodeW")
        return readHexString(in, hex) ? ReadResult::Ok : ReadResult::Invalid;
    return ReadResult::Unknown;
}

using L = TRVListLevel;
// Options defaults to the set of rvloContinuous and rvloLevelReset, passed as its bits.
constexpr PropDef levelProps[] = {
    enumProp<L, &L::ListType>("ListType", listTypeIdents, rvlstBullet),
    intProp<L, &L::StartFrom>("StartFrom", 1),
    intProp<L, &L::ImageIndex>("ImageIndex", 0),
    intProp<L, &L::LeftIndent>("LeftIndent", 0),
    intProp<L, &L::FirstIndent>("FirstIndent", 10),
    intProp<L, &L::MarkerIndent>("MarkerIndent", 0),
    enumProp<L, &L::MarkerAlignment>("MarkerAlignment", markerAlignmentIdents, rvmaLeft),
    pictureProp<L, &L::LevelPicture>("Picture"),
    nestedProp<L, &L::Font>("Font", markerFontTable),
    setProp<L, &L::Options>("Options", listLevelOptionIdents, TRVListLevelOptions{rvloContinuous, rvloLevelReset}.bits()),
};
constexpr PropTable levelTable{levelProps, writeLevelDefined, readLevelDefined};

void writeListDefined(ValueWriter& out, const void* object)
{
    // LstID is written for every list, whatever its value.
    out.writeName("LstID");
    out.writeInteger(static_cast<const TRVListInfo*>(object)->LstID);
}

ReadResult readListDefined(ValueReader& in, void* object, QByteArrayView name)
{
    if (name != "LstID")
        return ReadResult::Unknown;
    qint64 id = 0;
    // A value that is not read as an integer makes the property Invalid.
    if (!in.readInteger(id))
        return ReadResult::Invalid;
    static_cast<TRVListInfo*>(object)->LstID = int(id);
    return ReadResult::Ok;
}

using LI = TRVListInfo;
constexpr PropDef listProps[] = {
    intProp<LI, &LI::BaseStyleNo>("BaseStyleNo", -1),
    stringProp<LI, &LI::StyleName>("StyleName"),
    boolProp<LI, &LI::Standard>("Standard", true),
    intProp<LI, &LI::StyleTemplateId>("StyleTemplateId", -1),
    collectionProp<LI, &LI::Levels>("Levels", levelTable),
    boolProp<LI, &LI::OneLevelPreview>("OneLevelPreview", false),
};
constexpr PropTable listTable{listProps, writeListDefined, readListDefined};

// A style sheet record holds one collection: its items are the styles.
template <class Styles>
struct Collection {
    Styles styles;
};

template <class Styles>
QByteArray writeCollection(const Styles& styles, const PropTable& itemTable)
{
    QByteArray bytes;
    ValueWriter out(bytes);
    // Layout: vaCollection, then for each style vaList, its properties and vaNull, then a closing
    // vaNull. An empty list gives just vaCollection and vaNull.
    out.writeByte(vaCollection);
    for (const auto& style : styles) {
        out.writeByte(vaList);
        writeProperties(out, itemTable, &style, {});
        out.writeByte(vaNull);
    }
    out.writeByte(vaNull);
    return bytes;
}

template <class Styles>
bool readCollection(QByteArrayView stream, Styles& styles, const PropTable& itemTable, StreamState& state)
{
    using C = Collection<Styles>;
    // A nameless collection property over the wrapper's member lets readProperty read the whole
    // stream as the single property of a one-entry table.
    const PropDef itemsProp = collectionProp<C, &C::styles>("", itemTable);
    C collection;
    ValueReader in(stream);
    // lenient is set on the caller's state and stays set after this call returns.
    state.lenient = true;
    const PropTable wrapper{std::span<const PropDef>(&itemsProp, 1)};
    if (readProperty(in, wrapper, &collection, "", state) != ReadResult::Ok)
        return false;
    // styles is replaced only on success; on failure the caller's list is untouched and the partly
    // read collection is discarded.
    styles = std::move(collection.styles);
    return true;
}

} // namespace

// Each similarity passes both styles to equalProperties with the same table used to stream that
// type.
int similarity(const TFontInfo& a, const TFontInfo& b)
{
    return equalProperties(fontTable, &a, &b);
}

int similarity(const TParaInfo& a, const TParaInfo& b)
{
    return equalProperties(paraTable, &a, &b);
}

int similarity(const TRVListInfo& a, const TRVListInfo& b)
{
    return equalProperties(listTable, &a, &b);
}

// The boolean rectangle table is otherwise private to this file.
const PropTable& booleanRectProperties()
{
    return booleanRectTable;
}

QByteArray writeTextStyles(const TFontInfos& styles)
{
    return writeCollection(styles, fontTable);
}

QByteArray writeParaStyles(const TParaInfos& styles)
{
    return writeCollection(styles, paraTable);
}

// A list with LstID 0 gets a random id from 1 to 2147483646, since bounded excludes its upper end.
// The id is stored in the caller's list, so later writes keep it and never draw again for that
// list.
QByteArray writeListStyles(TRVListInfos& styles)
{
    for (TRVListInfo& list : styles) {
        if (list.LstID == 0)
            list.LstID = int(QRandomGenerator::system()->bounded(1, 2147483647));
    }
    return writeCollection(styles, listTable);
}

// The three readers differ only in the item table, and each leaves styles unchanged on failure.
bool readTextStyles(QByteArrayView stream, TFontInfos& styles, StreamState& state)
{
    return readCollection(stream, styles, fontTable, state);
}

bool readParaStyles(QByteArrayView stream, TParaInfos& styles, StreamState& state)
{
    return readCollection(stream, styles, paraTable, state);
}

bool readListStyles(QByteArrayView stream, TRVListInfos& styles, StreamState& state)
{
    return readCollection(stream, styles, listTable, state);
}

} // namespace rvf::detail
