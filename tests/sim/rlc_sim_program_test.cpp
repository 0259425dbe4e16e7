// The rlc-sim program as a person or a script drives it: the port on its first line,
// commands on its standard input, the meter's readings on the port.
#include "qt_printers.h"
#include "shown_primary.h"

#include "sim/frame_encoder.h"
#include "sim/lot_draw.h"

#include <QDir>
#include <QFileInfo>
#include <QDeadlineTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QSerialPort>
#include <QTest>
#include <cmath>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

// This bounds each single wait on the program or the port; the lot test uses the longer kLotWaitMs
// for its whole run.
constexpr int kWaitMs = 3000;
constexpr int kLotWaitMs = 60000;
// A few counts of the display's last digit, far less than a settling contact's readings off.
constexpr double kShownShare = 1e-3;

// symlink_status does not follow the link, so this is true for the link itself even when its
// target is gone, and false for a plain file at the path.
bool linkExists(const QString& path)
{
    return std::filesystem::is_symlink(std::filesystem::symlink_status(path.toStdString()));
}

QString nextLine(QProcess& program)
{
    // Waits until a whole line is buffered or a wait times out; on timeout readLine returns any
    // partial text, often empty, which then fails the caller's comparison.
    while (!program.canReadLine() && program.waitForReadyRead(kWaitMs)) {}
    return QString::fromLocal8Bit(program.readLine()).trimmed();
}

QString answerTo(QProcess& program, const QByteArray& command)
{
    // Answers to console commands come on standard output, one line each.
    program.write(command + '\n');
    return nextLine(program);
}

// The line on standard error that answers a command the simulator cannot carry out.
QString refusalOf(QProcess& program, const QByteArray& command)
{
    program.write(command + '\n');
    QByteArray said;
    // Standard error is gathered across reads until it holds a newline, so the returned text may
    // hold more than one line.
    const bool answered = QTest::qWaitFor(
        [&] {
            said += program.readAllStandardError();
            return said.contains('\n');
        },
        kWaitMs);
    // A missing answer is recorded as a failure, but whatever was read is still returned.
    EXPECT_TRUE(answered) << command.toStdString();
    return QString::fromLocal8Bit(said).trimmed();
}

const QString kProgram = QStringLiteral(RLC_BIN_DIR "/rlc-sim");

// Starts the simulator and returns the port it names on its first line.
QString started(QProcess& program, const QStringList& arguments)
{
    program.start(kProgram, arguments);
    EXPECT_TRUE(program.waitForStarted(kWaitMs));
    // The port path is the program's first output line; if nothing arrives it is empty, and
    // linkExists then fails on it.
    return nextLine(program);
}

void end(QProcess& program)
{
    // A zero exit code after terminate shows the program treats that request as a normal end.
    program.terminate();
    EXPECT_TRUE(program.waitForFinished(kWaitMs));
    EXPECT_EQ(program.exitCode(), 0);
}

bool shows(const ShownPrimary& reading, double value)
{
    // An overload never counts; otherwise the relative error must be under kShownShare, so for
    // 1200 the value must lie strictly between 1198.8 and 1201.2.
    return !reading.value.overload && std::fabs(reading.value.value / value - 1) < kShownShare;
}

// The logger's end of the simulator's port: linked to the meter, then read frame by frame.
class MeterLine {
public:
    // The port is only named here; link opens it.
    explicit MeterLine(const QString& port) : m_serial(port) {}

    void link()
    {
        // These ASSERTs return only from link, so callers wrap it in ASSERT_NO_FATAL_FAILURE to
        // stop the test.
        ASSERT_TRUE(m_serial.open(QIODevice::ReadWrite)) << m_serial.errorString().toStdString();
        m_serial.write(kLink);
        ASSERT_EQ(received(kLinked.size()), kLinked);
    }

    // Reads exactly one frame's worth of bytes; a short read after a timeout is flagged by
    // shownPrimary and gives an empty reading.
    ShownPrimary next() { return shownPrimary(received(sim::kFrameLength)); }

    // Reads until a reading shows the value, after those on their way and a settling contact's.
    bool comesToShow(double value)
    {
        return comesTo([value](const ShownPrimary& r) { return shows(r, value); });
    }
    bool comesTo(const std::function<bool(const ShownPrimary&)>& holds)
    {
        // The deadline is checked only between frames, so one slow next can run past it by up to
        // another kWaitMs.
        const QDeadlineTimer deadline(kWaitMs);
        while (!deadline.hasExpired())
            if (holds(next()))
                return true;
        return false;
    }

private:
    static inline const QByteArray kLink = QByteArrayLiteral("AT+CONNL");
    static inline const QByteArray kLinked = QByteArrayLiteral("OK+CONNLOK+CONN\r\n");

    QByteArray received(qsizetype count)
    {
        // Waits until count bytes are buffered or a wait times out, then reads at most count,
        // leaving any later bytes for the next call.
        while (m_serial.bytesAvailable() < count && m_serial.waitForReadyRead(kWaitMs)) {}
        return m_serial.read(count);
    }

    QSerialPort m_serial;
};

TEST(RlcSimProgram, PrintsItsStableLinkAndUnplugsAndReplugsOnCommand)
{
    QProcess program;
    const QString port = started(program, {QStringLiteral("--demo")});
    // Even with --demo, the first line names a port whose path must be a symbolic link.
    ASSERT_TRUE(linkExists(port)) << port.toStdString();

    EXPECT_EQ(answerTo(program, "unplug"), QStringLiteral("unplugged"));
    // Unplugging removes the link itself.
    EXPECT_FALSE(linkExists(port));
    EXPECT_EQ(answerTo(program, "deliver split 7"), QStringLiteral("delivery: split 7"));
    // paired keeps the split 7 chosen before it, while normal clears both.
    EXPECT_EQ(answerTo(program, "deliver paired"), QStringLiteral("delivery: paired, split 7"));
    EXPECT_EQ(answerTo(program, "deliver normal"), QStringLiteral("delivery: normal"));
    const QString pluggedIn = answerTo(program, "replug");
    ASSERT_TRUE(linkExists(port));
    // The link returns at the same path, and the answer names the device it now points to.
    EXPECT_EQ(pluggedIn, QStringLiteral("plugged in: ") + QFileInfo(port).symLinkTarget());

    QSerialPort serial(port);
    ASSERT_TRUE(serial.open(QIODevice::ReadWrite)) << serial.errorString().toStdString();
    // Before any link command, the port answers a plain AT with OK.
    serial.write("AT");
    EXPECT_TRUE(QTest::qWaitFor([&] { return serial.bytesAvailable() >= 2; }, kWaitMs));
    EXPECT_EQ(serial.readAll(), "OK");
    serial.close();

    // An unknown delivery mode is refused on standard error, not standard output.
    program.write("deliver sideways\n");
    EXPECT_TRUE(QTest::qWaitFor([&] { return program.readAllStandardError().contains("not a command"); }, kWaitMs));

    // Closing standard input must leave the program running until terminate.
    program.closeWriteChannel();
    QTest::qWait(100);
    EXPECT_EQ(program.state(), QProcess::Running) << "the end of the commands does not end the simulator";
    program.terminate();
    ASSERT_TRUE(program.waitForFinished(kWaitMs));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    // QFileInfo(port).path() is the folder holding the link, which must be gone after exit.
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(port).path())) << "its temporary folder goes with it";
}

TEST(RlcSimProgram, PlacesAndRemovesPartsByHandOnItsLeads)
{
    QProcess program;
    const QString port = started(
        program,
        {QStringLiteral("--value"), QStringLiteral("1000"), QStringLiteral("--interval"), QStringLiteral("20")});
    ASSERT_TRUE(linkExists(port));
    // Parts are numbered in order from 1, counting the one given by --value; 4.75e3 is accepted
    // and echoed as 4750.
    const struct {
        const char* command;
        const char* answer;
    } answered[] = {
        {"remove", "removed part 1 (1000)"}, // it lay there from the start
        {"place 4.75e3", "placed part 2 (4750)"},
        {"place 1200", "placed part 3 (1200)"}, // swapped for the one lying there
    };
    for (const auto& [command, answer] : answered)
        EXPECT_EQ(answerTo(program, command), QString::fromLatin1(answer)) << command;

    MeterLine line(port);
    ASSERT_NO_FATAL_FAILURE(line.link());
    // comesToShow skips readings still in flight and those of the settling contact; the reading
    // after that must still show 1200.
    EXPECT_TRUE(line.comesToShow(1200));
    EXPECT_TRUE(shows(line.next(), 1200)) << "it lies there";
    EXPECT_EQ(answerTo(program, "remove"), QStringLiteral("removed part 3 (1200)"));
    // With the part removed, the open fixture reads an overload.
    EXPECT_TRUE(line.comesTo([](const ShownPrimary& r) { return r.value.overload; })) << "the open fixture";

    // place without a value draws one, and the answer carries it in parentheses.
    const QString drawn = answerTo(program, "place");
    const QRegularExpressionMatch placed =
        QRegularExpression(QStringLiteral(R"(^placed part 4 \((.+)\)$)")).match(drawn);
    ASSERT_TRUE(placed.hasMatch()) << drawn.toStdString();
    const double value = placed.captured(1).toDouble();
    // The drawn value must lie within kOutlierMostOffPct percent of the 1000 given.
    EXPECT_NEAR(value, 1000, 1000 * sim::kOutlierMostOffPct / 100) << "drawn around the value";
    EXPECT_TRUE(line.comesToShow(value));
    end(program);
}

TEST(RlcSimProgram, RefusesWhatTheFixtureCannotDoSayingWhy)
{
    QProcess program;
    // With --demo a feed is running, so placing and removing by hand are refused.
    ASSERT_TRUE(linkExists(started(program, {QStringLiteral("--demo")})));
    const struct {
        const char* command;
        const char* said;
    } refused[] = {
        {"place", "rlc-sim: place: a feed is under way"},
        {"remove", "rlc-sim: remove: a feed is under way"},
        {"place -5", "rlc-sim: place -5: VALUE is a number above zero"},
        {"place 4k7", "rlc-sim: place 4k7: VALUE is a number above zero"},
        {"place 1 2", "rlc-sim: not a command: place 1 2"},
    };
    // startsWith is used because a refusal may go on after the part checked here.
    for (const auto& [command, said] : refused)
        EXPECT_TRUE(refusalOf(program, command).startsWith(QString::fromLatin1(said))) << command;
    end(program);

    // Without arguments a 4700 part lies on the leads, so the first remove succeeds and the second
    // finds nothing to remove.
    ASSERT_TRUE(linkExists(started(program, {})));
    EXPECT_EQ(answerTo(program, "remove"), QStringLiteral("removed part 1 (4700)"));
    EXPECT_EQ(refusalOf(program, "remove"), QStringLiteral("rlc-sim: remove: the fixture holds no part to remove"));
    end(program);
}

TEST(RlcSimProgram, FeedsALotWhileLinkedAndSaysHowManyItFed)
{
    const int stay = sim::kLeastStayReadings;
    const int empty = 1;
    const double nominal = 1000;
    QProcess program;
    // Three parts at value 1000 with no spread and no outliers; stay and empty are counts of
    // readings, as the trailing loop uses them.
    const QString port =
        started(program,
                {QStringLiteral("--feed"), QStringLiteral("3"), QStringLiteral("--stay"), QString::number(stay),
                 QStringLiteral("--empty"), QString::number(empty), QStringLiteral("--value"), QString::number(nominal),
                 QStringLiteral("--spread"), QStringLiteral("0"), QStringLiteral("--outliers"), QStringLiteral("0"),
                 QStringLiteral("--interval"), QStringLiteral("10")});
    ASSERT_TRUE(linkExists(port));

    // Each part is a run of readings of the nominal; between them the open fixture reads an
    // overload and a placed part's contact reads a few percent off.
    MeterLine line(port);
    ASSERT_NO_FATAL_FAILURE(line.link());
    std::vector<int> runs;
    bool inRun = false;
    // see counts runs of consecutive readings that show the nominal. Any other reading that is not
    // an overload must be off by at least kSettlingLeastOffPct percent, less kShownShare, so a
    // settling reading is never taken for the part.
    const auto see = [&](const ShownPrimary& reading) {
        const bool ofThePart = shows(reading, nominal);
        if (ofThePart && !inRun)
            runs.push_back(0);
        if (ofThePart) {
            ++runs.back();
        } else if (!reading.value.overload) {
            EXPECT_GE(std::fabs(reading.value.value / nominal - 1), sim::kSettlingLeastOffPct / 100 - kShownShare);
        }
        inRun = ofThePart;
    };
    const QDeadlineTimer deadline(kLotWaitMs); // however long the lot takes on a loaded machine
    // Reading stops once three runs have been seen and the third has ended, or when the deadline
    // passes.
    while ((runs.size() < 3 || inRun) && !deadline.hasExpired())
        see(line.next());
    // Were a part fed beyond the lot, it would be on the leads within a part's readings.
    for (int reading = 0; reading < 2 * (empty + stay); ++reading)
        see(line.next());

    ASSERT_EQ(runs.size(), 3U) << "none fed before the meter was linked, none after the lot";
    for (const int readings : runs) {
        // A run is shorter than stay because the settling contact's readings come first, but by no
        // more than kMostSettlingReadings.
        EXPECT_GE(readings, stay - sim::kMostSettlingReadings);
        EXPECT_LT(readings, stay) << "its contact settles first";
    }
    // After the lot, the program prints how many parts it fed.
    EXPECT_TRUE(QTest::qWaitFor([&] { return program.canReadLine(); }, kWaitMs));
    EXPECT_EQ(nextLine(program), QStringLiteral("fed 3 parts"));
    // Numbering continues after the three fed parts, and place works again once the feed is over.
    EXPECT_EQ(answerTo(program, "place 990"), QStringLiteral("placed part 4 (990)")) << "the hand is free again";
    end(program);
}

TEST(RlcSimProgram, HelpListsTheConsoleCommandsAndMistakesAreNamed)
{
    QProcess program;
    ASSERT_TRUE(linkExists(started(program, {})));
    program.write("help\n");
    QStringList commands;
    // Lines are gathered until the help command's own line appears, so the whole list is in.
    while (!commands.contains(QStringLiteral("help                these lines")) && program.waitForReadyRead(kWaitMs))
        while (program.canReadLine())
            commands << QString::fromLocal8Bit(program.readLine()).trimmed();
    end(program);

    // The same QProcess is reused; --help prints to standard output and exits with 0.
    program.start(kProgram, {QStringLiteral("--help")});
    ASSERT_TRUE(program.waitForFinished(kWaitMs));
    EXPECT_EQ(program.exitCode(), 0);
    const QString help = QString::fromLocal8Bit(program.readAllStandardOutput());
    for (const char* expected : {"place [VALUE]", "remove", "deliver split N"})
        EXPECT_TRUE(commands.join(u'\n').contains(QString::fromLatin1(expected))) << expected;
    // Every console line must also appear in the --help text.
    for (const QString& command : commands)
        EXPECT_TRUE(help.contains(command)) << command.toStdString();

    const struct {
        QStringList arguments;
        const char* named;
    } mistakes[] = {
        {{QStringLiteral("--value"), QStringLiteral("0")}, "--value"},
        {{QStringLiteral("--component"), QStringLiteral("x")}, "--component takes r, c or l"},
        {{QStringLiteral("--fixture"), QStringLiteral("loose")}, "--fixture takes open or shorted"},
        {{QStringLiteral("--feed"), QStringLiteral("-1")}, "--feed"},
        {{QStringLiteral("--spread"), QStringLiteral("50")}, "spread"},
        {{QStringLiteral("--stay"), QStringLiteral("2")}, "stay at least 6"},
        {{QStringLiteral("--seed"), QStringLiteral("x")}, "--seed"},
    };
    // Each bad option must end the program with code 1, name the option or its rule, and point to
    // rlc-sim --help.
    for (const auto& [arguments, named] : mistakes) {
        program.start(kProgram, arguments);
        ASSERT_TRUE(program.waitForFinished(kWaitMs));
        const QString said = QString::fromLocal8Bit(program.readAllStandardError());
        EXPECT_EQ(program.exitCode(), 1) << named;
        EXPECT_TRUE(said.contains(QString::fromLatin1(named))) << said.toStdString();
        EXPECT_TRUE(said.contains(QStringLiteral("rlc-sim --help"))) << said.toStdString();
    }
}

} // namespace
