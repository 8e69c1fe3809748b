#include "rvf/Notes.h"
#include "rvf/Table.h"

namespace rvf {

bool holdsDocuments(const TCustomRVItemInfo& item)
{
    return item.StyleNo == rvsTable || item.as<TCustomRVNoteItemInfo>();
}

namespace {

// Items put one after another where tables and notes were, as a read of
// their documents' streams in their place puts them: the first item of each
// document, and the item after a table or note, start a paragraph; a
// checkpoint before a table or note, or after a document's last item, goes to
// the next item without one of its own.
class Flattener {
public:
    explicit Flattener(Document& flat)
        : m_flat(flat)
    {
    }

    void append(const Document& doc)
    {
        for (const TCustomRVItemInfo& item : doc) {
            if (holdsDocuments(item))
                appendContent(item);
            else
                appendItem(item);
        }
        if (doc.TrailingCheckpoint)
            m_checkpoint = doc.TrailingCheckpoint;
    }

    void finish(const Document& doc)
    {
        m_flat.TrailingCheckpoint = doc.TrailingCheckpoint ? doc.TrailingCheckpoint : std::move(m_checkpoint);
    }

private:
    void appendItem(const TCustomRVItemInfo& item)
    {
        m_flat.appendItem(item);
        TCustomRVItemInfo& placed = m_flat.item(m_flat.ItemCount() - 1);
        if (m_startsParagraph) {
            placed.setOption(rvioSameAsPrev, false);
            placed.setOption(rvioBR, false);
        }
        if (!placed.Checkpoint)
            placed.Checkpoint = std::move(m_checkpoint);
        m_checkpoint = nullptr;
        m_startsParagraph = false;
    }

    // Cells that hold only a new cell's item give nothing, as they give no stream.
    void appendContent(const TCustomRVItemInfo& item)
    {
        if (item.Checkpoint)
            m_checkpoint = item.Checkpoint;
        const auto appendDocument = [this](const Document& doc) {
            m_startsParagraph = true;
            append(doc);
        };
        if (const auto* note = item.as<TCustomRVNoteItemInfo>()) {
            appendDocument(note->NoteText());
        } else {
            const auto& table = std::as_const(*item.as<TRVTableItemInfo>());
            for (int r = 0; r < table.RowCount(); ++r)
                for (int c = 0; c < table.ColCount(); ++c)
                    if (table.hasCell(r, c) && !table.Cell(r, c).holdsOnlyDefaultItem())
                        appendDocument(table.Cell(r, c));
        }
        m_startsParagraph = true;
    }

    Document& m_flat;
    bool m_startsParagraph = false;
    ValuePtr<TRVCheckpoint> m_checkpoint;
};

} // namespace

Document flattenedCopy(const Document& doc)
{
    // A document on the same root that is not a root.
    Document flat(doc);
    flat.clear();
    Flattener flattener(flat);
    flattener.append(doc);
    flattener.finish(doc);
    return flat;
}

} // namespace rvf
