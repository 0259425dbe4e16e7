#pragma once
#include "recording/log_cell.h"

namespace recording {

class MeasurementLogModel;

enum class LogMode {
    SinglePart, // rows one below the other from the start position on
    MultiPart,  // each part of the profile owns the row of its number
};

// Start positions stop here; further rows overwrite this row.
constexpr int MaxStartPosition = 100000;

// Where the next reading goes: the row of the selected part, or the row at the start
// position, which then advances (up to MaxStartPosition).
struct LogRowResult {
    int writtenRow = 0;    // grid row that receives the reading; the window makes it current
    int logRow = 0;        // LogRow: one past the written row
    int startPosition = 1; // the next start position (unchanged in multi-part mode)
};
LogRowResult PlaceLogRow(LogMode mode, int startPosition, int selectedPart);

// Writes a recorded reading into its grid row, which the grid grows to hold. The time is
// written in single-part mode only (in multi-part mode the part name stays); the verdict
// mark only when the reading was judged, so that a row overwritten with both tolerances off
// keeps its old verdict; every other cell as the reading has it, a deviation whose
// tolerance is off empty.
void WriteLogRow(MeasurementLogModel& grid, int gridRow, const LogRow& reading, LogMode mode);

} // namespace recording
