#pragma once

#include "richview/TextDocumentBridge.h"
#include "rvf/Document.h"

#include <QTextEdit>

#include <functional>
#include <memory>

// A box that shows and edits a rich document of our model on a style sheet
// it shares with other boxes. What is shown is read back as a document: the
// same document when nothing was edited; edited text comes back in styles
// found in or added to the shared sheet.
namespace richview {

class RichEdit : public QTextEdit {
    Q_OBJECT

public:
    explicit RichEdit(QWidget* parent = nullptr);
    ~RichEdit() override;

    // The sheet the box shows documents on; a document loaded later brings
    // its own sheet, which the box then shares.
    void setStyles(std::shared_ptr<rvf::StyleSheet> sheet);
    const std::shared_ptr<rvf::StyleSheet>& styles() const { return m_bridge->sheet(); }

    // Shows the document. Loading is not a change by the user.
    void loadDocument(const rvf::Document& doc);
    // Clears the box to no items.
    void clearDocument();
    // The document shown, with the options and properties of the one loaded.
    rvf::Document readDocument() const;
    // Shows the document again, after its sheet was changed.
    void reformat();

    // The box holds one paragraph: Enter is refused and pasted paragraphs are
    // joined.
    void setOneParagraph(bool on);
    bool oneParagraph() const { return m_oneParagraph; }
    // Lines run on without wrapping at the box's edge.
    void setNoWrap(bool on);
    void setBackgroundColor(const QColor& color);
    // The direction of paragraphs that do not set their own.
    void setRightToLeft(bool on);
    bool rightToLeft() const { return m_rightToLeft; }

    // Called before anything is pasted, with the clipboard's data and the
    // document read from it (empty when it holds nothing readable, such as
    // a picture alone). The filter may change the document; false cancels.
    using PasteFilter = std::function<bool(const QMimeData& data, rvf::Document& pasted)>;
    void setPasteFilter(PasteFilter filter) { m_pasteFilter = std::move(filter); }
    // Pastes the clipboard's text alone, as it would be typed.
    void pastePlainText();

    // The next text typed into the box, while it is empty or wholly selected,
    // takes the text style (and replaces the selection). Leaving the box drops it.
    void setTypingStyle(int styleNo);

signals:
    // The user changed the content; never sent for loading or clearing.
    void changedByUser();
    // A link (text in a jump style with a tag) was clicked; the tag is given.
    void jump(const QString& tag);

protected:
    QMimeData* createMimeDataFromSelection() const override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void contentsChanged();
    void insertDocument(rvf::Document doc);
    // Inserts the text at the cursor in the style typing would take there.
    void insertAsTyped(QString text);
    // Gives the cursor the typing style when one is pending and the box is
    // empty or wholly selected (removing the selection); the style is used
    // up. False when the cursor was left alone.
    bool takeTypingStyle(QTextCursor& cursor);
    void applyDirection();

    std::unique_ptr<TextDocumentBridge> m_bridge;
    rvf::Document m_loaded; // empty; holds the loaded document's options and properties
    bool m_loading = false;
    bool m_oneParagraph = false;
    bool m_rightToLeft = false;
    int m_typingStyle = -1; // none
    QString m_pressedAnchor;
    PasteFilter m_pasteFilter;
};

// A read-only box whose links can be clicked.
class RichView : public RichEdit {
    Q_OBJECT

public:
    explicit RichView(QWidget* parent = nullptr);
};

} // namespace richview
