#pragma once

#include <QString>

#include <memory>

namespace rvf {
class Document;
class TRVTableItemInfo;
} // namespace rvf

// Writes the source of a new deck with its three placeholder pairs: a rich
// deck on the shared style sheet, rebuilt from the main window's and the
// deck settings' fonts, or a plain one. The file is written whole through the
// checked atomic write; false when it could not be.
bool WriteNewDeck(const QString& path, bool rich);

// An empty deck table of `rows` pairs for a rich deck, framed as new decks are.
std::unique_ptr<rvf::TRVTableItemInfo> NewDeckTable(int rows, rvf::Document& document);
