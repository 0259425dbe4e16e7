/*
 * Reads the recorder's command line into RecordOptions, or into the answer the program gives
 * instead: help, version or a usage mistake. OptionReader holds every option as a member and
 * parses the line in its constructor; options() then checks each value in turn and throws the
 * reader's usage answer at the first one it refuses. ReadRecordOptions asks for help or version
 * before options() runs, and catches a thrown answer to return it in the same variant as the
 * options. ParseDuration turns a length with an optional s, m or h unit into milliseconds, bounded
 * by the longest wait the recorder's timers can count.
 */
#include "record/record_options.h"

#include "meter/report_interval.h"
#include "platform/command_line_reader.h"

#include <QRegularExpression>

#include <cmath>

namespace record {
namespace {

using platform::ValuedOption;
using std::chrono::milliseconds;
using std::chrono::seconds;

// The longest duration and link timeout, in the units the user gives them.
const qint64 kLongestHours = std::chrono::floor<std::chrono::hours>(RecordOptions::kLongestTimedWait).count();
// Both are floored, so the bound a message names is never more than what is accepted: 2147483647
// ms gives 596 h and 2147483 s.
const qint64 kLongestSeconds = std::chrono::floor<seconds>(RecordOptions::kLongestTimedWait).count();

// The help text's tail, handed to helpOrVersion: it tells of the outputs, the database, the exit
// codes and the environment, which the option lines do not.
QString helpTail()
{
    return QStringLiteral("\nOutputs:\n"
                          "  Every RLC reading becomes one row: the columns of the logger's table, then\n"
                          "  Timestamp (ISO 8601) and Verdict (pass, reject-primary, reject-secondary,\n"
                          "  reject-both or unreadable; empty without a part). With --capture parts, each\n"
                          "  part put on the fixture becomes one row instead, once its readings have\n"
                          "  settled, and a part taken away before is said. CSV goes to standard output\n"
                          "  unless --csv names a file (which gets a UTF-8 byte-order mark) or --jsonl takes\n"
                          "  standard output for one JSON object per reading. Every row is also kept in a\n"
                          "  recording journal, written to disk row by row. Standard error tells of the\n"
                          "  link and, on a terminal, shows the progress.\n"
                          "\nDatabase:\n"
                          "  Every reading is committed to the local database before the next is taken.\n"
                          "  With a PostgreSQL server named, it is forwarded from there in the background;\n"
                          "  while the server is away the readings wait, and at the end the recorder sends\n"
                          "  what waits for as long as the server answers. The rest goes at the next start.\n"
                          "  libpq takes the password from the URL, ~/.pgpass or PGPASSWORD, and reads the\n"
                          "  other PG* variables.\n"
                          "\nExit codes:\n"
                          "  0  done: the count, the duration, Ctrl-C or SIGTERM ended the recording\n"
                          "  1  usage: a wrong option, or a profile, part or bin table that cannot be used\n"
                          "  2  no dongle, or the meter could not be linked within the link timeout\n"
                          "  3  an output, the journal or the database could not be written\n"
                          "\nEnvironment:\n"
                          "  RLC_DONGLE_PORT  Serial device to use instead of looking for the dongle\n"
                          "                   (for example the port printed by rlc-sim).\n"
                          "  RLC_DATABASE     The database, as --db names it, when --db is not given.\n"
                          "  XDG_DATA_HOME    Data folder, ~/.local/share when unset. Recording journals\n"
                          "                   are kept in RLC_Data/journal/ in it, and the measurement\n"
                          "                   database in RLC_Data/measurements.sqlite.\n");
}

// A whole number from 1 up, as an option's value.
std::optional<int> positiveNumber(const QString& text)
{
    // "1.5" and "x" fail the conversion; "0" and "-3" convert but are turned away by the test for
    // above 0.
    bool ok = false;
    const int number = text.toInt(&ok);
    return ok && number > 0 ? std::optional<int>(number) : std::nullopt;
}

// A bare number counts seconds.
double millisecondsPer(const QString& unit)
{
    // The unit is ParseDuration's second capture, one of "", "s", "m" or "h", so all but h and m
    // fall to seconds; "1.5h" gives 1.5 × 3600000 = 5400000 ms.
    constexpr double kSecondMs = 1000;
    constexpr double kMinuteMs = 60 * kSecondMs;
    constexpr double kHourMs = 60 * kMinuteMs;
    if (unit == u"h")
        return kHourMs;
    if (unit == u"m")
        return kMinuteMs;
    return kSecondMs;
}

// The report interval's item, as the meter's table lists them.
std::optional<int> intervalItem(const QString& text)
{
    // Compared as text, not as numbers: the value must be spelled as the table spells the entry,
    // and the item returned is that entry's position in the table.
    for (std::size_t item = 0; item < meter::kReportIntervals.size(); ++item) {
        if (text == QLatin1String(meter::kReportIntervals[item].seconds))
            return int(item);
    }
    return std::nullopt;
}

// Built once per command line: the constructor parses, options() may then be asked for the checked
// values. Each refused value leaves by a thrown usage answer, which ReadRecordOptions catches as a
// CommandLineAnswer.
class OptionReader {
public:
    // The environment's database is only kept here; readDatabase falls back to it when --db is not
    // set.
    OptionReader(const QStringList& arguments, QString databaseFromEnvironment) :
        m_line(arguments, QStringLiteral("rlc-record")), m_databaseFromEnvironment(std::move(databaseFromEnvironment))
    {
        m_line.parser().setApplicationDescription(QStringLiteral(
            "Records the readings of the ZR48 RLC meter without a window: links to the meter through its USB "
            "Bluetooth dongle, judges every reading against a part of a profile and writes the rows as they "
            "come."));
        // Each of the nineteen options declared below is passed here; a new option needs both a
        // member and a place in this list.
        m_line.parse({m_port, m_profile, m_part, m_bins, m_interval, m_count, m_capture, m_presence, m_settle,
                      m_settleTolerance, m_duration, m_linkTimeout, m_csv, m_jsonl, m_xlsx, m_db, m_lot, m_station,
                      m_operator});
    }

    // An answer here is returned before options() runs, so --help with a wrong --count still shows
    // the help.
    std::optional<CommandLineAnswer> answerAtOnce() const
    {
        return m_line.helpOrVersion(QStringLiteral("[options]"), helpTail());
    }

    RecordOptions options() const
    {
        // The recorder takes no positional arguments; a stray word, such as a file name given
        // without --csv, is refused by naming the first one.
        if (!m_parser.positionalArguments().isEmpty())
            throw m_line.usage(
                QStringLiteral("unexpected argument '%1'; files are named by --csv, --xlsx and --profile")
                    .arg(m_parser.positionalArguments().first()));
        // Checked in this order, and the first refused value ends the reading, so a line with
        // several mistakes reports only the earliest one here.
        RecordOptions options;
        options.port = m_line.named(m_port, "serial port");
        readPart(options);
        options.binTablePath = m_line.named(m_bins, "file name");
        // Stays empty when --interval is not given; a given value not found in the table is
        // refused, never dropped.
        if (m_parser.isSet(m_interval)) {
            options.intervalItem = intervalItem(m_parser.value(m_interval));
            if (!options.intervalItem)
                throw m_line.usage(
                    QStringLiteral("--interval takes 0.5, 1 or 2 (seconds), not '%1'").arg(m_parser.value(m_interval)));
        }
        // "--count 0" is refused, so a set count always asks for at least one row.
        if (m_parser.isSet(m_count)) {
            options.count = positiveNumber(m_parser.value(m_count));
            if (!options.count)
                throw m_line.usage(
                    QStringLiteral("--count takes a number of rows from 1 up, not '%1'").arg(m_parser.value(m_count)));
        }
        readCapture(options);
        if (m_parser.isSet(m_duration)) {
            // ParseDuration answers nullopt both for a bad form and for a length too long, so the
            // message names the form and the limit together.
            options.duration = ParseDuration(m_parser.value(m_duration));
            if (!options.duration)
                throw m_line.usage(
                    QStringLiteral("--duration takes a length such as 90s, 15m or 2h, up to %1h, not '%2'")
                        .arg(kLongestHours)
                        .arg(m_parser.value(m_duration)));
        }
        if (m_parser.isSet(m_linkTimeout)) {
            bool ok = false;
            const int timeout = m_parser.value(m_linkTimeout).toInt(&ok);
            // The bound is inclusive and 0 passes: from 0 to 2147483 s is accepted, and "1.5"
            // fails toInt.
            if (!ok || timeout < 0 || timeout > kLongestSeconds)
                throw m_line.usage(
                    QStringLiteral("--link-timeout takes whole seconds up to %1, 0 to wait for ever, not '%2'")
                        .arg(kLongestSeconds)
                        .arg(m_parser.value(m_linkTimeout)));
            // At most 2147483 s, which is 2147483000 ms, still within an int's milliseconds.
            options.linkTimeout = seconds(timeout);
        }
        options.csvPath = m_line.named(m_csv, "file name");
        // A switch without a value: only whether it was given matters.
        options.jsonLines = m_parser.isSet(m_jsonl);
        options.xlsxPath = m_line.named(m_xlsx, "file name");
        readDatabase(options);
        options.lot = m_parser.value(m_lot);
        options.station = m_parser.value(m_station);
        options.operatorName = m_parser.value(m_operator);
        return options;
    }

private:
    // Both or neither: a profile without a part number, or a part without a profile, is refused
    // before either value is read.
    void readPart(RecordOptions& options) const
    {
        const bool profile = m_parser.isSet(m_profile);
        const bool part = m_parser.isSet(m_part);
        if (profile != part)
            throw m_line.usage(
                QStringLiteral("--profile and --part go together: the profile file and the number of the "
                               "part in it"));
        // Neither given: profilePath stays empty and partNumber stays 0.
        if (!profile)
            return;
        options.profilePath = m_line.named(m_profile, "file name");
        // "--part 0" is refused, so with a profile partNumber is always 1 or more, and 0 keeps
        // meaning no part.
        const std::optional<int> number = positiveNumber(m_parser.value(m_part));
        if (!number)
            throw m_line.usage(
                QStringLiteral("--part takes a part number from 1 up, not '%1'").arg(m_parser.value(m_part)));
        options.partNumber = *number;
    }

    // --capture is read first because the tuning options are then checked against the mode it set;
    // the default mode, EveryReading, refuses them too.
    void readCapture(RecordOptions& options) const
    {
        if (m_parser.isSet(m_capture)) {
            const std::optional<recording::CaptureMode> mode = recording::CaptureModeOfWord(m_parser.value(m_capture));
            if (!mode)
                throw m_line.usage(
                    QStringLiteral("--capture takes readings or parts, not '%1'").arg(m_parser.value(m_capture)));
            options.capture = *mode;
        }
        // Any one of the three without --capture parts is refused rather than ignored.
        const bool tuned = m_parser.isSet(m_presence) || m_parser.isSet(m_settle) || m_parser.isSet(m_settleTolerance);
        if (tuned && options.capture != recording::CaptureMode::OnePerPart)
            throw m_line.usage(QStringLiteral("--presence, --settle and --settle-tolerance say how parts are taken: "
                                              "give them with --capture parts"));
        // Settings not given keep the defaults CaptureSettings starts with; only those given are
        // replaced.
        session::CaptureSettings& settings = options.captureSettings;
        if (m_parser.isSet(m_presence)) {
            settings.presence = recording::PresenceOfText(m_parser.value(m_presence));
            if (!settings.presence)
                throw m_line.usage(QStringLiteral("--presence takes a level above 0 in the shown quantity's unit "
                                                  "(ohms, henries or farads, as 1e-9 for 1 nF), not '%1'")
                                       .arg(m_parser.value(m_presence)));
        }
        if (m_parser.isSet(m_settle)) {
            const std::optional<int> readings = recording::SettleReadingsOfText(m_parser.value(m_settle));
            if (!readings)
                throw m_line.usage(QStringLiteral("--settle takes a number of readings from %1 to %2, not '%3'")
                                       .arg(recording::kFewestSettleReadings)
                                       .arg(recording::kMostSettleReadings)
                                       .arg(m_parser.value(m_settle)));
            settings.settleReadings = *readings;
        }
        if (m_parser.isSet(m_settleTolerance)) {
            settings.settleTolerancePct = recording::SettleToleranceOfText(m_parser.value(m_settleTolerance));
            if (!settings.settleTolerancePct)
                throw m_line.usage(QStringLiteral("--settle-tolerance takes a percentage above 0 and below 100, "
                                                  "not '%1'")
                                       .arg(m_parser.value(m_settleTolerance)));
        }
    }

    // --db wins over RLC_DATABASE whenever it is set, even empty: "--db ''" leaves database unset,
    // so the local one is used whatever the environment names.
    void readDatabase(RecordOptions& options) const
    {
        const bool given = m_parser.isSet(m_db);
        const QString text = given ? m_parser.value(m_db) : m_databaseFromEnvironment;
        // Empty text from either source means no database URL, not a mistake.
        if (text.isEmpty())
            return;
        const auto read = store::ReadDatabaseUrl(text);
        // The message says where the text came from, --db or RLC_DATABASE, so the user knows which
        // one to correct.
        if (const auto* problem = std::get_if<QString>(&read))
            throw m_line.usage((given ? QStringLiteral("--db: ") : QStringLiteral("RLC_DATABASE: ")) + *problem);
        // Only reached when the variant holds a DatabaseUrl, as the QString case has thrown above.
        options.database = std::get<store::DatabaseUrl>(read);
    }

    platform::CommandLineReader m_line;
    // Bound after m_line is built, as m_line is declared first; every option below is made before
    // the constructor's body parses them.
    const QCommandLineParser& m_parser = m_line.parser();
    QString m_databaseFromEnvironment;
    const QCommandLineOption m_port =
        ValuedOption({QStringLiteral("p"), QStringLiteral("port")},
                     "Use the dongle on this serial port instead of looking for it.", "path");
    const QCommandLineOption m_profile =
        ValuedOption({QStringLiteral("profile")}, "Profile file (*.hex1) of the part to judge against.", "file");
    const QCommandLineOption m_part =
        ValuedOption({QStringLiteral("part")},
                     "Number of the part in the profile: its references judge every reading, "
                     "its settings go to the meter.",
                     "n");
    const QCommandLineOption m_bins =
        ValuedOption({QStringLiteral("bins")},
                     "Sort every reading into the bins of this bin table (CSV), around the "
                     "part's nominal.",
                     "file");
    const QCommandLineOption m_interval =
        ValuedOption({QStringLiteral("interval")}, "The meter's report interval: 0.5, 1 or 2 seconds.", "seconds");
    const QCommandLineOption m_count =
        ValuedOption({QStringLiteral("n"), QStringLiteral("count")}, "End after this many rows.", "n");
    const QCommandLineOption m_capture =
        ValuedOption({QStringLiteral("capture")},
                     "What becomes a row: every reading (readings, the default) or each part once its readings "
                     "have settled (parts).",
                     "readings|parts");
    const QCommandLineOption m_presence =
        ValuedOption({QStringLiteral("presence")},
                     "With --capture parts: the fixture holds a part from this value up, in ohms, henries or farads "
                     "(default: a tenth of the part's nominal, never below what an empty fixture reads).",
                     "value");
    const QCommandLineOption m_settle =
        ValuedOption({QStringLiteral("settle")},
                     "With --capture parts: a part has settled once this many readings agree (default 3).", "n");
    const QCommandLineOption m_settleTolerance =
        ValuedOption({QStringLiteral("settle-tolerance")},
                     "With --capture parts: how close, in percent of their median, the settled readings lie "
                     "(default: a quarter of the part's tolerance, at least 0.2; 0.5 without one).",
                     "percent");
    const QCommandLineOption m_duration =
        ValuedOption({QStringLiteral("d"), QStringLiteral("duration")},
                     "End this long after the first reading: seconds, or 90s, 15m, 2h.", "time");
    const QCommandLineOption m_linkTimeout =
        ValuedOption({QStringLiteral("link-timeout")},
                     "Give up when the meter is not linked within this many seconds, at the start or after the link "
                     "was lost (default 60; 0 waits for ever).",
                     "seconds");
    const QCommandLineOption m_csv = ValuedOption({QStringLiteral("csv")}, "Write the CSV into this file.", "file");
    // Built directly rather than by ValuedOption, as it takes no value.
    const QCommandLineOption m_jsonl{QStringLiteral("jsonl"),
                                     QStringLiteral("Standard output carries one JSON object per reading.")};
    const QCommandLineOption m_xlsx = ValuedOption({QStringLiteral("xlsx")},
                                                   "At the end, write the readings into this workbook as the logger's "
                                                   "export does.",
                                                   "file");
    const QCommandLineOption m_db = ValuedOption({QStringLiteral("db")},
                                                 "The database every reading goes into: a local file as "
                                                 "sqlite:///path/file.sqlite (by default the data folder's), or a "
                                                 "PostgreSQL server as postgresql://user@host:port/dbname, which the "
                                                 "readings reach through the local file.",
                                                 "url");
    const QCommandLineOption m_lot = ValuedOption({QStringLiteral("lot")}, "The lot the readings belong to.", "name");
    const QCommandLineOption m_station =
        ValuedOption({QStringLiteral("station")}, "The bench's name in the database (default: the host name).", "name");
    const QCommandLineOption m_operator =
        ValuedOption({QStringLiteral("operator")}, "Who records (default: the login name).", "name");
};

} // namespace

// Both ways out of the reader end in one variant: options are returned, and an answer, returned or
// thrown, is handed back the same way.
std::variant<RecordOptions, CommandLineAnswer> ReadRecordOptions(const QStringList& arguments,
                                                                 const QString& databaseFromEnvironment)
{
    try {
        // Built inside the try, so an answer thrown while the line is parsed is caught too.
        const OptionReader reader(arguments, databaseFromEnvironment);
        if (auto answer = reader.answerAtOnce())
            return *answer;
        return reader.options();
    } catch (const CommandLineAnswer& mistake) {
        return mistake;
    }
}

std::optional<milliseconds> ParseDuration(const QString& text)
{
    // Digits, an optional point with digits after it, and at most one lower-case unit letter:
    // ".5", "1.", "1e3", "-5", "15 m" and "2H" do not match, while trimmed() lets spaces around
    // the whole through.
    static const QRegularExpression form(QStringLiteral("^(\\d+(?:\\.\\d+)?)([smh]?)$"));
    const QRegularExpressionMatch match = form.match(text.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    // Compared as a double first: a length beyond every integer must not be converted to one.
    const double length = match.captured(1).toDouble() * millisecondsPer(match.captured(2));
    // Equal to the bound is accepted: "596.5h" is 2147400000 ms and passes, "597h" is 2149200000
    // ms and is refused.
    if (length > double(RecordOptions::kLongestTimedWait.count()))
        return std::nullopt;
    // Rounded, not cut: 33333.001 s is 33333000.999… ms as a double.
    const auto whole = milliseconds(std::llround(length));
    // A length that rounds to 0 is refused: "0", "0s" and "0.0004" give 0 ms, while "0.001" gives
    // 1 ms.
    return whole.count() > 0 ? std::optional<milliseconds>(whole) : std::nullopt;
}

} // namespace record
