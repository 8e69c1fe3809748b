/*
 * Supplies the study windows' 32-pixel images: right and wrong indicators drawn as ticks and
 * crosses in each set's colours, and the comment bubble in lit and dim forms. When both icon files
 * can be read, images 14 and 15 come from them instead. Drawn images are made on first request and
 * cached; loaded icons win over the cache for 14 and 15. ShowStudyImage compares cache keys so
 * that a label is not given the same picture again.
 */
#include "study/StudyImages.h"

#include "platform/WinPath.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>

#include <array>

namespace {

constexpr int Size = 32;

// The colour of each indicator set: right, wrong.
constexpr std::array<std::array<QRgb, 2>, 8> SetColours{{
    {0xFF2E9E3E, 0xFFD03030},
    {0xFF2A6FD0, 0xFFE07B10},
    {0xFF1E7A5A, 0xFF9E1F5F},
    {0xFF4A9E1E, 0xFF7A4A1E},
    {0xFF0E8A9E, 0xFFB01E1E},
    {0xFF808080, 0xFF808080},
    {0xFF808080, 0xFF808080},
    {0xFFD4A017, 0xFF5A5A5A},
}};

void drawIndicator(QPainter& painter, bool right, QColor colour)
{
    painter.setBrush(colour);
    painter.setPen(Qt::NoPen);
    // The disc leaves a one-pixel margin inside the square.
    painter.drawEllipse(QRectF(1, 1, Size - 2, Size - 2));
    QPen mark(Qt::white, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(mark);
    painter.setBrush(Qt::NoBrush);
    if (right) {
        painter.drawPolyline(QPolygonF({QPointF(9, 17), QPointF(14, 22), QPointF(23, 10)}));
    } else {
        painter.drawLine(QPointF(10, 10), QPointF(22, 22));
        painter.drawLine(QPointF(22, 10), QPointF(10, 22));
    }
}

void drawComment(QPainter& painter, bool lit)
{
    QPainterPath bubble;
    bubble.addRoundedRect(QRectF(2, 4, 28, 18), 5, 5);
    // The tail starts above the bubble's bottom edge at 22, so simplified() merges the two into
    // one outline.
    bubble.moveTo(8, 21);
    bubble.lineTo(7, 29);
    bubble.lineTo(15, 21);
    painter.setPen(QPen(lit ? QColor(0x8A6D00) : QColor(0x8C8C8C), 1.5));
    painter.setBrush(lit ? QColor(0xFFD83A) : QColor(0xD8D8D8));
    painter.drawPath(bubble.simplified());
    painter.setPen(QPen(lit ? QColor(0x5A4700) : QColor(0x9A9A9A), 2, Qt::SolidLine, Qt::RoundCap));
    // Two text lines, the second 6 pixels lower and 6 shorter.
    for (int line = 0; line < 2; ++line)
        painter.drawLine(QPointF(8, 10 + 6 * line), QPointF(24 - 6 * line, 10 + 6 * line));
}

// Images 14 and 15 as read from the icon files; null while drawn.
std::array<QPixmap, 2>& loadedIndicators()
{
    static std::array<QPixmap, 2> icons;
    return icons;
}

QPixmap readIcon(const QString& folder, QStringView name)
{
    QPixmap icon;
    const QString file = platform::winpath::resolveExisting(platform::winpath::join(folder, name));
    // A missing or unreadable file gives a null pixmap, which LoadIndicatorIcons takes as failure.
    if (file.isEmpty() || !icon.load(file))
        return {};
    // Fitted within 32 x 32 with its proportions, so a non-square icon comes out smaller on one
    // side.
    return icon.scaled(Size, Size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

QPixmap drawnImage(int index)
{
    QPixmap image(Size, Size);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    if (index == 12 || index == 13)
        drawComment(painter, index == 12);
    else if (index >= 0 && index < 16)
        drawIndicator(painter, index % 2 == 0, QColor::fromRgba(SetColours[size_t(index / 2)][size_t(index % 2)]));
    return image;
}

} // namespace

void LoadIndicatorIcons(const QString& folder)
{
    std::array<QPixmap, 2> icons{readIcon(folder, u"correct.ico"), readIcon(folder, u"incorrect.ico")};
    // One unreadable icon discards the other, so the pair never mixes a file picture with a drawn
    // one.
    if (icons[0].isNull() || icons[1].isNull())
        icons = {};
    // Assigning even an empty pair drops icons kept from an earlier call.
    loadedIndicators() = icons;
}

QPixmap StudyImage(int index)
{
    if ((index == 14 || index == 15) && !loadedIndicators()[size_t(index - 14)].isNull())
        return loadedIndicators()[size_t(index - 14)];
    // Indexes outside 0..15 give a blank transparent image, drawn anew each time and never cached.
    if (index < 0 || index >= 16)
        return drawnImage(index);
    // Drawn once per run: every answer shown asks for its indicators and the comment glyph.
    static std::array<QPixmap, 16> drawn;
    QPixmap& image = drawn[size_t(index)];
    if (image.isNull())
        image = drawnImage(index);
    return image;
}

void ShowStudyImage(QLabel* label, int index)
{
    const QPixmap image = StudyImage(index);
    // Equal cache keys mean the same pixmap data, so a cached image is not set again; a fresh
    // out-of-range image always has a new key.
    if (label->pixmap().cacheKey() != image.cacheKey())
        label->setPixmap(image);
}
