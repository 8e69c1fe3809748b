#include "platform/gui/DialogOwner.h"

#include <QApplication>
#include <QBoxLayout>
#include <QDialog>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QSpacerItem>
#include <QWindow>

#include <algorithm>

namespace platform {
namespace {

// Window managers draw the title in a bold face of the system's title font,
// beside an icon and three buttons about as wide as the bar is high.
constexpr int FrameButtons = 4;
constexpr int ButtonPadding = 8;
constexpr int TitlePadding = 16;

QPointer<QWidget>& HandingOverWindow()
{
    static QPointer<QWidget> window;
    return window;
}

// The window the last dialog gave the keyboard back to as it closed: the
// window system may not have activated it yet when the next box comes up.
QPointer<QWidget>& KeyboardGivenBack()
{
    static QPointer<QWidget> window;
    return window;
}

// Hands the keyboard back to the window a dialog belonged to.
void GiveKeyboardBack(QWidget& ownerWindow)
{
    ownerWindow.activateWindow();
    KeyboardGivenBack() = &ownerWindow;
}

QRect ScreenOf(const QWidget& window)
{
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

void BelongTo(QWidget& dialog, QWidget& ownerWindow)
{
    // The native window is made now so that it can name its owner before it is shown.
    dialog.winId();
    ownerWindow.winId();
    if (QWindow* handle = dialog.windowHandle())
        handle->setTransientParent(ownerWindow.windowHandle());
}

// A dialog opened while a window of the program stays on top (the editor's
// Find window, the picture viewer) stays on top as well: the window system
// would otherwise open it beneath that window, its buttons hidden. The hint
// is taken off again at a later showing when no such window is open; a
// dialog that stays on top of its own keeps it.
void KeepAboveWindowsOnTop(QWidget& dialog)
{
    static const char* const Added = "qv_stays_on_top_added";
    const bool added = dialog.property(Added).toBool();
    if (dialog.isVisible() || (dialog.windowFlags().testFlag(Qt::WindowStaysOnTopHint) && !added))
        return;
    const QWidgetList windows = QApplication::topLevelWidgets();
    const bool needed = std::any_of(windows.begin(), windows.end(), [&dialog](const QWidget* window) {
        return window != &dialog && window->isVisible() && window->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    });
    if (needed == added)
        return;
    dialog.setWindowFlag(Qt::WindowStaysOnTopHint, needed);
    dialog.setProperty(Added, needed);
}

void Place(QWidget& dialog, const QWidget& ownerWindow, DialogPlace place)
{
    if (place == DialogPlace::AsIs)
        return;
    dialog.ensurePolished();
    if (!dialog.testAttribute(Qt::WA_Resized))
        dialog.adjustSize();
    const QRect screen = ScreenOf(ownerWindow);
    const bool standing = ownerWindow.isVisible() || &ownerWindow == HandingOverWindow();
    const QRect over = place == DialogPlace::OnScreen || !standing ? screen : ownerWindow.frameGeometry();
    dialog.move(CentredPlace(dialog.frameGeometry().size(), over, screen));
}

// A message box sets its own fixed size from its contents at every show, and
// a layout that sizes its window overrides the window's minimum: a strut in
// the layout as wide as the title needs makes the contents that wide.
bool Horizontal(const QBoxLayout& box)
{
    return box.direction() == QBoxLayout::LeftToRight || box.direction() == QBoxLayout::RightToLeft;
}

bool AddStrut(QLayout& layout, int width)
{
    static const char* const Strut = "qv_title_strut";
    const QMargins margins = layout.contentsMargins();
    const int inner = width - margins.left() - margins.right();
    if (layout.property(Strut).toInt() >= inner)
        return true;
    if (auto* grid = qobject_cast<QGridLayout*>(&layout))
        grid->addItem(new QSpacerItem(inner, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
            std::max(1, grid->columnCount()));
    else if (auto* box = qobject_cast<QBoxLayout*>(&layout); box && !Horizontal(*box))
        box->addStrut(inner);
    else
        return false;
    layout.setProperty(Strut, inner);
    return true;
}

} // namespace

HandingOver::HandingOver(QWidget& window)
    : m_previous(HandingOverWindow())
{
    HandingOverWindow() = window.window();
}

HandingOver::~HandingOver()
{
    HandingOverWindow() = m_previous;
}

QWidget* WindowInUse(QWidget* fallback)
{
    if (QWidget* handing = HandingOverWindow()) {
        QWidget* modal = QApplication::activeModalWidget();
        return modal ? modal : handing;
    }
    if (QWidget* active = QApplication::activeWindow())
        return active;
    if (QWidget* back = KeyboardGivenBack(); back && back->isVisible())
        return back;
    return fallback ? fallback->window() : nullptr;
}

QPoint CentredPlace(const QSize& size, const QRect& over, const QRect& screen)
{
    QPoint place(over.x() + (over.width() - size.width()) / 2, over.y() + (over.height() - size.height()) / 2);
    if (!screen.isValid())
        return place;
    place.setX(std::clamp(place.x(), screen.left(), std::max(screen.left(), screen.right() + 1 - size.width())));
    place.setY(std::clamp(place.y(), screen.top(), std::max(screen.top(), screen.bottom() + 1 - size.height())));
    return place;
}

QPoint ClearOf(const QRect& window, const QRect& avoid, const QRect& screen)
{
    if (!window.intersects(avoid))
        return window.topLeft();
    if (avoid.bottom() + 1 + window.height() <= screen.bottom() + 1)
        return {window.left(), avoid.bottom() + 1};
    if (avoid.top() - window.height() >= screen.top())
        return {window.left(), avoid.top() - window.height()};
    return window.topLeft();
}

int TitleBarWidth(const QString& title)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    font.setBold(true);
    const QFontMetrics metrics(font);
    return metrics.horizontalAdvance(title) + FrameButtons * (metrics.height() + ButtonPadding) + TitlePadding;
}

void FitTitle(QWidget& window)
{
    const int needed = TitleBarWidth(window.windowTitle());
    // Asked for its size, a dialog that lays itself out late (the input box) makes its layout.
    window.minimumSizeHint();
    QLayout* layout = window.layout();
    const bool layoutSized
        = qobject_cast<QMessageBox*>(&window) || (layout && layout->sizeConstraint() != QLayout::SetDefaultConstraint);
    if (layout && layoutSized && AddStrut(*layout, needed))
        return;
    if (window.maximumWidth() < needed)
        window.setMaximumWidth(needed);
    if (window.minimumWidth() < needed)
        window.setMinimumWidth(needed);
    if (window.width() < needed)
        window.resize(needed, window.height());
}

void PlaceDialog(QWidget& dialog, QWidget* owner, DialogPlace place)
{
    KeepAboveWindowsOnTop(dialog);
    FitTitle(dialog);
    QWidget* ownerWindow = owner ? owner->window() : WindowInUse();
    if (!ownerWindow || ownerWindow == &dialog)
        return;
    BelongTo(dialog, *ownerWindow);
    Place(dialog, *ownerWindow, place);
}

int ExecDialog(QDialog& dialog, QWidget* owner, DialogPlace place)
{
    QPointer<QWidget> ownerWindow = owner ? owner->window() : WindowInUse(dialog.parentWidget());
    PlaceDialog(dialog, ownerWindow, place);
    // Connected for this showing only: the finished signal comes as the dialog
    // hides, before a close handler of its own that may hand the keyboard on.
    const QMetaObject::Connection back = QObject::connect(&dialog, &QDialog::finished, &dialog, [ownerWindow, &dialog] {
        if (ownerWindow && ownerWindow != &dialog && ownerWindow->isVisible())
            GiveKeyboardBack(*ownerWindow);
    });
    const int result = dialog.exec();
    QObject::disconnect(back);
    // Qt gives the keyboard to the window the dialog was made by, once the
    // dialog has gone: when that is another window, the owner takes it back.
    const QWidget* maker = dialog.parentWidget() ? dialog.parentWidget()->window() : nullptr;
    if (ownerWindow && ownerWindow != maker && ownerWindow->isVisible())
        GiveKeyboardBack(*ownerWindow);
    return result;
}

void ShowDialog(QWidget& dialog, QWidget* owner, DialogPlace place)
{
    PlaceDialog(dialog, owner, place);
    dialog.show();
    dialog.raise();
    dialog.activateWindow();
}

} // namespace platform
