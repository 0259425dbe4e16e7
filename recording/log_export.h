#pragma once
#include <QString>

#include <functional>

namespace recording {

class MeasurementLogModel;
class SpreadsheetTarget;

// Told the row an export is at, before each row goes out.
using ExportProgress = std::function<void(int gridRow)>;

// The first `gridRows` grid rows of the log (row 0 the headers) with all ten columns, then
// the numeric columns (NumericColumnNames) with each row's numbers. The window passes
// LogRow in single-part mode and the part count + 1 in multi-part mode. Failures come as
// FileError; the log and LogRow are left as they were.
//
// Into a workbook: every cell goes out with the text the log shows; whole numbers
// (positions, part numbers, start positions) and deviations also as the numbers the log
// shows, reading times as the date-times it shows; every other cell (and every header) as
// text only; the numeric columns as real numbers where a row has them.
void ExportLog(const MeasurementLogModel& log, int gridRows, SpreadsheetTarget& target,
               const ExportProgress& progress = {});
// Into a CSV file, as every file of rows writes them (RowColumns): a row without a reading
// has its numeric fields empty, and a row without any cell is a record of empty fields, so
// that every row keeps its number.
void ExportLogCsv(const MeasurementLogModel& log, int gridRows, const QString& path,
                  const ExportProgress& progress = {});

} // namespace recording
