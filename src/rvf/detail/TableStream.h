#pragma once

#include "rvf/Table.h"
#include "rvf/detail/RVFCore.h"

// The component stream of a table record: the wrapper "TRVTableSW" whose "T"
// is the table, with one nested "TD" component per cell.
namespace rvf::detail {

QByteArray writeTableComponent(const TRVTableItemInfo& table);
// Fills the table from the stream; false on any damage, with the error text of
// the class library's reader where it names one.
bool readTableComponent(TRVTableItemInfo& table, QByteArrayView stream, ReadSession& session);

} // namespace rvf::detail
