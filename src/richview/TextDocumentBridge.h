#pragma once

#include "rvf/Document.h"

#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>

#include <memory>
#include <vector>

class QTextBlock;
class QTextTable;

// Shows a rich document of our model in a QTextDocument and reads it back.
// The model stays the truth: every item that Qt cannot represent exactly is
// kept here and found again through a key in its Qt format, and styles are
// matched by what they look like, so an unedited document reads back equal
// and an edited one reads back with styles found in or added to the sheet.
namespace richview {

class TextDocumentBridge {
public:
    explicit TextDocumentBridge(std::shared_ptr<rvf::StyleSheet> sheet);

    const std::shared_ptr<rvf::StyleSheet>& sheet() const { return m_sheet; }
    // Forgets the items kept for the documents shown so far.
    void reset();

    // Inserts the document at the cursor as whole paragraphs.
    void render(const rvf::Document& doc, QTextCursor& cursor);
    // Replaces the content of the QTextDocument with the document.
    void show(const rvf::Document& doc, QTextDocument& target);

    // Appends the content of the QTextDocument to the document, which must
    // use this bridge's sheet.
    void read(const QTextDocument& source, rvf::Document& doc);

    // The Qt formats of the styles as they are shown.
    QTextCharFormat charFormat(int styleNo) const;
    // The text style a character of a shown document was shown in; -1 for
    // one that carries none.
    static int textStyleOf(const QTextCharFormat& format);
    QTextBlockFormat blockFormat(int paraNo) const;

private:
    struct Paragraph;
    // Documents nest as deep as a stream holds them (depth: the tables around
    // the document rendered); a document deeper down shows flattened, as a
    // save writes it, for Qt lays nested tables out in a time that doubles
    // with each level.
    void renderItems(const rvf::Document& doc, QTextCursor& cursor, bool& freshBlock, int depth);
    void renderTable(const rvf::TCustomRVItemInfo& item, QTextCursor& cursor, bool& freshBlock, int depth);
    QTextCharFormat itemFormat(const rvf::TCustomRVItemInfo& item, int styleNo);
    QTextImageFormat objectFormat(const rvf::TCustomRVItemInfo& item, QTextDocument& target);
    int keep(const rvf::TCustomRVItemInfo& item);

    void readFrame(QTextFrame::iterator it, rvf::Document& doc, class SheetMatcher& match);
    void readBlock(const QTextBlock& block, rvf::Document& doc, SheetMatcher& match);
    void readTable(const QTextTable& table, rvf::Document& doc, SheetMatcher& match);
    const rvf::TCustomRVItemInfo* kept(const QTextFormat& format) const;
    const rvf::TCustomRVItemInfo* keptAt(int key) const;

    std::shared_ptr<rvf::StyleSheet> m_sheet;
    // The root that kept tables and notes hang on while they are not shown.
    rvf::Document m_keeper;
    // Items as they were shown, by the key their format carries.
    std::vector<rvf::TCustomRVItemInfo> m_items;
    mutable std::vector<QTextCharFormat> m_charFormats;
    mutable std::vector<QTextBlockFormat> m_blockFormats;
    int m_pictureCount = 0;
};

} // namespace richview
