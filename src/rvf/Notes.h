#pragma once

#include "rvf/Document.h"

namespace rvf {

// A note: a numbered mark in the text with a document of its own on the same root.
class TCustomRVNoteItemInfo : public TRVSeqItemInfo {
public:
    explicit TCustomRVNoteItemInfo(const Document& owner);
    Document& NoteText() { return *m_text; }
    const Document& NoteText() const { return *m_text; }
    void attach(RootContext* context) override { m_text->attach(context); }
    void renumberStyles(TStyleNumbering& numbering) override
    {
        TRVSeqItemInfo::renumberStyles(numbering);
        m_text->renumberStyles(numbering);
    }

private:
    ValuePtr<Document> m_text;
};

class TRVFootnoteItemInfo : public ItemKind<TRVFootnoteItemInfo, TCustomRVNoteItemInfo, rvsFootnote> {
public:
    explicit TRVFootnoteItemInfo(const Document& owner)
        : ItemKind(owner)
    {
    }
};

class TRVEndnoteItemInfo : public ItemKind<TRVEndnoteItemInfo, TCustomRVNoteItemInfo, rvsEndnote> {
public:
    explicit TRVEndnoteItemInfo(const Document& owner)
        : ItemKind(owner)
    {
    }
};

} // namespace rvf
