// The bench settings file: what each line sets, what is refused line by line, and that what
// is written reads back the same and never holds a password.
#include "qt_printers.h"
#include "store/bench_settings.h"
#include "store/store_error.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using store::BenchSettings;

// Each case reads a whole file and checks both the settings and the problems, so a refused line
// must leave its setting at the default while good lines around it still apply.
TEST(BenchSettings, EachLineSetsItsSettingOrIsRefusedByNumber)
{
    struct Case {
        const char* file;
        BenchSettings settings;
        QStringList problems;
    };
    const Case cases[] = {
        {"# comment\n\nstation = bench 7\noperator=ann\nlot=24-117\n",
         {{}, QStringLiteral("bench 7"), QStringLiteral("ann"), QStringLiteral("24-117")},
         {}},
        {"database=sqlite:///srv/rlc.sqlite\n", {QStringLiteral("sqlite:///srv/rlc.sqlite"), {}, {}, {}}, {}},
        {"lot=a=b\n", {{}, {}, {}, QStringLiteral("a=b")}, {}},
        {"colour=red\nlot 7\nlot=8\n",
         {{}, {}, {}, QStringLiteral("8")},
         {QStringLiteral("line 1: there is no setting 'colour'"),
          QStringLiteral("line 2: 'lot 7' is no setting=value")}},
        {"database=mysql://db\n",
         {},
         {QStringLiteral("line 1: a database is named sqlite:///path/file.sqlite or "
                         "postgresql://user@host:port/dbname, not 'mysql://db'")}},
        // A carriage return ends a line wherever it stands, so no value holds one.
        {"station=bench 7\r\nlot=24\r117\n",
         {{}, QStringLiteral("bench 7"), {}, QStringLiteral("24")},
         {QStringLiteral("line 3: '117' is no setting=value")}},
        {"capture=parts\n", {{}, {}, {}, {}, recording::CaptureMode::OnePerPart}, {}},
        {"capture=part\n", {}, {QStringLiteral("line 1: capture is readings or parts, not 'part'")}},
        {"presence=1e-8\nsettle=4\nsettle_tolerance=0.3\n",
         {{}, {}, {}, {}, recording::CaptureMode::EveryReading, 1e-8, 4, 0.3},
         {}},
        {"presence=0\nsettle=1\nsettle_tolerance=100\n",
         {},
         {QStringLiteral("line 1: presence is a level above 0 in Ω, H or F, not '0'"),
          QStringLiteral("line 2: settle is a number of readings from 2 to 100, not '1'"),
          QStringLiteral("line 3: settle_tolerance is a percentage above 0 and below 100, not '100'")}},
    };
    // The file text is printed with any failure, naming the case that failed.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const store::BenchSettingsReading reading = store::ReadBenchSettings(QByteArray(c.file));
        EXPECT_EQ(reading.settings, c.settings);
        EXPECT_EQ(reading.problems, c.problems);
    }
}

// Reading the URL with a password yields an empty database and exactly one problem, which points
// to .pgpass; saving a password in the query part throws before any file exists.
TEST(BenchSettings, APasswordIsNeitherReadNorWritten)
{
    const store::BenchSettingsReading reading =
        store::ReadBenchSettings("database=postgresql://ann:s3cret@db/lab\nlot=1\n");
    EXPECT_TRUE(reading.settings.database.isEmpty());
    ASSERT_EQ(reading.problems.size(), 1);
    EXPECT_TRUE(reading.problems.first().contains(QStringLiteral(".pgpass")));

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("bench.conf"));
    const BenchSettings withPassword{QStringLiteral("postgresql:///lab?password=s3cret"), {}, {}, {}};
    EXPECT_THROW(store::SaveBenchSettings(path, withPassword), store::StoreError);
    EXPECT_FALSE(QFile::exists(path));
}

TEST(BenchSettings, WhatIsSavedReadsBackTheSame)
{
    QTemporaryDir folder;
    // The file sits in folders that do not exist yet, so loading finds nothing and saving has to
    // create them.
    const QString path = folder.filePath(QStringLiteral("config/RLC_Data/bench.conf"));
    EXPECT_EQ(store::LoadBenchSettings(path).settings, BenchSettings{}) << "no file: the defaults";
    // Values chosen to round-trip: a PostgreSQL URL with user and port but no password, a
    // non-ASCII operator, the non-default capture mode, and doubles compared exactly.
    const BenchSettings saved{QStringLiteral("postgresql://ann@db.example:5433/lab"),
                              QStringLiteral("bench 7"),
                              QStringLiteral("Анна"),
                              QStringLiteral("24-117"),
                              recording::CaptureMode::OnePerPart,
                              2.2e-11,
                              5,
                              0.35};
    store::SaveBenchSettings(path, saved);
    const store::BenchSettingsReading reading = store::LoadBenchSettings(path);
    EXPECT_EQ(reading.settings, saved);
    // Problems are joined one per line for the failure message.
    EXPECT_TRUE(reading.problems.isEmpty()) << reading.problems.join(u'\n').toStdString();
}

} // namespace
