/*
 * Inserts a glossary entry into a rich box: it copies the entry to the clipboard, gives the box
 * back its focus and saved selection, then pastes over that selection. The clipboard is filled
 * before the box is checked, so it holds the entry even when no box takes it.
 */
#include "editor/GlossaryInsert.h"

#include "richview/RichClipboard.h"
#include "richview/RichEdit.h"
#include "rvf/RVFStream.h"
#include "rvf/Table.h"

#include <QTextCursor>

#include <algorithm>

void InsertGlossaryEntry(const rvf::TRVTableCellData* entry, bool pasteSpecial, QWidget* box,
    std::optional<TSavedSelection> selection, const std::function<void()>& pasteSpecialCommand)
{
    bool due = false;
    if (entry && !entry->plainText().isEmpty()) {
        // The entry's own styles travel with it, so a rich paste keeps its formatting.
        rvf::Document content(entry->context().Sheet);
        rvf::CopyRichContent(*entry, content);
        richview::copyToClipboard(content, pasteSpecial ? richview::ClipboardForm::PlainText : richview::ClipboardForm::RVF);
        due = true;
    }
    auto* edit = qobject_cast<richview::RichEdit*>(box);
    // A null widget or one that is not a RichEdit stops here, after the clipboard has already been
    // filled.
    if (!edit)
        return;
    edit->setFocus(Qt::OtherFocusReason);
    if (selection) {
        QTextCursor cursor = edit->textCursor();
        // last is the highest valid cursor position, because characterCount includes the final
        // paragraph separator.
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
        edit->paste();
    }
}
