#pragma once

#include "rvf/Table.h"
#include "rvf/detail/RVFCore.h"

// The component stream of a table record: the wrapper "TRVTableSW" whose "T"
// is the table, with one nested "TD" component per cell.
namespace rvf::detail {

// Appends the component stream of a table in a document at the depth given.
void writeTableComponent(const TRVTableItemInfo& table, QByteArray& out, int depth = 0);
// Fills the table from the stream; false on any damage, with the error text of
// the class library's reader where it names one. Given cellStreams, the cells'
// content is not read but its streams are collected there, in reading order.
bool readTableComponent(
    TRVTableItemInfo& table, QByteArrayView stream, ReadSession& session, std::vector<QByteArrayView>* cellStreams = nullptr);

} // namespace rvf::detail
