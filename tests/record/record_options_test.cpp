// The recorder's command line: what each option asks for, and every mistake answered with
// the usage exit code and words that name the option.
#include "record/record_error.h"
#include "record/record_options.h"
#include "qt_printers.h"
#include "rlc_version.h"

#include <gtest/gtest.h>

#include <functional>

using namespace std::chrono_literals;

namespace {

using record::CommandLineAnswer;
using record::RecordOptions;

// Puts a program path in front of the options, so the list is shaped like a process's arguments
// with the program first, and each case lists only the options.
std::variant<RecordOptions, CommandLineAnswer> read(const QStringList& options)
{
    return record::ReadRecordOptions(QStringList{QStringLiteral("/usr/bin/rlc-record")} + options);
}

// One case of options that are read successfully; its name becomes the test's name through the
// suite's naming lambda, so it must be a valid identifier and unique.
struct OptionsCase {
    const char* name;
    QStringList arguments;
    std::function<void(RecordOptions&)> expected; // applied to the defaults
};

class RecordOptionsRead : public testing::TestWithParam<OptionsCase> {};

// Each field is compared on its own line, so a mismatch names the field; a field added to
// RecordOptions goes unchecked until it gets a line here.
TEST_P(RecordOptionsRead, AsTheOptionsSay)
{
    const auto result = read(GetParam().arguments);
    // If the options are refused, the assertion prints the recorder's own answer, which tells
    // which option failed.
    ASSERT_TRUE(std::holds_alternative<RecordOptions>(result))
        << std::get<CommandLineAnswer>(result).text.toStdString();
    const RecordOptions& options = std::get<RecordOptions>(result);
    // The expectation starts from the defaults and then takes the case's changes, so a case that
    // changes nothing expects the defaults exactly.
    RecordOptions expected;
    GetParam().expected(expected);
    EXPECT_EQ(options.port, expected.port);
    EXPECT_EQ(options.profilePath, expected.profilePath);
    EXPECT_EQ(options.partNumber, expected.partNumber);
    EXPECT_EQ(options.intervalItem, expected.intervalItem);
    EXPECT_EQ(options.count, expected.count);
    EXPECT_EQ(options.duration, expected.duration);
    EXPECT_EQ(options.linkTimeout, expected.linkTimeout);
    EXPECT_EQ(options.csvPath, expected.csvPath);
    EXPECT_EQ(options.jsonLines, expected.jsonLines);
    EXPECT_EQ(options.xlsxPath, expected.xlsxPath);
    EXPECT_EQ(options.capture, expected.capture);
    EXPECT_EQ(options.captureSettings, expected.captureSettings);
}

// The last case is the largest timeout the recorder accepts: 2147483 s is 2 147 483 000 ms, the
// most whole seconds below 2^31 − 1 ms (2 147 483 647).
INSTANTIATE_TEST_SUITE_P(
    Cases, RecordOptionsRead,
    testing::Values(
        OptionsCase{"NothingGivenRecordsCsvToStandardOutputForEver", {}, [](RecordOptions&) {}},
        OptionsCase{"PartOfAProfile",
                    {"--profile", "/p/parts.hex1", "--part", "3"},
                    [](RecordOptions& o) {
                        // A profile path and a part number are given together; the mistake cases
                        // refuse either one alone.
                        o.profilePath = "/p/parts.hex1";
                        o.partNumber = 3;
                    }},
        OptionsCase{"IntervalsAreTheBoxItems", {"--interval", "0.5"}, [](RecordOptions& o) { o.intervalItem = 0; }},
        OptionsCase{"TwoSecondInterval", {"--interval", "2"}, [](RecordOptions& o) { o.intervalItem = 2; }},
        OptionsCase{"ShortOptions",
                    {"-p", "/dev/ttyACM0", "-n", "25", "-d", "15m"},
                    [](RecordOptions& o) {
                        // -p, -n and -d are the short forms of --port, --count and --duration, and
                        // 15m reads as fifteen minutes.
                        o.port = "/dev/ttyACM0";
                        o.count = 25;
                        o.duration = 15min;
                    }},
        OptionsCase{"Outputs",
                    {"--csv", "a.csv", "--jsonl", "--xlsx", "b.xlsx"},
                    [](RecordOptions& o) {
                        // --jsonl takes no value, so "--xlsx" after it is read as the next option
                        // and not as a file name for --jsonl.
                        o.csvPath = "a.csv";
                        o.jsonLines = true;
                        o.xlsxPath = "b.xlsx";
                    }},
        OptionsCase{"OneRowPerPartWithTheDefaults",
                    {"--capture", "parts"},
                    [](RecordOptions& o) { o.capture = recording::CaptureMode::OnePerPart; }},
        OptionsCase{"HowPartsAreTaken",
                    {"--capture=parts", "--presence", "2.2e-11", "--settle", "5", "--settle-tolerance", "0.3"},
                    [](RecordOptions& o) {
                        // The value joined by an equals sign reads the same as a separate
                        // argument, and the three capture settings each take their number as
                        // written.
                        o.capture = recording::CaptureMode::OnePerPart;
                        o.captureSettings = {.presence = 2.2e-11, .settleReadings = 5, .settleTolerancePct = 0.3};
                    }},
        OptionsCase{"EveryReadingByName",
                    {"--capture", "readings"},
                    [](RecordOptions& o) { o.capture = recording::CaptureMode::EveryReading; }},
        OptionsCase{
            "LinkTimeoutZeroWaitsForEver", {"--link-timeout", "0"}, [](RecordOptions& o) { o.linkTimeout = 0s; }},
        OptionsCase{"LongestLinkTimeoutTheTimerKeeps",
                    {"--link-timeout", "2147483"},
                    [](RecordOptions& o) { o.linkTimeout = 2147483s; }}),
    [](const testing::TestParamInfo<OptionsCase>& test) { return std::string(test.param.name); });

// One refused command line: the exit code must be the usage error, and the text must start with
// the program's name, contain `named` and point to --help.
struct MistakeCase {
    const char* name;
    QStringList arguments;
    const char* named; // the words that tell the user what to change
};

class RecordOptionsMistake : public testing::TestWithParam<MistakeCase> {};

TEST_P(RecordOptionsMistake, IsAUsageErrorThatNamesIt)
{
    // A refusal is a CommandLineAnswer and never a RecordOptions, so the test stops at once if the
    // options are accepted.
    const auto result = read(GetParam().arguments);
    ASSERT_TRUE(std::holds_alternative<CommandLineAnswer>(result));
    const CommandLineAnswer& answer = std::get<CommandLineAnswer>(result);
    EXPECT_EQ(answer.exitCode, record::UsageError);
    EXPECT_TRUE(answer.text.startsWith(QStringLiteral("rlc-record: "))) << answer.text.toStdString();
    EXPECT_TRUE(answer.text.contains(QString::fromUtf8(GetParam().named))) << answer.text.toStdString();
    EXPECT_TRUE(answer.text.contains(QStringLiteral("--help"))) << "where to read more";
}

// The limits are checked arithmetically. 596 h is 2 145 600 000 ms, which is below 2^31 − 1 ms,
// while 597 h is 2 149 200 000 ms, which is above it. Likewise 2147484 s is 2 147 484 000 ms,
// which is above it.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecordOptionsMistake,
    testing::Values(
        MistakeCase{"UnknownOption", {"--colour"}, "colour"}, MistakeCase{"MissingValue", {"--csv"}, "csv"},
        MistakeCase{"StrayArgument", {"readings.csv"}, "readings.csv"},
        MistakeCase{"IntervalNotOfTheMeter", {"--interval", "3"}, "0.5, 1 or 2"},
        MistakeCase{"CountOfNothing", {"--count", "0"}, "--count"},
        MistakeCase{"CountNotANumber", {"--count", "ten"}, "'ten'"},
        MistakeCase{"DurationWithoutMeaning", {"--duration", "soon"}, "--duration"},
        MistakeCase{"NegativeLinkTimeout", {"--link-timeout", "-5"}, "--link-timeout"},
        MistakeCase{"ProfileWithoutPart", {"--profile", "parts.hex1"}, "--part"},
        MistakeCase{"PartWithoutProfile", {"--part", "2"}, "--profile"},
        MistakeCase{"PartNumberZero", {"--profile", "parts.hex1", "--part", "0"}, "'0'"},
        // Longer than the recorder's timers keep: they would fire at once or never.
        MistakeCase{"DurationBeyondTheTimer", {"--duration", "597h"}, "up to 596h"},
        MistakeCase{"LinkTimeoutBeyondTheTimer", {"--link-timeout", "2147484"}, "up to 2147483"},
        // An empty name, as an unset variable in a script gives it, names nothing.
        MistakeCase{"EmptyPort", {"-p", ""}, "--port takes a serial port"},
        MistakeCase{"EmptyProfile", {"--profile", "", "--part", "1"}, "--profile takes a file name"},
        MistakeCase{"EmptyCsvFile", {"--csv="}, "--csv takes a file name"},
        MistakeCase{"EmptyWorkbook", {"--xlsx", ""}, "--xlsx takes a file name"},
        MistakeCase{"CaptureOfNeither", {"--capture", "part"}, "readings or parts"},
        // Settings of a capture that does not run would be passed over unseen.
        MistakeCase{"PresenceWithoutParts", {"--presence", "1e-9"}, "--capture parts"},
        MistakeCase{"SettleWhileTakingReadings", {"--capture", "readings", "--settle", "4"}, "--capture parts"},
        MistakeCase{"PresenceOfNothing", {"--capture", "parts", "--presence", "0"}, "--presence"},
        MistakeCase{"PresenceNotANumber", {"--capture", "parts", "--presence", "1nF"}, "'1nF'"},
        MistakeCase{"SettleOnOneReading", {"--capture", "parts", "--settle", "1"}, "from 2 to 100"},
        MistakeCase{"ToleranceOfEverything", {"--capture", "parts", "--settle-tolerance", "100"}, "below 100"}),
    [](const testing::TestParamInfo<MistakeCase>& test) { return std::string(test.param.name); });

TEST(RecordOptionsAnswer, HelpListsOptionsExitCodesAndEnvironment)
{
    // --help is an answer and not a mistake: it exits with Done, and the text must name each
    // option, the exit codes and both environment variables the recorder reads.
    const auto result = read({QStringLiteral("--help")});
    ASSERT_TRUE(std::holds_alternative<CommandLineAnswer>(result));
    const CommandLineAnswer& help = std::get<CommandLineAnswer>(result);
    EXPECT_EQ(help.exitCode, record::Done);
    EXPECT_TRUE(help.text.startsWith(QStringLiteral("Usage: rlc-record [options]\n"))) << help.text.toStdString();
    for (const char* word : {"--profile", "--part", "--interval", "--count", "--duration", "--csv", "--jsonl", "--xlsx",
                             "--port", "Exit codes", "RLC_DONGLE_PORT", "XDG_DATA_HOME"})
        EXPECT_TRUE(help.text.contains(QLatin1String(word))) << word;
}

TEST(RecordOptionsAnswer, VersionIsTheProjects)
{
    // RLC_VERSION is a string macro, so it joins the surrounding literals into a single line
    // ending in a newline.
    const auto result = read({QStringLiteral("--version")});
    ASSERT_TRUE(std::holds_alternative<CommandLineAnswer>(result));
    EXPECT_EQ(std::get<CommandLineAnswer>(result).exitCode, record::Done);
    EXPECT_EQ(std::get<CommandLineAnswer>(result).text, QStringLiteral("rlc-record " RLC_VERSION "\n"));
}

// A length of nullopt means ParseDuration refuses the text.
struct DurationCase {
    const char* text;
    std::optional<std::chrono::milliseconds> length;
};

class DurationText : public testing::TestWithParam<DurationCase> {};

TEST_P(DurationText, ReadsAsTheLengthItSays)
{
    // The text is read as Latin-1, which is enough because every case is plain ASCII.
    EXPECT_EQ(record::ParseDuration(QString::fromLatin1(GetParam().text)), GetParam().length);
}

// A bare number counts as seconds, and s, m and h follow the number directly. Fractions are
// allowed: 1.5h is 90 min and 33333.001s keeps its millisecond. Spaces around the text are
// dropped, but a space before the unit is refused. So are zero, anything under a millisecond
// (0.0004 s is 0.4 ms), negative values, unknown units, a unit with no number, an empty text,
// anything past 596 h and a number too large to hold.
INSTANTIATE_TEST_SUITE_P(Cases, DurationText,
                         testing::Values(DurationCase{"90", 90s}, DurationCase{"90s", 90s}, DurationCase{"15m", 15min},
                                         DurationCase{"2h", 2h}, DurationCase{"1.5h", 90min},
                                         DurationCase{"0.5", 500ms}, DurationCase{" 3m ", 3min},
                                         DurationCase{"33333.001s", 33333001ms}, DurationCase{"0.0004", std::nullopt},
                                         DurationCase{"0", std::nullopt}, DurationCase{"-5s", std::nullopt},
                                         DurationCase{"5 s", std::nullopt}, DurationCase{"5d", std::nullopt},
                                         DurationCase{"m", std::nullopt}, DurationCase{"", std::nullopt},
                                         DurationCase{"596h", 596h}, DurationCase{"597h", std::nullopt},
                                         DurationCase{"99999999999999999999", std::nullopt}));

} // namespace
