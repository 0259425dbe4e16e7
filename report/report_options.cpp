/*
 * Reads the report tool's command line into ReportOptions, or into a CommandLineAnswer holding
 * help, version or a usage mistake. OptionReader declares its options as const members and hands
 * them all to the CommandLineReader for parsing in its constructor. m_parser refers into that
 * reader and so must stay declared after m_line. ReadReportOptions first lets help or version
 * answer at once, then asks options() to check the lot's source, the filters, the outputs and the
 * matching rule; each check throws a usage answer, which ReadReportOptions catches and returns as
 * its result.
 */
#include "report/report_options.h"

#include "platform/command_line_reader.h"

namespace report {
namespace {

using platform::ValuedOption;

// A set of one part would always match, so a set holds at least two.
constexpr int kSmallestSet = 2;
// A set's values lie within less than their mean of it, or a set would hold values of
// either sign.
constexpr double kWholePercent = 100;

QString helpTail()
{
    // The forms and limits stated here repeat the checks in options() and matchRule(); a change to
    // one needs the other.
    return QStringLiteral("\nThe lot:\n"
                          "  From a recording journal named as the argument, or from a database with --db\n"
                          "  and --lot: every reading of the lot in reading_rows. In both, --part keeps one\n"
                          "  part, and --from and --to keep the readings taken in that span (ISO 8601,\n"
                          "  2026-12-10T08:00:00Z; a time without an offset is local time). A lot of\n"
                          "  several parts is reported part by part.\n"
                          "\nOutputs (at least one):\n"
                          "  --html  one self-contained HTML file: the part, limits and bin table, who,\n"
                          "          where and when, the statistics with Pp/Ppk and Cp/Cpk, a histogram,\n"
                          "          the run chart, the bin counts and the rejected readings\n"
                          "  --pdf   the same on A4 pages\n"
                          "  --json  the figures: n, overloads, mean, min, max, range, stdev,\n"
                          "          stdev_population, median, p05, p95, lsl, usl, pp, ppk, cp, cpk, yield,\n"
                          "          verdicts, bins and held_rows_folded; in SI units, null where\n"
                          "          undefined; with several parts one object per part under \"parts\";\n"
                          "          and the lot's recordings, mixed_capture and not_settled\n"
                          "\nMatched sets:\n"
                          "  --match K --within PCT lists, for each part, disjoint sets of K parts whose\n"
                          "  primary values lie within PCT % of their set's mean, as many as can be made,\n"
                          "  each part by its position in the recording (counting rows only); the rest are\n"
                          "  listed as unmatched. In the HTML and PDF a section of each part, in the JSON\n"
                          "  matched_sets.\n"
                          "\nExit codes:\n"
                          "  0  done: every file named was written\n"
                          "  1  usage: a wrong option, or a journal or database that cannot be read\n"
                          "  2  the database server cannot be reached\n"
                          "  3  an output could not be written\n"
                          "\nEnvironment:\n"
                          "  RLC_DATABASE  The database, as --db names it, when neither --db nor a journal\n"
                          "                is given.\n");
}

class OptionReader {
public:
    OptionReader(const QStringList& arguments, QString databaseFromEnvironment) :
        m_line(arguments, QStringLiteral("rlc-report")), m_databaseFromEnvironment(std::move(databaseFromEnvironment))
    {
        m_line.parser().setApplicationDescription(
            QStringLiteral("Reports a lot of readings: its statistics per part with the capability indices Pp/Ppk "
                           "and Cp/Cpk, as HTML, PDF or JSON."));
        m_line.parser().addPositionalArgument(QStringLiteral("journal"),
                                              QStringLiteral("A recording journal (CSV) holding the lot."),
                                              QStringLiteral("[JOURNAL.csv]"));
        // The option members are all initialised before this body runs, so every one of the ten is
        // ready for parse; an option left out of this list is never recognised.
        m_line.parse({m_db, m_lot, m_part, m_from, m_to, m_html, m_pdf, m_json, m_match, m_within});
    }

    std::optional<platform::CommandLineAnswer> answerAtOnce() const
    {
        // Help or version, where asked for, answers before any other option is checked.
        return m_line.helpOrVersion(QStringLiteral("[options] [JOURNAL.csv]"), helpTail());
    }

    ReportOptions options() const
    {
        ReportOptions options;
        const QStringList journals = m_parser.positionalArguments();
        // Naming two journals is a usage mistake that quotes the first two.
        if (journals.size() > 1)
            throw m_line.usage(
                QStringLiteral("one journal at a time, not '%1' and '%2'").arg(journals[0], journals[1]));
        if (!journals.isEmpty())
            options.journalPath = journals.first();
        // Runs after journalPath is set, since whether a database may be named depends on it.
        readDatabase(options);
        options.filter.partName = m_line.named(m_part, "part name");
        options.filter.from = time(m_from);
        options.filter.to = time(m_to);
        // A reversed span is refused; equal times are allowed and keep readings taken at that
        // instant.
        if (options.filter.from.isValid() && options.filter.to.isValid() && options.filter.to < options.filter.from)
            throw m_line.usage(QStringLiteral("--to lies before --from: the span holds no reading"));
        options.outputs = {m_line.named(m_html, "file name"), m_line.named(m_pdf, "file name"),
                           m_line.named(m_json, "file name")};
        // At least one output must be named, or there would be nothing to write.
        if (options.outputs.html.isEmpty() && options.outputs.pdf.isEmpty() && options.outputs.json.isEmpty())
            throw m_line.usage(QStringLiteral("name at least one output: --html, --pdf or --json"));
        options.match = matchRule();
        return options;
    }

private:
    // The two options go together: how many parts a set holds, from 2, and how close they
    // lie, a percentage above 0 and below 100.
    std::optional<MatchRule> matchRule() const
    {
        const bool sized = m_parser.isSet(m_match), close = m_parser.isSet(m_within);
        // The two options go together: neither gives no rule, and only one of them is a usage
        // mistake.
        if (!sized && !close)
            return std::nullopt;
        if (!close)
            throw m_line.usage(QStringLiteral("--match needs --within: how close, in percent of their mean, "
                                              "the parts of a set lie"));
        if (!sized)
            throw m_line.usage(QStringLiteral("--within goes with --match: how many parts a set holds"));
        bool whole = false;
        const int setSize = m_parser.value(m_match).toInt(&whole);
        // toInt refuses "2.5" and "two"; "1" parses but falls below the smallest set.
        if (!whole || setSize < kSmallestSet)
            throw m_line.usage(QStringLiteral("--match takes how many parts a set holds, a whole number from %1, "
                                              "not '%2'")
                                   .arg(kSmallestSet)
                                   .arg(m_parser.value(m_match)));
        bool number = false;
        const double withinPct = m_parser.value(m_within).toDouble(&number);
        // Written as a negated range so that a NaN, which fails both comparisons, is refused too:
        // "0.5" passes, "100" and "0" do not.
        if (!number || !(withinPct > 0 && withinPct < kWholePercent))
            throw m_line.usage(QStringLiteral("--within takes a percentage above 0 and below %1, not '%2'")
                                   .arg(kWholePercent)
                                   .arg(m_parser.value(m_within)));
        return MatchRule{setSize, withinPct};
    }

    QDateTime time(const QCommandLineOption& option) const
    {
        // An unset bound is an invalid time, which options() and the filter treat as no bound.
        if (!m_parser.isSet(option))
            return {};
        // A time with no offset is read as local time, as the help says.
        const QDateTime time = QDateTime::fromString(m_parser.value(option), Qt::ISODateWithMs);
        if (!time.isValid())
            throw m_line.usage(QStringLiteral("--%1 takes a time in ISO 8601 such as 2026-12-10T08:00:00Z, not '%2'")
                                   .arg(option.names().last(), m_parser.value(option)));
        return time;
    }

    void readDatabase(ReportOptions& options) const
    {
        const bool given = m_parser.isSet(m_db);
        // The lot comes from a journal or a database, never both.
        if (given && !options.journalPath.isEmpty())
            throw m_line.usage(QStringLiteral("a journal or --db, not both: the lot comes from one of them"));
        // --db wins; RLC_DATABASE is used only when no journal is named, so a journal ignores the
        // environment.
        const QString text = given          ? m_parser.value(m_db)
            : options.journalPath.isEmpty() ? m_databaseFromEnvironment
                                            : QString();
        if (text.isEmpty()) {
            if (options.journalPath.isEmpty())
                throw m_line.usage(QStringLiteral("name the lot: a journal, or --db URL --lot NAME"));
            if (m_parser.isSet(m_lot))
                throw m_line.usage(QStringLiteral("--lot names a lot in a database; a journal holds one lot"));
            return;
        }
        const auto read = store::ReadDatabaseUrl(text);
        if (const auto* problem = std::get_if<QString>(&read))
            throw m_line.usage((given ? QStringLiteral("--db: ") : QStringLiteral("RLC_DATABASE: ")) + *problem);
        options.database = std::get<store::DatabaseUrl>(read);
        options.lot = m_line.named(m_lot, "lot name");
        // A database may hold several lots, so --lot is required with one.
        if (options.lot.isEmpty())
            throw m_line.usage(QStringLiteral("--lot names the lot to report from the database"));
    }

    platform::CommandLineReader m_line;
    // A reference into m_line, valid only because m_line is declared and built first.
    const QCommandLineParser& m_parser = m_line.parser();
    QString m_databaseFromEnvironment;
    const QCommandLineOption m_db = ValuedOption({QStringLiteral("db")},
                                                 "The database holding the lot: sqlite:///path/file.sqlite or "
                                                 "postgresql://user@host:port/dbname.",
                                                 "url");
    const QCommandLineOption m_lot =
        ValuedOption({QStringLiteral("lot")}, "The lot to report from the database.", "name");
    const QCommandLineOption m_part = ValuedOption({QStringLiteral("part")}, "Report this part alone.", "name");
    const QCommandLineOption m_from =
        ValuedOption({QStringLiteral("from")}, "Only readings taken at or after this time.", "time");
    const QCommandLineOption m_to =
        ValuedOption({QStringLiteral("to")}, "Only readings taken at or before this time.", "time");
    const QCommandLineOption m_html = ValuedOption({QStringLiteral("html")}, "Write the report as HTML here.", "file");
    const QCommandLineOption m_pdf = ValuedOption({QStringLiteral("pdf")}, "Write the report as PDF here.", "file");
    const QCommandLineOption m_json = ValuedOption({QStringLiteral("json")}, "Write the figures as JSON here.", "file");
    const QCommandLineOption m_match =
        ValuedOption({QStringLiteral("match")}, "List matched sets of this many parts (with --within).", "K");
    const QCommandLineOption m_within = ValuedOption(
        {QStringLiteral("within")}, "The parts of a matched set lie within this percentage of its mean.", "PCT");
};

} // namespace

std::variant<ReportOptions, platform::CommandLineAnswer> ReadReportOptions(const QStringList& arguments,
                                                                           const QString& databaseFromEnvironment)
{
    try {
        const OptionReader reader(arguments, databaseFromEnvironment);
        // Help or version is returned as the answer, before options() could throw any usage
        // mistake.
        if (auto answer = reader.answerAtOnce())
            return *answer;
        return reader.options();
    } catch (const platform::CommandLineAnswer& mistake) {
        // Every usage mistake thrown by the reader comes back as the result rather than as an
        // exception.
        return mistake;
    }
}

} // namespace report
