/*
 * Checks that the CSV export and the recording journal write UTF-8 files that start with a
 * byte-order mark and whose records parse back to exactly the cells that went in. Those cells hold
 * separators, quotes, line breaks, empty texts and Cyrillic. readCsvFile checks the mark, drops
 * its three bytes and parses the rest. Each test compares the records with the model, row or
 * events it wrote. The journal tests also pin the file name, that lines can be read while the
 * journal is still open, that a second journal with the same start gets another file, and that a
 * folder that cannot be made throws FileError.
 */
#include "csv_reader.h"
#include "recording/file_error.h"
#include "recording/log_export.h"
#include "recording/measurement_log_model.h"
#include "qt_printers.h"
#include "recording/recording_journal.h"
#include "recording/row_columns.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace recording;

namespace {

// Gives back an empty array when the file cannot be opened, so a missing file fails the mark check
// in readCsvFile instead of stopping the test.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QList<QStringList> readCsvFile(const QString& path)
{
    const QByteArray bytes = fileBytes(path);
    // EXPECT rather than ASSERT, because gtest's ASSERT cannot return from a function that returns
    // a value; a missing mark is recorded and parsing goes on.
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    // Always drops three bytes, so without the mark the first three bytes of data are lost too and
    // the records no longer match.
    return parseCsv(QString::fromUtf8(bytes.mid(3)));
}

TEST(CsvExport, CellsSurviveSeparatorsQuotesLineBreaksAndCyrillic)
{
    MeasurementLogModel log;
    log.ResetLog(4);
    // Column c gets tricky[c % 6], so columns 6 to 9 repeat the first four, e.g. column 7 holds
    // say "hi" with its quotes.
    const QStringList tricky{"1,5", "say \"hi\"", "two\r\nlines", "Резистор", "", "end,"};
    for (int column = 0; column < 10; ++column) {
        log.setHeaderText(column, QStringLiteral("Столбец %1").arg(column));
        log.setGridCell(1, column, tricky[column % tricky.size()]);
    }
    // Row 2 stays blank and row 3 has only its last cell, yet both must come out as records: the
    // export writes every one of the rows it is given.
    log.setGridCell(3, 9, "last");

    QTemporaryDir dir;
    ExportLogCsv(log, 4, dir.filePath("log.csv"));

    const QList<QStringList> records = readCsvFile(dir.filePath("log.csv"));
    ASSERT_EQ(records.size(), 4);
    for (int row = 0; row < 4; ++row) {
        QStringList expected;
        for (int column = 0; column < 10; ++column)
            expected << log.gridCell(row, column);
        // No reading was written to these rows: their numeric columns are empty.
        expected << (row == 0 ? NumericColumnNames() : QStringList(kNumericColumnCount));
        EXPECT_EQ(records[row], expected) << row;
    }
}

TEST(RecordingJournal, EveryRowIsInTheFileAsSoonAsItIsAppended)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath("journal");
    // The start is three hours ahead of UTC, which is why each timestamp below ends in +03:00.
    const QDateTime start(QDate(2024, 5, 17), QTime(14, 3, 9), Qt::OffsetFromUTC, 3 * 3600);
    QStringList headers;
    for (int column = 0; column < 10; ++column)
        headers << QStringLiteral("Колонка,%1").arg(column);

    RecordingJournal journal(folder, start, headers);
    // The name is built from the start's own clock fields, not from UTC.
    EXPECT_EQ(QFileInfo(journal.path()).fileName(), "recording_2024-05-17_14-03-09.csv");
    std::array<QString, 10> cells;
    cells.fill("x");
    cells[2] = "R \"1,5\" кОм";
    LogRow row;
    for (std::size_t column = 0; column < cells.size(); ++column)
        row.cells[column] = cells[column];
    RowNumbers numbers;
    numbers.values.primaryKind = meter::PrimaryParameter::Resistance;
    numbers.values.primary = MeasuredValue{1500, false};
    numbers.verdict = VerdictBothOut;
    numbers.bin = bins::Bin::Out;
    row.numbers = numbers;
    row.when = start.addSecs(1);
    const PartInForce part{3, QStringLiteral("R 1,5к")};
    row.part = part;
    // A nominal of 1000 with 5 percent gives the 950 and 1050 limits expected in the row's record.
    row.reference.primary = {ReferenceKind::Resistance, 1000, ToleranceRule{ToleranceRule::Kind::Percent, 5}};
    row.settled = SettledPart{4, 0.125};
    const QString table = QStringLiteral("bin,mode,low,high,secondary_low,secondary_high\n1,%,-1,1,,\naux,off\n");
    // The event goes in before the row at the same second, so it is record 1 and the reading is
    // record 2.
    journal.appendEvent(start.addSecs(1), "bin table\n" + table, part);
    journal.appendRow(row, {});

    journal.appendEvent(start.addSecs(2), QStringLiteral("link lost"));
    journal.appendEvent(start.addSecs(3), "bin table\n", part);

    // Read while the journal is still open: nothing may wait in a buffer.
    QList<QStringList> records = readCsvFile(journal.path());
    // The header plus the event, the row and two more events.
    ASSERT_EQ(records.size(), 5);
    EXPECT_EQ(records[0],
              (headers + QStringList{"Timestamp", "Verdict", "Event"} + NumericColumnNames()
               + QStringList{"part_number", "part_name", "primary_nominal", "primary_lsl", "primary_usl"}
               + QStringList{"logged_how", "settled_readings", "settled_spread_pct"}));
    EXPECT_EQ(records[1],
              (QStringList(10) + QStringList{"2024-05-17T14:03:10+03:00", QString(), "bin table\n" + table}
               + QStringList(kNumericColumnCount) + QStringList{"3", "R 1,5к", "", "", ""}
               + QStringList(OriginColumnNames().size())))
        << "the table in force is written whole, with the part it belongs to";
    EXPECT_EQ(records[2],
              (QStringList(cells.begin(), cells.end())
               + QStringList{"2024-05-17T14:03:10+03:00", "reject-both", QString(), "1500", "\u03A9"}
               + QStringList{"", "", "", "", "reject-both", "", "", "OUT"}
               + QStringList{"3", "R 1,5к", "1000", "950", "1050"} + QStringList{"live", "4", "0.125"}));
    EXPECT_EQ(records[3],
              (QStringList(10) + QStringList{"2024-05-17T14:03:11+03:00", QString(), "link lost"}
               + QStringList(kNumericColumnCount) + QStringList(PartColumnNames().size())
               + QStringList(OriginColumnNames().size())))
        << "an event is a line of its own, with no reading, no verdict and no part";
    EXPECT_EQ(records[4].mid(10, 3), (QStringList{"2024-05-17T14:03:12+03:00", QString(), "bin table\n"}))
        << "a table taken away leaves the bare event";

    // A second start within the same second gets its own file.
    RecordingJournal second(folder, start, headers);
    // The same start would give the same name, so the second journal must choose another path
    // rather than overwrite the first.
    EXPECT_NE(second.path(), journal.path());
    EXPECT_EQ(readCsvFile(journal.path()).size(), 5) << "the first file is left as it was";
}

TEST(RecordingJournal, AFolderThatCannotBeCreatedIsReported)
{
    QTemporaryDir dir;
    // A plain file named "file" stands where a folder is needed, so "file/journal" cannot be
    // created.
    QFile blocker(dir.filePath("file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_THROW(RecordingJournal(dir.filePath("file/journal"), QDateTime::currentDateTime(), {}), FileError);
}

} // namespace
