#include "record/recorder.h"

#include "localisation/main_lexicons.h"
#include "platform/install_paths.h"
#include "record/console.h"
#include "record/file_check.h"
#include "record/workbook_file.h"
#include "recording/measurement_log_model.h"
#include "rlc_version.h"

#include <QCoreApplication>
#include <QDir>

#include <algorithm>

namespace record {
namespace {

const QString kCsvWhat = QStringLiteral("the CSV file");

session::BenchIdentity benchOf(const RecordOptions& options)
{
    return session::NamedBench(options.station, options.operatorName, options.lot, QStringLiteral(RLC_VERSION));
}

// Read once: every reading is judged against the numbers. Without a part both tolerances
// are off.
recording::ReferenceValues referenceOf(const std::optional<recording::PartRecord>& part)
{
    if (!part)
        return {};
    return recording::ReadReference(recording::ReferenceOfPart(*part));
}

} // namespace

Recorder::Recorder(RecordOptions options, std::optional<recording::PartRecord> part,
                   const std::optional<bins::BinTable>& binTable, Console& console, QObject* parent) :
    QObject(parent),
    m_options(std::move(options)), m_part(std::move(part)), m_console(console), m_session(m_link, m_texts.lexicons()),
    m_linkLines(m_link, m_texts.lexicons()),
    m_recording(m_link, m_session, m_texts.lexicons(), [this](const QString& line) { m_console.say(line); }),
    m_outputs(m_recording.headings()), m_settingsPending(m_part.has_value() || m_options.intervalItem.has_value())
{
    m_recording.takeReadingsOnlyWhileLinked();
    m_recording.setReadingsWithheld(m_settingsPending);
    m_recording.setReference(referenceOf(m_part));
    m_recording.setCaptureMode(m_options.capture);
    m_recording.setCaptureSettings(m_options.captureSettings);
    m_counts.mode = m_options.capture;
    const recording::PartInForce chosen =
        m_part ? recording::PartInForce{m_options.partNumber, m_part->name} : recording::PartInForce{};
    m_recording.setPartSource([chosen] { return chosen; });
    m_recording.setBinTable(binTable, chosen);
    // The workbook is the window's table: kept only when a workbook is asked for, so that
    // nothing else grows with the recording.
    if (!m_options.xlsxPath.isEmpty())
        m_recording.keepGrid();
    m_recording.addSink(m_outputs);
    m_recording.setBench(benchOf(m_options));
    m_recording.useDatabase(m_options.database);
    m_linkDeadline.setSingleShot(true);
    m_durationTimer.setSingleShot(true);
    wireLink();
    wireMeter();
    if (!m_texts.englishFound())
        m_console.say(QStringLiteral("the English language file is not in %1; titles and units stay in the "
                                     "built-in language. Reinstalling the program puts it back.")
                          .arg(QDir::toNativeSeparators(m_texts.languageFolder())));
}

Recorder::~Recorder() = default;

void Recorder::wireLink()
{
    using dongle::DongleLink;
    connect(&m_linkLines, &dongle::LinkStatusLines::line, this, [this](const QString& line) { m_console.say(line); });
    connect(&m_link, &DongleLink::connectionFailed, this, [this] {
        m_console.say(QStringLiteral("the meter did not answer the dongle's call; trying again. Is it switched on "
                                     "and near the dongle?"));
    });
    connect(&m_link, &DongleLink::probeFinished, this, &Recorder::dongleProbed);
    connect(&m_link, &DongleLink::meterLinkedUp, this, &Recorder::linkUp);
    connect(&m_link, &DongleLink::meterLinkLost, this, &Recorder::linkDown);
    connect(&m_link, &DongleLink::portClosed, this, &Recorder::linkDown);
    connect(&m_linkDeadline, &QTimer::timeout, this, [this] {
        m_console.say(QStringLiteral("the meter was not linked within %1 s. Check that the dongle is plugged in "
                                     "and the meter switched on and near it, or give it longer with "
                                     "--link-timeout.")
                          .arg(m_options.linkTimeout.count()));
        end(LinkFailed);
    });
}

void Recorder::wireMeter()
{
    using session::MeterSession;
    connect(&m_recording, &session::Recording::readingWithheld, this, &Recorder::readingWithheld);
    connect(&m_recording, &session::Recording::rowRecorded, this,
            [this](int, const recording::LogRow& row) { rowRecorded(row); });
    // The recording has said why; the count tells it again at the end.
    connect(&m_recording, &session::Recording::partNotSettled, this, [this] { ++m_counts.notSettled; });
    connect(&m_recording, &session::Recording::forwardingDrained, this, [this] { emit finished(m_exitCode); });
    const auto otherView = [this] {
        if (!m_recording.isLinked() || std::exchange(m_otherViewSaid, true))
            return;
        m_console.say(QStringLiteral("the meter shows its RD or U view; only RLC readings are recorded. Switch the "
                                     "meter to its RLC view."));
    };
    connect(&m_session, &MeterSession::rdDecoded, this, otherView);
    connect(&m_session, &MeterSession::uDecoded, this, otherView);
    connect(&m_durationTimer, &QTimer::timeout, this, [this] { end(Done); });
}

// --- the start -----------------------------------------------------------------------------

void Recorder::begin()
{
    if (!attempt([this] { checkFiles(); }))
        return;
    if (m_options.port.isEmpty())
        m_link.loadPortFinder(install_paths::portFinderFolders(QCoreApplication::applicationDirPath()));
    else
        m_link.usePort(m_options.port);
    m_link.probe();
}

// The dongle has been asked; the recording goes on once it has answered and the outputs
// are open.
void Recorder::dongleProbed(dongle::DongleLink::ProbeResult result)
{
    if (m_ended || !attempt([this, result] {
            requireAnswer(result);
            openOutputs();
        }))
        return;
    m_console.say(QStringLiteral("the dongle answers on %1; linking to the meter").arg(m_link.portName()));
    m_link.setAutoConnect(true);
    waitForLink();
}

bool Recorder::attempt(const std::function<void()>& step)
{
    try {
        step();
        return true;
    } catch (const RecordError& error) {
        m_console.say(error.message());
        end(error.code());
        return false;
    }
}

void Recorder::checkFiles()
{
    if (!m_options.csvPath.isEmpty())
        CheckCanBeWritten(m_options.csvPath, kCsvWhat);
    if (!m_options.xlsxPath.isEmpty())
        CheckCanBeWritten(m_options.xlsxPath, kWorkbookWhat);
}

void Recorder::openOutputs()
{
    const QStringList& titles = m_recording.headings().titles;
    if (!m_options.csvPath.isEmpty())
        m_outputs.add(std::make_unique<CsvRows>(LineFile::create(m_options.csvPath, kCsvWhat), titles));
    if (m_options.jsonLines)
        m_outputs.add(std::make_unique<JsonRows>(LineFile::standardOutput()));
    else if (m_options.rowsGoToStandardOutput())
        m_outputs.add(std::make_unique<CsvRows>(LineFile::standardOutput(), titles));
}

void Recorder::requireAnswer(dongle::DongleLink::ProbeResult result)
{
    switch (result) {
    case dongle::DongleLink::ProbeResult::NoDongle:
        if (m_options.port.isEmpty())
            throw RecordError(LinkFailed,
                              QStringLiteral("no dongle found. Plug the meter's dongle in, or name its "
                                             "serial port with --port."));
        throw RecordError(LinkFailed,
                          QStringLiteral("there is no port %1. Check the path given with --port and "
                                         "that the dongle is plugged in.")
                              .arg(m_options.port));
    case dongle::DongleLink::ProbeResult::CannotOpen:
        throw RecordError(LinkFailed,
                          QStringLiteral("the dongle's port %1 cannot be used, as said above.").arg(m_link.portName()));
    case dongle::DongleLink::ProbeResult::Silent:
        throw RecordError(LinkFailed,
                          QStringLiteral("nothing answers on %1: it is not the dongle, or the dongle "
                                         "is stuck. Unplug it and plug it in again.")
                              .arg(m_link.portName()));
    case dongle::DongleLink::ProbeResult::Answered: break;
    }
}

// --- the link ------------------------------------------------------------------------------

void Recorder::waitForLink()
{
    if (m_options.linkTimeout.count() > 0)
        m_linkDeadline.start(m_options.linkTimeout);
}

// The recording, and its journal, begin with the first link, so that a meter that never
// links leaves none.
void Recorder::linkUp()
{
    m_linkDeadline.stop();
    m_linked = true;
    m_recording.start();
}

// The port closing and the dongle's word may both tell of one loss.
void Recorder::linkDown()
{
    if (!std::exchange(m_linked, false))
        return;
    waitForLink();
}

// --- readings ------------------------------------------------------------------------------

// Only what the meter reports while linked is a reading: frames a dongle left waiting on
// its port from an earlier link are stale, and the recording passes them over. The settings
// go out once the meter has reported: it tells its own settings and the state of its
// brightness key, which stand where the part and the options say nothing. The readings of
// the old settings are not recorded; the link holds the next ones back until the meter has
// taken the new settings.
void Recorder::readingWithheld()
{
    if (!m_ended && m_settingsPending && m_link.isMeterLinked())
        sendSettings();
}

void Recorder::sendSettings()
{
    if (!m_link.isMeterLinked())
        return;
    if (m_part)
        m_session.applyStoredSettings(m_part->settings);
    if (m_options.intervalItem)
        m_session.setIntervalItem(*m_options.intervalItem);
    m_session.submit();
    m_settingsPending = false;
    m_recording.setReadingsWithheld(false);
    if (m_part)
        m_console.say(QStringLiteral("the settings of part %1 \"%2\" went to the meter")
                          .arg(m_options.partNumber)
                          .arg(m_part->name));
    else
        m_console.say(QStringLiteral("the report interval went to the meter"));
}

// The recording has put the row in the journal, the database and the outputs: it is what
// survives whatever happens next. A hold makes no row, so the count waits through it.
void Recorder::rowRecorded(const recording::LogRow& row)
{
    if (m_ended)
        return;
    if (std::optional<RecordError> failure = m_outputs.takeFailure()) {
        m_console.say(failure->message());
        end(failure->code());
        return;
    }
    ++m_counts.rows;
    if (row.numbers->verdict.value_or(recording::VerdictPass) != recording::VerdictPass)
        ++m_counts.rejects;
    m_console.showProgress(ProgressText(m_counts,
                                        recording::LogCellText(row.cells[recording::MeasurementLogModel::PrimaryColumn],
                                                               m_recording.headings().texts)));
    if (m_counts.rows == 1 && m_options.duration)
        m_durationTimer.start(*m_options.duration);
    if (m_recording.isFull() && !std::exchange(m_fullTableSaid, true))
        m_console.say(QStringLiteral("the table is full at %1 rows: from now on the workbook's last row holds the "
                                     "latest reading. The CSV and the journal keep every one.")
                          .arg(recording::MaxStartPosition));
    if (m_options.count && m_counts.rows >= *m_options.count)
        end(Done);
}

// --- the end -------------------------------------------------------------------------------

void Recorder::end(ExitCode code)
{
    if (std::exchange(m_ended, true))
        return;
    m_linkDeadline.stop();
    m_durationTimer.stop();
    m_link.stopWatching();
    // A held reading would make a row of a record of its own once the recording stops.
    m_recording.setReadingsWithheld(true);
    m_console.endProgress();
    code = finishFiles(code);
    m_recording.finish();
    // The recording is closed and stored: a forwarder finds all of it.
    m_exitCode = code;
    if (!m_recording.drainForwarding())
        emit finished(code);
}

// The workbook is written once the meter has been linked: before, nothing was recorded.
ExitCode Recorder::finishFiles(ExitCode code)
{
    const auto worse = [&code](ExitCode failure) { return code == Done ? failure : code; };
    if (!m_recording.isRecording())
        return code;
    if (const recording::MeasurementLogModel* grid = m_recording.grid()) {
        try {
            // The title row at least, as the window's export writes it.
            WriteWorkbook(*grid, std::max(m_recording.loggedRows(), 1), m_options.xlsxPath);
        } catch (const RecordError& error) {
            m_console.say(error.message() + QStringLiteral("; every reading is in the other outputs and the journal."));
            code = worse(error.code());
        }
    }
    if (m_recording.journalFailed() || m_recording.databaseFailed())
        code = worse(FileNotWritten);
    QString summary = CountsText(m_counts) + QStringLiteral(" recorded");
    if (!m_recording.journalPath().isEmpty())
        summary += QStringLiteral("; journal ") + QDir::toNativeSeparators(m_recording.journalPath());
    m_console.say(summary);
    return code;
}

} // namespace record
