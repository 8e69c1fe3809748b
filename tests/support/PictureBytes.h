#pragma once

#include <QByteArray>
#include <QList>
#include <QtEndian>

// The bytes of small picture files of the kinds the program reads itself.
namespace testsupport {

// A PCX file: header, the given picture data, and a VGA palette when given.
inline QByteArray pcx(int width, int height, int bits, int planes, int bytesPerLine, const QByteArray& data,
    const QByteArray& palette16 = {}, const QByteArray& vga = {}, bool encoded = true)
{
    QByteArray header(128, '\0');
    header[0] = 0x0A;
    header[1] = 5;
    header[2] = encoded ? 1 : 0;
    header[3] = char(bits);
    qToLittleEndian<quint16>(width - 1, header.data() + 8);
    qToLittleEndian<quint16>(height - 1, header.data() + 10);
    header.replace(16, palette16.size(), palette16);
    header[65] = char(planes);
    qToLittleEndian<quint16>(bytesPerLine, header.data() + 66);
    QByteArray bytes = header + data;
    if (!vga.isEmpty())
        bytes += char(0x0C) + vga;
    return bytes;
}

// A placeable metafile that fills a red rectangle from (20, 20) to (80, 80) of 100 x 100.
inline QByteArray redSquareWmf()
{
    QByteArray bytes;
    const auto word = [&bytes](int v) { bytes.append(char(v & 0xFF)).append(char((v >> 8) & 0xFF)); };
    const auto dword = [&word](quint32 v) { word(int(v & 0xFFFF)), word(int(v >> 16)); };
    dword(0x9AC6CDD7);
    for (int v : {0, 0, 0, 100, 100, 96})
        word(v);
    dword(0);
    quint16 checksum = 0;
    for (int i = 0; i < 20; i += 2)
        checksum ^= qFromLittleEndian<quint16>(bytes.constData() + i);
    word(checksum);
    const QList<QList<int>> records = {
        {5, 0, 0x020C, 100, 100}, // SetWindowExt
        {7, 0, 0x02FC, 0, 0x00FF, 0, 0}, // CreateBrushIndirect: solid red
        {4, 0, 0x012D, 0}, // SelectObject
        {7, 0, 0x041B, 80, 80, 20, 20}, // Rectangle
        {3, 0, 0}, // end
    };
    int words = 9;
    for (const auto& record : records)
        words += record[0];
    for (int v : {1, 9, 0x300, words & 0xFFFF, words >> 16, 1, 7, 0, 0})
        word(v);
    for (const auto& record : records)
        for (int v : record)
            word(v);
    return bytes;
}

} // namespace testsupport
