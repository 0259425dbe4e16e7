#pragma once
#include "bins/bin_table.h"
#include "link/dongle_link.h"
#include "link/link_status_lines.h"
#include "record/console.h"
#include "record/record_error.h"
#include "record/record_options.h"
#include "record/recorder_texts.h"
#include "record/row_outputs.h"
#include "recording/part_record.h"
#include "session/meter_session.h"
#include "session/recording.h"

#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace platform {
class Console;
}

namespace record {

using platform::Console;

// One recording without a window: it finds the dongle and links to the meter as the
// logger does, and links again when the link is lost; it sends the chosen part's settings
// and report interval once the meter reports; the recording, running from the first link
// on, judges every RLC reading against the part and makes its row as the window's
// recording does (a reading the meter holds makes none), and keeps it in the journal and
// the database and writes it to the outputs at once; it ends, with every row on disk and
// the workbook written, when the count of rows or the duration is reached, when asked to,
// or when the meter cannot be linked or an output cannot be written. With a server named,
// what the local database keeps goes on to it in the background, and before the recorder
// ends, for as long as the server answers.
class Recorder : public QObject {
    Q_OBJECT
public:
    // Without a bin table the rows carry no bin.
    Recorder(RecordOptions options, std::optional<recording::PartRecord> part,
             const std::optional<bins::BinTable>& binTable, Console& console, QObject* parent = nullptr);
    ~Recorder() override;

    // Makes sure the files can be written and asks for the dongle; once it has answered,
    // the outputs are opened and the link follows, all on the event loop. What cannot be had
    // is said, and the recording ends.
    void begin();
    // Ends the recording with this exit code, unless a file that could not be written
    // makes it FileNotWritten. Nothing happens once it has ended. With a server named,
    // finished follows once the forwarder has sent what it could.
    void end(ExitCode code);

signals:
    // The recording has ended; the program is to exit with this code.
    void finished(int exitCode);

private:
    void wireLink();
    void wireMeter();
    void checkFiles();
    void dongleProbed(dongle::DongleLink::ProbeResult result);
    void requireAnswer(dongle::DongleLink::ProbeResult result);
    void openOutputs();
    // Runs the step; a RecordError it throws is said and ends the recording (false).
    bool attempt(const std::function<void()>& step);
    void waitForLink();
    void linkUp();
    void linkDown();
    void readingWithheld();
    void sendSettings();
    void rowRecorded(const recording::LogRow& row);
    ExitCode finishFiles(ExitCode code);

    const RecordOptions m_options;
    const std::optional<recording::PartRecord> m_part;
    Console& m_console;
    RecorderTexts m_texts;
    dongle::DongleLink m_link;
    session::MeterSession m_session;
    dongle::LinkStatusLines m_linkLines;
    session::Recording m_recording; // running from the first link on
    RowOutputs m_outputs;
    ExitCode m_exitCode = Done; // while the forwarder drains at the end
    QTimer m_linkDeadline;
    QTimer m_durationTimer;

    bool m_settingsPending = false;
    bool m_linked = false;
    bool m_otherViewSaid = false;
    bool m_fullTableSaid = false;
    bool m_ended = false;
    RecordedCounts m_counts;
};

} // namespace record
