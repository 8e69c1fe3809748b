#include "shell/ProgramLook.h"

#include "deck/Globals.h"
#include "deck/ProgramSettings.h"
#include "platform/WinPath.h"
#include "shell/AppSettings.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOption>
#include <QWidget>

#include <algorithm>
#include <array>
#include <memory>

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

std::optional<QColor> ProgramSkinColor()
{
    if (ProgramSettings().MainSkin == u"None" || qApp->styleSheet().isEmpty())
        return std::nullopt;
    // A skin is a style sheet: its colour is what it makes of a window.
    QDialog probe;
    probe.ensurePolished();
    return probe.palette().color(QPalette::Window);
}

void TakeSkinColor(QWidget& control)
{
    const QColor face = ProgramSkinColor().value_or(QApplication::palette(&control).color(QPalette::Button));
    // Buttons and boxes draw their face in the button colour, tabs in the window colour.
    QPalette colours = control.palette();
    colours.setColor(QPalette::Button, face);
    colours.setColor(QPalette::Window, face);
    control.setPalette(colours);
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

namespace {

// Hands every request to the icon it makes on the first one. Copies of the
// icon share what was made; a copy that is changed gets an icon of its own.
class LazyIconEngine final : public QIconEngine {
public:
    explicit LazyIconEngine(std::function<QIcon()> make)
        : m_state(std::make_shared<State>(State{std::move(make), std::nullopt}))
    {
    }

    QIconEngine* clone() const override { return new LazyIconEngine(*this); }
    // Known to hold an icon, so that laying out a button makes nothing yet.
    bool isNull() override { return false; }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override { return icon().pixmap(size, mode, state); }
    // The size comes in device pixels.
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return icon().pixmap((QSizeF(size) / scale).toSize(), scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override { return icon().availableSizes(mode, state); }
    void addPixmap(const QPixmap& pixmap, QIcon::Mode mode, QIcon::State state) override
    {
        ownIcon().addPixmap(pixmap, mode, state);
    }
    void addFile(const QString& fileName, const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        ownIcon().addFile(fileName, size, mode, state);
    }

private:
    struct State {
        std::function<QIcon()> make;
        std::optional<QIcon> made;
    };

    QIcon& icon()
    {
        if (!m_state->made)
            m_state->made = m_state->make();
        return *m_state->made;
    }
    QIcon& ownIcon()
    {
        m_state = std::make_shared<State>(State{{}, icon()});
        return *m_state->made;
    }

    std::shared_ptr<State> m_state;
};

} // namespace

QIcon LazyIcon(std::function<QIcon()> make)
{
    return QIcon(new LazyIconEngine(std::move(make)));
}

namespace {

// The pictures the style draws the standard icons of the tool buttons from,
// one file a size. Without an icon theme of the desktop's these
// files are the style's icon; reading that icon decodes every size and first
// looks the icon up in the theme's folders.
struct TStylePictures {
    QStyle::StandardPixmap which;
    const char* name;
    std::array<int, 3> sides;
};
constexpr std::array<int, 3> Small{16, 32, 0};
constexpr std::array<int, 3> Large{16, 32, 128};
constexpr TStylePictures StylePictures[] = {{QStyle::SP_FileIcon, "file", Large},
    {QStyle::SP_DialogSaveButton, "standardbutton-save", Large}, {QStyle::SP_DialogOpenButton, "standardbutton-open", Large},
    {QStyle::SP_FileDialogDetailedView, "viewdetailed", Large}, {QStyle::SP_FileDialogContentsView, "filecontents", Large},
    {QStyle::SP_FileDialogInfoView, "fileinfo", Large}, {QStyle::SP_FileLinkIcon, "filelink", Large},
    {QStyle::SP_ArrowRight, "right", Large}, {QStyle::SP_ArrowDown, "down", Large}, {QStyle::SP_DirIcon, "dirclosed", Large},
    {QStyle::SP_MediaPlay, "media-play", Small}, {QStyle::SP_MediaPause, "media-pause", Small},
    {QStyle::SP_MediaStop, "media-stop", Small}, {QStyle::SP_MediaSkipBackward, "media-skip-backward", Small},
    {QStyle::SP_BrowserStop, "stop", {24, 32, 0}}};

// An icon of the style's picture files that reads only the file of the size
// asked for, the one the whole icon would have drawn from: the smallest at
// least that big, else the largest.
class StylePicturesEngine final : public QIconEngine {
public:
    StylePicturesEngine(QString stem, QList<int> sides)
        : m_stem(std::move(stem))
        , m_sides(std::move(sides))
    {
    }

    QIconEngine* clone() const override { return new StylePicturesEngine(*this); }
    bool isNull() override { return false; }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        iconFor(std::max(rect.width(), rect.height()) * painter->device()->devicePixelRatio())
            .paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return iconFor(std::max(size.width(), size.height())).pixmap(size, 1.0, mode, state);
    }
    // The size comes in device pixels.
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return iconFor(std::max(size.width(), size.height())).pixmap((QSizeF(size) / scale).toSize(), scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return iconFor(std::max(size.width(), size.height())).actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        QList<QSize> sizes;
        for (const int side : m_sides)
            sizes.append(QSize(side, side));
        return sizes;
    }

    // The files, or none when the style in use has no such pictures.
    static std::optional<QString> Stem(const TStylePictures& pictures)
    {
        const QString stem = QStringLiteral(":/qt-project.org/styles/commonstyle/images/") + QLatin1String(pictures.name);
        for (const int side : Sides(pictures))
            if (!QFile::exists(FileOf(stem, side)))
                return std::nullopt;
        return stem;
    }
    static QList<int> Sides(const TStylePictures& pictures)
    {
        QList<int> sides;
        for (const int side : pictures.sides)
            if (side > 0)
                sides.append(side);
        return sides;
    }

private:
    static QString FileOf(const QString& stem, int side) { return stem + u'-' + QString::number(side) + QStringLiteral(".png"); }

    QIcon& iconFor(qreal wanted)
    {
        const auto fit = std::find_if(m_sides.cbegin(), m_sides.cend(), [wanted](int side) { return side >= wanted; });
        const int side = fit == m_sides.cend() ? m_sides.back() : *fit;
        if (!m_read.contains(side)) {
            m_read.append(side);
            m_icon.addFile(FileOf(m_stem, side), QSize(side, side));
        }
        return m_icon;
    }

    QString m_stem;
    QList<int> m_sides;
    QList<int> m_read;
    QIcon m_icon;
};

// The style's own standard icon, made when first drawn.
QIcon StyleIcon(QStyle::StandardPixmap which)
{
    return LazyIcon([which] { return QApplication::style()->standardIcon(which); });
}

// Qt's own styles, which draw these icons from their picture files.
bool DrawsFromItsPictures(const QStyle* style)
{
    if (const auto* proxy = qobject_cast<const QProxyStyle*>(style))
        return DrawsFromItsPictures(proxy->baseStyle());
    return style && (style->name() == u"fusion" || style->name() == u"windows");
}

// The standard icon from the style's picture files where it draws from them.
QIcon PicturesIcon(QStyle::StandardPixmap which)
{
    const QString theme = QIcon::themeName();
    const bool themed = !theme.isEmpty() && theme != u"hicolor";
    const auto pictures = std::find_if(
        std::begin(StylePictures), std::end(StylePictures), [which](const TStylePictures& p) { return p.which == which; });
    if (themed || !DrawsFromItsPictures(QApplication::style()) || pictures == std::end(StylePictures))
        return StyleIcon(which);
    const std::optional<QString> stem = StylePicturesEngine::Stem(*pictures);
    if (!stem)
        return StyleIcon(which);
    return QIcon(new StylePicturesEngine(*stem, StylePicturesEngine::Sides(*pictures)));
}

} // namespace

QIcon StandardIcon(QStyle::StandardPixmap which)
{
    static QHash<int, QIcon> icons;
    const auto kept = icons.constFind(int(which));
    if (kept != icons.constEnd())
        return *kept;
    return icons.insert(int(which), PicturesIcon(which)).value();
}

namespace {

class ProgramStyle final : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    // How long the pointer rests on a control before its hint shows; the
    // style's own pause until the program sets one.
    static inline int HintPauseMs = -1;

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget, QStyleHintReturn* returned) const override
    {
        if (hint == SH_ToolTip_WakeUpDelay && HintPauseMs >= 0)
            return HintPauseMs;
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }

    QIcon standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const override
    {
        if (which != SP_ToolBarHorizontalExtensionButton && which != SP_ToolBarVerticalExtensionButton)
            return QProxyStyle::standardIcon(which, option, widget);
        // The arrow points by the direction asked for now, not at drawing.
        const Qt::LayoutDirection direction = option ? option->direction : QGuiApplication::layoutDirection();
        return LazyIcon([base = QPointer<QStyle>(baseStyle()), which, direction] {
            QStyleOption asked;
            asked.direction = direction;
            return base ? base->standardIcon(which, &asked) : QIcon();
        });
    }
};

} // namespace

void InstallProgramStyle()
{
    const QString key = QApplication::style()->name();
    if (!key.isEmpty() && !dynamic_cast<ProgramStyle*>(QApplication::style()))
        QApplication::setStyle(new ProgramStyle(key));
}

void SetHintPause(int ms)
{
    InstallProgramStyle();
    ProgramStyle::HintPauseMs = ms;
}
