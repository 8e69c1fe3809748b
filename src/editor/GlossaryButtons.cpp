/*
 * Works out the face and font of a glossary button from its entry, and inserts an entry into a
 * rich box through the clipboard. Face and font come from the entry's first text item, or from the
 * deck's style sheet in the cases that need no entry text. Insertion first copies the entry to the
 * clipboard, then gives the box back its focus and saved selection, and pastes last so the paste
 * replaces that selection.
 */
#include "editor/GlossaryButtons.h"

#include "richview/QtStyles.h"
#include "richview/RichClipboard.h"
#include "richview/RichEdit.h"
#include "rvf/RVFStream.h"
#include "rvf/Table.h"

#include <QTextCursor>

#include <algorithm>

namespace {

const rvf::TCustomRVItemInfo* FirstTextItem(const rvf::TRVTableCellData* entry)
{
    // Items are searched in order; a null entry or one without a text item gives null.
    if (entry)
        for (const rvf::TCustomRVItemInfo& item : *entry)
            if (item.isText())
                return &item;
    return nullptr;
}

QFont FontOf(const rvf::StyleSheet& sheet, int styleNo)
{
    // A style number outside the sheet gives a default QFont instead of indexing past the list.
    return styleNo >= 0 && size_t(styleNo) < sheet.TextStyles.size()
        ? richview::charFormatOf(sheet.TextStyles[size_t(styleNo)]).font()
        : QFont();
}

} // namespace

QString GlossaryButtonFace(const rvf::TRVTableCellData* entry, int firstCharacter, const QString& number)
{
    if (firstCharacter == 0)
        return number;
    const rvf::TCustomRVItemInfo* text = FirstTextItem(entry);
    // An ampersand shows as itself, not as the mark of a shortcut key.
    return text ? text->Text.left(firstCharacter == 1 ? 1 : 2).replace(u'&', QLatin1String("&&")) : QString();
}

QFont GlossaryButtonFont(
    const rvf::TRVTableCellData* entry, bool answerSide, int firstCharacter, bool pasteSpecial, const rvf::StyleSheet& deckSheet)
{
    if (firstCharacter == 0)
        return FontOf(deckSheet, 0);
    if (pasteSpecial)
        return FontOf(deckSheet, answerSide ? 2 : 1);
    const rvf::TCustomRVItemInfo* text = FirstTextItem(entry);
    // The font is looked up in the entry's own style sheet, because the item's style number
    // indexes that sheet.
    return text ? FontOf(entry->styleSheet(), text->StyleNo) : FontOf(deckSheet, 0);
}

void InsertGlossaryEntry(const rvf::TRVTableCellData* entry, bool pasteSpecial, QWidget* box,
    std::optional<TSavedSelection> selection, const std::function<void()>& pasteSpecialCommand)
{
    // due records that the clipboard now holds the entry; without it the box still gets focus and
    // selection, but nothing is pasted.
    bool due = false;
    if (entry && !entry->plainText().isEmpty()) {
        // The entry's own styles travel with it, so a rich paste keeps its formatting.
        rvf::Document content(entry->context().Sheet);
        rvf::CopyRichContent(*entry, content);
        richview::copyToClipboard(content, pasteSpecial ? richview::ClipboardForm::PlainText : richview::ClipboardForm::RVF);
        due = true;
    }
    // A box on a page not shown cannot take the focus, nor the entry.
    auto* edit = qobject_cast<richview::RichEdit*>(box);
    if (!edit || !edit->isVisible())
        return;
    edit->setFocus(Qt::OtherFocusReason);
    if (selection) {
        QTextCursor cursor = edit->textCursor();
        // characterCount includes the final paragraph separator, so last is the highest valid
        // position; saved positions beyond a shortened text are clamped to it.
        const int last = edit->document()->characterCount() - 1;
        cursor.setPosition(std::clamp(selection->Start, 0, last));
        cursor.setPosition(std::clamp(selection->End, 0, last), QTextCursor::KeepAnchor);
        edit->setTextCursor(cursor);
    }
    if (!due)
        return;
    if (pasteSpecial) {
        if (pasteSpecialCommand)
            pasteSpecialCommand();
    } else {
        // A rich paste of the RVF content put on the clipboard above.
        edit->paste();
    }
}
