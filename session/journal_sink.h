#pragma once
#include "recording/log_headings.h"
#include "session/recording_sink.h"

#include <QString>

#include <functional>
#include <memory>

namespace localisation {
struct MainLexicons;
}
namespace recording {
class FileError;
class RecordingJournal;
} // namespace recording

namespace session {

// Each record's journal, kept the same way by the window and the recorder: every row and
// every event on disk the moment it happens, in the data folder's journal folder. A journal
// that cannot be made or written is said once, with the file and the reason, and given up
// for the rest of its record: a file that lost a line would tell a wrong story. The
// recording goes on without it.
class JournalSink : public RecordingSink {
public:
    using Say = std::function<void(const QString& line)>;

    // The headings are the recording's, in force when a record opens and as each row
    // comes; gaveUp is told once a record's journal is given up.
    JournalSink(const recording::LogHeadings& headings, const localisation::MainLexicons& lexicons, Say say,
                std::function<void()> gaveUp);
    ~JournalSink() override;

    // Opens the journal, says where it is and tells what it makes rows of, or says why it
    // cannot be kept.
    void recordOpened(const QDateTime& when, recording::CaptureMode capture) override;
    void recordClosed(const QDateTime& when) override;
    void rowRecorded(const recording::LogRow& row) override;
    void eventMarked(recording::JournalEvent event, const QDateTime& when) override;
    void binTableInForce(const QDateTime& when, const recording::PartInForce& part,
                         const std::optional<bins::BinTable>& table) override;

    // The journal of the open record could not be made, or a line of it written.
    bool failed() const { return m_failed; }
    // Empty without a journal.
    QString path() const;

private:
    template <typename Writing> void keep(Writing writing);
    void giveUp(const recording::FileError& error);

    const recording::LogHeadings& m_headings;
    const localisation::MainLexicons& m_lexicons;
    Say m_say;
    std::function<void()> m_gaveUp;
    std::unique_ptr<recording::RecordingJournal> m_journal;
    bool m_failed = false;
};

} // namespace session
