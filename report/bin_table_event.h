#pragma once
#include "bins/bin_table.h"

#include <QByteArrayView>

#include <optional>

namespace report {

// Whether an event puts a bin table in force (bins::BinTableEvent): the words alone, or the
// words and a line end before the table's file.
bool IsBinTableEvent(QByteArrayView event);
// The table such an event puts in force, none where it took the table away; a table that
// cannot be read is a FieldProblem.
std::optional<bins::BinTable> BinTableOfEvent(QByteArrayView event);

} // namespace report
