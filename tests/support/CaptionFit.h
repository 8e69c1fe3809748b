#pragma once

#include "platform/gui/DialogOwner.h"
#include "support/SourceTree.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFile>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QStyleOptionButton>
#include <QTextDocument>
#include <QToolButton>
#include <QWidget>

#include <algorithm>

// Whether the windows show their whole captions: every shown button, check box,
// radio button, group title and one-line label gets at least the room its text
// needs in its own font, and a dialog is as wide as its title needs. A caption cut at its ends is a fault a screenshot
// shows only by eye.
namespace testsupport {

// The program's default look: its default skin on every window while the
// object lives.
class DefaultSkin {
public:
    DefaultSkin()
    {
        QFile skin(SourceTreePath(QStringLiteral("packaging/shared/Skins/Blue Glow.skn")));
        if (skin.open(QIODevice::ReadOnly))
            qApp->setStyleSheet(QString::fromUtf8(skin.readAll()));
    }
    ~DefaultSkin() { qApp->setStyleSheet(QString()); }
    DefaultSkin(const DefaultSkin&) = delete;
    DefaultSkin& operator=(const DefaultSkin&) = delete;
};

// The desktop's font half as large again while the object lives, as a learner
// who needs larger text sets it.
class LargerDesktopFont {
public:
    LargerDesktopFont()
        : m_font(QApplication::font())
    {
        QFont larger = m_font;
        larger.setPointSizeF(m_font.pointSizeF() * 1.5);
        QApplication::setFont(larger);
    }
    ~LargerDesktopFont() { QApplication::setFont(m_font); }
    LargerDesktopFont(const LargerDesktopFont&) = delete;
    LargerDesktopFont& operator=(const LargerDesktopFont&) = delete;

private:
    QFont m_font;
};

// The widest line of a caption as drawn, with "&" marks taken off.
inline int CaptionWidth(const QWidget& widget, const QString& caption)
{
    int widest = 0;
    for (const QString& line : caption.split(u'\n'))
        widest = std::max(widest, widget.fontMetrics().size(Qt::TextShowMnemonic, line).width());
    return widest;
}

inline int ButtonRoom(const QAbstractButton& button)
{
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    option.icon = button.icon();
    option.iconSize = button.iconSize();
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    if (qobject_cast<const QCheckBox*>(&button))
        contents = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<const QRadioButton*>(&button))
        contents = QStyle::SE_RadioButtonContents;
    else if (qobject_cast<const QToolButton*>(&button))
        return button.contentsRect().width();
    int room = button.style()->subElementRect(contents, &option, &button).width();
    if (!button.icon().isNull() && contents == QStyle::SE_PushButtonContents)
        room -= button.iconSize().width() + 4;
    return room;
}

// The shown captions of the window that do not fit, as "name: caption (room < need)".
inline QStringList ClippedCaptions(const QWidget& window)
{
    QStringList clipped;
    const auto check = [&](const QWidget& widget, const QString& caption, int room) {
        const int need = CaptionWidth(widget, caption);
        if (room < need)
            clipped << QStringLiteral("%1: %2 (%3 < %4)").arg(widget.objectName(), caption).arg(room).arg(need);
    };
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        const auto* tool = qobject_cast<const QToolButton*>(button);
        if (!button->isVisibleTo(&window) || button->text().isEmpty()
            || (tool && tool->toolButtonStyle() == Qt::ToolButtonIconOnly))
            continue;
        check(*button, button->text(), ButtonRoom(*button));
        // Lower than its text and frame, a caption loses its descenders.
        if (!tool && button->height() < button->fontMetrics().height() + 2)
            clipped << QStringLiteral("%1: %2 (height %3 < %4)")
                           .arg(button->objectName(), button->text())
                           .arg(button->height())
                           .arg(button->fontMetrics().height() + 2);
    }
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        if (!label->isVisibleTo(&window) || label->wordWrap() || label->text().isEmpty() || Qt::mightBeRichText(label->text()))
            continue;
        check(*label, label->text(), label->contentsRect().width() - label->margin() * 2);
    }
    for (const QGroupBox* group : window.findChildren<QGroupBox*>()) {
        if (!group->isVisibleTo(&window) || group->title().isEmpty())
            continue;
        check(*group, group->title(), group->width() - group->fontMetrics().height());
    }
    // A dialog's title in the window manager's title bar, beside the frame's buttons.
    if (qobject_cast<const QDialog*>(&window) && !window.windowTitle().isEmpty()
        && window.width() < platform::TitleBarWidth(window.windowTitle()))
        clipped << QStringLiteral("title: %1 (%2 < %3)")
                       .arg(window.windowTitle())
                       .arg(window.width())
                       .arg(platform::TitleBarWidth(window.windowTitle()));
    return clipped;
}

} // namespace testsupport
