#pragma once

#include "rvf/RVFStream.h"
#include "rvf/Table.h"

#include <QBuffer>

// Small helpers for the stream tests: writing and reading through memory, and
// the byte forms that the records are made of.
namespace rvftest {

inline QByteArray written(const rvf::Document& doc)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (!rvf::WriteRVFStream(doc, buffer))
        return "<write failed>";
    return buffer.data();
}

inline bool replaceWith(rvf::Document& doc, const QByteArray& bytes, rvf::TRVLayoutInfo* layout = nullptr)
{
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    return rvf::ReplaceWithRVFStream(doc, buffer, nullptr, layout);
}

inline bool append(rvf::Document& doc, const QByteArray& bytes, int paraNo = -1)
{
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    return rvf::AppendRVFStream(doc, buffer, paraNo);
}

inline bool insertAt(rvf::Document& doc, const QByteArray& bytes, int& index, bool replaceStyles = false)
{
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    return rvf::InsertRVFStream(doc, buffer, index, nullptr, nullptr, nullptr, replaceStyles);
}

// UTF-16LE units of the text, as a Unicode line carries them, ended by U+2029.
inline QByteArray unicodeLine(QStringView text)
{
    QByteArray bytes(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    return bytes + QByteArray("\x29\x20", 2);
}

inline QByteArray int32(qint32 value)
{
    QByteArray bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[i] = char((quint32(value) >> (8 * i)) & 0xFF);
    return bytes;
}

// The deck's style sheet: three Unicode text styles, two paragraph styles.
inline std::shared_ptr<rvf::StyleSheet> deckSheet()
{
    auto sheet = std::make_shared<rvf::StyleSheet>();
    sheet->Name = "RVStyleQ";
    for (const char16_t* name : {u"Normal text", u"Default Question Text", u"Default Answer Text"}) {
        rvf::TFontInfo font;
        font.StyleName = QString::fromUtf16(name);
        font.Unicode = true;
        sheet->TextStyles.push_back(font);
    }
    sheet->TextStyles[2].FontName = QStringLiteral("Tahoma");
    rvf::TParaInfo para;
    para.StyleName = QStringLiteral("Paragraph Style");
    rvf::TParaInfo centred;
    centred.StyleName = QStringLiteral("Centered");
    centred.Alignment = rvf::rvaCenter;
    sheet->ParaStyles = {para, centred};
    return sheet;
}

// A cell of a one-cell table in the document: a document that is not a root.
inline rvf::TRVTableCellData& cellOf(rvf::Document& doc)
{
    if (!doc.firstTable())
        doc.appendItem(rvf::TCustomRVItemInfo::makeNonText(std::make_unique<rvf::TRVTableItemInfo>(1, 1, doc), 0));
    rvf::TRVTableItemInfo& table = *doc.firstTable();
    table.clearCell(0, 0);
    return table.Cell(0, 0);
}

} // namespace rvftest
