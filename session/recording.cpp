#include "session/recording.h"

#include "link/dongle_link.h"
#include "localisation/main_lexicons.h"
#include "recording/measurement_log_model.h"
#include "session/forwarding_lines.h"
#include "session/journal_sink.h"
#include "session/meter_session.h"
#include "session/row_of_reading.h"
#include "recording/row_numbers.h"
#include "session/silence_watchdog.h"
#include "store/forwarder.h"

#include <algorithm>
#include <utility>

namespace session {
namespace {

constexpr double kMillisecondsPerSecond = 1000;

} // namespace

Recording::Recording(dongle::DongleLink& link, const MeterSession& session, const localisation::MainLexicons& lexicons,
                     Say say, QObject* parent) :
    Recording(link, session, lexicons, std::move(say), std::make_unique<TimerAlarm>(), parent)
{
}

Recording::Recording(dongle::DongleLink& link, const MeterSession& session, const localisation::MainLexicons& lexicons,
                     Say say, std::unique_ptr<Alarm> silenceAlarm, QObject* parent) :
    QObject(parent),
    m_session(session), m_lexicons(lexicons), m_say(std::move(say)), m_headings(recording::LogHeadingsOf(lexicons)),
    m_silence(new SilenceWatchdog(std::move(silenceAlarm), this)),
    m_journal(std::make_unique<JournalSink>(
        m_headings, lexicons, m_say,
        [this](const QDateTime& since) { mark(recording::JournalEvent::JournalFailed, since); })),
    m_archive(std::make_unique<RecordingArchive>(
        session, lexicons, m_say,
        [this](const QDateTime& since) { mark(recording::JournalEvent::DatabaseFailed, since); })),
    m_sinks{m_journal.get(), m_archive.get()}
{
    wireLink(link);
    wireSilenceWatch();
    connect(&session, &MeterSession::rlcdDecoded, this, &Recording::readingArrived);
}

Recording::~Recording() = default;

void Recording::wireLink(dongle::DongleLink& link)
{
    using dongle::DongleLink;
    connect(&link, &DongleLink::meterLinkedUp, this, &Recording::linkUp);
    for (auto down : {&DongleLink::meterLinkLost, &DongleLink::portClosed})
        connect(&link, down, this, &Recording::linkDown);
    connect(&link, &DongleLink::frameArrived, m_silence, &SilenceWatchdog::frameArrived);
    connect(&m_session, &MeterSession::settingsShown, m_silence,
            [this] { m_silence->followIntervalCode(m_session.settings().IntervalCode); });
}

// A meter that stops reporting is said and marked, and so is its return.
void Recording::wireSilenceWatch()
{
    connect(m_silence, &SilenceWatchdog::silenceBegan, this, [this](int silentForMs) {
        m_say(m_lexicons.D4.GetItem(localisation::MeterSilent).arg(silentForMs / kMillisecondsPerSecond));
        mark(recording::JournalEvent::NoReadings);
    });
    connect(m_silence, &SilenceWatchdog::silenceEnded, this, [this] {
        m_say(m_lexicons.D4.GetItem(localisation::MeterReportsAgain));
        mark(recording::JournalEvent::ReadingsAgain);
    });
}

// --- the table -------------------------------------------------------------------------------

recording::MeasurementLogModel& Recording::keepGrid()
{
    if (!m_grid) {
        m_grid = new recording::MeasurementLogModel(this);
        recording::ShowLogHeadings(*m_grid, m_headings);
    }
    return *m_grid;
}

void Recording::setStartPosition(int position)
{
    position = std::clamp(position, 1, recording::MaxStartPosition);
    if (std::exchange(m_startPosition, position) != position)
        emit startPositionChanged(position);
}

void Recording::resetLog(int gridRows)
{
    setStartPosition(1);
    if (m_grid)
        m_grid->ResetLog(gridRows);
}

bool Recording::isFull() const
{
    return m_mode == recording::LogMode::SinglePart && m_startPosition == recording::MaxStartPosition
        && m_loggedRows > m_startPosition;
}

void Recording::showHeadings()
{
    m_headings = recording::LogHeadingsOf(m_lexicons);
    if (m_grid)
        recording::ShowLogHeadings(*m_grid, m_headings);
}

// --- judgement and sorting -------------------------------------------------------------------

void Recording::setBinTable(const std::optional<bins::BinTable>& table, const recording::PartInForce& part)
{
    if (table == m_binTable && part == m_binTablePart)
        return;
    m_binTable = table;
    m_binTablePart = part;
    if (m_recordOpen)
        tellBinTable();
}

void Recording::tellBinTable()
{
    m_binTableTold = true;
    const QDateTime when = QDateTime::currentDateTime();
    for (RecordingSink* sink : m_sinks)
        sink->binTableInForce(when, m_binTablePart, m_binTable);
}

// --- what becomes a row ----------------------------------------------------------------------

void Recording::start()
{
    if (m_recording)
        return;
    m_recording = true;
    m_linkLostMarked = false;
    m_capture.forget();
    openRecord();
    armSilenceWatch();
    emit recordingToggled(true);
}

// A part settling when recording stops is dropped, said in the journal but not counted as
// one taken away unsettled.
void Recording::stop()
{
    if (!std::exchange(m_recording, false))
        return;
    const FixtureState before = m_capture.state();
    if (m_capture.forget())
        mark(recording::JournalEvent::SettlingDropped);
    followFixture(before);
    closeRecord();
    armSilenceWatch();
    emit recordingToggled(false);
}

void Recording::finish()
{
    stop();
    closeRecord();
}

// Every reading is judged as it comes; a row is made of it when exactly one of "recording"
// and "the meter holds" is true. Taking one row per part, a running recording shows its live
// readings to the capture, and a stopped one makes a row of the first reading of each hold.
void Recording::readingArrived()
{
    m_judgement = recording::JudgeReading(
        m_reference,
        recording::ImpedanceOf(m_session.lastReading(), m_session.testFreqHz(), m_session.settings().SerPer),
        m_judgement);
    emit readingJudged(m_judgement);
    const bool held = m_session.settings().Hold == 1;
    const bool heldBefore = std::exchange(m_lastReadingHeld, held);
    const bool holdBegins = held && !heldBefore;
    if (m_withheld || (m_onlyWhileLinked && !m_linked)) {
        emit readingWithheld();
        return;
    }
    if (m_recording == held)
        return;
    if (held) {
        if (holdBegins)
            record(recording::LoggedHow::Held);
        else if (m_captureMode == recording::CaptureMode::EveryReading)
            record(recording::LoggedHow::HeldAgain);
    } else if (m_recordCapture == recording::CaptureMode::OnePerPart) {
        capturePart();
    } else {
        record(recording::LoggedHow::Live);
    }
}

void Recording::recordByHand()
{
    record(recording::LoggedHow::ByHand);
}

void Recording::record(recording::LoggedHow how)
{
    recording::LogRow row = rowOfLastReading(QDateTime::currentDateTime());
    row.how = how;
    put(std::move(row));
}

// The reading goes to the capture, which tells when a part has settled and which of its
// readings stands for it, as it came; the sinks hear of what the parts did.
void Recording::capturePart()
{
    // A part's marks come before its row: a keeper that can write again takes them too.
    resumeKeepers();
    const FixtureState before = m_capture.state();
    const recording::LogRow reading = rowOfLastReading(QDateTime::currentDateTime());
    const CaptureStep step = m_capture.see(reading, captureRuleFor(reading));
    switch (step.kind) {
    case CaptureStep::Kind::Capture: {
        if (step.changedWithoutEmpty)
            mark(recording::JournalEvent::ChangedWithoutEmpty);
        recording::LogRow row = step.row;
        row.settled = recording::SettledPart{m_capture.settledReadings(), m_capture.settledSpreadPct()};
        put(row);
        emit partCaptured(row);
        break;
    }
    case CaptureStep::Kind::NotSettled:
        m_say(m_lexicons.D4.GetItem(localisation::PartNotSettled));
        mark(recording::JournalEvent::NotSettled);
        emit partNotSettled();
        break;
    case CaptureStep::Kind::Bounce: mark(recording::JournalEvent::Bounce); break;
    case CaptureStep::Kind::None: break;
    }
    followFixture(before);
}

// A nominal that cannot set the presence level is said once a record, with what sets it.
CaptureRule Recording::captureRuleFor(const recording::LogRow& reading)
{
    const CaptureRuleChoice choice =
        CaptureRuleFor(m_captureSettings, m_reference, reading.numbers->values.primaryKind);
    if (choice.nominalUnusable && !std::exchange(m_presenceNoteSaid, true))
        m_say(m_lexicons.D4.GetItem(localisation::PresenceFromEmptyFixture)
                  .arg(recording::NumberText(choice.rule.presence)));
    return choice.rule;
}

void Recording::followFixture(FixtureState before)
{
    if (m_capture.state() != before)
        emit fixtureStateChanged(m_capture.state());
}

// The row goes where the mode says (the part's row by the part it was taken for), into the
// table and to every sink; a row made while recording does not run opens a record of its
// own.
void Recording::put(recording::LogRow row)
{
    const recording::LogRowResult place = recording::PlaceLogRow(m_mode, m_startPosition, row.part.number.value_or(1));
    row.cells[recording::MeasurementLogModel::PositionColumn] = place.writtenRow;
    m_loggedRows = place.logRow;
    if (m_mode == recording::LogMode::SinglePart)
        setStartPosition(place.startPosition);
    if (!m_recordOpen)
        openRecord();
    if (row.settled && m_mode == recording::LogMode::MultiPart && !m_capturedRows.insert(place.writtenRow).second)
        m_say(m_lexicons.D4.GetItem(localisation::PartRowCapturedAgain).arg(place.writtenRow));
    resumeKeepers();
    if (m_grid)
        recording::WriteLogRow(*m_grid, place.writtenRow, row, m_mode);
    for (RecordingSink* sink : m_sinks)
        sink->rowRecorded(row);
    emit rowRecorded(place.writtenRow, row);
}

recording::LogRow Recording::rowOfLastReading(const QDateTime& when) const
{
    recording::LogRow row = RowOfReading(m_session, m_judgement, m_lexicons, when);
    row.part = m_partSource ? m_partSource() : recording::PartInForce{};
    row.reference = m_reference;
    if (m_binTable)
        row.numbers->bin = bins::SortReading(*m_binTable, row.numbers->values, m_reference.primary);
    return row;
}

// --- records ---------------------------------------------------------------------------------

void Recording::openRecord()
{
    closeRecord();
    m_recordOpen = true;
    m_recordCapture = m_captureMode;
    m_capturedRows.clear();
    m_presenceNoteSaid = false;
    m_binTableTold = false;
    const QDateTime when = QDateTime::currentDateTime();
    for (RecordingSink* sink : m_sinks)
        sink->recordOpened(when, m_recordCapture);
    if (m_binTable)
        tellBinTable();
}

void Recording::closeRecord()
{
    if (!std::exchange(m_recordOpen, false))
        return;
    const QDateTime when = QDateTime::currentDateTime();
    for (RecordingSink* sink : m_sinks)
        sink->recordClosed(when);
}

void Recording::mark(recording::JournalEvent event, const QDateTime& when)
{
    for (RecordingSink* sink : m_sinks)
        sink->eventMarked(event, when);
    emit eventMarked(event, when);
}

// A keeper in a gap (it has said why, and the others marked it) tries again with each
// reading. Once it writes again, the gap's end is marked for every sink, and the bin table
// in force, whose change the keeper may have missed, is told to it again.
void Recording::resumeKeepers()
{
    if (m_journal->resume())
        keeperBack(*m_journal, recording::JournalEvent::JournalBack);
    if (m_archive->resume())
        keeperBack(*m_archive, recording::JournalEvent::DatabaseBack);
}

void Recording::keeperBack(RecordingSink& keeper, recording::JournalEvent back)
{
    mark(back);
    if (m_binTableTold)
        keeper.binTableInForce(QDateTime::currentDateTime(), m_binTablePart, m_binTable);
}

// --- where the rows go -----------------------------------------------------------------------

void Recording::addSink(RecordingSink& sink)
{
    m_sinks.push_back(&sink);
}

void Recording::setBench(const BenchIdentity& bench)
{
    m_archive->setBench(bench);
}

const BenchIdentity& Recording::bench() const
{
    return m_archive->bench();
}

void Recording::useDatabase(const std::optional<store::DatabaseUrl>& named)
{
    const store::DatabaseChoice database = store::ChooseDatabase(named);
    m_archive->useDatabase(database.localPath, database.forwarding);
    forwardTo(database.forwarding ? named : std::nullopt, database.localPath);
}

void Recording::forwardTo(const std::optional<store::DatabaseUrl>& server, const QString& localPath)
{
    const QString serverUrl = server ? server->serverUrl : QString();
    if (m_forwarder && serverUrl == m_forwardedUrl && localPath == m_forwardedFrom)
        return;
    m_forwarder.reset();
    m_forwardedUrl = serverUrl;
    m_forwardedFrom = localPath;
    if (!server)
        return;
    m_forwarder = std::make_unique<store::Forwarder>(localPath, *server);
    // The lines go with the forwarder they tell of.
    const auto* lines = new ForwardingLines(*m_forwarder, m_lexicons, localPath, m_forwarder.get());
    connect(lines, &ForwardingLines::line, this, [this](const QString& line) { m_say(line); });
    connect(m_forwarder.get(), &store::Forwarder::drained, this, &Recording::forwardingDrained);
    m_forwarder->start();
}

bool Recording::databaseFailed() const
{
    return m_archive->failed();
}

std::optional<StoredRecording> Recording::lastStored() const
{
    return m_archive->lastStored();
}

bool Recording::drainForwarding()
{
    if (!m_forwarder)
        return false;
    m_forwarder->drain();
    return true;
}

bool Recording::journalFailed() const
{
    return m_journal->failed();
}

QString Recording::journalPath() const
{
    return m_journal->path();
}

// --- the link --------------------------------------------------------------------------------

void Recording::linkUp()
{
    if (std::exchange(m_linked, true))
        return;
    if (m_recording && std::exchange(m_linkLostMarked, false))
        mark(recording::JournalEvent::LinkBack);
    armSilenceWatch();
}

void Recording::linkDown()
{
    if (!std::exchange(m_linked, false))
        return;
    if (m_recording) {
        mark(recording::JournalEvent::LinkLost);
        m_linkLostMarked = true;
    }
    armSilenceWatch();
}

void Recording::armSilenceWatch()
{
    m_silence->setArmed(m_linked && m_recording);
}

} // namespace session
