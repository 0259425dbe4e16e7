#pragma once
#include "bins/bin_table.h"
#include "recording/append_log_row.h"
#include "recording/capture_mode.h"
#include "recording/journal_event.h"
#include "recording/log_headings.h"
#include "recording/reference.h"
#include "recording/tolerance.h"
#include "session/alarm.h"
#include "session/capture_rule.h"
#include "session/part_capture.h"
#include "session/recording_archive.h"
#include "store/database_url.h"

#include <QDateTime>
#include <QObject>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace dongle {
class DongleLink;
}
namespace localisation {
struct MainLexicons;
}
namespace recording {
class MeasurementLogModel;
}
namespace store {
class Forwarder;
}

namespace session {

class JournalSink;
class MeterSession;
class RecordingSink;
class SilenceWatchdog;

// One recording of the meter's readings, kept the same way by the window and rlc-record,
// which only show what it records or pass it on. It follows the link and the meter's
// readings itself, and owns:
// - which readings become rows: while recording runs every live reading and no held one;
//   while it does not, every reading the meter holds; and a reading taken by hand. Taking
//   one row per part, a running recording makes a row of a part once it has settled
//   (PartCapture), and a stopped one a row of the first reading of each hold;
// - the judgement of every reading as it comes, against the reference in force, and its
//   bin by the bin table in force;
// - where each row goes (the start position, or the part's own row) and, where it is kept,
//   the table of rows;
// - the sinks every row, mark and bin table goes to, each once and in order: the journal,
//   the local database, then whoever the front end adds;
// - the watch for a meter that falls silent while linked and recording, and forwarding what
//   the local database keeps to a server.
// A journal or database that cannot be written is said once and marked for the other sinks;
// the rows go on into them, and into it again from the first reading it can write, the gap
// marked in every sink.
class Recording : public QObject {
    Q_OBJECT
public:
    using Say = std::function<void(const QString& line)>;
    using PartSource = std::function<recording::PartInForce()>;

    // Says its news (the journal, the silence, the database, the server) through say, in the
    // lexicons' language.
    Recording(dongle::DongleLink& link, const MeterSession& session, const localisation::MainLexicons& lexicons,
              Say say, QObject* parent = nullptr);
    // With the silence watch on the given alarm's clock.
    Recording(dongle::DongleLink& link, const MeterSession& session, const localisation::MainLexicons& lexicons,
              Say say, std::unique_ptr<Alarm> silenceAlarm, QObject* parent = nullptr);
    ~Recording() override;

    // --- the table -----------------------------------------------------------------------
    // The table of rows as the window shows it, kept from now on: the window keeps it from
    // the start, rlc-record for its workbook. Without it nothing grows with a recording.
    recording::MeasurementLogModel& keepGrid();
    // Null while no table is kept.
    recording::MeasurementLogModel* grid() const { return m_grid; }
    recording::LogMode mode() const { return m_mode; }
    void setMode(recording::LogMode mode) { m_mode = mode; }
    // The row the next reading goes to in single-part mode.
    int startPosition() const { return m_startPosition; }
    void setStartPosition(int position);
    // Empties the table to this many grid rows (the header row counted) and starts again at
    // position 1.
    void resetLog(int gridRows);
    // One past the last row written (what an export writes); an export may set it.
    int loggedRows() const { return m_loggedRows; }
    void setLoggedRows(int rows) { m_loggedRows = rows; }
    // The last start position is taken and further readings overwrite its row.
    bool isFull() const;
    // The titles and marks of the rows, in the lexicons' language when last shown; the
    // table takes them too.
    const recording::LogHeadings& headings() const { return m_headings; }
    void showHeadings();

    // --- judgement and sorting -----------------------------------------------------------
    // The reference later readings are judged against; both tolerances off to begin with.
    void setReference(const recording::ReferenceValues& reference) { m_reference = reference; }
    const recording::ReadingJudgement& lastJudgement() const { return m_judgement; }
    // Asked for the part as each row is made; none without a source.
    void setPartSource(PartSource source) { m_partSource = std::move(source); }
    // The bin table later readings are sorted by against the reference in force, and the
    // part it belongs to; none for a part without one, and then the rows carry no bin. The
    // sinks hear of each change of either, and of the table in force when a record opens.
    void setBinTable(const std::optional<bins::BinTable>& table, const recording::PartInForce& part = {});
    const std::optional<bins::BinTable>& binTable() const { return m_binTable; }

    // --- what becomes a row --------------------------------------------------------------
    // What the next recording makes rows of, and how it tells parts apart; a running
    // recording keeps what it started with.
    void setCaptureMode(recording::CaptureMode mode) { m_captureMode = mode; }
    recording::CaptureMode captureMode() const { return m_captureMode; }
    void setCaptureSettings(const CaptureSettings& settings) { m_captureSettings = settings; }
    FixtureState fixtureState() const { return m_capture.state(); }
    bool isRecording() const { return m_recording; }
    // Each start opens a record of its own.
    void start();
    void stop();
    // The program ends: whatever record is open closes.
    void finish();
    // The reading last judged becomes a row whatever the rule says: the space bar's.
    void recordByHand();
    // Readings that come while the link is down are passed over, not judged stale later:
    // rlc-record's, whose dongle may hold frames of an earlier link.
    void takeReadingsOnlyWhileLinked() { m_onlyWhileLinked = true; }
    // While withheld, readings are judged but none becomes a row; each is announced as
    // withheld instead.
    void setReadingsWithheld(bool withheld) { m_withheld = withheld; }

    // --- where the rows go ---------------------------------------------------------------
    // After the journal and the database, in the order added. The sink outlives the
    // recording's records.
    void addSink(RecordingSink& sink);
    // From the next record on.
    void setBench(const BenchIdentity& bench);
    const BenchIdentity& bench() const;
    // The database a user named, or none: its local file (or the default one) keeps every
    // record from the next on, and with a server named a forwarder sends it what that file
    // keeps, in a thread of its own. Another choice replaces the forwarder; what waits goes
    // with the next one.
    void useDatabase(const std::optional<store::DatabaseUrl>& named);
    // The database could not be opened or a write of this record failed, even if it was
    // written again since.
    bool databaseFailed() const;
    // The record last stored in the local database, open or closed.
    std::optional<StoredRecording> lastStored() const;
    // Sends what waits to the server as fast as it takes it, then forwardingDrained; false,
    // and nothing to wait for, without a server.
    bool drainForwarding();
    // The journal of this record could not be made or a line of it written, even if it was
    // written again since.
    bool journalFailed() const;
    // Empty without a journal.
    QString journalPath() const;

    // --- the link ------------------------------------------------------------------------
    // As the link tells them; several signals may tell one change, and each change counts
    // once. A running recording marks a loss, and the link coming back after it.
    void linkUp();
    void linkDown();
    bool isLinked() const { return m_linked; }

signals:
    void recordingToggled(bool running);
    void startPositionChanged(int position);
    // Every reading as it comes, whether it becomes a row or not.
    void readingJudged(const recording::ReadingJudgement& judgement);
    // A reading came that no row may be made of (see setReadingsWithheld).
    void readingWithheld();
    // A row went to the table and every sink.
    void rowRecorded(int gridRow, const recording::LogRow& row);
    // Taking one row per part: what the fixture holds changed; a part settled and its row
    // went out (rowRecorded came before); a part was taken away before it settled.
    void fixtureStateChanged(session::FixtureState state);
    void partCaptured(const recording::LogRow& row);
    void partNotSettled();
    // A moment that is no reading went to every sink.
    void eventMarked(recording::JournalEvent event, const QDateTime& when);
    void forwardingDrained();

private:
    void wireLink(dongle::DongleLink& link);
    void wireSilenceWatch();
    void readingArrived();
    void record(recording::LoggedHow how);
    void capturePart();
    void put(recording::LogRow row);
    recording::LogRow rowOfLastReading(const QDateTime& when) const;
    CaptureRule captureRuleFor(const recording::LogRow& reading);
    void followFixture(FixtureState before);
    void openRecord();
    void closeRecord();
    void mark(recording::JournalEvent event, const QDateTime& when = QDateTime::currentDateTime());
    void tellBinTable();
    void resumeKeepers();
    void keeperBack(RecordingSink& keeper, recording::JournalEvent back);
    void armSilenceWatch();
    void forwardTo(const std::optional<store::DatabaseUrl>& server, const QString& localPath);

    const MeterSession& m_session;
    const localisation::MainLexicons& m_lexicons;
    Say m_say;
    recording::LogHeadings m_headings;
    SilenceWatchdog* m_silence;
    recording::MeasurementLogModel* m_grid = nullptr; // while kept
    std::unique_ptr<JournalSink> m_journal;
    std::unique_ptr<RecordingArchive> m_archive;
    std::vector<RecordingSink*> m_sinks;           // the journal and the archive first
    std::unique_ptr<store::Forwarder> m_forwarder; // while a server is named
    QString m_forwardedUrl;
    QString m_forwardedFrom;

    recording::LogMode m_mode = recording::LogMode::SinglePart;
    recording::CaptureMode m_captureMode = recording::CaptureMode::EveryReading;
    recording::CaptureMode m_recordCapture = recording::CaptureMode::EveryReading; // of the open record
    CaptureSettings m_captureSettings;
    PartCapture m_capture;
    std::set<int> m_capturedRows;    // of the open record, in multi-part mode
    bool m_presenceNoteSaid = false; // of the open record
    bool m_lastReadingHeld = false;
    int m_startPosition = 1;
    int m_loggedRows = 0;
    recording::ReferenceValues m_reference;
    recording::ReadingJudgement m_judgement;
    PartSource m_partSource;
    std::optional<bins::BinTable> m_binTable;
    recording::PartInForce m_binTablePart;
    bool m_recording = false;
    bool m_recordOpen = false;
    bool m_onlyWhileLinked = false;
    bool m_withheld = false;
    bool m_linked = false;
    bool m_linkLostMarked = false; // in this recording, and not yet back
    bool m_binTableTold = false;   // in the record open
};

} // namespace session
