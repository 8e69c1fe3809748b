#pragma once

#include <QByteArrayView>

namespace platform {

// One line of an 8-bit text file and the line end that closed it.
struct TextLine {
    QByteArrayView text;
    QByteArrayView ending; // "\r\n", "\n", "\r", or empty for a last line without one
};

// The lines of the text files the program reads (deck sources, .qzd and
// settings files). A line ends at CR LF, LF or CR alone, since files made by
// hand or by other tools use each of them; every reader of these files takes
// its lines from here, so that they all see the same lines.
class TextLines {
public:
    explicit TextLines(QByteArrayView bytes)
        : m_bytes(bytes)
    {
    }

    // The next line, or false at the end of the bytes.
    bool next(TextLine& line);
    // Where the next line starts.
    qsizetype position() const { return m_position; }

private:
    QByteArrayView m_bytes;
    qsizetype m_position = 0;
    // Where the next LF and the next CR stand (the end of the bytes when
    // there is none), kept until the lines pass them.
    qsizetype m_nextLf = -1;
    qsizetype m_nextCr = -1;
};

} // namespace platform
