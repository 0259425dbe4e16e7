// Each file operation of the programs, killed at each of its file system calls in turn: the
// operation runs once under strace to learn its calls on the work folder (opening, writing,
// syncing, renaming, truncating and removing files, making folders, setting permissions),
// then once more for each of them, from the same files, with strace killing it just before
// that call. After every kill
// - each file is byte for byte what it was before or what the whole operation makes of it,
//   a hidden temporary file left aside (and the record of a profile's unfinished bin table
//   changes, until the next start settles it);
// - the program starts with what is there, as the window's start or a reader of the file
//   does; then a profile and its bin tables are together what they were or what the
//   operation made of them.
// The number of kill points tried is printed for each operation.
#include "csv_reader.h"
#include "traced_run.h"
#include "work_folder.h"
#include "xlsx_reader.h"
#include "qt_printers.h"

#include "bins/bin_table_csv.h"
#include "store/bench_settings.h"

#include <QDir>
#include <QJsonDocument>
#include <QProcess>
#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace {

const QString kOperation = QStringLiteral(RLC_BIN_DIR "/file_operation");
const QString kReport = QStringLiteral(RLC_BIN_DIR "/rlc-report");
const QString kTableChangesRecord = QStringLiteral(".pending-table-changes");
const QString kTablesFolderEnd = QStringLiteral(".bins");
constexpr int kStartMs = 60'000;

struct Operation {
    const char* name;
    // The program and its arguments.
    std::function<QStringList(const WorkFolder&)> command;
    // Reads the files as the program does when it starts, or as a reader of the file does.
    std::function<void(const WorkFolder&)> start;
    // Whether two contents are the same for a file whose writer puts the time into it.
    std::function<bool(const WorkFolder&, const QString& file, const QByteArray&, const QByteArray&)> same;
};

QStringList operation(const QStringList& arguments)
{
    return QStringList{kOperation} + arguments;
}

// The window's start: the state file, the profile it names and every other profile there,
// each part and its bin table. It says nothing but what it settled.
void startWindow(const WorkFolder& work)
{
    QStringList arguments{QStringLiteral("start"), work.statePath()};
    for (const QString& profile : QDir(work.path()).entryList({QStringLiteral("*.hex1")}, QDir::Files))
        arguments << work.path(profile);
    QProcess start;
    start.start(kOperation, arguments);
    ASSERT_TRUE(start.waitForFinished(kStartMs));
    EXPECT_EQ(start.exitCode(), 0);
    for (const QString& line : QString::fromUtf8(start.readAllStandardError()).split(u'\n', Qt::SkipEmptyParts))
        EXPECT_TRUE(line.contains(QLatin1String("was interrupted"))) << line.toStdString();
    EXPECT_TRUE(start.readAllStandardOutput().startsWith("profile ")) << "no profile was reopened";
}

void readsAsBenchSettings(const WorkFolder& work)
{
    EXPECT_EQ(store::LoadBenchSettings(work.path(QStringLiteral("bench.conf"))).problems, QStringList());
}

void readsAsBinTable(const WorkFolder& work)
{
    EXPECT_NO_THROW(bins::LoadBinTable(work.path(QStringLiteral("parts.hex1.bins/A.csv"))));
}

void readsAsWorkbook(const WorkFolder& work)
{
    EXPECT_FALSE(ReadFirstSheet(work.path(QStringLiteral("log.xlsx"))).cells.empty());
}

void readsAsReport(const WorkFolder& work)
{
    QFile json(work.path(QStringLiteral("lot.json")));
    ASSERT_TRUE(json.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QJsonDocument::fromJson(json.readAll()).isObject());
}

void readsAsExport(const WorkFolder& work)
{
    QFile file(work.path(QStringLiteral("log.csv")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QStringList> records = parseCsv(QString::fromUtf8(file.readAll()));
    ASSERT_FALSE(records.isEmpty());
    for (const QStringList& record : records)
        EXPECT_EQ(record.size(), records.first().size());
}

bool sameBytes(const WorkFolder&, const QString&, const QByteArray& one, const QByteArray& other)
{
    return one == other;
}

// A workbook written again holds the time it was written: the same sheet is the same workbook.
bool sameSheet(const WorkFolder& work, const QString& file, const QByteArray& one, const QByteArray& other)
{
    if (one == other)
        return true;
    if (!file.endsWith(QLatin1String(".xlsx")))
        return false;
    const auto sheetOf = [&](const QByteArray& bytes) {
        const QString copy = work.path(QStringLiteral("../compared.xlsx"));
        QFile out(copy);
        out.open(QIODevice::WriteOnly | QIODevice::Truncate);
        out.write(bytes);
        out.close();
        const ReadSheet sheet = ReadFirstSheet(copy);
        QFile::remove(copy);
        std::map<QString, QString> values;
        for (const auto& [at, cell] : sheet.cells)
            values[at] = cell.value;
        return values;
    };
    return sheetOf(one) == sheetOf(other);
}

// A PDF written again holds the time it was written, and an identifier of its own: a whole
// PDF of the same size is the same report.
bool sameReport(const WorkFolder&, const QString& file, const QByteArray& one, const QByteArray& other)
{
    if (one == other)
        return true;
    return file.endsWith(QLatin1String(".pdf")) && one.size() == other.size() && one.startsWith("%PDF-")
        && one.trimmed().endsWith("%%EOF");
}

// A profile and the files in its tables' folder change together; every other file alone.
QString groupOf(const QString& file)
{
    const qsizetype folderEnd = file.indexOf(kTablesFolderEnd + u'/');
    return folderEnd < 0 ? file : file.left(folderEnd);
}

Files groupIn(const Files& files, const QString& group)
{
    Files members;
    for (const auto& [file, content] : files)
        if (groupOf(file) == group && !IsLeftover(file))
            members[file] = content;
    return members;
}

std::optional<QByteArray> contentOf(const Files& files, const QString& file)
{
    const auto found = files.find(file);
    return found == files.end() ? std::nullopt : std::optional(found->second);
}

void PrintTo(const Operation& test, std::ostream* out)
{
    *out << test.name;
}

class CrashPointsTest : public testing::TestWithParam<Operation> {
protected:
    bool same(const WorkFolder& work, const QString& file, const std::optional<QByteArray>& one,
              const std::optional<QByteArray>& other) const
    {
        return one && other ? GetParam().same(work, file, *one, *other) : one == other;
    }

    // Each file of the operation is what it was or what the operation makes of it; anything
    // else there is a temporary file or the record of the tables' changes.
    void expectEachFileOldOrNew(const WorkFolder& work, const Files& before, const Files& after) const
    {
        const Files now = work.files();
        std::set<QString> names;
        for (const Files* files : {&before, &after, &now})
            for (const auto& [file, content] : *files)
                names.insert(file);
        for (const QString& file : names) {
            if (IsLeftover(file) || file.endsWith(kTableChangesRecord))
                continue;
            const std::optional<QByteArray> is = contentOf(now, file);
            EXPECT_TRUE(same(work, file, is, contentOf(before, file)) || same(work, file, is, contentOf(after, file)))
                << file.toStdString() << " is neither what it was nor what the operation makes of it";
        }
    }

    // After the start: each profile with its tables, and each other file, is all what it was or
    // all what the operation made of it. The start settled every record of unfinished table
    // changes beside a profile; one beside no profile (a save-as stopped before it made the
    // copy) stays, unread, until a profile is made there.
    void expectEachGroupOldOrNew(const WorkFolder& work, const Files& before, const Files& after) const
    {
        const Files found = work.files();
        Files now;
        for (const auto& [file, content] : found)
            if (!file.endsWith(kTableChangesRecord) || found.contains(groupOf(file)))
                now[file] = content;
        std::set<QString> groups;
        for (const Files* files : {&before, &after, static_cast<const Files*>(&now)})
            for (const auto& [file, content] : *files)
                if (!IsLeftover(file))
                    groups.insert(groupOf(file));
        for (const QString& group : groups) {
            const Files is = groupIn(now, group), was = groupIn(before, group), will = groupIn(after, group);
            const auto sameGroup = [&](const Files& other) {
                if (is.size() != other.size())
                    return false;
                for (const auto& [file, content] : is)
                    if (!same(work, file, content, contentOf(other, file)))
                        return false;
                return true;
            };
            EXPECT_TRUE(sameGroup(was) || sameGroup(will))
                << group.toStdString() << " and its tables are neither what they were nor what the operation made";
        }
    }
};

TEST_P(CrashPointsTest, EveryKillLeavesTheOldFilesOrTheNewAndTheProgramStartsWithThem)
{
    const Operation& operation = GetParam();
    WorkFolder work;
    ASSERT_TRUE(work.isValid());
    const QString trace = work.path(QStringLiteral("../operation.strace"));
    const Files before = work.files();
    QStringList command = operation.command(work);
    const QString program = command.takeFirst();
    const TracedRun whole = RunTraced(program, command, trace);
    ASSERT_EQ(whole.exitCode, 0) << whole.standardError.toStdString();
    const Files after = work.files();
    ASSERT_NE(after, before) << "the operation changed nothing";
    const QList<TracedCall> killPoints = CallsTouching(whole, work.path());
    ASSERT_FALSE(killPoints.isEmpty());

    for (const TracedCall& killPoint : killPoints) {
        SCOPED_TRACE(killPoint.text.toStdString());
        work.reset();
        const TracedRun killed = RunTraced(
            program, command, trace, Injection{killPoint.name, killPoint.occurrence, QStringLiteral("signal=KILL")});
        ASSERT_TRUE(killed.killed) << "the operation ended before the call it was to be killed at";
        ASSERT_FALSE(killed.calls.isEmpty());
        EXPECT_EQ(killed.calls.last().shape(), killPoint.shape()) << "killed at another call than the one tried";
        expectEachFileOldOrNew(work, before, after);
        operation.start(work);
        expectEachGroupOldOrNew(work, before, after);
    }
    std::printf("%s: %lld kill points tried\n", operation.name, static_cast<long long>(killPoints.size()));
}

QStringList report(const WorkFolder& work)
{
    return {kReport,
            work.path(QStringLiteral("journal.csv")),
            QStringLiteral("--json"),
            work.path(QStringLiteral("lot.json")),
            QStringLiteral("--html"),
            work.path(QStringLiteral("lot.html")),
            QStringLiteral("--pdf"),
            work.path(QStringLiteral("lot.pdf"))};
}

INSTANTIATE_TEST_SUITE_P(
    FileOperations, CrashPointsTest,
    testing::Values(
        Operation{
            "ProfileStore",
            [](const WorkFolder& work) {
                return operation({QStringLiteral("store"), work.statePath(), QStringLiteral("2"), QStringLiteral("B")});
            },
            startWindow, sameBytes},
        Operation{"ProfileInsert",
                  [](const WorkFolder& work) {
                      return operation(
                          {QStringLiteral("insert"), work.statePath(), QStringLiteral("1"), QStringLiteral("N")});
                  },
                  startWindow, sameBytes},
        Operation{"ProfileDelete",
                  [](const WorkFolder& work) {
                      return operation({QStringLiteral("delete"), work.statePath(), QStringLiteral("1")});
                  },
                  startWindow, sameBytes},
        Operation{"ProfileRename",
                  [](const WorkFolder& work) {
                      return operation({QStringLiteral("store"), work.statePath(), QStringLiteral("1"),
                                        QStringLiteral("A renamed")});
                  },
                  startWindow, sameBytes},
        Operation{
            "ProfileSaveAs",
            [](const WorkFolder& work) {
                return operation({QStringLiteral("save-as"), work.statePath(), work.path(QStringLiteral("copy"))});
            },
            startWindow, sameBytes},
        Operation{"StateFile",
                  [](const WorkFolder& work) {
                      return operation({QStringLiteral("language"), work.statePath(), QStringLiteral("3")});
                  },
                  startWindow, sameBytes},
        Operation{
            "BinTable",
            [](const WorkFolder& work) {
                return operation({QStringLiteral("bin-table"), work.path(QStringLiteral("parts.hex1.bins/A.csv"))});
            },
            readsAsBinTable, sameBytes},
        Operation{"BenchSettings",
                  [](const WorkFolder& work) {
                      return operation({QStringLiteral("bench"), work.path(QStringLiteral("bench.conf"))});
                  },
                  readsAsBenchSettings, sameBytes},
        Operation{"WorkbookExport",
                  [](const WorkFolder& work) {
                      return operation(
                          {QStringLiteral("workbook"), work.path(QStringLiteral("log.xlsx")), QStringLiteral("3")});
                  },
                  readsAsWorkbook, sameSheet},
        Operation{
            "CsvExport",
            [](const WorkFolder& work) {
                return operation({QStringLiteral("csv"), work.path(QStringLiteral("log.csv")), QStringLiteral("3")});
            },
            readsAsExport, sameBytes},
        Operation{"Report", report, readsAsReport, sameReport}),
    [](const testing::TestParamInfo<Operation>& test) { return std::string(test.param.name); });

} // namespace
