/*
 * Turns rlc-sim's arguments into SimOptions or into an answer to print. OptionReader declares
 * every option, parses in its constructor, and either answers at once with help or version or
 * checks each value in options(). Each refusal is a CommandLineAnswer thrown from the checks and
 * caught in ReadSimOptions, so the first bad value ends the reading and names the option, the form
 * it takes and the text given. Choice options are matched against word tables whose words also
 * build their help text, and the lot's numbers are finally checked together by requireDrawable.
 */
#include "sim/sim_options.h"

#include "sim/console_commands.h"
#include "platform/command_line_reader.h"

#include <cmath>
#include <stdexcept>
#include <utility>
#include <vector>

namespace sim {
namespace {

using platform::CommandLineAnswer;
using platform::ValuedOption;

// Printed after the options in the help; the settling percentages and the console commands come
// from their own constants, so the text follows them.
QString helpTail()
{
    return QStringLiteral("\nThe first line of output is the port to use (for example through RLC_DONGLE_PORT); it\n"
                          "names the simulator's pseudo-terminal while the dongle is plugged in.\n"
                          "\nThe fixture:\n"
                          "  Without --feed or --demo the part lies on the fixture until it is removed by hand.\n"
                          "  A lot fed puts its parts on one after another, the fixture empty before each: an\n"
                          "  open fixture reads an overload of R, |Z| and L and a few pF of C; a shorted one\n"
                          "  reads near zero of R, |Z| and L and an overload of C. A part's contact settles\n"
                          "  first: one or two readings %1 to %2 % off or an overload. When a counted lot is\n"
                          "  done the simulator says \"fed N parts\" and the fixture stays empty. Parts are\n"
                          "  fed only while the meter is linked, one reading each report interval, and every\n"
                          "  reading wobbles by up to a count of the display's last digit.\n"
                          "\nCommands on standard input:\n")
               .arg(kSettlingLeastOffPct)
               .arg(kSettlingMostOffPct)
        + ConsoleCommands::help();
}

// The words an option takes, each for one choice.
template <typename Choice> using Choices = std::vector<std::pair<QString, Choice>>;

// chosen compares the value with each word by exact QString equality, so "R" is refused; each
// table's order is the order its help lists.
const Choices<ComponentKind> kKinds = {
    {QStringLiteral("r"), ComponentKind::Resistor},
    {QStringLiteral("c"), ComponentKind::Capacitor},
    {QStringLiteral("l"), ComponentKind::Inductor},
};
const Choices<MeterMode> kModes = {
    {QStringLiteral("rlcd"), MeterMode::Rlcd},
    {QStringLiteral("rd"), MeterMode::Rd},
    {QStringLiteral("u"), MeterMode::U},
};
const Choices<EmptyFixture> kEmptyFixtures = {
    {QStringLiteral("open"), EmptyFixture::Open},
    {QStringLiteral("shorted"), EmptyFixture::Shorted},
};

// "r, c or l".
template <typename Choice> QString oneOf(const Choices<Choice>& choices)
{
    QStringList words;
    for (const auto& [word, choice] : choices)
        words << word;
    // The last word is taken off to be joined with "or": r, c, l gives "r, c or l".
    const QString last = words.takeLast();
    return words.join(QStringLiteral(", ")) + QStringLiteral(" or ") + last;
}

// An option whose value is a number unless given, its description saying which.
QCommandLineOption NumberOption(const char* name, const QString& description, const char* valueName, double byDefault)
{
    // The default goes into both the description and the parser's default value, so an option not
    // given reads back as the same text its help shows.
    return QCommandLineOption({QString::fromLatin1(name)},
                              description + QStringLiteral(" (default %1).").arg(byDefault),
                              QString::fromLatin1(valueName), QString::number(byDefault));
}

class OptionReader {
public:
    // Parsing happens in the constructor body, after every option member below has been built.
    explicit OptionReader(const QStringList& arguments) : m_line(arguments, QStringLiteral("rlc-sim"))
    {
        m_line.parser().setApplicationDescription(
            QStringLiteral("Simulated RLC meter behind its Bluetooth dongle, on a pseudo-terminal, with a fixture "
                           "that parts are placed in and taken from, one by one or a lot at a time."));
        m_line.parse({m_component, m_value, m_mode, m_interval, m_link, m_demo, m_feed, m_spread, m_outliers, m_stay,
                      m_empty, m_fixture, m_seed});
    }

    std::optional<CommandLineAnswer> answerAtOnce() const
    {
        // ReadSimOptions asks this before options(), so --help beside a bad --value still prints
        // the help.
        return m_line.helpOrVersion(QStringLiteral("[options]"), helpTail());
    }

    SimOptions options() const
    {
        const QCommandLineParser& parser = m_line.parser();
        // A positional argument is refused before any option is looked at; after that the checks
        // run in the order written and the first refusal ends them.
        if (!parser.positionalArguments().isEmpty())
            throw m_line.usage(QStringLiteral("unexpected argument '%1'").arg(parser.positionalArguments().first()));
        SimOptions options;
        // The kind picks a default part; without --value that part's own value stands.
        options.fixture.part = defaultComponent(chosen(m_component, kKinds));
        if (parser.isSet(m_value)) {
            const QString aboveZero = QStringLiteral("a number above zero");
            options.fixture.part.value = number(m_value, aboveZero);
            // number refuses text, infinities and NaN; the sign is checked here, so 0 or -1 gets
            // the same message.
            if (options.fixture.part.value <= 0)
                throw refusal(m_value, aboveZero);
        }
        options.mode = chosen(m_mode, kModes);
        options.intervalMs = wholeNumber(m_interval, QStringLiteral("a number of milliseconds"));
        options.linkPath = m_line.named(m_link, "path");
        // --feed 0 and --demo both give a lot without end (no parts count); --feed 12 gives parts
        // 12. When both are given --feed wins.
        if (parser.isSet(m_feed)) {
            const int parts = wholeNumber(m_feed, QStringLiteral("a number of parts, 0 for without end"));
            options.feed = LotFeed{parts > 0 ? std::optional<int>(parts) : std::nullopt};
        } else if (parser.isSet(m_demo)) {
            options.feed = LotFeed{};
        }
        options.fixture.empty = chosen(m_fixture, kEmptyFixtures);
        readLot(options);
        return options;
    }

private:
    // The lot's settings, refused as the feeder would refuse them.
    void readLot(SimOptions& options) const
    {
        // Each value is read on its own first, so one that is not a number is refused by name
        // before requireDrawable judges the combination; its std::invalid_argument text becomes
        // the usage message.
        LotSettings& lot = options.lot;
        lot.spreadPct = number(m_spread, QStringLiteral("a percentage"));
        lot.outliersPct = number(m_outliers, QStringLiteral("a percentage"));
        lot.stayReadings = wholeNumber(m_stay, QStringLiteral("a number of readings"));
        lot.emptyReadings = wholeNumber(m_empty, QStringLiteral("a number of readings"));
        // A seed above the largest int fails toInt and is refused, so the cast to unsigned never
        // sees a negative value.
        lot.seed = unsigned(wholeNumber(m_seed, QStringLiteral("a whole number")));
        try {
            requireDrawable(options.fixture.part.value, lot);
        } catch (const std::invalid_argument& refused) {
            throw m_line.usage(QString::fromUtf8(refused.what()));
        }
    }

    // --component, --mode and --fixture all have default words, so an unmatched word is one the
    // user gave.
    template <typename Choice> Choice chosen(const QCommandLineOption& option, const Choices<Choice>& choices) const
    {
        for (const auto& [word, choice] : choices)
            if (m_line.parser().value(option) == word)
                return choice;
        throw refusal(option, oneOf(choices));
    }

    double number(const QCommandLineOption& option, const QString& what) const
    {
        bool isNumber = false;
        const double value = m_line.parser().value(option).toDouble(&isNumber);
        if (!isNumber || !std::isfinite(value))
            throw refusal(option, what);
        return value;
    }

    int wholeNumber(const QCommandLineOption& option, const QString& what) const
    {
        bool isNumber = false;
        // toInt refuses fractions such as "2.5" and negatives are refused here, so 0 is the least
        // value taken; --interval 0 keeps the meter's own interval.
        const int value = m_line.parser().value(option).toInt(&isNumber);
        if (!isNumber || value < 0)
            throw refusal(option, what);
        return value;
    }

    CommandLineAnswer refusal(const QCommandLineOption& option, const QString& what) const
    {
        // Names the option by its last name; e.g. --value abc gives "--value takes a number above
        // zero, not 'abc'". It is returned, so each caller throws it.
        return m_line.usage(
            QStringLiteral("--%1 takes %2, not '%3'").arg(option.names().last(), what, m_line.parser().value(option)));
    }

    platform::CommandLineReader m_line;
    // Declared before the options below, whose defaults are read from it during member
    // initialization; declared after them it would be read before being built.
    const LotSettings m_defaults;
    const QCommandLineOption m_component{{QStringLiteral("component")},
                                         QStringLiteral("Part on the test leads: %1.").arg(oneOf(kKinds)),
                                         QStringLiteral("kind"),
                                         QStringLiteral("r")};
    // With no default, isSet decides whether the kind's default value is replaced.
    const QCommandLineOption m_value =
        ValuedOption({QStringLiteral("value")}, "Its value in ohm, farad or henry; a lot's nominal value.", "number");
    const QCommandLineOption m_mode{{QStringLiteral("mode")},
                                    QStringLiteral("Starting mode: %1.").arg(oneOf(kModes)),
                                    QStringLiteral("mode"),
                                    QStringLiteral("rlcd")};
    const QCommandLineOption m_interval{{QStringLiteral("interval")},
                                        QStringLiteral("Report interval in ms instead of the meter's."),
                                        QStringLiteral("ms"),
                                        QStringLiteral("0")};
    const QCommandLineOption m_link = ValuedOption(
        {QStringLiteral("link")}, "Keep the link to the current device here (default: in a temporary folder).", "path");
    const QCommandLineOption m_demo{
        QStringLiteral("demo"), QStringLiteral("Feed parts without end, as --feed 0 does, with the lot's defaults.")};
    const QCommandLineOption m_feed = ValuedOption(
        {QStringLiteral("feed")}, "Feed a lot of N parts drawn around the value (0: without end), then say so.", "N");
    // The stated upper bound is not checked here; readLot leaves the refusal of the lot's settings
    // to requireDrawable.
    const QCommandLineOption m_spread = NumberOption(
        "spread",
        QStringLiteral("The lot's standard deviation in percent of its nominal, up to %1").arg(kMostSpreadPct), "pct",
        m_defaults.spreadPct);
    const QCommandLineOption m_outliers =
        NumberOption("outliers",
                     QStringLiteral("Percent of the parts drawn %1 to %2 % off the nominal")
                         .arg(kOutlierLeastOffPct)
                         .arg(kOutlierMostOffPct),
                     "pct", m_defaults.outliersPct);
    const QCommandLineOption m_stay =
        NumberOption("stay",
                     QStringLiteral("Readings a part lies on the fixture, its contact settling included, at least %1")
                         .arg(kLeastStayReadings),
                     "readings", m_defaults.stayReadings);
    const QCommandLineOption m_empty =
        NumberOption("empty", QStringLiteral("Readings of the empty fixture before each part"), "readings",
                     m_defaults.emptyReadings);
    const QCommandLineOption m_fixture{
        {QStringLiteral("fixture")},
        QStringLiteral("What the empty fixture holds: %1 leads.").arg(oneOf(kEmptyFixtures)),
        QStringLiteral("leads"),
        QStringLiteral("open")};
    // One seed serves both the lot's draw and, in rlc-sim, the readings' display noise.
    const QCommandLineOption m_seed =
        NumberOption("seed", QStringLiteral("Seed of the lot and of the readings' noise"), "number", m_defaults.seed);
};

} // namespace

std::variant<SimOptions, CommandLineAnswer> ReadSimOptions(const QStringList& arguments)
{
    // Every CommandLineAnswer thrown inside, from the reader's construction or its checks, comes
    // back as the variant's answer, so a bad command line reaches the caller as a value.
    try {
        const OptionReader reader(arguments);
        if (auto answer = reader.answerAtOnce())
            return *answer;
        return reader.options();
    } catch (const CommandLineAnswer& mistake) {
        return mistake;
    }
}

} // namespace sim
