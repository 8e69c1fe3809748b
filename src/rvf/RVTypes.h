#pragma once

#include <QtGlobal>

#include <initializer_list>

// Basic value types of the rich document model: sets of enumerators, colours
// and the option sets that choose the paths of the stream format.
namespace rvf {

// A set of enumerators numbered from 0, at most 64 members; the enumerators'
// ordinal order is the order in which set values are streamed.
template <class E> class TSet {
public:
    constexpr TSet() = default;
    constexpr TSet(std::initializer_list<E> members)
    {
        for (E m : members)
            m_bits |= bit(m);
    }
    static constexpr TSet fromBits(quint64 bits)
    {
        TSet s;
        s.m_bits = bits;
        return s;
    }

    constexpr bool has(E member) const { return (m_bits & bit(member)) != 0; }
    constexpr void include(E member) { m_bits |= bit(member); }
    constexpr void exclude(E member) { m_bits &= ~bit(member); }
    constexpr void set(E member, bool on) { on ? include(member) : exclude(member); }
    constexpr bool isEmpty() const { return m_bits == 0; }
    constexpr quint64 bits() const { return m_bits; }
    constexpr TSet operator|(TSet other) const { return fromBits(m_bits | other.m_bits); }
    constexpr bool operator==(const TSet&) const = default;

private:
    static constexpr quint64 bit(E member) { return quint64(1) << static_cast<int>(member); }
    quint64 m_bits = 0;
};

// Colours are 32-bit values: 0x00BBGGRR for a plain colour, 0xFF0000nn for
// system colour n, and the two special values below.
using TColor = qint32;
inline constexpr TColor clNone = 0x1FFFFFFF;
inline constexpr TColor clDefault = 0x20000000;
inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clWindow = TColor(0xFF000005);
inline constexpr TColor clWindowText = TColor(0xFF000008);
inline constexpr TColor clBtnHighlight = TColor(0xFF000014);

// Character sets of text styles and marker fonts.
inline constexpr int ANSI_CHARSET = 0;
inline constexpr int DEFAULT_CHARSET = 1;
inline constexpr int SYMBOL_CHARSET = 2;

enum TRVFOption {
    rvfoSavePicturesBody,
    rvfoSaveControlsBody,
    rvfoIgnoreUnknownPicFmt,
    rvfoIgnoreUnknownCtrls,
    rvfoConvUnknownStylesToZero,
    rvfoConvLargeImageIdxToZero,
    rvfoSaveBinary,
    rvfoUseStyleNames,
    rvfoSaveBack,
    rvfoLoadBack,
    rvfoSaveTextStyles,
    rvfoSaveParaStyles,
    rvfoSaveLayout,
    rvfoLoadLayout,
    rvfoSaveDocProperties,
    rvfoLoadDocProperties,
};
using TRVFOptions = TSet<TRVFOption>;

// 0xC043: what a new document starts with; the clipboard scratch document,
// the typed-answer box and the introduction viewer keep it.
inline constexpr TRVFOptions rvfDefaultOptions{
    rvfoSavePicturesBody, rvfoSaveControlsBody, rvfoSaveBinary, rvfoSaveDocProperties, rvfoLoadDocProperties};
// 0xCC43: every other document of the program, which also saves its style sheets.
inline constexpr TRVFOptions rvfStyleSavingOptions = rvfDefaultOptions | TRVFOptions{rvfoSaveTextStyles, rvfoSaveParaStyles};

// How the style sheets of a stream meet the document's when they may not replace them.
enum TRVFReaderStyleMode { rvf_sIgnore, rvf_sInsertMap, rvf_sInsertMerge };

// What a read met and mended, kept on the root document for the caller.
enum class RVFWarning {
    UnknownPictureClass,
    UnknownControlClass,
    StyleNumberOutOfRange,
    ImageIndexOutOfRange,
    ConvertedToUnicode,
    ConvertedFromUnicode,
    InvalidPicture,
    UnknownStyleProperty,
    // A table or note deeper than MaxNesting was read as the paragraphs of its documents.
    NestingFlattened,
};
using RVFWarnings = TSet<RVFWarning>;

enum TRVBiDiMode { rvbdUnspecified, rvbdLeftToRight, rvbdRightToLeft };

// Vertical alignment of pictures, controls and other rectangular items.
enum TRVVAlign { rvvaBaseline, rvvaMiddle, rvvaAbsTop, rvvaAbsBottom, rvvaAbsMiddle };

} // namespace rvf
