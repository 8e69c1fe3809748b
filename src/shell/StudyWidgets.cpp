/*
 * Factory functions that give both study windows alike status panels, buttons, button rows and
 * text placement. Each creates its widget with the given parent and returns it for the caller to
 * lay out.
 */
#include "shell/StudyWidgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QTextFrame>
#include <QToolButton>

QLabel* StudyBarPanel(QWidget* parent, const char* name, const QString& tip)
{
    auto* panel = new QLabel(parent);
    panel->setObjectName(QLatin1String(name));
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setAlignment(Qt::AlignCenter);
    panel->setToolTip(tip);
    panel->setMinimumWidth(40);
    // Without auto-fill, the Window colour that PaintPanel puts in the palette would not be drawn
    // behind the text.
    panel->setAutoFillBackground(true);
    return panel;
}

QPushButton* StudyButton(QWidget* parent, const char* name, const QString& caption, const QString& tip)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setToolTip(tip);
    // Keeps a focused button from becoming the one that Enter presses.
    b->setAutoDefault(false);
    return b;
}

QToolButton* StudyToolButton(QWidget* parent, const char* name, QStyle::StandardPixmap icon, const QString& tip)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setIcon(parent->style()->standardIcon(icon));
    b->setToolTip(tip);
    b->setAccessibleName(tip);
    b->setAutoRaise(true);
    return b;
}

QHBoxLayout* StudyRow(QWidget* panel)
{
    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->setSpacing(6);
    return layout;
}

void CentreTextVertically(QTextEdit* box)
{
    // The margin is first reset to 4 so the document height is measured without the earlier
    // centring. For example, a 200-pixel viewport and a 120-pixel document leave 80, which gives a
    // top margin of 40; the margin is never less than 4.
    QTextFrame* root = box->document()->rootFrame();
    QTextFrameFormat format = root->frameFormat();
    format.setTopMargin(4);
    root->setFrameFormat(format);
    const qreal free = box->viewport()->height() - box->document()->size().height();
    format.setTopMargin(std::max<qreal>(4, free / 2));
    root->setFrameFormat(format);
}
