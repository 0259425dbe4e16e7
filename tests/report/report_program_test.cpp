// rlc-report as a program: the hand-worked lot reproduced from a journal and from an SQLite
// database (and from a PostgreSQL server of the test's own), a held lot's holds counted once
// and its recordings told apart by what they made rows of, matched sets, and each failure
// said with what to do and its exit code.
#include "hand_lot.h"
#include "held_lot.h"
#include "platform/exit_code.h"
#include "postgres_server.h"
#include "store/local_schema.h"
#include "store/sqlite_connection.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A minute for each run. On a timeout waitForFinished returns false and the expectation fails, but
// the exit code is still read.
constexpr int kWaitMs = 60000;

// Each test gets two temporary folders, removed with the fixture: one for journals, databases and
// outputs, and one given to the program as its runtime folder.
class ReportProgramTest : public testing::Test {
protected:
    // The program writes its one-line results as well as its failures to standard error, so the
    // tests of success and of failure both read errors.
    struct Run {
        int exitCode = -1;
        QString errors;
    };

    Run report(const QStringList& arguments)
    {
        QProcess program;
        // Qt Gui asks for the user's runtime folder, which a login session gives.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        program.setProcessEnvironment(environment);
        // RLC_BIN_DIR is pasted as a string literal before the program's name, so it must be set
        // at build time to the folder holding rlc-report.
        program.start(QStringLiteral(RLC_BIN_DIR "/rlc-report"), arguments);
        EXPECT_TRUE(program.waitForFinished(kWaitMs));
        return {program.exitCode(), QString::fromUtf8(program.readAllStandardError())};
    }

    // Every file a test names lives in folder, so no test reads another test's files.
    QString path(const QString& name) const { return folder.filePath(name); }

    // A missing file fails the expectation, and unreadable JSON gives a null document whose
    // object() is empty. Later checks then fail instead of crashing.
    QJsonObject json(const QString& name) const
    {
        QFile file(path(name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        return QJsonDocument::fromJson(file.readAll()).object();
    }

    // Writes the hand-worked journal to lot.csv, overwriting it on each call. The QFile closes and
    // flushes when the function returns, before the program reads it.
    QString journal()
    {
        QFile file(path(QStringLiteral("lot.csv")));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(hand_lot::Journal());
        return file.fileName();
    }

    QString sqliteDatabase()
    {
        const QString file = path(QStringLiteral("measurements.sqlite"));
        store::SqliteConnection connection(file);
        store::PrepareLocalSchema(connection);
        // Both lots, 24-117 and 24-200, go into one file, so any test can ask for its lot by name
        // from the same database.
        for (const QString& insert : hand_lot::DatabaseInserts() + held_lot::DatabaseInserts())
            connection.execute(insert.toUtf8().constData(), "insert the lot");
        // The folder path is absolute, so the URL gets three slashes, the form the option reader
        // takes apart into a file path.
        return QStringLiteral("sqlite://") + file;
    }

    // Lot 24-200: seven values count of nineteen rows, the held recording's twelve repeated
    // rows folded; its two recordings, one of every reading and one of one row per part.
    static void expectHeldLot(const QJsonObject& figures)
    {
        // Seven values from nineteen rows: the twelve folded rows count as their holds, 19 minus
        // 12.
        EXPECT_EQ(figures.value("n").toInteger(), 7);
        EXPECT_EQ(figures.value("held_rows_folded").toInteger(), 12);
        EXPECT_TRUE(figures.value("mixed_capture").toBool());
        EXPECT_EQ(figures.value("not_settled").toInteger(), 2);
        const QJsonArray recordings = figures.value("recordings").toArray();
        ASSERT_EQ(recordings.size(), 2);
        // The recordings come in this order: the one of every reading first, with sixteen rows,
        // then the one of a row per part, which holds the two unsettled parts.
        EXPECT_EQ(recordings[0].toObject().value("capture").toString(), "readings");
        EXPECT_EQ(recordings[0].toObject().value("rows").toInteger(), 16);
        EXPECT_EQ(recordings[1].toObject().value("capture").toString(), "parts");
        EXPECT_EQ(recordings[1].toObject().value("not_settled").toInteger(), 2);
    }

    static void expectHandLot(const QJsonObject& figures)
    {
        // The part list keeps R1k before C100n. The figures themselves are checked by hand_lot's
        // own expectations.
        const QJsonArray parts = figures.value("parts").toArray();
        ASSERT_EQ(parts.size(), 2);
        EXPECT_EQ(parts[0].toObject().value("part").toString(), "R1k");
        hand_lot::ExpectResistorFigures(parts[0].toObject());
        EXPECT_EQ(parts[1].toObject().value("part").toString(), "C100n");
        hand_lot::ExpectCapacitorFigures(parts[1].toObject());
    }

    QTemporaryDir folder;
    QTemporaryDir runtime;
};

TEST_F(ReportProgramTest, ReproducesTheHandWorkedLotFromAJournal)
{
    const Run run = report({journal(), "--json", path("lot.json")});
    EXPECT_EQ(run.exitCode, platform::Done) << run.errors.toStdString();
    // The summary counts rows and parts and names the written file, on one line ending in a
    // newline.
    EXPECT_EQ(run.errors, "rlc-report: 8 rows of 2 parts reported: " + path("lot.json") + "\n");
    expectHandLot(json("lot.json"));

    // One part asked for: its figures alone, not a list of parts.
    EXPECT_EQ(report({journal(), "--part", "R1k", "--json", path("r1k.json")}).exitCode, platform::Done);
    hand_lot::ExpectResistorFigures(json("r1k.json"));
}

TEST_F(ReportProgramTest, ReproducesTheHandWorkedLotFromAnSqliteDatabase)
{
    const Run run =
        report({"--db", sqliteDatabase(), "--lot", "24-117", "--json", path("lot.json"), "--html", path("lot.html")});
    EXPECT_EQ(run.exitCode, platform::Done) << run.errors.toStdString();
    expectHandLot(json("lot.json"));
    QFile html(path("lot.html"));
    ASSERT_TRUE(html.open(QIODevice::ReadOnly));
    const QByteArray page = html.readAll();
    // The HTML is checked for literal <td> cells, so any change in the table markup around these
    // values breaks the check.
    for (const char* shown : {"<td>24-117</td>", "<td>bench-3</td>", "<td>ann</td>", "<td>1.5</td>"})
        EXPECT_TRUE(page.contains(shown)) << shown;
}

TEST_F(ReportProgramTest, CountsAHeldLotsHoldsOnceAndMatchesItsPartsFromAnSqliteDatabase)
{
    const Run run = report(
        {"--db", sqliteDatabase(), "--lot", "24-200", "--json", path("lot.json"), "--match", "2", "--within", "0.5"});
    EXPECT_EQ(run.exitCode, platform::Done) << run.errors.toStdString();
    EXPECT_EQ(run.errors,
              "rlc-report: 19 rows of 1 part reported, 12 held rows folded into their holds: " + path("lot.json")
                  + "\n");
    const QJsonObject figures = json("lot.json");
    expectHeldLot(figures);
    // 994 and 998, 1000 and 1000, 1002 and 1003 Ω; 1006 Ω, the second hold, in no set.
    const QJsonObject matched = figures.value("matched_sets").toObject();
    EXPECT_EQ(matched.value("set_size").toInt(), 2);
    EXPECT_TRUE(matched.value("maximum_proven").toBool());
    const QJsonArray sets = matched.value("sets").toArray();
    // Three sets: 994 and 998 differ by 4 Ω, about 0.4 % of either, under the 0.5 % asked for.
    // 1002 and 1003 average 1002.5.
    ASSERT_EQ(sets.size(), 3);
    const QString held = QStringLiteral("33333333-3333-3333-3333-333333333333");
    const QString parts = QStringLiteral("44444444-4444-4444-4444-444444444444");
    EXPECT_EQ(sets[0].toObject().value("parts").toArray(),
              (QJsonArray{QJsonObject{{"recording", held}, {"position", 9}, {"value", 994}},
                          QJsonObject{{"recording", parts}, {"position", 3}, {"value", 998}}}));
    EXPECT_EQ(sets[2].toObject().value("mean").toDouble(), 1002.5);
    EXPECT_EQ(matched.value("unmatched").toArray(),
              (QJsonArray{QJsonObject{{"recording", held}, {"position", 5}, {"value", 1006}}}));
}

TEST_F(ReportProgramTest, ReproducesTheHandWorkedLotFromAPostgresServer)
{
    PostgresServer server;
    // ready and start each give their reason in problem() when the server cannot be prepared, and
    // the test stops there.
    ASSERT_TRUE(server.ready()) << server.problem().toStdString();
    ASSERT_TRUE(server.start()) << server.problem().toStdString();
    // The first report makes the server's layout; the lot goes in, the second reads it.
    EXPECT_EQ(report({"--db", server.url(), "--lot", "24-117", "--json", path("empty.json")}).exitCode, platform::Done);
    // A lot with no rows still gives a JSON file, with n at 0.
    EXPECT_EQ(json("empty.json").value("n").toInteger(), 0);
    for (const QString& insert : hand_lot::DatabaseInserts())
        server.execute(insert);
    const Run run = report({"--db", server.url(), "--lot", "24-117", "--json", path("lot.json")});
    EXPECT_EQ(run.exitCode, platform::Done) << run.errors.toStdString();
    expectHandLot(json("lot.json"));
    // The held lot goes into the same server after the hand lot, so the third report reads a
    // database holding both.
    for (const QString& insert : held_lot::DatabaseInserts())
        server.execute(insert);
    EXPECT_EQ(report({"--db", server.url(), "--lot", "24-200", "--json", path("held.json")}).exitCode, platform::Done);
    expectHeldLot(json("held.json"));
}

TEST_F(ReportProgramTest, SaysEachFailureWithItsExitCode)
{
    QFile bad(path("bad.csv"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    // The byte array Journal() returns has its ',pass,' fields changed to ',fine,', a verdict the
    // reader refuses. close() flushes it before the program opens it.
    bad.write(hand_lot::Journal().replace(",pass,", ",fine,"));
    bad.close();
    const struct {
        const char* what;
        QStringList arguments;
        int exitCode;
        QString said;
    } failures[] = {
        // Line 8: the bin table's event takes lines 2 to 7.
        {"a bad journal",
         {bad.fileName(), "--json", path("f.json")},
         platform::UsageError,
         "rlc-report: " + bad.fileName() + ", line 8: verdict holds 'fine', which is not a verdict"},
        {"no database file",
         {"--db", "sqlite://" + path("none.sqlite"), "--lot", "L", "--json", path("f.json")},
         platform::UsageError,
         "rlc-report: there is no database file " + path("none.sqlite")},
        {"no server",
         {"--db", "postgresql:///rlc?host=" + path("no-socket"), "--lot", "L", "--json", path("f.json")},
         platform::LinkFailed,
         "rlc-report: the database postgresql:///rlc"},
        {"an output that cannot be written",
         {journal(), "--html", "/proc/self/lot.html"},
         platform::FileNotWritten,
         "rlc-report: cannot write /proc/self/lot.html: "},
        {"a PDF that cannot be written",
         {journal(), "--pdf", "/proc/self/lot.pdf"},
         platform::FileNotWritten,
         "rlc-report: cannot write the PDF /proc/self/lot.pdf: "},
    };
    // A missing SQLite file is refused as a usage error and not made. A socket folder with no
    // server gives LinkFailed. /proc/self refuses new files, so each output gives FileNotWritten,
    // with the PDF told apart.
    for (const auto& failure : failures) {
        const Run run = report(failure.arguments);
        EXPECT_EQ(run.exitCode, failure.exitCode) << failure.what;
        EXPECT_TRUE(run.errors.startsWith(failure.said)) << failure.what << ": " << run.errors.toStdString();
    }
    // No failing run leaves the JSON file behind, whether it stopped at the journal, the database
    // or the server.
    EXPECT_FALSE(QFile::exists(path("f.json")));
}

TEST_F(ReportProgramTest, SaysWhenTheLotHoldsNoReading)
{
    // A lot the database does not hold is not a failure: the run exits with Done, says so, and
    // still writes a report with n at 0.
    const Run run = report({"--db", sqliteDatabase(), "--lot", "no-such-lot", "--json", path("lot.json")});
    EXPECT_EQ(run.exitCode, platform::Done);
    EXPECT_TRUE(run.errors.startsWith("rlc-report: sqlite://" + path("measurements.sqlite")
                                      + " holds no reading of this lot; the report says so\n"))
        << run.errors.toStdString();
    EXPECT_EQ(json("lot.json").value("n").toInteger(), 0);
}

} // namespace
