/*
 * Chooses the grid row for a reading and writes the reading into it. PlaceLogRow also returns the
 * next start position, which the caller passes back on its next call.
 */
#include "recording/append_log_row.h"

#include "recording/measurement_log_model.h"

#include <algorithm>

namespace recording {

LogRowResult PlaceLogRow(LogMode mode, int startPosition, int selectedPart)
{
    // Example: single-part at start 3 gives row 3, logRow 4, next start 4; at start 100000 the
    // next start stays 100000, so that row is rewritten. A value below 1 becomes 1.
    const int row = std::max(mode == LogMode::MultiPart ? selectedPart : startPosition, 1); // row 0: the header
    LogRowResult result;
    result.writtenRow = row;
    result.logRow = row + 1;
    result.startPosition = mode == LogMode::SinglePart ? std::min(result.logRow, MaxStartPosition) : startPosition;
    return result;
}

void WriteLogRow(MeasurementLogModel& grid, int gridRow, const LogRow& reading, LogMode mode)
{
    using Log = MeasurementLogModel;
    Log::RowWrite write;
    for (std::size_t column = 0; column < reading.cells.size(); ++column)
        write.cells[column] = reading.cells[column];
    if (mode == LogMode::MultiPart)
        write.cells[Log::TimeColumn].reset();
    if (reading.numbers && reading.numbers->verdict)
        write.verdict = reading.verdict;
    else
        write.cells[Log::RejectColumn].reset();
    write.numbers = reading.numbers;
    grid.writeGridRow(gridRow, std::move(write));
}

} // namespace recording
