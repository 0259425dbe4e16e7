// One recording, every output: the same four readings of a 1 kΩ ± 1 % part (within, outside,
// an overload, within) recorded in the window in single-part mode from position 1 and by
// rlc-record. The table, the workbook, the window's CSV export, both journals, rlc-record's
// CSV and JSON lines and both databases hold the same numbers, row by row.
#include "recording_window.h"
#include "url_recorder.h"

#include "../record/record_program.h"
#include "record/record_error.h"
#include "recording/row_numbers.h"
#include "xlsx_reader.h"

#include <QDesktopServices>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

constexpr double kOverloadOhm = 3e7;
const QList<double> kReadings{1005, 1200, kOverloadOhm, 995};
const int kReadingCount = int(kReadings.size());
// The numeric columns that hold numbers; the others hold words.
const QList<int> kNumberColumns{0, 2, 4, 5, 7, 8};
// Where the numeric columns begin in each file.
constexpr int kExportNumbers = 10;
constexpr int kRecorderCsvNumbers = 12;
constexpr int kJournalNumbers = 13;
const QString kWorkbookFirstNumericColumn = QStringLiteral("K");

using NumericRows = QList<QStringList>;

// A row's numeric columns as one text each, numbers to 15 digits: a workbook keeps 16 and
// the other files the fewest that read back alike, which may differ in the last digit.
QStringList comparable(QStringList fields)
{
    fields.resize(recording::kNumericColumnCount);
    for (int column : kNumberColumns)
        if (!fields[column].isEmpty())
            fields[column] = QString::number(fields[column].toDouble(), 'g', 15);
    return fields;
}

NumericRows fromFile(const QList<QStringList>& records, int firstNumber, int eventColumn = -1)
{
    NumericRows rows;
    for (qsizetype record = 1; record < records.size(); ++record)
        if (eventColumn < 0 || records[record].value(eventColumn).isEmpty())
            rows << comparable(records[record].mid(firstNumber, recording::kNumericColumnCount));
    return rows;
}

NumericRows fromDatabase(const QString& path)
{
    store::SqliteConnection database(path);
    store::SqliteStatement stored(database,
                                  "SELECT primary_value, primary_unit, secondary_value, secondary_unit, frequency_hz, "
                                  "level_v, verdict, primary_deviation_pct, secondary_deviation_pct, bin FROM "
                                  "reading_rows ORDER BY taken_at, position",
                                  "read the readings");
    NumericRows rows;
    while (stored.step()) {
        QStringList fields;
        for (int column = 0; column < recording::kNumericColumnCount; ++column)
            fields << stored.text(column);
        rows << comparable(fields);
    }
    return rows;
}

NumericRows fromJsonLines(const QByteArray& lines)
{
    NumericRows rows;
    for (const QByteArray& line : lines.trimmed().split('\n')) {
        const QJsonObject object = QJsonDocument::fromJson(line).object();
        QStringList fields;
        for (const QString& name : recording::NumericColumnNames()) {
            const QJsonValue value = object[name];
            fields << (value.isDouble() ? QString::number(value.toDouble(), 'g', 17) : value.toString());
        }
        rows << comparable(fields);
    }
    return rows;
}

NumericRows fromWorkbook(const QString& path, int rowCount)
{
    const ReadSheet sheet = ReadFirstSheet(path);
    NumericRows rows;
    for (int row = 2; row <= rowCount + 1; ++row) {
        QStringList fields;
        for (int column = 0; column < recording::kNumericColumnCount; ++column) {
            const QString reference = QChar(kWorkbookFirstNumericColumn[0].unicode() + column) + QString::number(row);
            const auto cell = sheet.cells.find(reference);
            fields << (cell == sheet.cells.end() ? QString() : cell->second.value);
        }
        rows << comparable(fields);
    }
    return rows;
}

class OutputsAgreeTest : public RecordingWindowTest {
protected:
    void SetUp() override
    {
        RecordingWindowTest::SetUp();
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &m_urls, "open");
    }
    void TearDown() override
    {
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        RecordingWindowTest::TearDown();
    }

    // rlc-record with the part: its first reading sends the part's settings, which the
    // meter then works with; once the link lets readings through again, the four are
    // reported one at a time.
    void recordWithTheRecorder(RecorderRun& recorder)
    {
        recorder.simulator->setIntervalOverrideMs(kNoAutomaticFramesMs);
        const QString csv = recorder.path(QStringLiteral("readings.csv"));
        recorder.start({"--profile", recorder.writeProfile({RecorderRun::resistorPart()}), "--part", "1", "--count",
                        QString::number(kReadingCount), "--csv", csv, "--jsonl"});
        ASSERT_TRUE(recorder.waitFor([&] { return recorder.simulator->isLinked(); })) << recorder.said().toStdString();
        recorder.simulator->sendFrameNow();
        ASSERT_TRUE(recorder.waitFor([&] { return !recorder.simulator->receivedCommands().isEmpty(); }));
        QTest::qWait(RecorderRun::kSettingsQuietMs);
        for (double ohm : kReadings) {
            const qsizetype before = RecorderRun::rowsIn(csv);
            recorder.simulator->meter().setNextReading(sim::RlcdReading{ohm, 10});
            recorder.simulator->sendFrameNow();
            ASSERT_TRUE(recorder.waitFor([&] { return RecorderRun::rowsIn(csv) > before; }))
                << recorder.said().toStdString();
        }
        ASSERT_EQ(recorder.exitCode(), record::Done) << recorder.said().toStdString();
    }

    // The window with the same settings on its meter and the same part in its reference box.
    void recordInTheWindow(const sim::MeterCommand& settings)
    {
        simulator->meter().applyCommand(settings);
        startLinkedWindow();
        setPrimaryReference(QStringLiteral("1000"), QStringLiteral("1%"));
        click("SP1");
        for (double ohm : kReadings)
            measure(ohm, 10);
        click("SP1");
        ASSERT_EQ(log().gridRowNumbers(kReadingCount + 1), std::nullopt) << "four rows from position 1";
    }

    QString exportTo(const char* button, const QString& name)
    {
        const QString file = dataHome.filePath(name);
        ModalAnswerer answerer;
        answerer.queueFileName(file);
        click(button);
        EXPECT_TRUE(waitFor([&] { return QFileInfo::exists(file); })) << button;
        return file;
    }

    UrlRecorder m_urls;

    QString windowJournal() const
    {
        const QDir folder(dataHome.filePath(QStringLiteral("RLC_Data/journal")));
        const QStringList files = folder.entryList({QStringLiteral("*.csv")}, QDir::Files);
        return files.size() == 1 ? folder.filePath(files.first()) : QString();
    }
};

TEST_F(OutputsAgreeTest, EveryOutputHoldsTheSameNumbersRowByRow)
{
    RecorderRun recorder;
    recordWithTheRecorder(recorder);
    ASSERT_FALSE(HasFatalFailure());
    recordInTheWindow(recorder.simulator->receivedCommands().first());
    ASSERT_FALSE(HasFatalFailure());

    NumericRows table;
    for (int row = 1; row <= kReadingCount; ++row)
        table << comparable(recording::NumericTexts(log().gridRowNumbers(row)));
    ASSERT_EQ(table.size(), kReadingCount);
    EXPECT_EQ(table[0][0], QStringLiteral("1005"));
    EXPECT_EQ(table[1][6], QStringLiteral("reject-primary"));
    EXPECT_EQ(table[2][0], QString()) << "an overload is no number";

    const std::map<std::string, NumericRows> outputs{
        {"workbook", fromWorkbook(exportTo("Button4", QStringLiteral("table.xlsx")), kReadingCount)},
        {"window's CSV export",
         fromFile(RecorderRun::csvRecords(exportTo("Button_CSV", QStringLiteral("table.csv"))), kExportNumbers)},
        {"window's journal", fromFile(RecorderRun::csvRecords(windowJournal()), kJournalNumbers, 12)},
        {"window's database", fromDatabase(dataHome.filePath(QStringLiteral("RLC_Data/measurements.sqlite")))},
        {"rlc-record's CSV",
         fromFile(RecorderRun::csvRecords(recorder.path(QStringLiteral("readings.csv"))), kRecorderCsvNumbers)},
        {"rlc-record's JSON lines", fromJsonLines(recorder.output())},
        {"rlc-record's journal",
         fromFile(RecorderRun::csvRecords(recorder.journalFiles().value(0)), kJournalNumbers, 12)},
        {"rlc-record's database", fromDatabase(recorder.path(QStringLiteral("data/RLC_Data/measurements.sqlite")))},
    };
    for (const auto& [output, rows] : outputs)
        EXPECT_EQ(rows, table) << output;
}

} // namespace
