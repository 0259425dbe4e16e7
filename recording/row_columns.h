#pragma once
#include "recording/log_cell.h"
#include "recording/log_cell_text.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace recording {

// The columns of a text file of rows (the journal, rlc-record's CSV, the table's CSV
// export): the table's ten as it shows them, then the groups the file carries, always in
// this order:
// - Timestamp: the reading's time in ISO 8601 with its UTC offset;
// - Verdict: the verdict's word (VerdictWord), empty where no tolerance was on;
// - Event: what happened at a moment that is no reading, empty on a reading's line;
// - the numeric columns (NumericColumnNames);
// - the part's columns (PartColumnNames): the part's number and name, and the nominal and
//   the verdict's limits the reading was judged against;
// - the row's origin (OriginColumnNames): how it was logged (LoggedHowWord), and for a part
//   taken once it settled, the readings it was seen for and their spread in percent.
// Every file that has a column means the same by it; the one writer below makes all of them.
struct RowColumns {
    bool timestamp = false;
    bool verdict = false;
    bool event = false;
    bool numbers = false;
    bool partAndLimits = false;
    bool origin = false;

    // The titles: the table's own, then the groups' untranslated names.
    QStringList titles(const QStringList& tableTitles) const;
    // A row's fields; a row without a reading has its numeric fields empty.
    QStringList fields(const LogRow& row, const LogDisplayTexts& texts) const;
    // A moment that is no reading: the table's cells empty, the time, the event, and the part
    // where the event concerns one, without limits.
    QStringList eventFields(const QDateTime& when, const QString& event, const PartInForce& part = {}) const;
};

// part_number, part_name, primary_nominal, primary_lsl, primary_usl.
const QStringList& PartColumnNames();
// logged_how, settled_readings, settled_spread_pct.
const QStringList& OriginColumnNames();

// The journal keeps every group; rlc-record's CSV the reading's time and verdict with its
// numbers and its origin; the table's export its numbers.
inline constexpr RowColumns kJournalColumns{true, true, true, true, true, true};
inline constexpr RowColumns kRecorderCsvColumns{true, true, false, true, false, true};
inline constexpr RowColumns kTableExportColumns{false, false, false, true, false, false};

} // namespace recording
