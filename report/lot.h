#pragma once
#include "bins/bin_table.h"
#include "bins/lot_statistics.h"
#include "recording/capture_mode.h"
#include "recording/row_numbers.h"
#include "recording/row_origin.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace report {

// One logged row of a lot as a source (a journal, a database) gives it: the recording it
// belongs to, when, which part with its nominal and the verdict's limits, the reading's
// numbers with its bin, and how it was logged (none where an older file does not say).
struct LotReading {
    QString recording;
    QDateTime takenAt;
    std::optional<int> partNumber;
    QString partName;
    recording::RowNumbers numbers;
    std::optional<double> nominal;
    bins::SpecificationLimits limits;
    std::optional<recording::LoggedHow> how;
};

// One recording a lot's rows come from, as the lot counts it.
struct LotRecording {
    QString id; // the database's recording_id; the journal's name, and the record's number past the first
    // What it made rows of; none where the file does not say (programs before capture modes
    // took every reading).
    std::optional<recording::CaptureMode> capture;
    qint64 rows = 0;       // every row of the recording so far, in the lot or not: a row's position
    qint64 rowsInLot = 0;  // the rows the lot's filter admits
    qint64 notSettled = 0; // parts taken away before they settled, within the lot's times
    bool inLot() const { return rowsInLot > 0 || notSettled > 0; }
    bool ofParts() const { return capture == recording::CaptureMode::OnePerPart; }
};

// Where a part was taken from: the recording (its place among the lot's recordings) and the
// row's position in it, counting rows only, as the operator numbers the tray.
struct TrayPlace {
    std::size_t recording = 0;
    qint64 position = 0;
};

// Which readings of a source make the lot: one part by name (empty: every part), and a span
// of time, each end included and either open when invalid.
struct LotFilter {
    QString partName;
    QDateTime from, to;
    bool admits(const LotReading& reading) const;
    // An event at a moment, of a part where it names one.
    bool admitsEvent(const QDateTime& at, const QString& eventPartName) const;

private:
    bool admitsTime(const QDateTime& at) const;
};

// A reading judged anything but pass, as the report lists it.
struct RejectedReading {
    qint64 number = 0; // the reading's place among the part's readings, from 1
    QDateTime takenAt;
    std::optional<double> value; // none for an overload
    recording::VerdictCode verdict = recording::VerdictPrimaryOut;
};

// One part's rows in a lot: its statistics kept as the rows come, the values in their order
// for the charts with where each was taken, and the first rejected readings with a count of
// all of them. A hold counts once: the rows that logged a held value again after the first
// of its hold are folded into it, counted apart and in no figure.
class PartLot {
public:
    static constexpr std::size_t kListedRejects = 200;

    PartLot(const LotReading& first, std::optional<bins::BinTable> binTable);

    bool holds(const LotReading& reading) const;
    // A row of the part, taken from the recording at the place; folded where it logged the
    // value of a hold already counted.
    void add(const LotReading& reading, const TrayPlace& place, const LotRecording& recording, bool folded);

    const std::optional<int>& number() const { return m_number; }
    const QString& name() const { return m_name; }
    const QString& unit() const { return m_unit; }
    const std::optional<double>& nominal() const { return m_nominal; }
    const bins::SpecificationLimits& limits() const { return m_limits; }
    const std::optional<bins::BinTable>& binTable() const { return m_binTable; }
    void setBinTable(std::optional<bins::BinTable> table) { m_binTable = std::move(table); }
    const QDateTime& firstTaken() const { return m_firstTaken; }
    const QDateTime& lastTaken() const { return m_lastTaken; }
    qint64 readings() const { return m_readings; } // every row, folded ones included
    qint64 heldRowsFolded() const { return m_heldRowsFolded; }
    // The primary values that count, overloads left out, in the order they were taken, and
    // where each was taken.
    const std::vector<double>& values() const { return m_values; }
    const std::vector<TrayPlace>& places() const { return m_places; }
    // Whether the rows that count came from recordings of one row per part, and from others.
    bool countsParts() const { return m_countsParts; }
    bool countsReadings() const { return m_countsReadings; }
    const std::vector<RejectedReading>& listedRejects() const { return m_listedRejects; }
    qint64 rejects() const { return m_rejects; }
    bins::LotFigures figures() const { return m_statistics.figures(); }

private:
    std::optional<int> m_number;
    QString m_name;
    QString m_unit;
    std::optional<double> m_nominal;
    bins::SpecificationLimits m_limits;
    std::optional<bins::BinTable> m_binTable;
    bins::LotStatistics m_statistics;
    QDateTime m_firstTaken, m_lastTaken;
    qint64 m_readings = 0;
    qint64 m_heldRowsFolded = 0;
    std::vector<double> m_values;
    std::vector<TrayPlace> m_places;
    bool m_countsParts = false;
    bool m_countsReadings = false;
    std::vector<RejectedReading> m_listedRejects;
    qint64 m_rejects = 0;
};

// Who took the lot, where and with what.
struct LotOrigin {
    QString source; // the journal's path or the database as it may be shown
    QString lot, station, operatorName, softwareVersion;
    QString leftOut; // what of the source was passed over, for the report to say; mostly nothing
};

// A lot: its origin, its recordings and its parts in the order their first rows came. Rows
// the filter does not admit are passed over; each part's bin table is the one in force when
// its first row came, and a later table replaces it for the report.
//
// A hold counts once: a row logged as "held again" that follows a row of the same part's
// hold in its recording is folded into that hold. The rows of a hold follow one another in
// their recording, whatever other recordings of the lot did meanwhile; a row the filter
// passes over ends the hold for the lot, so that the first row of a hold the lot admits
// counts.
class Lot {
public:
    explicit Lot(LotOrigin origin, LotFilter filter = {});

    // A recording the rows and events that name it belong to, with what it made rows of.
    // Rows of a recording not named before belong to one whose capture is not said.
    void addRecording(const QString& id, std::optional<recording::CaptureMode> capture);
    void add(const LotReading& reading);
    // A part of a recording that was taken away before it settled, at a moment; the filter
    // keeps its times, and its part where the event names one.
    void addNotSettled(const QString& recording, const QDateTime& at, const QString& partName);
    // The table in force for a part from now on; none when it was removed.
    void setBinTable(const std::optional<int>& partNumber, const QString& partName,
                     std::optional<bins::BinTable> table);

    const LotOrigin& origin() const { return m_origin; }
    LotOrigin& origin() { return m_origin; }
    const std::vector<PartLot>& parts() const { return m_parts; }
    // Every recording named, in the order they were; those the lot holds rows or events of
    // say inLot().
    const std::vector<LotRecording>& recordings() const { return m_recordings; }
    qint64 readings() const;
    qint64 heldRowsFolded() const;
    qint64 notSettled() const;
    // Whether the lot holds rows of recordings of one row per part beside others.
    bool mixesCaptures() const;

private:
    std::size_t recordingOf(const QString& id);
    std::size_t partOf(const LotReading& reading);

    LotOrigin m_origin;
    LotFilter m_filter;
    std::vector<PartLot> m_parts;
    std::optional<std::size_t> m_lastPart;
    std::vector<LotRecording> m_recordings;
    std::optional<std::size_t> m_lastRecording;
    // In each recording, the part whose hold its last row was, while the hold goes on.
    std::vector<std::optional<std::size_t>> m_holdOfPart;
    struct TableInForce {
        std::optional<int> partNumber;
        QString partName;
        std::optional<bins::BinTable> table;
    };
    std::vector<TableInForce> m_tables;
};

} // namespace report
