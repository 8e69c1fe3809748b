/*
 * Builds the small widgets the editor's pages share, and holds a splitter's wanted upper height
 * until the splitter can take it. The height is kept as a dynamic property of the splitter.
 * PlaceSplitter stores it and tries to apply it at once. ApplyPendingSplitterTop, called again
 * when the splitter shows or resizes, applies it and then clears the property. SplitterTop reads a
 * stored height first, so callers see the height they asked for before it takes effect.
 */
#include "editor/EditorWidgets.h"

#include "richview/RichEdit.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QVBoxLayout>

#include <algorithm>

richview::RichEdit* NewRichBox(QWidget* parent, const char* name, bool oneParagraph)
{
    auto* box = Named(new richview::RichEdit(parent), name);
    box->setTabChangesFocus(true);
    box->setOneParagraph(oneParagraph);
    // Rows of the box groups are 24 pixels high: a line of text and a thin margin.
    box->document()->setDocumentMargin(2);
    box->setMinimumSize(40, 24);
    box->setAccessibleName(QLatin1String(name));
    return box;
}

QPushButton* NewButton(QWidget* parent, const char* name, const QString& caption, const QString& hint)
{
    auto* button = Named(new QPushButton(caption, parent), name);
    if (!hint.isEmpty())
        button->setToolTip(hint);
    return button;
}

int CaptionFitWidth(const QPushButton& button)
{
    // The caption is measured apart: given with it, some styles answer a width of their own liking.
    QStyleOptionButton option;
    option.initFrom(&button);
    const QSize caption = button.fontMetrics().size(Qt::TextShowMnemonic, button.text());
    return button.style()->sizeFromContents(QStyle::CT_PushButton, &option, caption, &button).width();
}

void ArrowsOnly(QSpinBox* box)
{
    if (auto* text = box->findChild<QLineEdit*>())
        text->setReadOnly(true);
}

namespace {
const char* const PendingTop = "pendingTop";
}

void PlaceSplitter(QSplitter* splitter, int top)
{
    splitter->setProperty(PendingTop, top);
    ApplyPendingSplitterTop(splitter);
}

void ApplyPendingSplitterTop(QSplitter* splitter)
{
    const QVariant pending = splitter->property(PendingTop);
    // The height stays pending while the splitter is hidden or has no height yet, since sizes
    // given then would be rescaled later.
    if (!pending.isValid() || !splitter->isVisible() || splitter->height() <= 0)
        return;
    const int available = splitter->height() - splitter->handleWidth();
    // Example: a splitter 200 high with a 6-pixel handle has 194 to share, so a pending 500
    // becomes 193 and the lower pane gets 1; each pane keeps at least 1 pixel when there is room.
    const int upper = std::clamp(pending.toInt(), 1, std::max(1, available - 1));
    splitter->setSizes({upper, available - upper});
    // Clearing the property means later shows and resizes leave a user's own drag alone.
    splitter->setProperty(PendingTop, QVariant());
}

int SplitterTop(const QSplitter* splitter)
{
    const QVariant pending = splitter->property(PendingTop);
    return pending.isValid() ? pending.toInt() : splitter->sizes().value(0);
}

QSplitter* PageSplitter(QWidget* page, const char* name)
{
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    auto* splitter = Named(new QSplitter(Qt::Vertical, page), name);
    splitter->setChildrenCollapsible(false);
    column->addWidget(splitter);
    return splitter;
}
