/*
 * Recognises the events that put a bin table in force and reads the table that follows their
 * words. Both functions share kBinTableWords; BinTableOfEvent expects an event that
 * IsBinTableEvent accepted.
 */
#include "report/bin_table_event.h"

#include "bins/bin_table_csv.h"
#include "report/reading_fields.h"

#include <algorithm>

namespace report {
namespace {

constexpr QByteArrayView kBinTableWords("bin table");

} // namespace

bool IsBinTableEvent(QByteArrayView event)
{
    // "bin tables" starts with the words but is no such event.
    return event.startsWith(kBinTableWords)
        && (event.size() == kBinTableWords.size() || event[kBinTableWords.size()] == '\n');
}

std::optional<bins::BinTable> BinTableOfEvent(QByteArrayView event)
{
    // Skips the words and the line end; std::min keeps the slice inside an event of the words
    // alone, leaving it empty: a table taken away.
    const QByteArrayView file = event.sliced(std::min(event.size(), kBinTableWords.size() + 1));
    if (file.isEmpty())
        return std::nullopt;
    const bins::BinTableReading reading = bins::ReadBinTable(file.toByteArray());
    if (!reading.table)
        throw FieldProblem(
            QStringLiteral("the bin table in the Event column cannot be read (%1 of the table)").arg(reading.problem));
    return reading.table;
}

} // namespace report
