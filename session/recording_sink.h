#pragma once
#include "bins/bin_table.h"
#include "recording/capture_mode.h"
#include "recording/journal_event.h"
#include "recording/log_cell.h"

#include <QDateTime>

#include <optional>

namespace session {

// Whoever keeps or shows what a recording records: the journal, the database, rlc-record's
// files, the trend, the bin counts. The recording hands every sink each record, row, mark
// and bin table in the order they happen, each once; a sink keeps what it needs of them and
// looks nothing up elsewhere.
//
// A record opens when recording starts and closes when it stops; rows logged while recording
// does not run (held readings, a reading taken by hand) open a record of their own, which
// closes at the next start or at the end. A record opens with what it makes rows of.
class RecordingSink {
public:
    virtual ~RecordingSink() = default;

    virtual void recordOpened(const QDateTime& when, recording::CaptureMode capture)
    {
        Q_UNUSED(when);
        Q_UNUSED(capture);
    }
    virtual void recordClosed(const QDateTime& when) { Q_UNUSED(when); }
    virtual void rowRecorded(const recording::LogRow& row) = 0;
    // A moment that is no reading.
    virtual void eventMarked(recording::JournalEvent event, const QDateTime& when)
    {
        Q_UNUSED(event);
        Q_UNUSED(when);
    }
    // The bin table later rows of the part are sorted by, none once the part has none: told
    // at each change and, while there is one, when a record opens.
    virtual void binTableInForce(const QDateTime& when, const recording::PartInForce& part,
                                 const std::optional<bins::BinTable>& table)
    {
        Q_UNUSED(when);
        Q_UNUSED(part);
        Q_UNUSED(table);
    }
};

} // namespace session
