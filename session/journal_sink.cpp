/*
 * Writes each record's rows and events to its own journal file. Every write goes through keep, so
 * a failed write opens the KeeperGap and the recording carries on. recordOpened drops the last
 * journal and gap before making a new file, and recordClosed drops the file. While a gap is open,
 * resume reopens or remakes the file, writes the mark of the gap's start and closes the gap.
 * tellCapture runs after each make or reopen, so a journal's first line names the capture mode.
 */
#include "session/journal_sink.h"

#include "bins/bin_table_csv.h"
#include "localisation/main_lexicons.h"
#include "recording/file_error.h"
#include "recording/recording_journal.h"

#include <QDir>

namespace session {

JournalSink::JournalSink(const recording::LogHeadings& headings, const localisation::MainLexicons& lexicons, Say say,
                         KeeperGap::Opened gapOpened) :
    m_headings(headings),
    m_lexicons(lexicons), m_say(say),
    m_gap(lexicons, localisation::JournalNotKept, localisation::JournalKeptAgain, say, std::move(gapOpened))
{
}

JournalSink::~JournalSink() = default;

void JournalSink::recordOpened(const QDateTime& when, recording::CaptureMode capture)
{
    m_openedAt = when;
    m_capture = capture;
    // The previous record's journal and gap are dropped first, so a failure to make this one opens
    // a fresh gap dated at this opening.
    m_journal.reset();
    m_gap.clear();
    try {
        makeJournal();
        m_say(m_lexicons.D4.GetItem(localisation::JournalOpened) + QDir::toNativeSeparators(m_journal->path()));
        tellCapture();
    } catch (const recording::FileError& error) {
        // If making the file failed, the journal stays null; either way the open gap stops keep
        // until resume succeeds.
        m_gap.writeFailed(when, error.message());
    }
}

void JournalSink::recordClosed(const QDateTime&)
{
    m_openedAt.reset();
    m_journal.reset();
}

void JournalSink::rowRecorded(const recording::LogRow& row)
{
    keep(row.when, [&] { m_journal->appendRow(row, m_headings.texts); });
}

void JournalSink::eventMarked(recording::JournalEvent event, const QDateTime& when)
{
    keep(when, [&] { m_journal->appendEvent(when, recording::JournalEventWord(event)); });
}

void JournalSink::binTableInForce(const QDateTime& when, const recording::PartInForce& part,
                                  const std::optional<bins::BinTable>& table)
{
    keep(when, [&] { m_journal->appendEvent(when, bins::BinTableEvent(table), part); });
}

bool JournalSink::resume()
{
    // There is nothing to resume without an open record or outside a gap.
    if (!m_openedAt || !m_gap.isOpen())
        return false;
    try {
        // A journal made before the failure is reopened; one that was never made is made now.
        if (m_journal)
            m_journal->reopen();
        else
            makeJournal();
        tellCapture();
        // The mark is dated at the gap's start, not at the time it is written.
        m_journal->appendEvent(m_gap.since(), recording::JournalEventWord(recording::JournalEvent::JournalFailed));
    } catch (const recording::FileError&) {
        // Still not writable: said when the gap opened, and tried again with the next reading.
        return false;
    }
    // The gap is closed only after every write above has succeeded; a FileError leaves it open for
    // the next reading to try again.
    m_gap.close(m_journal->path());
    return true;
}

QString JournalSink::path() const
{
    return m_journal ? m_journal->path() : QString();
}

void JournalSink::makeJournal()
{
    m_journal = std::make_unique<recording::RecordingJournal>(recording::RecordingJournal::defaultFolder(), *m_openedAt,
                                                              m_headings.titles);
}

// A journal tells what its record makes rows of first, also one made again after a failure.
void JournalSink::tellCapture()
{
    // Only a file with no lines gets the mode line, so a reopened journal that already has lines
    // does not repeat it.
    if (!m_journal->hasLines())
        m_journal->appendEvent(*m_openedAt, recording::CaptureModeEvent(m_capture));
}

// Nothing is written while no record is open or during a gap.
template <typename Writing> void JournalSink::keep(const QDateTime& when, Writing writing)
{
    if (!m_journal || m_gap.isOpen())
        return;
    try {
        writing();
    } catch (const recording::FileError& error) {
        m_gap.writeFailed(when, error.message());
    }
}

} // namespace session
