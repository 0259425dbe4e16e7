// A disk that is full while a profile is stored or a log exported, made by strace failing the
// first write into the new file, or its sync, with ENOSPC: the old file stays as it was, no
// temporary file is left, and the failure is said once, naming the file and what to do.
#include "traced_run.h"
#include "work_folder.h"
#include "qt_printers.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

const QString kOperation = QStringLiteral(RLC_BIN_DIR "/file_operation");
constexpr int kNotWritten = 3;

struct FullDisk {
    const char* name;
    QStringList (*arguments)(const WorkFolder&);
    const char* file; // the file written, in the work folder
    const char* call; // the call that finds the disk full: "write" or "fsync"
};

QStringList profileStore(const WorkFolder& work)
{
    return {QStringLiteral("store"), work.statePath(), QStringLiteral("2"), QStringLiteral("B")};
}

QStringList csvExport(const WorkFolder& work)
{
    return {QStringLiteral("csv"), work.path(QStringLiteral("log.csv")), QStringLiteral("3")};
}

QStringList workbookExport(const WorkFolder& work)
{
    return {QStringLiteral("workbook"), work.path(QStringLiteral("log.xlsx")), QStringLiteral("3")};
}

void PrintTo(const FullDisk& test, std::ostream* out)
{
    *out << test.name;
}

class FullDiskTest : public testing::TestWithParam<FullDisk> {};

TEST_P(FullDiskTest, OldFileSurvivesAndTheFailureIsSaidOnceWithWhatToDo)
{
    const FullDisk& test = GetParam();
    WorkFolder work;
    ASSERT_TRUE(work.isValid());
    const QString file = work.path(QLatin1String(test.file));
    const QString temporaryStart = u'<' + work.path(u'.' + QLatin1String(test.file) + u'.');

    const QString trace = work.path(QStringLiteral("../operation.strace"));
    const TracedRun whole = RunTraced(kOperation, test.arguments(work), trace);
    ASSERT_EQ(whole.exitCode, 0) << whole.standardError.toStdString();
    const auto firstIntoTheNewFile = std::find_if(whole.calls.begin(), whole.calls.end(), [&](const TracedCall& call) {
        return call.name == QLatin1String(test.call) && call.text.contains(temporaryStart);
    });
    ASSERT_NE(firstIntoTheNewFile, whole.calls.end()) << "no " << test.call << " into a new file";

    work.reset();
    const Files before = work.files();
    const TracedRun run = RunTraced(
        kOperation, test.arguments(work), trace,
        Injection{firstIntoTheNewFile->name, firstIntoTheNewFile->occurrence, QStringLiteral("error=ENOSPC")});
    EXPECT_EQ(run.exitCode, kNotWritten) << run.standardError.toStdString();
    const QString said = run.standardError;
    EXPECT_EQ(said.count(QStringLiteral("file_operation:")), 1) << said.toStdString();
    EXPECT_TRUE(said.contains(file)) << said.toStdString();
    EXPECT_TRUE(said.contains(QLatin1String("No space left on device"))) << said.toStdString();
    EXPECT_TRUE(said.contains(QLatin1String("make room on its disk, then do it again"))) << said.toStdString();

    EXPECT_EQ(work.files(), before) << "the old files, and nothing else";
}

INSTANTIATE_TEST_SUITE_P(Writers, FullDiskTest,
                         testing::Values(FullDisk{"ProfileStoreWrite", profileStore, "parts.hex1", "write"},
                                         FullDisk{"ProfileStoreSync", profileStore, "parts.hex1", "fsync"},
                                         FullDisk{"CsvExportWrite", csvExport, "log.csv", "write"},
                                         FullDisk{"CsvExportSync", csvExport, "log.csv", "fsync"},
                                         FullDisk{"WorkbookExportWrite", workbookExport, "log.xlsx", "write"},
                                         FullDisk{"WorkbookExportSync", workbookExport, "log.xlsx", "fsync"}),
                         [](const testing::TestParamInfo<FullDisk>& test) { return std::string(test.param.name); });

} // namespace
