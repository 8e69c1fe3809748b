#pragma once

#include "rvf/Picture.h"
#include "rvf/RVTypes.h"
#include "rvf/ValuePtr.h"

#include <QByteArray>
#include <QString>

#include <memory>

// The items of a rich document. A document is a flat list of items; each item
// is a TCustomRVItemInfo: the parts every item has, and for an item that is not
// text the data of its kind.
namespace rvf {

class Document;
struct RootContext;

// Record kinds: the StyleNo of an item that is not text.
enum TRVItemKind {
    rvsBreak = -1,
    rvsCheckpoint = -2,
    rvsPicture = -3,
    rvsHotspot = -4,
    rvsComponent = -5,
    rvsBullet = -6,
    rvsBack = -7,
    rvsVersionInfo = -8,
    rvsDocProperty = -9,
    rvsHotPicture = -10,
    rvsListMarker = -11,
    rvsTab = -12,
    rvsTable = -60,
    rvsLabel = -200,
    rvsSequence = -202,
    rvsFootnote = -203,
    rvsEndnote = -204,
    rvsNoteReference = -205,
};

// The low four bits of an item's options as the stream stores them.
enum TRVItemOption : quint8 {
    rvioSameAsPrev = 0x01, // continues the paragraph of the item before it
    rvioPageBreakBefore = 0x02,
    rvioBR = 0x04, // starts a new line inside its paragraph
    rvioUnicode = 0x08, // the text is UTF-16, not the style's code page
};

// A named position in a document, attached to the item it stands before.
struct TRVCheckpoint {
    QString Name;
    QString Tag;
    bool RaiseEvent = false;
    bool Persistent = false;
    bool operator==(const TRVCheckpoint&) const = default;
};

// A walk over the style numbers that items refer to: each call gets a number
// an item holds and gives the number the item is to hold from then on.
class TStyleNumbering {
public:
    virtual int Text(int styleNo) = 0;
    virtual int Para(int paraNo) = 0;
    virtual int List(int listNo) = 0;

protected:
    ~TStyleNumbering() = default;
};

// Data of an item that is not text.
class TRVNonTextItemInfo {
public:
    virtual ~TRVNonTextItemInfo() = default;
    virtual int StyleNo() const = 0;
    virtual std::unique_ptr<TRVNonTextItemInfo> clone() const = 0;
    // Breaks and tables take a whole line of their own.
    virtual bool IsFullLine() const { return false; }
    // The text style the item draws its text in; -1 when it has none.
    virtual int TextStyleNo() const { return -1; }
    virtual void setTextStyleNo(int) { }
    // Documents inside the item (table cells, a note's text) follow their new
    // root when the item moves into another document.
    virtual void attach(RootContext*) { }
    // Passes the text style the item draws in, and the style numbers its kind
    // holds (a list; the documents inside a table or a note), through the numbering.
    virtual void renumberStyles(TStyleNumbering& numbering);

    bool DeleteProtect = false;

protected:
    TRVNonTextItemInfo() = default;
    TRVNonTextItemInfo(const TRVNonTextItemInfo&) = default;
    TRVNonTextItemInfo& operator=(const TRVNonTextItemInfo&) = default;
};

template <class Derived, class Base, int Kind> class ItemKind : public Base {
public:
    using Base::Base;
    static constexpr int kStyleNo = Kind;
    int StyleNo() const override { return Kind; }
    std::unique_ptr<TRVNonTextItemInfo> clone() const override
    {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

class TRVFullLineItemInfo : public TRVNonTextItemInfo {
public:
    bool IsFullLine() const override { return true; }
};

// A horizontal line.
class TRVBreakItemInfo : public ItemKind<TRVBreakItemInfo, TRVFullLineItemInfo, rvsBreak> {
public:
    TColor Color = clNone;
    int Style = 0;
    int Width = 1;
};

// Items drawn in a rectangle inside a line.
class TRVRectItemInfo : public TRVNonTextItemInfo {
public:
    TRVVAlign VAlign = rvvaBaseline;
    int VShift = 0;
    bool VShiftAbs = false;
    int Spacing = 1;
};

class TRVTabItemInfo : public ItemKind<TRVTabItemInfo, TRVRectItemInfo, rvsTab> {
public:
    int TextStyleNo() const override { return TextStyle; }
    void setTextStyleNo(int no) override { TextStyle = no; }
    int TextStyle = 0;
};

// An embedded component. Nothing is ever created from it: its class name and
// component stream are kept as read and written back unchanged.
class TRVControlItemInfo : public ItemKind<TRVControlItemInfo, TRVRectItemInfo, rvsComponent> {
public:
    QByteArray ClassName;
    QByteArray ComponentData;
    int MinHeightOnPage = 0;
    int Resizable = 0;
    bool Visible = true;
};

// A picture.
class TRVGraphicItemInfo : public ItemKind<TRVGraphicItemInfo, TRVRectItemInfo, rvsPicture> {
public:
    Picture Image;
    bool NoResize = false;
    int ImageWidth = 0; // stretched size; 0 keeps the picture's own
    int ImageHeight = 0;
    int MinHeightOnPage = 0;
    bool NoHTMLImageSize = false;
    int Interval = 0; // animation interval
    bool Transparent = false; // bitmaps only
    int TransparentMode = 0; // 0 automatic, 1 fixed colour
    TColor TransparentColor = 0;
    QString FileName;
    QString Alt;
    // The bytes did not decode as a picture of their class; they are kept.
    bool Undecodable = false;
};

// A picture that is a link.
class TRVHotGraphicItemInfo : public ItemKind<TRVHotGraphicItemInfo, TRVGraphicItemInfo, rvsHotPicture> { };

// A picture from an image list of the application.
class TRVBulletItemInfo : public ItemKind<TRVBulletItemInfo, TRVRectItemInfo, rvsBullet> {
public:
    int ImageListNo = 0;
    int ImageIndex = 0;
    bool NoHTMLImageSize = false;
    QString Alt;
};

class TRVHotspotItemInfo : public ItemKind<TRVHotspotItemInfo, TRVBulletItemInfo, rvsHotspot> {
public:
    int HotImageIndex = 0;
};

class TRVMarkerItemInfo : public ItemKind<TRVMarkerItemInfo, TRVRectItemInfo, rvsListMarker> {
public:
    void renumberStyles(TStyleNumbering& numbering) override
    {
        if (ListNo >= 0)
            ListNo = numbering.List(ListNo);
    }
    int ListNo = 0;
    int Level = 0;
    int StartFrom = 1;
    bool Reset = false;
    bool NoHTMLImageSize = false;
};

// Text drawn as one unit. The two settings are carried unchanged.
class TRVLabelItemInfo : public ItemKind<TRVLabelItemInfo, TRVRectItemInfo, rvsLabel> {
public:
    int TextStyleNo() const override { return TextStyle; }
    void setTextStyleNo(int no) override { TextStyle = no; }
    QString LabelText;
    int TextStyle = 0;
    int Setting1 = 0;
    quint8 Setting2 = 0;
    bool Protected = false;
};

enum TRVSeqType { rvseqDecimal, rvseqLowerAlpha, rvseqUpperAlpha, rvseqLowerRoman, rvseqUpperRoman };

class TRVSeqItemInfo : public ItemKind<TRVSeqItemInfo, TRVLabelItemInfo, rvsSequence> {
public:
    QString SeqName;
    TRVSeqType NumberType = rvseqDecimal;
    bool Reset = false;
    int StartFrom = 1;
    QString FormatString;
};

class TRVNoteReferenceItemInfo : public ItemKind<TRVNoteReferenceItemInfo, TRVLabelItemInfo, rvsNoteReference> { };

// One entry of a document's item list. StyleNo is the text style of a text
// item and the kind of any other; ParaNo is the paragraph style of the item's
// paragraph (also for an item that continues a paragraph). Text is the text of
// a text item and the name of any other.
struct TCustomRVItemInfo {
    int StyleNo = 0;
    int ParaNo = 0;
    quint8 ItemOptions = 0;
    QString Text;
    QString Tag;
    QString Hint;
    ValuePtr<TRVCheckpoint> Checkpoint;
    ValuePtr<TRVNonTextItemInfo> Data;

    static TCustomRVItemInfo makeText(QString text, int styleNo, int paraNo, bool unicode);
    static TCustomRVItemInfo makeNonText(std::unique_ptr<TRVNonTextItemInfo> data, int paraNo);

    bool isText() const { return StyleNo >= 0; }
    bool isFullLine() const { return Data && Data->IsFullLine(); }
    bool continuesParagraph() const { return (ItemOptions & rvioSameAsPrev) != 0; }
    bool isUnicode() const { return (ItemOptions & rvioUnicode) != 0; }
    void setOption(TRVItemOption option, bool on);

    template <class T> T* as() const { return dynamic_cast<T*>(Data.get()); }
};

} // namespace rvf
