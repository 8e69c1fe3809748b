#pragma once

#include <QString>

class QAbstractButton;
class QPushButton;
class QSplitter;
class QSpinBox;
class QWidget;
namespace richview {
class RichEdit;
}

// Small builders shared by the editor's pages.

// A rich box of the editor: Tab moves the focus on rather than typing a tab.
richview::RichEdit* NewRichBox(QWidget* parent, const char* name, bool oneParagraph = false);

QPushButton* NewButton(QWidget* parent, const char* name, const QString& caption, const QString& hint = {});

// The width at which the button's caption shows whole, in its font and under
// the style and skin in use (the style's usual minimum width left out).
int CaptionFitWidth(const QPushButton& button);

// A spin box whose value changes by its arrows only.
void ArrowsOnly(QSpinBox* box);

// A page that is one splitter of an upper and a lower pane.
QSplitter* PageSplitter(QWidget* page, const char* name);

// The splitter's upper pane gets the height, the lower one the rest. A
// splitter that is not on screen takes it when it next shows or resizes
// (ApplyPendingSplitterTop).
void PlaceSplitter(QSplitter* splitter, int top);
void ApplyPendingSplitterTop(QSplitter* splitter);
// The upper pane's height, or the one still to be applied.
int SplitterTop(const QSplitter* splitter);

// Names a widget for tests, accessibility and the window's own look-ups.
template <typename W> W* Named(W* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}
