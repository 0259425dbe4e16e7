// One file operation of the window, or of rlc-record, as a program of its own, so that a test
// can run it under strace and kill it at any of its system calls: each command calls what
// the window's button or the recorder's end calls, on the files named. A failure is said on
// standard error as the window says it, and ends the program with exit code 3.
//
//   file_operation store STATE PART NAME    the profile the state file names: store part PART as NAME
//   file_operation insert STATE PART NAME   ... insert NAME before part PART
//   file_operation delete STATE PART        ... delete part PART
//   file_operation save-as STATE NAME       ... save it as NAME.hex1, which is then remembered
//   file_operation language STATE INDEX     the state file keeps the language selector's position
//   file_operation bin-table FILE           the bins window saves its table
//   file_operation bench FILE               the bench window keeps its settings
//   file_operation workbook FILE ROWS       the log of ROWS readings into a workbook (rlc-record --xlsx)
//   file_operation csv FILE ROWS            the log of ROWS readings into the window's CSV export
//   file_operation start STATE [PROFILE...] the window's start: the state file, the profile it
//                                           names and the others, each part and its bin table
#include "bench_samples.h"

#include "bins/bin_table_csv.h"
#include "record/record_error.h"
#include "record/workbook_file.h"
#include "recording/file_error.h"
#include "recording/log_export.h"
#include "recording/profile_store.h"
#include "store/bench_settings.h"
#include "store/store_error.h"

#include <QFile>
#include <QTextStream>

#include <cstdio>
#include <functional>
#include <map>

namespace {

constexpr int kDone = 0;
constexpr int kUsage = 2;
constexpr int kNotWritten = 3;

QTextStream out(stdout);

void say(const QString& line)
{
    std::fprintf(stderr, "file_operation: %s\n", qPrintable(line));
}

// Another start position than the parts of the tests' profiles, so that storing a part
// changes the file whatever its name.
recording::PartRecord partNamed(const QString& name)
{
    constexpr int kStartPosition = 1;
    return SamplePart(name, kStartPosition);
}

// The store as the window has it once it started: the profile the state file names is open.
recording::ProfileStore& openedStore(const QString& statePath)
{
    static recording::ProfileStore store(statePath);
    QObject::connect(&store, &recording::ProfileStore::problem, [](const QString& problem) { say(problem); });
    QObject::connect(&store, &recording::ProfileStore::notice, [](const QString& notice) { say(notice); });
    store.LoadState();
    return store;
}

void start(const QStringList& arguments)
{
    recording::ProfileStore& store = openedStore(arguments[0]);
    const auto show = [&store] {
        out << "profile " << store.profilePath() << ", " << store.partCount() << " parts\n";
        for (int number = 1; number <= store.partCount(); ++number) {
            const QString name = store.loadPart(number).name;
            const QString table = store.binTablePath(name);
            out << "part " << number << ' ' << name << ", bin table "
                << (QFile::exists(table) ? bins::BinTableBytes(bins::LoadBinTable(table)).toHex() : "none") << '\n';
        }
    };
    show();
    for (const QString& profile : arguments.mid(1)) {
        store.open(profile, partNamed(QStringLiteral("unused")));
        show();
    }
}

bins::BinTable binTable()
{
    bins::BinTable table;
    table.bins = {{1, bins::RangeMode::Percent, -0.5, 0.5, {}, {}}, {2, bins::RangeMode::Percent, -1, 1, {}, {}}};
    table.aux = true;
    return table;
}

using Command = std::function<void(const QStringList&)>;

const std::map<QString, std::pair<int, Command>>& commands()
{
    static const std::map<QString, std::pair<int, Command>> known{
        {QStringLiteral("store"),
         {3, [](const QStringList& a) { openedStore(a[0]).storePart(a[1].toInt(), partNamed(a[2])); }}},
        {QStringLiteral("insert"),
         {3, [](const QStringList& a) { openedStore(a[0]).insertPart(a[1].toInt(), partNamed(a[2])); }}},
        {QStringLiteral("delete"), {2, [](const QStringList& a) { openedStore(a[0]).deletePart(a[1].toInt()); }}},
        {QStringLiteral("save-as"),
         {2,
          [](const QStringList& a) {
              recording::ProfileStore& store = openedStore(a[0]);
              store.saveAs(a[1]);
              store.rememberProfilePath();
          }}},
        {QStringLiteral("language"),
         {2, [](const QStringList& a) { openedStore(a[0]).storeLanguageIndex(a[1].toInt()); }}},
        {QStringLiteral("bin-table"), {1, [](const QStringList& a) { bins::SaveBinTable(a[0], binTable()); }}},
        {QStringLiteral("bench"),
         {1,
          [](const QStringList& a) {
              store::SaveBenchSettings(
                  a[0], {QString(), QStringLiteral("bench 7"), QStringLiteral("ann"), QStringLiteral("24-117")});
          }}},
        {QStringLiteral("workbook"),
         {2,
          [](const QStringList& a) {
              recording::MeasurementLogModel log;
              FillSampleLog(log, a[1].toInt());
              record::WriteWorkbook(log, a[1].toInt() + 1, a[0]);
          }}},
        {QStringLiteral("csv"),
         {2,
          [](const QStringList& a) {
              recording::MeasurementLogModel log;
              FillSampleLog(log, a[1].toInt());
              recording::ExportLogCsv(log, a[1].toInt() + 1, a[0]);
          }}},
        {QStringLiteral("start"), {1, start}},
    };
    return known;
}

} // namespace

int main(int argc, char** argv)
{
    QStringList arguments;
    for (int at = 2; at < argc; ++at)
        arguments << QString::fromLocal8Bit(argv[at]);
    const auto command = argc > 1 ? commands().find(QString::fromLocal8Bit(argv[1])) : commands().end();
    if (command == commands().end() || arguments.size() < command->second.first) {
        say(QStringLiteral("unknown command or too few arguments; the commands are listed at the top of its source"));
        return kUsage;
    }
    try {
        command->second.second(arguments);
    } catch (const recording::FileError& error) {
        say(error.message());
        return kNotWritten;
    } catch (const store::StoreError& error) {
        say(error.message());
        return kNotWritten;
    } catch (const record::RecordError& error) {
        say(error.message());
        return kNotWritten;
    }
    out.flush();
    return kDone;
}
