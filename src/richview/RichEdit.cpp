#include "richview/RichEdit.h"

#include "richview/RichClipboard.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextDocumentFragment>

namespace richview {

using namespace rvf;

RichEdit::RichEdit(QWidget* parent)
    : QTextEdit(parent)
    , m_bridge(std::make_unique<TextDocumentBridge>(StyleSheet::makeDefault()))
    , m_loaded(m_bridge->sheet())
{
    connect(document(), &QTextDocument::contentsChanged, this, &RichEdit::contentsChanged);
    applyDirection();
}

RichEdit::~RichEdit() = default;

void RichEdit::setStyles(std::shared_ptr<StyleSheet> sheet)
{
    m_bridge = std::make_unique<TextDocumentBridge>(sheet);
    m_loaded = Document(m_bridge->sheet());
    clearDocument();
}

void RichEdit::loadDocument(const Document& doc)
{
    if (doc.context().Sheet != m_bridge->sheet())
        m_bridge = std::make_unique<TextDocumentBridge>(doc.context().Sheet);
    m_loaded = Document(doc.context().Sheet, doc.RVFOptions());
    m_loaded.context() = doc.context();
    m_loading = true;
    document()->setUndoRedoEnabled(false);
    m_bridge->show(doc, *document());
    document()->setUndoRedoEnabled(true);
    // The content comes in at the box's cursor, which it leaves at the end:
    // a view is read from the top.
    if (isReadOnly())
        moveCursor(QTextCursor::Start);
    applyDirection();
    document()->setModified(false);
    m_loading = false;
}

void RichEdit::clearDocument()
{
    loadDocument(Document(m_loaded.context().Sheet, m_loaded.RVFOptions()));
}

Document RichEdit::readDocument() const
{
    Document doc(m_loaded.context().Sheet, m_loaded.RVFOptions());
    doc.context() = m_loaded.context();
    m_bridge->read(*document(), doc);
    return doc;
}

void RichEdit::reformat()
{
    const Document doc = readDocument();
    const bool modified = document()->isModified();
    loadDocument(doc);
    document()->setModified(modified);
}

void RichEdit::setOneParagraph(bool on)
{
    m_oneParagraph = on;
}

void RichEdit::setNoWrap(bool on)
{
    setLineWrapMode(on ? QTextEdit::NoWrap : QTextEdit::WidgetWidth);
}

void RichEdit::setBackgroundColor(const QColor& color)
{
    // An application style sheet (a skin) gives the viewport a palette of its
    // own when the box is first shown; the box's palette no longer reaches it.
    for (QWidget* widget : {static_cast<QWidget*>(this), viewport()}) {
        QPalette colors = widget->palette();
        colors.setColor(QPalette::Base, color);
        widget->setPalette(colors);
    }
}

void RichEdit::setRightToLeft(bool on)
{
    m_rightToLeft = on;
    applyDirection();
}

void RichEdit::applyDirection()
{
    const Qt::LayoutDirection direction = m_rightToLeft ? Qt::RightToLeft : Qt::LeftToRight;
    setLayoutDirection(direction);
    QTextOption option = document()->defaultTextOption();
    // A new option lays the whole text out again; the windows set the direction at every show.
    if (option.textDirection() == direction)
        return;
    option.setTextDirection(direction);
    const bool loading = std::exchange(m_loading, true);
    document()->setDefaultTextOption(option);
    m_loading = loading;
}

void RichEdit::contentsChanged()
{
    if (!m_loading)
        emit changedByUser();
}

QMimeData* RichEdit::createMimeDataFromSelection() const
{
    QTextDocument selected;
    QTextCursor(&selected).insertFragment(textCursor().selection());
    Document doc(m_loaded.context().Sheet, m_loaded.RVFOptions());
    m_bridge->read(selected, doc);
    return mimeDataFor(doc).release();
}

bool RichEdit::canInsertFromMimeData(const QMimeData* source) const
{
    return source && (canReadMimeData(*source) || source->hasImage());
}

void RichEdit::insertFromMimeData(const QMimeData* source)
{
    if (!source || isReadOnly())
        return;
    Document pasted(m_loaded.context().Sheet, m_loaded.RVFOptions());
    readMimeData(*source, pasted);
    if (m_pasteFilter && !m_pasteFilter(*source, pasted))
        return;
    // Text without styles of its own is pasted as it would be typed.
    if (holdsPlainTextOnly(*source))
        insertAsTyped(source->text());
    else
        insertDocument(std::move(pasted));
}

void RichEdit::insertDocument(Document doc)
{
    if (doc.isEmpty())
        return;
    if (m_oneParagraph) {
        // Paragraphs and lines run on, a blank between them; what needs a
        // paragraph of its own (tables, rules, list markers) is left out.
        for (int i = doc.ItemCount() - 1; i >= 0; --i) {
            if (doc.item(i).isFullLine() || doc.item(i).StyleNo == rvsListMarker)
                doc.removeItems(i, 1);
        }
        for (int i = 1; i < doc.ItemCount(); ++i) {
            TCustomRVItemInfo& item = doc.item(i);
            if (item.continuesParagraph() && !(item.ItemOptions & rvioBR))
                continue;
            if (item.isText())
                item.Text.prepend(u' ');
            item.ItemOptions = quint8((item.ItemOptions & ~rvioBR) | rvioSameAsPrev);
        }
    }
    QTextCursor cursor = textCursor();
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    m_bridge->render(doc, cursor);
    cursor.endEditBlock();
    setTextCursor(cursor);
}

void RichEdit::pastePlainText()
{
    if (!isReadOnly())
        insertAsTyped(QApplication::clipboard()->text());
}

void RichEdit::insertAsTyped(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
    if (m_oneParagraph)
        text.replace(u'\n', u' ');
    QTextCursor cursor = textCursor();
    cursor.beginEditBlock();
    takeTypingStyle(cursor);
    cursor.insertText(text);
    cursor.endEditBlock();
    setTextCursor(cursor);
}

bool RichEdit::takeTypingStyle(QTextCursor& cursor)
{
    const int styleNo = std::exchange(m_typingStyle, -1);
    const bool wholeSelected = cursor.selectionStart() == 0 && cursor.selectionEnd() >= document()->characterCount() - 1;
    if (styleNo < 0 || !(document()->isEmpty() || wholeSelected))
        return false;
    const QTextCharFormat format = m_bridge->charFormat(styleNo);
    cursor.removeSelectedText();
    // The paragraph takes the style too, so that text typed after the box is emptied again keeps it.
    cursor.setBlockCharFormat(format);
    cursor.setCharFormat(format);
    return true;
}

void RichEdit::setTypingStyle(int styleNo)
{
    m_typingStyle = styleNo;
}

void RichEdit::keyPressEvent(QKeyEvent* event)
{
    if (m_oneParagraph && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        event->accept();
        return;
    }
    const bool typing = !event->text().isEmpty() && event->text().front().isPrint()
        && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (typing && m_typingStyle >= 0 && !isReadOnly()) {
        QTextCursor cursor = textCursor();
        if (takeTypingStyle(cursor))
            setTextCursor(cursor);
    }
    QTextEdit::keyPressEvent(event);
}

void RichEdit::focusOutEvent(QFocusEvent* event)
{
    if (event->reason() != Qt::PopupFocusReason)
        m_typingStyle = -1;
    QTextEdit::focusOutEvent(event);
}

void RichEdit::mousePressEvent(QMouseEvent* event)
{
    m_pressedAnchor = anchorAt(event->position().toPoint());
    QTextEdit::mousePressEvent(event);
}

// A click on a link follows it in a read-only box, a Ctrl+click in an editor.
void RichEdit::mouseReleaseEvent(QMouseEvent* event)
{
    QTextEdit::mouseReleaseEvent(event);
    const QString anchor = std::exchange(m_pressedAnchor, QString());
    if (!anchor.isEmpty() && event->button() == Qt::LeftButton && anchorAt(event->position().toPoint()) == anchor
        && (isReadOnly() || (event->modifiers() & Qt::ControlModifier)))
        emit jump(anchor);
}

void RichEdit::mouseMoveEvent(QMouseEvent* event)
{
    QTextEdit::mouseMoveEvent(event);
    if (isReadOnly())
        viewport()->setCursor(anchorAt(event->position().toPoint()).isEmpty() ? Qt::ArrowCursor : Qt::PointingHandCursor);
}

RichView::RichView(QWidget* parent)
    : RichEdit(parent)
{
    setReadOnly(true);
    // Text can be selected and copied; no caret, as in a page that is read.
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::LinksAccessibleByMouse);
}

} // namespace richview
