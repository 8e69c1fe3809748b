#pragma once

#include <QToolBar>

#include <functional>

class QTextEdit;

// The editor's formatting tool bar (ToolBar1): character effects, sizes and
// colours, paragraph alignment and indents, and symbols, applied to the rich
// box being edited.
class FormatToolBar : public QToolBar {
    Q_OBJECT
public:
    // target gives the box the commands act on, or none.
    FormatToolBar(QWidget* parent, std::function<QTextEdit*()> target);

    QAction* Bold = nullptr;
    QAction* Italic = nullptr;
    QAction* Underline = nullptr;
    QAction* Overline = nullptr;
    QAction* StrikeOut = nullptr;
    QAction* Subscript = nullptr;
    QAction* Superscript = nullptr;
    QAction* Shrink = nullptr;
    QAction* Grow = nullptr;
    QAction* TextColor = nullptr;
    QAction* BackColor = nullptr;
    QAction* AlignLeft = nullptr;
    QAction* AlignCenter = nullptr;
    QAction* AlignRight = nullptr;
    QAction* IndentIn = nullptr;
    QAction* IndentOut = nullptr;
    QAction* InsertSymbol = nullptr;

private:
    QAction* AddCommand(const char* name, const QString& text, const QString& hint, std::function<void(QTextEdit&)> command);

    std::function<QTextEdit*()> m_target;
};

// Character commands for a box, usable without the tool bar.
namespace formatting {
void ToggleBold(QTextEdit& box);
void ToggleItalic(QTextEdit& box);
void ToggleUnderline(QTextEdit& box);
void ToggleOverline(QTextEdit& box);
void ToggleStrikeOut(QTextEdit& box);
// Sub- or superscript; the same again gives normal text.
void ToggleVerticalAlignment(QTextEdit& box, int alignment);
// Every character of the selection (or the typing format) grows or shrinks by points.
void ChangeSize(QTextEdit& box, int points);
void Indent(QTextEdit& box, int pixels);
} // namespace formatting
