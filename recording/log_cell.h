#pragma once
#include "recording/part_in_force.h"
#include "recording/reference.h"
#include "recording/row_numbers.h"
#include "recording/row_origin.h"
#include "recording/tolerance.h"

#include <QDateTime>
#include <QMetaType>
#include <QString>

#include <array>
#include <optional>
#include <variant>

namespace recording {

// A percent deviation from the nominal value; the log shows it rounded (FormatDeviation).
struct LogDeviation {
    double percent = 0;
    bool operator==(const LogDeviation&) const = default;
};

// The reject column's mark of a judged reading: the reject mark for every verdict but a
// pass, the pass mark for a pass.
struct LogVerdictMark {
    VerdictCode verdict = VerdictPass;
    bool operator==(const LogVerdictMark&) const = default;
};

// One cell of the measurement log as a value: empty, a text, a whole number (a position,
// a part number, a start position), the time of a reading, a deviation, or a verdict
// mark. The log makes its text when it shows it.
using LogCell = std::variant<std::monostate, QString, int, QDateTime, LogDeviation, LogVerdictMark>;

// One row of the log, and one recorded reading as every output of a recording takes it:
// its ten cells, the verdict it was written with, and the numbers of the reading it holds
// (none for a row no reading was written to). The verdict names the deviation cells of a
// rejected row. A recorded reading also carries when it was taken, the part it was taken
// for and the reference it was judged against, how it was logged and, taken one row per
// part, how the part settled, so that whoever keeps it needs to look nothing up; the rows
// of the table's other views have none of these.
struct LogRow {
    static constexpr int ColumnCount = 10;
    std::array<LogCell, ColumnCount> cells;
    VerdictCode verdict = VerdictPass;
    std::optional<RowNumbers> numbers;
    QDateTime when;
    PartInForce part;
    ReferenceValues reference;
    LoggedHow how = LoggedHow::Live;
    std::optional<SettledPart> settled;
};

// The row's place in the table, as its first cell holds it; 0 for a row without one.
inline int RowPosition(const LogRow& row)
{
    const int* position = std::get_if<int>(&row.cells[0]);
    return position ? *position : 0;
}

} // namespace recording

Q_DECLARE_METATYPE(recording::LogCell)
Q_DECLARE_METATYPE(recording::LogRow)
