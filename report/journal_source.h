#pragma once
#include "report/lot.h"

#include <QByteArrayView>
#include <QString>

namespace report {

// A lot rebuilt from a recording journal alone. The journal's first line names its columns;
// its readings are the lines with an empty Event, read from the columns Timestamp and
// verdict, the numeric columns, bin, part_number, part_name, primary_nominal, primary_lsl,
// primary_usl and logged_how (a journal of an older program, without the columns after the
// numeric ones, reads as one part without limits or bins; one without logged_how folds no
// hold). An event line "bin table" followed by a table file's text puts that table in force
// for its part; "bin table" alone removes it. "capture: readings" or "capture: parts" opens
// a record (before any, the journal is one record that does not say what it made rows of);
// "not settled" counts a part taken away before it settled. Other events are passed over,
// and so is a last line cut off before its line end, which a recorder stopped while it
// wrote that line leaves behind: the lot's origin names it as left out.
//
// A journal that cannot be read is refused whole, as a ReportError (usage) naming the file,
// the line and the reason: a report of part of a lot would misstate it.
Lot ReadJournal(const QString& path, const LotFilter& filter = {});
// The same from the journal's bytes; `name` stands for the file in the reasons.
Lot ReadJournalBytes(QByteArrayView bytes, const QString& name, const LotFilter& filter = {});

} // namespace report
