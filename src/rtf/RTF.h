#pragma once

#include "rvf/Document.h"

#include <QByteArray>
#include <QString>

#include <functional>

// RTF reading into the rich document model and writing from it. RTF comes
// from files and the clipboard and is untrusted: the reader bounds nesting,
// numbers, tables and pictures, and a damaged stream gives what could be read.
namespace rtf {

enum class ReadStatus {
    Ok,
    Damaged, // read as far as it made sense; the document holds what was read
    NotRTF, // nothing was added
    FileError, // the file could not be read or is too large; nothing was added
};

struct ReadOptions {
    // Called for the text of each hyperlink with the style it would get
    // (already marked as a jump) and its target, which becomes the tag of its
    // items; the caller may restyle the link or encode the target.
    std::function<void(rvf::TFontInfo& style, QString& target)> hyperlink;
};

// Appends the content as new paragraphs after the document's last item. Text,
// paragraph and list styles are found in or added to the document's sheet.
ReadStatus ReadRTF(QByteArrayView rtf, rvf::Document& doc, const ReadOptions& options = {});

// Clears the document and reads the file into it.
ReadStatus LoadRTFFile(const QString& fileName, rvf::Document& doc, const ReadOptions& options = {});

// The whole document as RTF. Unicode text carries a code-page fallback; items
// that RTF cannot hold (controls, image-list pictures) are left out.
QByteArray WriteRTF(const rvf::Document& doc);

} // namespace rtf
