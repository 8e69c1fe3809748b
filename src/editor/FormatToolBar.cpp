/*
 * Implements the editor's character and paragraph formatting as free functions on a QTextEdit,
 * plus a tool bar whose actions run them on the box that the target callback returns at the moment
 * of the click. Character commands merge a format that holds only the changed property, so the
 * text's other properties stay. Without a selection they change the format that the next typed
 * text gets. An action does nothing when there is no box or the box is read-only; otherwise focus
 * goes back to the box afterwards.
 */
#include "editor/FormatToolBar.h"

#include "editor/InsertSymbolDialog.h"
#include "platform/gui/DialogOwner.h"

#include <QColorDialog>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextFragment>

#include <vector>

namespace formatting {

namespace {

void Merge(QTextEdit& box, const QTextCharFormat& format)
{
    // With a selection only the selected characters change; without one, the box's typing format
    // changes.
    QTextCursor cursor = box.textCursor();
    if (!cursor.hasSelection())
        box.mergeCurrentCharFormat(format);
    else
        cursor.mergeCharFormat(format);
}

void SetAlignment(QTextEdit& box, Qt::Alignment alignment)
{
    // AlignAbsolute makes left and right mean the page's left and right whatever the text
    // direction.
    box.setAlignment(alignment | Qt::AlignAbsolute);
}

void ChooseColor(QTextEdit& box, bool background)
{
    const QTextCharFormat current = box.currentCharFormat();
    // The dialog starts from the colour at the cursor, background or foreground as asked.
    const QColor start = background ? current.background().color() : current.foreground().color();
    QColorDialog dialog(start, &box);
    // A cancelled dialog or an invalid colour leaves the text unchanged.
    if (platform::ExecDialog(dialog, &box) != QDialog::Accepted)
        return;
    const QColor chosen = dialog.selectedColor();
    if (!chosen.isValid())
        return;
    QTextCharFormat format;
    if (background)
        format.setBackground(chosen);
    else
        format.setForeground(chosen);
    Merge(box, format);
}

void InsertSymbol(QTextEdit& box)
{
    InsertSymbolDialog dialog(&box);
    // An accepted dialog with nothing chosen inserts nothing; inserted text replaces any
    // selection.
    if (platform::ExecDialog(dialog, &box) == QDialog::Accepted && !dialog.chosen().isEmpty())
        box.textCursor().insertText(dialog.chosen());
}

} // namespace

void ToggleBold(QTextEdit& box)
{
    QTextCharFormat format;
    // The toggle is decided by the format at the cursor: any weight of Bold or heavier switches to
    // Normal, anything lighter switches to Bold.
    format.setFontWeight(box.currentCharFormat().fontWeight() >= QFont::Bold ? QFont::Normal : QFont::Bold);
    Merge(box, format);
}

void ToggleItalic(QTextEdit& box)
{
    QTextCharFormat format;
    format.setFontItalic(!box.currentCharFormat().fontItalic());
    Merge(box, format);
}

void ToggleUnderline(QTextEdit& box)
{
    QTextCharFormat format;
    format.setFontUnderline(!box.currentCharFormat().fontUnderline());
    Merge(box, format);
}

void ToggleOverline(QTextEdit& box)
{
    QTextCharFormat format;
    format.setFontOverline(!box.currentCharFormat().fontOverline());
    Merge(box, format);
}

void ToggleStrikeOut(QTextEdit& box)
{
    QTextCharFormat format;
    format.setFontStrikeOut(!box.currentCharFormat().fontStrikeOut());
    Merge(box, format);
}

void ToggleVerticalAlignment(QTextEdit& box, int alignment)
{
    // The int is cast back to Qt's enum. Applying the alignment already in effect returns the text
    // to AlignNormal.
    const auto wanted = QTextCharFormat::VerticalAlignment(alignment);
    QTextCharFormat format;
    format.setVerticalAlignment(box.currentCharFormat().verticalAlignment() == wanted ? QTextCharFormat::AlignNormal : wanted);
    Merge(box, format);
}

void ChangeSize(QTextEdit& box, int points)
{
    QTextCursor cursor = box.textCursor();
    if (!cursor.hasSelection()) {
        QTextCharFormat format;
        // Without a selection only the typing size moves, and it never goes below 1 point.
        format.setFontPointSize(std::max(1.0, box.currentCharFormat().font().pointSizeF() + points));
        box.mergeCurrentCharFormat(format);
        return;
    }
    // Each run keeps its own size relative to the others.
    const int start = cursor.selectionStart();
    const int end = cursor.selectionEnd();
    struct Run {
        int from, to;
        qreal size;
    };
    std::vector<Run> runs;
    // Collects, block by block, the fragments that overlap the selection, clipped to it. All sizes
    // are read before any change is made. Example: selection 5..20 over a 12pt fragment 0..10 and
    // an 18pt fragment 10..30 gives runs 5..10 at 12 and 10..20 at 18; growing by 1 makes them 13
    // and 19.
    for (QTextBlock block = box.document()->findBlock(start); block.isValid() && block.position() < end; block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const int from = std::max(start, fragment.position());
            const int to = std::min(end, fragment.position() + fragment.length());
            if (from < to)
                runs.push_back({from, to, fragment.charFormat().font().pointSizeF()});
        }
    }
    // The edit block makes all the run changes undo as one step.
    cursor.beginEditBlock();
    for (const Run& run : runs) {
        QTextCursor part(box.document());
        part.setPosition(run.from);
        part.setPosition(run.to, QTextCursor::KeepAnchor);
        QTextCharFormat format;
        // Sizes stop at 1 point, so shrinking 1pt text leaves it at 1.
        format.setFontPointSize(std::max(1.0, run.size + points));
        part.mergeCharFormat(format);
    }
    cursor.endEditBlock();
}

void Indent(QTextEdit& box, int pixels)
{
    QTextCursor cursor = box.textCursor();
    // These are the blocks holding the selection's start and end; without a selection both are the
    // cursor's block.
    const QTextBlock first = box.document()->findBlock(cursor.selectionStart());
    const QTextBlock last = box.document()->findBlock(cursor.selectionEnd());
    cursor.beginEditBlock();
    // The walk covers first to last inclusive; the break at last stops it after that block is
    // done.
    for (QTextBlock block = first; block.isValid(); block = block.next()) {
        QTextCursor at(block);
        QTextBlockFormat format = block.blockFormat();
        // The left margin moves by pixels and is clamped at 0, so decreasing a 10-pixel margin by
        // 24 gives 0.
        format.setLeftMargin(std::max(0.0, format.leftMargin() + pixels));
        at.setBlockFormat(format);
        if (block == last)
            break;
    }
    cursor.endEditBlock();
}

} // namespace formatting

namespace {
// The amount one indent command adds to or takes from a block's left margin.
constexpr int IndentStep = 24;
}

FormatToolBar::FormatToolBar(QWidget* parent, std::function<QTextEdit*()> target)
    : QToolBar(parent)
    , m_target(std::move(target))
{
    setObjectName(QStringLiteral("ToolBar1"));
    setIconSize(QSize(16, 16));
    using namespace formatting;
    // Captions are short texts rather than icons, and each hint serves as both tool tip and status
    // tip.
    Bold = AddCommand("ActionBold", QStringLiteral("B"), QStringLiteral("Bold"), ToggleBold);
    Italic = AddCommand("ActionItalic", QStringLiteral("I"), QStringLiteral("Italic"), ToggleItalic);
    Underline = AddCommand("ActionUnderline", QStringLiteral("U"), QStringLiteral("Underline"), ToggleUnderline);
    Overline = AddCommand("ActionOverline", QStringLiteral("O"), QStringLiteral("Overline"), ToggleOverline);
    StrikeOut = AddCommand("ActionStrikeOut", QStringLiteral("S"), QStringLiteral("Strikeout"), ToggleStrikeOut);
    Subscript = AddCommand("ActionSubscript", QStringLiteral("x\u2082"), QStringLiteral("Subscript"),
        [](QTextEdit& box) { ToggleVerticalAlignment(box, QTextCharFormat::AlignSubScript); });
    Superscript = AddCommand("ActionSuperscript", QStringLiteral("x\u00B2"), QStringLiteral("Superscript"),
        [](QTextEdit& box) { ToggleVerticalAlignment(box, QTextCharFormat::AlignSuperScript); });
    Shrink = AddCommand("ActionShrinkFont", QStringLiteral("A-"), QStringLiteral("Shrink font by one point"),
        [](QTextEdit& box) { ChangeSize(box, -1); });
    Grow = AddCommand("ActionGrowFont", QStringLiteral("A+"), QStringLiteral("Grow font by one point"),
        [](QTextEdit& box) { ChangeSize(box, 1); });
    addSeparator();
    TextColor = AddCommand("ActionTextColor", QStringLiteral("A\u0332"), QStringLiteral("Text color"),
        [](QTextEdit& box) { ChooseColor(box, false); });
    BackColor = AddCommand("ActionBackColor", QStringLiteral("\u25A7"), QStringLiteral("Text background color"),
        [](QTextEdit& box) { ChooseColor(box, true); });
    addSeparator();
    AlignLeft = AddCommand("ActionAlignLeft", QStringLiteral("\u2261L"), QStringLiteral("Align left"),
        [](QTextEdit& box) { SetAlignment(box, Qt::AlignLeft); });
    AlignCenter = AddCommand("ActionAlignCenter", QStringLiteral("\u2261C"), QStringLiteral("Center"),
        [](QTextEdit& box) { SetAlignment(box, Qt::AlignHCenter); });
    AlignRight = AddCommand("ActionAlignRight", QStringLiteral("\u2261R"), QStringLiteral("Align right"),
        [](QTextEdit& box) { SetAlignment(box, Qt::AlignRight); });
    IndentIn = AddCommand("ActionIndentIn", QStringLiteral("\u21E5"), QStringLiteral("Increase indent"),
        [](QTextEdit& box) { Indent(box, IndentStep); });
    IndentOut = AddCommand("ActionIndentOut", QStringLiteral("\u21E4"), QStringLiteral("Decrease indent"),
        [](QTextEdit& box) { Indent(box, -IndentStep); });
    addSeparator();
    InsertSymbol
        = AddCommand("ActionInsertSymbol", QStringLiteral("\u03A9"), QStringLiteral("Insert symbol"), formatting::InsertSymbol);
    // The first five captions are drawn with the effect they apply.
    QFont face = Bold->font();
    face.setBold(true);
    Bold->setFont(face);
    face = Italic->font();
    face.setItalic(true);
    Italic->setFont(face);
    face = Underline->font();
    face.setUnderline(true);
    Underline->setFont(face);
    face = Overline->font();
    face.setOverline(true);
    Overline->setFont(face);
    face = StrikeOut->font();
    face.setStrikeOut(true);
    StrikeOut->setFont(face);
}

QAction* FormatToolBar::AddCommand(
    const char* name, const QString& text, const QString& hint, std::function<void(QTextEdit&)> command)
{
    QAction* action = addAction(text);
    action->setObjectName(QLatin1String(name));
    action->setToolTip(hint);
    action->setStatusTip(hint);
    // The box is looked up anew at each trigger, and the connection's context is the tool bar, so
    // it ends with the tool bar.
    connect(action, &QAction::triggered, this, [this, command = std::move(command)] {
        // With no box or a read-only box nothing runs, and focus stays where it is.
        if (QTextEdit* box = m_target(); box && !box->isReadOnly()) {
            command(*box);
            // Focus goes back to the box so typing can go on after a click on the tool bar.
            box->setFocus();
        }
    });
    return action;
}
