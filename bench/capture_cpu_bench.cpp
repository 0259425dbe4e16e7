// rlc-record's processor time a reading, taking every reading against taking one row per
// part, on the same stream: the simulated meter's fixture feeds a seeded lot without end,
// a part every few readings with its contact settling and the empty fixture between, at a
// pace the program keeps up with. The program's user and system time is read from
// /proc/<pid>/stat over a fixed stretch after it has settled, and divided by the readings
// the meter sent meanwhile. Journal, database and CSV live in memory (/dev/shm where there is
// one), so that the disk does not set the figure. Prints each run, the medians and the ratio
// of parts to readings (goal: at most 1.1); never fails on time.
//
// Usage: capture_cpu_bench [seconds measured per run, 40] [rounds, 3]
#include "sim/fixture_feeder.h"
#include "sim/meter_simulator.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace {

constexpr int kReportIntervalMs = 5; // 200 readings a second
constexpr int kDefaultSeconds = 40;
constexpr int kDefaultRounds = 3;
constexpr int kLinkWithinMs = 30000;
constexpr int kSettleMs = 3000; // the first rows written, the journal and database opened
constexpr unsigned kLotSeed = 11;
// In /proc/<pid>/stat, after the name in parentheses: utime and stime are fields 12 and 13.
constexpr int kUserTimeField = 11;
constexpr int kSystemTimeField = 12;

const char* const kModes[] = {"readings", "parts"};

bool runUntil(const std::function<bool()>& condition, int withinMs)
{
    const QDeadlineTimer deadline(withinMs);
    while (!condition() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, int(deadline.remainingTime()));
    return condition();
}

// The process's user and system time in seconds; none once it is gone.
std::optional<double> cpuSeconds(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() <= kSystemTimeField)
        return std::nullopt;
    const double ticks = fields[kUserTimeField].toDouble() + fields[kSystemTimeField].toDouble();
    return ticks / double(sysconf(_SC_CLK_TCK));
}

std::unique_ptr<QTemporaryDir> folderInMemory()
{
    if (QDir(QStringLiteral("/dev/shm")).exists())
        return std::make_unique<QTemporaryDir>(QStringLiteral("/dev/shm/rlc-capture-bench-XXXXXX"));
    return std::make_unique<QTemporaryDir>();
}

// Microseconds of processor time a reading, or none when the run failed.
std::optional<double> measure(const char* mode, int seconds)
{
    const std::unique_ptr<QTemporaryDir> folder = folderInMemory();
    sim::MeterSimulator simulator(folder->filePath(QStringLiteral("dongle")));
    simulator.setIntervalOverrideMs(kReportIntervalMs);
    sim::LotSettings lot;
    lot.seed = kLotSeed;
    auto* feeder = new sim::FixtureFeeder(simulator, sim::Fixture{}, lot);
    feeder->feedLot(std::nullopt);
    qint64 sent = 0;
    QObject::connect(&simulator, &sim::MeterSimulator::frameSent, [&sent] { ++sent; });

    QProcess recorder;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_DATA_HOME"), folder->filePath(QStringLiteral("data")));
    environment.remove(QStringLiteral("RLC_DATABASE"));
    recorder.setProcessEnvironment(environment);
    recorder.setStandardErrorFile(QProcess::nullDevice());
    recorder.start(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("rlc-record")),
                   {QStringLiteral("--port"), simulator.stablePath(), QStringLiteral("--capture"),
                    QString::fromLatin1(mode), QStringLiteral("--csv"), folder->filePath(QStringLiteral("rows.csv"))});
    if (!runUntil([&] { return simulator.isLinked(); }, kLinkWithinMs)) {
        std::fprintf(stderr, "rlc-record --capture %s did not link to the simulated meter\n", mode);
        return std::nullopt;
    }
    runUntil([] { return false; }, kSettleMs);
    const std::optional<double> before = cpuSeconds(recorder.processId());
    const qint64 sentBefore = sent;
    runUntil([] { return false; }, seconds * 1000);
    const std::optional<double> after = cpuSeconds(recorder.processId());
    const qint64 readings = sent - sentBefore;
    recorder.terminate();
    recorder.waitForFinished();
    if (!before || !after || readings == 0) {
        std::fprintf(stderr, "rlc-record --capture %s ended before it was measured\n", mode);
        return std::nullopt;
    }
    return (*after - *before) * 1e6 / double(readings);
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const int seconds = argc > 1 ? std::atoi(argv[1]) : kDefaultSeconds;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : kDefaultRounds;
    std::vector<double> perMode[std::size(kModes)];
    for (int round = 1; round <= rounds; ++round) {
        for (std::size_t mode = 0; mode < std::size(kModes); ++mode) {
            const std::optional<double> microseconds = measure(kModes[mode], seconds);
            if (!microseconds)
                return 1;
            perMode[mode].push_back(*microseconds);
            std::printf("round %d  --capture %-8s %7.1f µs a reading\n", round, kModes[mode], *microseconds);
        }
    }
    const double readings = median(perMode[0]);
    const double parts = median(perMode[1]);
    std::printf("median: readings %.1f µs, parts %.1f µs a reading; parts / readings %.2f (goal: at most 1.1)\n",
                readings, parts, parts / readings);
    return 0;
}
