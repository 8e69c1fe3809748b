/*
 * A note's text is a new document on its owner's root.
 */
#include "rvf/Notes.h"

namespace rvf {

TCustomRVNoteItemInfo::TCustomRVNoteItemInfo(const Document& owner)
    : m_text(std::unique_ptr<Document>(new Document(&owner.context())))
{
}

} // namespace rvf
