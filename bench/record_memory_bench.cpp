// rlc-record's resident memory as a recording grows. The real program records from the
// simulated meter into a data folder in memory (/dev/shm where there is one), so that
// neither the line nor the disk sets the pace: the meter reports as fast as the program
// takes its readings, a few dozen ahead of the rows it has written. Its resident memory
// (VmRSS) is read when 10,000 readings have come and again at 1,000,000; without a
// workbook nothing is to grow with the recording, so the goal is the second within a few
// MB of the first. Also prints the processor time per reading. Prints its figures; never
// fails on them. Some twenty minutes on a quiet machine.
#include "sim/meter_simulator.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <sys/resource.h>

#include <cstdio>
#include <memory>
#include <optional>

namespace {

constexpr qint64 kEarlyReadings = 10000;
constexpr qint64 kLateReadings = 1000000;
// Read before the last rows, while the program still records.
constexpr qint64 kCountedReadings = kLateReadings + 100;
// The meter keeps this many readings ahead of the rows written, sending them every tick.
constexpr qint64 kReadingsAhead = 40;
constexpr int kTickMs = 2;
constexpr int kQuietMs = 600000;
constexpr int kRecordingWaitMs = 3600 * 1000;
constexpr double kKilobytesPerMegabyte = 1024;

// The program's resident memory now, in MB; none when the system does not say.
std::optional<double> residentMegabytes(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return std::nullopt;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / kKilobytesPerMegabyte;
    return std::nullopt;
}

double childrenCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    const auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

std::unique_ptr<QTemporaryDir> folderInMemory()
{
    if (QDir(QStringLiteral("/dev/shm")).exists())
        return std::make_unique<QTemporaryDir>(QStringLiteral("/dev/shm/rlc-record-memory-XXXXXX"));
    return std::make_unique<QTemporaryDir>();
}

void printMemory(const char* when, const std::optional<double>& megabytes)
{
    if (megabytes)
        std::printf("resident memory %-28s %8.1f MB\n", when, *megabytes);
    else
        std::printf("resident memory %-28s (not reported)\n", when);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const std::unique_ptr<QTemporaryDir> folder = folderInMemory();
    sim::MeterSimulator simulator(folder->filePath(QStringLiteral("dongle")));
    simulator.setIntervalOverrideMs(kQuietMs);

    QProcess recorder;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_DATA_HOME"), folder->filePath(QStringLiteral("data")));
    environment.remove(QStringLiteral("RLC_DATABASE"));
    recorder.setProcessEnvironment(environment);
    recorder.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    qint64 readings = 0;
    std::optional<double> early, late;
    QObject::connect(&recorder, &QProcess::readyReadStandardOutput, [&] {
        readings += recorder.readAllStandardOutput().count('\n');
        if (!early && readings >= kEarlyReadings)
            early = residentMegabytes(recorder.processId());
        if (!late && readings >= kLateReadings)
            late = residentMegabytes(recorder.processId());
    });
    qint64 sent = 0;
    QTimer pace;
    QObject::connect(&pace, &QTimer::timeout, [&] {
        if (!simulator.isLinked())
            return;
        for (; sent < readings + kReadingsAhead && sent < kCountedReadings + kReadingsAhead; ++sent)
            simulator.sendFrameNow();
    });
    pace.start(kTickMs);
    const double cpuBefore = childrenCpuSeconds();
    QElapsedTimer wall;
    wall.start();
    recorder.start(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("rlc-record")),
                   {QStringLiteral("--port"), simulator.stablePath(), QStringLiteral("--count"),
                    QString::number(kCountedReadings), QStringLiteral("--jsonl")});
    if (!QTest::qWaitFor([&] { return recorder.state() == QProcess::NotRunning; }, kRecordingWaitMs)
        || recorder.exitCode() != 0) {
        std::fprintf(stderr, "rlc-record did not record %lld readings (it recorded %lld)\n", kCountedReadings,
                     readings);
        return 1;
    }
    const double seconds = double(wall.elapsed()) / 1000;
    std::printf("rlc-record --jsonl, journal and database in memory: %lld readings in %.0f s\n", readings, seconds);
    std::printf("processor time %.1f µs a reading\n", (childrenCpuSeconds() - cpuBefore) * 1e6 / double(readings));
    printMemory("after 10,000 readings", early);
    printMemory("after 1,000,000 readings", late);
    if (early && late)
        std::printf("grown by %.1f MB over 990,000 readings (goal: within a few MB)\n", *late - *early);
    return 0;
}
