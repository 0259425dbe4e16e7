// The files written as readings come, as strace sees rlc-record write them against the
// simulated meter: the journal and the --csv file are appended to, each row synced before the
// next is written, and each one's folder synced after the file is made and before its first
// reading.
#include "traced_run.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace {

constexpr int kReadings = 3;
constexpr int kReportMs = 100;
constexpr int kLinkWaitMs = 20'000;
constexpr int kLinkPollMs = 50;

bool opensToWrite(const TracedCall& call, const QString& file)
{
    return call.name.startsWith(QLatin1String("open")) && call.text.contains(u'"' + file + u'"')
        && call.text.contains(QLatin1String("O_WRONLY"));
}

// After the call that makes the file, its folder is synced before its first reading (the
// titles may come first), and every write is synced before the next write to it, the last
// one included.
void expectAppendedAndSynced(const QList<TracedCall>& calls, const QString& file)
{
    SCOPED_TRACE(file.toStdString());
    const QString descriptor = u'<' + file + u'>';
    const QString folder = u'<' + QFileInfo(file).absolutePath() + u'>';
    qsizetype made = -1;
    for (qsizetype index = 0; index < calls.size(); ++index)
        if (opensToWrite(calls[index], file))
            made = index;
    ASSERT_GE(made, 0) << "the file was never made";
    bool folderSynced = false;
    bool unsyncedWrite = false;
    int writes = 0;
    for (qsizetype index = made + 1; index < calls.size(); ++index) {
        const TracedCall& call = calls[index];
        EXPECT_FALSE((call.name.startsWith(QLatin1String("rename")) || call.name.contains(QLatin1String("truncate")))
                     && call.text.contains(file))
            << call.text.toStdString() << ": appended to, never replaced";
        if (call.name == QLatin1String("fsync") && call.text.contains(folder))
            folderSynced = true;
        if (call.name == QLatin1String("fsync") && call.text.contains(descriptor))
            unsyncedWrite = false;
        if (call.name == QLatin1String("write") && call.text.contains(descriptor)) {
            EXPECT_TRUE(folderSynced || writes == 0) << "a reading was written before the folder knew of the file";
            EXPECT_FALSE(unsyncedWrite) << call.text.toStdString() << " follows a write not yet synced";
            unsyncedWrite = true;
            ++writes;
        }
    }
    EXPECT_FALSE(unsyncedWrite) << "the last row was not synced";
    EXPECT_GT(writes, kReadings) << "the titles and every reading";
}

TEST(StreamedFiles, TheJournalAndTheRecordersCsvAreSyncedRowByRowAndTheirFoldersOnceWhenMade)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString work = QFileInfo(folder.path()).canonicalFilePath();
    const QString link = work + QStringLiteral("/dongle");
    QProcess simulator;
    simulator.start(QStringLiteral(RLC_BIN_DIR "/rlc-sim"),
                    {QStringLiteral("--link"), link, QStringLiteral("--interval"), QString::number(kReportMs)});
    ASSERT_TRUE(simulator.waitForStarted());
    for (int waited = 0; !QFileInfo::exists(link) && waited < kLinkWaitMs; waited += kLinkPollMs)
        QThread::msleep(kLinkPollMs);
    ASSERT_TRUE(QFileInfo::exists(link)) << "the simulator made no link";

    const QString csv = work + QStringLiteral("/readings.csv");
    qputenv("XDG_DATA_HOME", (work + QStringLiteral("/data")).toUtf8());
    const TracedRun run = RunTraced(QStringLiteral(RLC_BIN_DIR "/rlc-record"),
                                    {QStringLiteral("--port"), link, QStringLiteral("--csv"), csv,
                                     QStringLiteral("--count"), QString::number(kReadings), QStringLiteral("--db"),
                                     QStringLiteral("sqlite://") + work + QStringLiteral("/m.sqlite")},
                                    work + QStringLiteral("/record.strace"));
    qunsetenv("XDG_DATA_HOME");
    simulator.kill();
    simulator.waitForFinished();
    ASSERT_EQ(run.exitCode, 0) << run.standardError.toStdString();

    const QStringList journals =
        QDir(work + QStringLiteral("/data/RLC_Data/journal")).entryList({QStringLiteral("*.csv")}, QDir::Files);
    ASSERT_EQ(journals.size(), 1);
    expectAppendedAndSynced(run.calls, work + QStringLiteral("/data/RLC_Data/journal/") + journals.first());
    expectAppendedAndSynced(run.calls, csv);
}

} // namespace
