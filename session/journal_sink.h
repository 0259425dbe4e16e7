#pragma once
#include "recording/log_headings.h"
#include "session/keeper_gap.h"
#include "session/recording_sink.h"

#include <QString>

#include <functional>
#include <memory>

namespace localisation {
struct MainLexicons;
}
namespace recording {
class RecordingJournal;
} // namespace recording

namespace session {

// Each record's journal, kept the same way by the window and the recorder: every row and
// every event on disk the moment it happens, in the data folder's journal folder. A journal
// that cannot be made or written leaves a gap (KeeperGap): the recording goes on without it,
// and the first reading it can write again goes on in the same file, after its mark of
// where the gap began (see RecordingJournal::reopen).
class JournalSink : public RecordingSink {
public:
    using Say = std::function<void(const QString& line)>;

    // The headings are the recording's, in force when a record opens and as each row
    // comes; gapOpened is told when a gap of the journal begins.
    JournalSink(const recording::LogHeadings& headings, const localisation::MainLexicons& lexicons, Say say,
                KeeperGap::Opened gapOpened);
    ~JournalSink() override;

    // Opens the journal, says where it is and tells what it makes rows of, or says why it
    // cannot be kept.
    void recordOpened(const QDateTime& when, recording::CaptureMode capture) override;
    void recordClosed(const QDateTime& when) override;
    void rowRecorded(const recording::LogRow& row) override;
    void eventMarked(recording::JournalEvent event, const QDateTime& when) override;
    void binTableInForce(const QDateTime& when, const recording::PartInForce& part,
                         const std::optional<bins::BinTable>& table) override;

    // During a gap: writes again, first the mark of the gap's beginning, and closes it;
    // false while the journal still cannot be written.
    bool resume();
    // A line of the open record's journal could not be made or written, even if it was
    // written again since.
    bool failed() const { return m_gap.failedInRecord(); }
    // Empty without a journal.
    QString path() const;

private:
    void makeJournal();
    void tellCapture();
    template <typename Writing> void keep(const QDateTime& when, Writing writing);

    const recording::LogHeadings& m_headings;
    const localisation::MainLexicons& m_lexicons;
    Say m_say;
    KeeperGap m_gap;
    std::optional<QDateTime> m_openedAt; // of the record open
    recording::CaptureMode m_capture = recording::CaptureMode::EveryReading;
    std::unique_ptr<recording::RecordingJournal> m_journal;
};

} // namespace session
