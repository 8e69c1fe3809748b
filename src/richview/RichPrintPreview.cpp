/*
 * Shows one page of a print at a time. setPrint starts at page 1, and every navigation call goes
 * through GoTo, which clamps the number and repaints. paintEvent fits the page to the widget,
 * centres it with a shadow on grey, and lets the print draw in page units.
 */
#include "richview/RichPrintPreview.h"

#include "richview/RichPrint.h"

#include <QPainter>

#include <algorithm>

namespace richview {

RichPrintPreview::RichPrintPreview(QWidget* parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(120, 120);
}

void RichPrintPreview::setPrint(const RichPrint* print)
{
    m_print = print;
    m_page = 1;
    update();
}

int RichPrintPreview::PagesCount() const
{
    return m_print ? m_print->PagesCount() : 0;
}

void RichPrintPreview::First()
{
    GoTo(1);
}

void RichPrintPreview::Previous()
{
    GoTo(m_page - 1);
}

void RichPrintPreview::Next()
{
    GoTo(m_page + 1);
}

void RichPrintPreview::Last()
{
    GoTo(PagesCount());
}

void RichPrintPreview::GoTo(int page)
{
    // The upper bound is at least 1, so with no print or no pages the number stays 1 instead of
    // clamp getting an inverted range. With 5 pages, GoTo(0) gives 1 and GoTo(9) gives 5.
    m_page = std::clamp(page, 1, std::max(PagesCount(), 1));
    update();
}

void RichPrintPreview::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0x80, 0x80, 0x80));
    if (!m_print || m_print->PageSize().isEmpty())
        return;
    const QSizeF page = m_print->PageSize();
    constexpr int Gap = 8;
    // The tighter axis decides, with 8 pixels kept free on each side: a 600 by 800 page in a 416
    // by 416 widget scales by min(400/600, 400/800) = 0.5.
    const double scale = std::min((width() - 2 * Gap) / page.width(), (height() - 2 * Gap) / page.height());
    // A widget no larger than the margins leaves only the grey.
    if (scale <= 0)
        return;
    const QSizeF shown = page * scale;
    const QPointF corner((width() - shown.width()) / 2, (height() - shown.height()) / 2);
    painter.fillRect(QRectF(corner + QPointF(3, 3), shown), QColor(0x40, 0x40, 0x40));
    painter.fillRect(QRectF(corner, shown), Qt::white);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.translate(corner);
    painter.scale(scale, scale);
    painter.setClipRect(QRectF(QPointF(0, 0), page));
    m_print->DrawPage(painter, m_page);
}

} // namespace richview
