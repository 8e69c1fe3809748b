#include "shell/ProgramLook.h"

#include "deck/Globals.h"
#include "deck/ProgramSettings.h"
#include "platform/WinPath.h"
#include "shell/AppSettings.h"

#include <QApplication>
#include <QFile>
#include <QPainter>
#include <QWidget>

void ApplyProgramSkin()
{
    QString styleSheet;
    const QString skin = ProgramSettings().MainSkin;
    const QString skinFile = skin == u"None" ? QString()
                                             : platform::winpath::resolveExisting(platform::winpath::join(Globals().SharedFolder,
                                                 QStringLiteral("Skins/") + skin + QStringLiteral(".skn")));
    if (QFile file(skinFile); !skinFile.isEmpty() && file.open(QIODevice::ReadOnly))
        styleSheet = QString::fromUtf8(file.readAll());
    qApp->setStyleSheet(styleSheet);
}

std::optional<int> TakeMainFontFromSettings(QWidget& window)
{
    const TProgramSettings& s = ProgramSettings();
    QFont font(s.WFontName);
    if (s.WFontSize > 0)
        font.setPointSize(s.WFontSize);
    const int style = ParseFontStyle(s.WFontStyle);
    font.setBold(style & 1);
    font.setItalic(style & 2);
    font.setUnderline(style & 4);
    font.setStrikeOut(style & 8);
    window.setFont(font);
    bool ok = false;
    const int colour = s.WFontColor.trimmed().toInt(&ok);
    if (!ok || colour < 0 || colour > 0xFFFFFF)
        return std::nullopt;
    QPalette palette = window.palette();
    palette.setColor(QPalette::WindowText, QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF));
    window.setPalette(palette);
    return colour;
}

QPixmap ProgramPicture(int size)
{
    QPixmap picture(size, size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal margin = size / 16.0;
    const QRectF back(margin * 3, margin, size - margin * 4, size - margin * 4);
    const QRectF front(margin, margin * 3, size - margin * 4, size - margin * 4);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x9C, 0xC3, 0xE6));
    painter.drawRoundedRect(back, margin * 1.5, margin * 1.5);
    painter.setBrush(QColor(0x22, 0x74, 0x88));
    painter.drawRoundedRect(front, margin * 1.5, margin * 1.5);
    QFont letter(QStringLiteral("DejaVu Sans"));
    letter.setBold(true);
    letter.setPixelSize(int(front.height() * 0.7));
    painter.setFont(letter);
    painter.setPen(Qt::white);
    painter.drawText(front, Qt::AlignCenter, QStringLiteral("Q"));
    return picture;
}
