// A disk that fails under a running rlc-record and then works again: for three readings the
// journal's or the database's writes, or their syncs, fail with ENOSPC (a full disk) or EROFS
// (read-only media), through the preload library failing_disk. Every reading either keeps
// is still there, the failure is said once with the file and what to do, the rows go on
// into the other keeper, the failing one takes them again by itself from the first reading
// it can write, each marking the gap, and the recorder ends with the exit code of a file not
// written.
#include "../record/record_program.h"
#include "kept_recording.h"
#include "qt_printers.h"
#include "recording/capture_mode.h"

#include <QFileInfo>

#include <link.h>

#include <cerrno>

namespace {

constexpr int kNotWritten = 3;
constexpr int kReadingsEach = 3; // before, during and after the failure

enum class Keeper { Journal, Database };

struct FailingDisk {
    const char* name;
    Keeper keeper;
    const char* calls; // "write" or "sync"
    int error;
    const char* reason; // in the failure said
};

void PrintTo(const FailingDisk& test, std::ostream* out)
{
    *out << test.name;
}

const char* failedMark(Keeper keeper)
{
    return keeper == Keeper::Journal ? "journal failed" : "database failed";
}

const char* backMark(Keeper keeper)
{
    return keeper == Keeper::Journal ? "journal back" : "database back";
}

// The sanitizer's runtime must come first among the libraries a sanitized program loads:
// the one this test runs with, if any, goes before the failing disk.
QString preloadList()
{
    QString sanitizer;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* found) {
            const QString name = QString::fromLocal8Bit(info->dlpi_name);
            if (QFileInfo(name).fileName().startsWith(QLatin1String("libasan.so")))
                *static_cast<QString*>(found) = name;
            return 0;
        },
        &sanitizer);
    const QString library = QStringLiteral(RLC_BIN_DIR "/libfailing_disk.so");
    return sanitizer.isEmpty() ? library : sanitizer + u':' + library;
}

class FailingDiskTest : public testing::TestWithParam<FailingDisk>, public RecorderRun {};

TEST_P(FailingDiskTest, EveryKeptReadingStaysTheFailureIsSaidOnceAndTheKeeperTakesReadingsAgain)
{
    const FailingDisk& test = GetParam();
    ASSERT_TRUE(folder.isValid());
    const QString journalFolder = path(QStringLiteral("data/RLC_Data/journal"));
    const QString database = path(QStringLiteral("database/measurements.sqlite"));
    const QString flag = path(QStringLiteral("disk-fails"));
    QProcessEnvironment failing;
    failing.insert(QStringLiteral("LD_PRELOAD"), preloadList());
    failing.insert(QStringLiteral("RLC_FAILING_DISK_UNDER"),
                   test.keeper == Keeper::Journal ? journalFolder : QFileInfo(database).absolutePath());
    failing.insert(QStringLiteral("RLC_FAILING_DISK_WHILE"), flag);
    failing.insert(QStringLiteral("RLC_FAILING_DISK_CALLS"), QLatin1String(test.calls));
    failing.insert(QStringLiteral("RLC_FAILING_DISK_ERRNO"), QString::number(test.error));
    failing.insert(QStringLiteral("ASAN_OPTIONS"),
                   qEnvironmentVariable("ASAN_OPTIONS") + QStringLiteral(":verify_asan_link_order=0"));

    simulator->setIntervalOverrideMs(kQuietMs);
    start({QStringLiteral("--db"), QStringLiteral("sqlite://") + database}, failing);
    ASSERT_TRUE(waitFor([&] { return simulator->isLinked() && !journalFiles().isEmpty(); })) << said().toStdString();
    const auto rows = [&] { return output().count('\n') - 1; }; // after the titles
    int position = 0;
    const auto measureThree = [&] {
        for (int reading = 0; reading < kReadingsEach; ++reading) {
            simulator->meter().setNextReading(sim::RlcdReading{100.0 + ++position, -1.0});
            simulator->sendFrameNow();
            ASSERT_TRUE(waitFor([&] { return rows() == position; })) << said().toStdString();
        }
    };
    measureThree();
    ASSERT_TRUE(QFile(flag).open(QIODevice::WriteOnly));
    measureThree();
    QFile::remove(flag);
    measureThree();
    ASSERT_FALSE(HasFatalFailure());
    terminate();
    EXPECT_EQ(exitCode(), kNotWritten) << said().toStdString();

    const QString journal = journalFiles().value(0);
    const QString failedFile = test.keeper == Keeper::Journal ? journal : database;
    const QString notKept = test.keeper == Keeper::Journal ? QStringLiteral("Journal not kept")
                                                           : QStringLiteral("Measurement database not kept");
    const QString keptAgain = test.keeper == Keeper::Journal ? QStringLiteral("Recording journal written again")
                                                             : QStringLiteral("Measurement database written again");
    const QStringList lines = said().split(u'\n');
    const QStringList failure = lines.filter(notKept);
    ASSERT_EQ(failure.size(), 1) << said().toStdString();
    EXPECT_TRUE(failure.first().contains(failedFile)) << failure.first().toStdString();
    EXPECT_TRUE(failure.first().contains(QLatin1String(test.reason))) << failure.first().toStdString();
    EXPECT_TRUE(failure.first().contains(QLatin1String("once it can be written again")))
        << failure.first().toStdString();
    EXPECT_EQ(lines.filter(keptAgain).size(), 1) << said().toStdString();

    // The journal is written line by line: its story is exact. A line torn or written but not
    // synced is cut back before the journal goes on.
    QFile journalFile(journal);
    ASSERT_TRUE(journalFile.open(QIODevice::ReadOnly));
    EXPECT_TRUE(journalFile.readAll().endsWith('\n')) << "no torn last line";
    const QStringList story = JournalStory(journal);
    const QString capture = recording::CaptureModeEvent(recording::CaptureMode::EveryReading);
    if (test.keeper == Keeper::Journal) {
        EXPECT_EQ(story,
                  (QStringList{capture, "1", "2", "3", failedMark(test.keeper), backMark(test.keeper), "7", "8", "9"}));
    } else {
        EXPECT_EQ(story,
                  (QStringList{capture, "1", "2", "3", "4", failedMark(test.keeper), "5", "6", backMark(test.keeper),
                               "7", "8", "9"}));
    }

    // The database: a commit whose sync failed may have reached the disk after all, and
    // SQLite then finds it in its log when the file is opened again. So the reading whose
    // sync failed may be stored, and so may the gap's mark of each try that failed, each
    // with the time the gap began; no other reading that came during the gap is stored,
    // and every one outside it is.
    StoredRecords stored = DatabaseRecords(database);
    if (test.keeper == Keeper::Database) {
        stored.positions.removeOne(QStringLiteral("4"));
        EXPECT_EQ(stored.positions, (QStringList{"1", "2", "3", "7", "8", "9"}));
        while (stored.events.count(QLatin1String(failedMark(test.keeper))) > 1)
            stored.events.removeOne(QLatin1String(failedMark(test.keeper)));
    } else {
        EXPECT_EQ(stored.positions, (QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9"}));
    }
    EXPECT_EQ(stored.events, (QStringList{failedMark(test.keeper), backMark(test.keeper)}));
}

INSTANTIATE_TEST_SUITE_P(
    Keepers, FailingDiskTest,
    testing::Values(FailingDisk{"JournalFullOnWrite", Keeper::Journal, "write", ENOSPC, "No space left on device"},
                    FailingDisk{"JournalFullOnSync", Keeper::Journal, "sync", ENOSPC, "No space left on device"},
                    FailingDisk{"DatabaseFullOnWrite", Keeper::Database, "write", ENOSPC, "database or disk is full"},
                    FailingDisk{"DatabaseFullOnSync", Keeper::Database, "sync", ENOSPC, "disk I/O error"},
                    FailingDisk{"DatabaseOnReadOnlyMedia", Keeper::Database, "write", EROFS, "disk I/O error"}),
    [](const testing::TestParamInfo<FailingDisk>& test) { return std::string(test.param.name); });

} // namespace
