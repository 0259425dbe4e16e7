#include "session/journal_sink.h"

#include "bins/bin_table_csv.h"
#include "localisation/main_lexicons.h"
#include "recording/file_error.h"
#include "recording/recording_journal.h"

#include <QDir>

namespace session {

JournalSink::JournalSink(const recording::LogHeadings& headings, const localisation::MainLexicons& lexicons, Say say,
                         std::function<void()> gaveUp) :
    m_headings(headings),
    m_lexicons(lexicons), m_say(std::move(say)), m_gaveUp(std::move(gaveUp))
{
}

JournalSink::~JournalSink() = default;

void JournalSink::recordOpened(const QDateTime& when, recording::CaptureMode capture)
{
    m_failed = false;
    try {
        m_journal = std::make_unique<recording::RecordingJournal>(recording::RecordingJournal::defaultFolder(), when,
                                                                  m_headings.titles);
        m_say(m_lexicons.D4.GetItem(localisation::JournalOpened) + QDir::toNativeSeparators(m_journal->path()));
    } catch (const recording::FileError& error) {
        giveUp(error);
    }
    keep([&] { m_journal->appendEvent(when, recording::CaptureModeEvent(capture)); });
}

void JournalSink::recordClosed(const QDateTime&)
{
    m_journal.reset();
    m_failed = false;
}

void JournalSink::rowRecorded(const recording::LogRow& row)
{
    keep([&] { m_journal->appendRow(row, m_headings.texts); });
}

void JournalSink::eventMarked(recording::JournalEvent event, const QDateTime& when)
{
    keep([&] { m_journal->appendEvent(when, recording::JournalEventWord(event)); });
}

void JournalSink::binTableInForce(const QDateTime& when, const recording::PartInForce& part,
                                  const std::optional<bins::BinTable>& table)
{
    keep([&] { m_journal->appendEvent(when, bins::BinTableEvent(table), part); });
}

QString JournalSink::path() const
{
    return m_journal ? m_journal->path() : QString();
}

// Nothing is written while no record is open or once its journal was given up.
template <typename Writing> void JournalSink::keep(Writing writing)
{
    if (!m_journal)
        return;
    try {
        writing();
    } catch (const recording::FileError& error) {
        giveUp(error);
    }
}

void JournalSink::giveUp(const recording::FileError& error)
{
    m_failed = true;
    m_journal.reset();
    m_say(m_lexicons.D4.GetItem(localisation::JournalNotKept) + error.message());
    m_gaveUp();
}

} // namespace session
