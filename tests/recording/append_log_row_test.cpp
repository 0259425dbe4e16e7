/*
 * Checks that AppendReading writes a judged reading into a MeasurementLogModel grid, both as
 * displayed texts and as stored cell values, and reports the written row, the model row and the
 * next start position. Each fixture test starts from a grid reset to 16 rows and sample display
 * texts, and its helpers append in single-part mode by default and read whole rows back column by
 * column. Single-part appends advance the start position and grow the grid only when a row past
 * its end is written. Multi-part appends rewrite the selected part's row in place. The last test
 * covers reset and headers of the model alone.
 */
#include "recording/append_log_row.h"
#include "sample_reading.h"
#include "recording/measurement_log_model.h"

#include "log_cell_printers.h"

#include <gtest/gtest.h>

using namespace recording;
using Column = MeasurementLogModel::Column;

namespace {

class AppendLogRowTest : public testing::Test {
protected:
    AppendLogRowTest()
    {
        // Sixteen grid rows are header row 0 plus 15 model rows, as the reset test's rowCount of
        // 15 shows.
        log.ResetLog(16);
        log.setDisplayTexts(SampleDisplayTexts());
    }

    // A live reading with both tolerances on, rejected on the primary parameter.
    static LogRow reading() { return SampleReading(); }

    // In single-part mode the row written is the start position, so the default of 1 writes grid
    // row 1.
    LogRowResult append(const LogRow& row, int startPosition = 1)
    {
        return appendIn(LogMode::SinglePart, row, startPosition);
    }
    // selectedPart is used only in multi-part mode, where the start position comes back unchanged:
    // the multi-part test passes 7 and gets 7.
    LogRowResult appendIn(LogMode mode, const LogRow& row, int startPosition, int selectedPart = 1)
    {
        return AppendReading(log, row, mode, startPosition, selectedPart);
    }

    // Grid rows count the header as row 0, so row 1 is the first reading.
    QStringList rowTexts(int gridRow) const
    {
        QStringList texts;
        for (int column = 0; column < MeasurementLogModel::ColumnCount; ++column)
            texts << log.gridCell(gridRow, column);
        return texts;
    }

    // Reads stored values rather than rendered texts, so tests can compare types such as
    // LogVerdictMark and LogDeviation exactly.
    std::array<LogCell, MeasurementLogModel::ColumnCount> rowValues(int gridRow) const
    {
        std::array<LogCell, MeasurementLogModel::ColumnCount> values;
        for (int column = 0; column < MeasurementLogModel::ColumnCount; ++column)
            values[std::size_t(column)] = log.cellValue(gridRow, column);
        return values;
    }

    MeasurementLogModel log;
};

TEST_F(AppendLogRowTest, WritesEveryColumnOfTheReading)
{
    append(reading());
    EXPECT_EQ(
        rowTexts(1),
        (QStringList{"1", "05.03.24 14:02:09", "R 1.012 kΩ", "Q 56.00", "S", "1kHz", "1.0Vrms", "+", "1,20", "12,35"}));
    EXPECT_EQ(log.logRow(1).verdict, 1);

    LogRow passed = reading();
    // Passing with no secondary tolerance shows the mark -, keeps the primary deviation and leaves
    // the secondary cell empty.
    JudgeSampleRow(passed, VerdictPass, 1.2, std::nullopt);
    append(passed, 2);
    EXPECT_EQ(rowTexts(2).mid(7), (QStringList{"-", "1,20", ""}));
}

// The row holds values, not texts: the log shows them with the display texts of the moment.
TEST_F(AppendLogRowTest, WritesTheReadingAsValues)
{
    append(reading());
    const std::array<LogCell, MeasurementLogModel::ColumnCount> expected{
        1,
        QDateTime(QDate(2024, 3, 5), QTime(14, 2, 9)),
        QString("R 1.012 kΩ"),
        QString("Q 56.00"),
        QString("S"),
        QString("1kHz"),
        QString("1.0Vrms"),
        LogVerdictMark{VerdictPrimaryOut},
        LogDeviation{1.2},
        LogDeviation{12.3456},
    };
    EXPECT_EQ(rowValues(1), expected);

    LogRow passed = reading();
    JudgeSampleRow(passed, VerdictPass, 1.2, std::nullopt);
    append(passed, 2);
    EXPECT_EQ(log.cellValue(2, Column::RejectColumn), LogCell(LogVerdictMark{VerdictPass}));
    EXPECT_EQ(log.cellValue(2, Column::SecondaryDeviationColumn), LogCell()); // empty, not a deviation
}

TEST_F(AppendLogRowTest, SingleModeAdvancesStartPositionAndGrowsOnlyAtTheEnd)
{
    int startPosition = 1;
    for (int expectedRow = 1; expectedRow <= 3; ++expectedRow) {
        const LogRowResult result = append(reading(), startPosition);
        // writtenRow equals the start position and logRow is one more: start 1 writes row 1,
        // reports 2 and returns 2 as the next start.
        EXPECT_EQ(result.writtenRow, expectedRow);
        EXPECT_EQ(result.logRow, expectedRow + 1);
        startPosition = result.startPosition;
    }
    EXPECT_EQ(startPosition, 4);
    EXPECT_EQ(log.gridRowCount(), 16);

    // Row 15 is the last of 16 grid rows, so nothing grows. Row 16 then adds one grid row, and
    // rowCount follows at 16.
    append(reading(), 15);
    EXPECT_EQ(log.gridRowCount(), 16);
    append(reading(), 16);
    EXPECT_EQ(log.gridRowCount(), 17);
    EXPECT_EQ(log.rowCount(), 16);
}

TEST_F(AppendLogRowTest, StartPositionFiveLeavesEarlierRowsAlone)
{
    EXPECT_EQ(append(reading(), 5).startPosition, 6);
    for (int row = 1; row <= 4; ++row)
        EXPECT_EQ(rowTexts(row).join(""), QString()) << row;
    EXPECT_EQ(log.gridCell(5, Column::PositionColumn), "5");
}

TEST_F(AppendLogRowTest, StartPositionStopsAtItsMaximumAndOverwritesTheLastRow)
{
    // At the maximum the start position does not advance, so the next reading overwrites the same
    // row.
    const LogRowResult first = append(reading(), MaxStartPosition);
    EXPECT_EQ(first.startPosition, MaxStartPosition);
    LogRow secondReading = reading();
    secondReading.cells[Column::PrimaryColumn] = QString("R second");
    const LogRowResult second = append(secondReading, first.startPosition);
    EXPECT_EQ(second.writtenRow, MaxStartPosition);
    EXPECT_EQ(second.logRow, MaxStartPosition + 1);
    EXPECT_EQ(log.gridCell(MaxStartPosition, Column::PrimaryColumn), "R second");
    EXPECT_EQ(log.gridRowCount(), MaxStartPosition + 1);
}

TEST_F(AppendLogRowTest, BothTolerancesOffKeepTheOldVerdictOfAnOverwrittenRow)
{
    append(reading());
    LogRow off = reading();
    // With both tolerances off the deviations are written empty, but the + mark and verdict 1 of
    // the earlier reading on that row stay.
    JudgeSampleRow(off, VerdictPass, std::nullopt, std::nullopt);
    append(off);
    EXPECT_EQ(rowTexts(1).mid(7), (QStringList{"+", "", ""}));
    EXPECT_EQ(log.logRow(1).verdict, 1);
}

TEST_F(AppendLogRowTest, EachRowKeepsItsOwnVerdict)
{
    int startPosition = 1;
    for (VerdictCode verdict : {VerdictPrimaryOut, VerdictSecondaryOut, VerdictBothOut, VerdictPass}) {
        LogRow judged = reading();
        JudgeSampleRow(judged, verdict, 1.2, 12.3456);
        startPosition = append(judged, startPosition).startPosition;
    }
    EXPECT_EQ(log.logRow(1).verdict, 1);
    EXPECT_EQ(log.logRow(2).verdict, 2);
    EXPECT_EQ(log.logRow(3).verdict, 3);
    EXPECT_EQ(log.logRow(4).verdict, 0);
    // Model row 1 is grid row 2, which got VerdictSecondaryOut, stored as 2 under VerdictRole.
    EXPECT_EQ(log.index(1, Column::RejectColumn).data(MeasurementLogModel::VerdictRole).toInt(), 2);
}

TEST_F(AppendLogRowTest, MultiModeRewritesTheSelectedPartsRowAndKeepsItsName)
{
    // Six grid rows give the header plus rows 1 to 5, one per part.
    log.ResetLog(6); // five parts
    // A part row's time column holds the part's name, which both appends must leave in place.
    log.setGridCell(3, Column::TimeColumn, "C12");
    for (const char* value : {"first", "second"}) {
        LogRow in = reading();
        in.cells[Column::PrimaryColumn] = QStringLiteral("R ") + value;
        const LogRowResult result = appendIn(LogMode::MultiPart, in, 7, 3);
        EXPECT_EQ(result.writtenRow, 3);
        EXPECT_EQ(result.logRow, 4);
        EXPECT_EQ(result.startPosition, 7);
    }
    EXPECT_EQ(rowTexts(3).mid(0, 3), (QStringList{"3", "C12", "R second"}));
    // Multi-part writes land on existing part rows, so the grid keeps its six rows.
    EXPECT_EQ(log.gridRowCount(), 6);
}

// A reading held in multi-part mode lands on the part's row of the reference view: the name
// and, with both tolerances off, the interval in the reject column stay; the deviation
// cells are written empty over the start position.
TEST_F(AppendLogRowTest, AHeldReadingOnTheReferenceViewKeepsTheNameAndTheInterval)
{
    log.ResetLog(3); // two parts
    log.setGridCell(2, Column::TimeColumn, QString("C12"));
    log.setGridCell(2, Column::RejectColumn, QString("1сек"));
    log.setGridCell(2, Column::PrimaryDeviationColumn, 7); // the part's start position
    LogRow held = reading();
    JudgeSampleRow(held, VerdictPrimaryOut, std::nullopt, std::nullopt);
    appendIn(LogMode::MultiPart, held, 1, 2);
    EXPECT_EQ(rowTexts(2), (QStringList{"2", "C12", "R 1.012 kΩ", "Q 56.00", "S", "1kHz", "1.0Vrms", "1сек", "", ""}));
    // With both tolerances off the row's verdict is Pass, even though the reading was judged
    // primary-out.
    EXPECT_EQ(log.logRow(2).verdict, VerdictPass);

    // Turning the primary tolerance on writes the mark over the interval, while the name in the
    // time column still stays.
    JudgeSampleRow(held, VerdictPrimaryOut, 1.2, std::nullopt);
    appendIn(LogMode::MultiPart, held, 1, 2);
    EXPECT_EQ(log.cellValue(2, Column::RejectColumn), LogCell(LogVerdictMark{VerdictPrimaryOut}));
    EXPECT_EQ(log.gridCell(2, Column::TimeColumn), "C12");
    EXPECT_EQ(log.logRow(2).verdict, VerdictPrimaryOut);
}

// A one-part profile leaves a grid of two rows; a reading for a row the grid does not
// have must still be kept, not dropped.
TEST_F(AppendLogRowTest, ASmallGridGrowsToHoldTheRow)
{
    log.ResetLog(2);
    // Row 2 lies past the last grid row 1, so the grid grows by one to hold it.
    append(reading(), 2);
    EXPECT_EQ(log.gridRowCount(), 3);
    EXPECT_EQ(log.gridCell(2, Column::PositionColumn), "2");
}

TEST(MeasurementLogModel, ResetEmptiesRowsAndKeepsHeadersAsHeaderData)
{
    MeasurementLogModel log;
    log.ResetLog(16);
    log.setHeaderText(0, "Position");
    log.setGridCell(4, 2, "x");
    // A second reset clears written cells but keeps header text set on grid row 0.
    log.ResetLog(16);
    EXPECT_EQ(log.rowCount(), 15);
    EXPECT_EQ(log.columnCount(), 10);
    EXPECT_EQ(log.gridCell(4, 2), QString());
    EXPECT_EQ(log.gridCell(0, 0), "Position");
    EXPECT_EQ(log.headerData(0, Qt::Horizontal).toString(), "Position");
    EXPECT_EQ(log.headerData(0, Qt::Vertical).toInt(), 1); // model row 0 is grid row 1
    EXPECT_EQ(log.gridCell(99, 0), QString());             // beyond the grid reads empty
}

} // namespace
