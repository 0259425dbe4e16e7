/*
 * Gathers readings into parts, per recording, behind a filter. Lot::add numbers each row within
 * its recording, whether admitted or not, finds or creates the part, and folds rows that repeat a
 * hold. Bin tables are kept per part identity, so a part first seen after its table was set still
 * gets that table. The totals are summed over parts or recordings.
 */
#include "report/lot.h"

#include <algorithm>

namespace report {
namespace {

bool samePart(const std::optional<int>& number, const QString& name, const LotReading& reading)
{
    // A part is identified by number and name together; a missing number matches only another
    // missing number.
    return number == reading.partNumber && name == reading.partName;
}

bool ofAHold(const std::optional<recording::LoggedHow>& how)
{
    return how == recording::LoggedHow::Held || how == recording::LoggedHow::HeldAgain;
}

} // namespace

bool LotFilter::admits(const LotReading& reading) const
{
    // An empty partName admits every part.
    if (!partName.isEmpty() && reading.partName != partName)
        return false;
    return admitsTime(reading.takenAt);
}

bool LotFilter::admitsEvent(const QDateTime& at, const QString& eventPartName) const
{
    // An event with no part name passes the part test and is judged by time alone.
    if (!partName.isEmpty() && !eventPartName.isEmpty() && eventPartName != partName)
        return false;
    return admitsTime(at);
}

bool LotFilter::admitsTime(const QDateTime& at) const
{
    // Both bounds are inclusive, and an invalid bound leaves that side open.
    if (from.isValid() && at < from)
        return false;
    return !to.isValid() || at <= to;
}

// The unit, nominal and limits come from the part's first reading.
PartLot::PartLot(const LotReading& first, std::optional<bins::BinTable> binTable) :
    m_number(first.partNumber), m_name(first.partName), m_unit(recording::UnitSymbol(first.numbers.values.primaryKind)),
    m_nominal(first.nominal), m_limits(first.limits), m_binTable(std::move(binTable)), m_statistics(first.limits),
    m_firstTaken(first.takenAt), m_lastTaken(first.takenAt)
{
}

bool PartLot::holds(const LotReading& reading) const
{
    return samePart(m_number, m_name, reading);
}

void PartLot::add(const LotReading& reading, const TrayPlace& place, const LotRecording& recording, bool folded)
{
    // A folded row still counts as a reading and widens the time span, but it stays out of the
    // statistics, values and rejects.
    ++m_readings;
    m_firstTaken = std::min(m_firstTaken, reading.takenAt);
    m_lastTaken = std::max(m_lastTaken, reading.takenAt);
    if (folded) {
        ++m_heldRowsFolded;
        return;
    }
    (recording.ofParts() ? m_countsParts : m_countsReadings) = true;
    m_statistics.add(reading.numbers, reading.numbers.bin);
    const auto& primary = reading.numbers.values.primary;
    // A missing or overloaded primary value is left out; m_values and m_places grow together, so
    // they stay parallel.
    if (primary && !primary->overload) {
        m_values.push_back(primary->value);
        m_places.push_back(place);
    }
    const auto& verdict = reading.numbers.verdict;
    if (!verdict || *verdict == recording::VerdictPass)
        return;
    ++m_rejects;
    // Only the first kListedRejects rejects are listed. m_readings gives the 1-based ordinal
    // within the part, counting folded rows, so the part's third reading is listed as 3.
    if (m_listedRejects.size() < kListedRejects) {
        std::optional<double> value;
        if (primary && !primary->overload)
            value = primary->value;
        m_listedRejects.push_back({m_readings, reading.takenAt, value, *verdict});
    }
}

Lot::Lot(LotOrigin origin, LotFilter filter) : m_origin(std::move(origin)), m_filter(std::move(filter)) {}

void Lot::addRecording(const QString& id, std::optional<recording::CaptureMode> capture)
{
    // Registers the recording if it is new; a later call overwrites its capture mode.
    m_recordings[recordingOf(id)].capture = capture;
}

void Lot::add(const LotReading& reading)
{
    const std::size_t recordingIndex = recordingOf(reading.recording);
    LotRecording& recording = m_recordings[recordingIndex];
    // rows is counted before the filter, so tray places number every row of the recording from 1.
    const TrayPlace place{recordingIndex, ++recording.rows};
    std::optional<std::size_t>& hold = m_holdOfPart[recordingIndex];
    if (!m_filter.admits(reading)) {
        // A dropped row breaks the chain of holds, so the next row cannot fold into an earlier
        // hold.
        hold.reset();
        return;
    }
    ++recording.rowsInLot;
    const std::size_t part = partOf(reading);
    // A row folds only when its how repeats a hold and the previous admitted row of the same
    // recording held this same part. For example, a Held row of part 2 sets hold to 2, and a
    // following repeat of part 2 then folds.
    const bool folded = reading.how && recording::RepeatsAHold(*reading.how) && hold == part;
    hold = ofAHold(reading.how) ? std::optional(part) : std::nullopt;
    m_parts[part].add(reading, place, recording, folded);
}

void Lot::addNotSettled(const QString& recording, const QDateTime& at, const QString& partName)
{
    const std::size_t index = recordingOf(recording);
    // The recording is registered even when the filter refuses the event.
    if (m_filter.admitsEvent(at, partName))
        ++m_recordings[index].notSettled;
}

std::size_t Lot::recordingOf(const QString& id)
{
    // Rows of one recording come in runs: the recording of the last row is tried first.
    if (!m_lastRecording || m_recordings[*m_lastRecording].id != id) {
        const auto found = std::find_if(m_recordings.begin(), m_recordings.end(),
                                        [&id](const LotRecording& recording) { return recording.id == id; });
        if (found == m_recordings.end()) {
            m_recordings.push_back({id, std::nullopt});
            // m_holdOfPart grows with m_recordings, so an index into one is valid in the other.
            m_holdOfPart.emplace_back();
            m_lastRecording = m_recordings.size() - 1;
        } else {
            m_lastRecording = std::size_t(found - m_recordings.begin());
        }
    }
    return *m_lastRecording;
}

std::size_t Lot::partOf(const LotReading& reading)
{
    // Readings of one part come in runs: the part of the last reading is tried first.
    if (!m_lastPart || !m_parts[*m_lastPart].holds(reading)) {
        const auto found = std::find_if(m_parts.begin(), m_parts.end(),
                                        [&reading](const PartLot& part) { return part.holds(reading); });
        if (found == m_parts.end()) {
            // A new part takes the table recorded for its identity, even if that table was set
            // before its first reading.
            const auto table = std::find_if(m_tables.begin(), m_tables.end(), [&reading](const TableInForce& t) {
                return samePart(t.partNumber, t.partName, reading);
            });
            m_parts.emplace_back(reading, table == m_tables.end() ? std::nullopt : table->table);
            m_lastPart = m_parts.size() - 1;
        } else {
            m_lastPart = std::size_t(found - m_parts.begin());
        }
    }
    return *m_lastPart;
}

void Lot::setBinTable(const std::optional<int>& partNumber, const QString& partName,
                      std::optional<bins::BinTable> table)
{
    // This reading carries only a part identity, so holds() and samePart() can be reused.
    LotReading ofPart;
    ofPart.partNumber = partNumber;
    ofPart.partName = partName;
    for (PartLot& part : m_parts) {
        if (part.holds(ofPart))
            part.setBinTable(table);
    }
    const auto known = std::find_if(m_tables.begin(), m_tables.end(), [&ofPart](const TableInForce& t) {
        return samePart(t.partNumber, t.partName, ofPart);
    });
    // There is one entry per identity, and the latest table wins; an empty table is stored too, so
    // later parts also start without one.
    if (known == m_tables.end())
        m_tables.push_back({partNumber, partName, std::move(table)});
    else
        known->table = std::move(table);
}

qint64 Lot::readings() const
{
    qint64 total = 0;
    for (const PartLot& part : m_parts)
        total += part.readings();
    return total;
}

qint64 Lot::heldRowsFolded() const
{
    qint64 total = 0;
    for (const PartLot& part : m_parts)
        total += part.heldRowsFolded();
    return total;
}

qint64 Lot::notSettled() const
{
    qint64 total = 0;
    for (const LotRecording& recording : m_recordings)
        total += recording.notSettled;
    return total;
}

bool Lot::mixesCaptures() const
{
    bool ofParts = false, ofReadings = false;
    for (const LotRecording& recording : m_recordings) {
        // Only recordings with admitted rows count, so a recording whose rows the filter dropped
        // entirely mixes nothing.
        if (recording.rowsInLot > 0)
            (recording.ofParts() ? ofParts : ofReadings) = true;
    }
    return ofParts && ofReadings;
}

} // namespace report
