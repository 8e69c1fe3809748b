#pragma once

#include "rvf/Document.h"

#include <QMimeData>

#include <memory>

// Rich content on the clipboard: plain text, RTF, our own RVF stream and,
// where the content holds a picture, that picture as an image.
namespace richview {

inline constexpr char RVFMimeType[] = "application/x-quorvane-rvf";
inline constexpr char RTFMimeType[] = "text/rtf";

// The document in every format it can be given in.
std::unique_ptr<QMimeData> mimeDataFor(const rvf::Document& doc);

// Puts the document on the system clipboard.
void copyToClipboard(const rvf::Document& doc);
// Puts the document on the system clipboard in one form alone.
enum class ClipboardForm { PlainText, RVF };
void copyToClipboard(const rvf::Document& doc, ClipboardForm only);

// True when the data holds RVF, RTF or text.
bool canReadMimeData(const QMimeData& data);
// True when text is all the data holds of these: it has no styles of its own.
bool holdsPlainTextOnly(const QMimeData& data);

// Appends the richest content the data holds (RVF, else RTF, else plain text,
// one paragraph per line in text style 0) to the document; styles are merged
// into its sheet. False when none of them is there or it cannot be read.
bool readMimeData(const QMimeData& data, rvf::Document& doc);

// Removes the pictures of a document, for pastes that must not bring any.
void removePictures(rvf::Document& doc);

} // namespace richview
