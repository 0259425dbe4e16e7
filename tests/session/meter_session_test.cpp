// The meter session without any window: a frame becomes a typed reading, what the RLCD
// view shows, and a recorded row.
#include "resistor_frame.h"
#include "link/dongle_link.h"
#include "localisation/main_lexicons.h"
#include "qt_printers.h"
#include "recording/log_cell_text.h"
#include "recording/measurement_log_model.h"
#include "sample_reading.h"
#include "session/meter_session.h"
#include "session/row_of_reading.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// The members are built in the order declared, so link and lexicons exist before session, which is
// given both.
class MeterSessionTest : public testing::Test {
protected:
    localisation::MainLexicons lexicons; // the designed texts: no language is loaded
    dongle::DongleLink link;
    session::MeterSession session{link, lexicons};
};

TEST_F(MeterSessionTest, AReadingGoesFromTheSessionToALogRow)
{
    // The spy counts rlcdDecoded emissions; one frame must give exactly one.
    QSignalSpy decoded(&session, &session::MeterSession::rlcdDecoded);
    session.DispatchFrame(resistorFrame(1000));
    ASSERT_EQ(decoded.count(), 1);
    EXPECT_DOUBLE_EQ(session.lastReading().SerR, 1000);
    EXPECT_EQ(session.display().primaryLetter, QStringLiteral("R"));
    // With no language loaded the unit is the designed Russian text: 1000 Ω shows as 1.0000 кОм.
    EXPECT_EQ(session.display().primaryValue, QStringLiteral("1.0000 кОм"));

    recording::ReadingJudgement judgement;
    judgement.verdict = recording::VerdictPrimaryOut;
    judgement.deviations.primary = 12.3456;
    judgement.primaryOn = true;
    const QDateTime when(QDate(2026, 12, 10), QTime(9, 30, 5));
    // RowOfReading takes the reading from the session's last frame and joins it with the judgement
    // and time given here.
    const recording::LogRow reading = session::RowOfReading(session, judgement, lexicons, when);
    EXPECT_EQ(reading.when, when);
    EXPECT_EQ(reading.numbers->values.primary->value, 1000.0);
    EXPECT_EQ(reading.numbers->verdict, recording::VerdictPrimaryOut);

    recording::MeasurementLogModel log;
    log.setDisplayTexts({QStringLiteral("+"), QStringLiteral("-"), u'.', u':'});
    // The row goes in at position 4 in single-part mode, and its first cell shows that 4.
    AppendReading(log, reading, recording::LogMode::SinglePart, 4);
    QStringList row;
    for (int column = 0; column < recording::MeasurementLogModel::ColumnCount; ++column)
        row << log.gridCell(4, column);
    // The deviation 12.3456 appears as 12.35, with two decimals.
    const QStringList expected{QStringLiteral("4"),
                               QStringLiteral("10.12.26 09:30:05"),
                               QStringLiteral("R 1.0000 кОм"),
                               session.display().secondaryText(),
                               QStringLiteral("S"),
                               session.freqText(),
                               session.levelText(),
                               QStringLiteral("+"),
                               QStringLiteral("12.35"),
                               QString()};
    // The secondary, frequency and level cells are compared with the session's own texts, so the
    // log shows what the RLCD view shows.
    EXPECT_EQ(row, expected);
    EXPECT_EQ(log.logRow(4).verdict, recording::VerdictPrimaryOut);
}

// The circuit, the frequency and the judgement's cells follow what the meter reports and
// which tolerances are on.
TEST_F(MeterSessionTest, ARowsCellsFollowTheCircuitTheFrequencyAndTheTolerancesOn)
{
    struct Case {
        int serPer;
        int freqIndex; // 0: the meter reports no test frequency
        bool primaryOn, secondaryOn;
        QStringList cells; // circuit, frequency, reject, primary and secondary deviation
    };
    const QString kShown = QStringLiteral("the frequency as the session shows it");
    // Series gives S and parallel P, and frequency index 0 shows A. A deviation cell is empty when
    // its tolerance is off, and the reject cell is empty only when both tolerances are off.
    const Case cases[] = {
        {1, 3, true, true, {"S", kShown, "-", "1.20", "-3.40"}},
        {0, 3, true, false, {"P", kShown, "-", "1.20", ""}},
        {1, 0, false, true, {"S", "A", "-", "", "-3.40"}},
        {1, 3, false, false, {"S", kShown, "", "", ""}},
    };
    for (const Case& c : cases) {
        // The second argument of resistorFrame sets the frame's circuit and frequency bytes, so
        // each case changes only these.
        session.DispatchFrame(resistorFrame(1000, {uint8_t(c.serPer), uint8_t(c.freqIndex)}));
        recording::ReadingJudgement judgement;
        judgement.deviations = {1.2, -3.4};
        judgement.primaryOn = c.primaryOn;
        judgement.secondaryOn = c.secondaryOn;
        const recording::LogRow row = session::RowOfReading(session, judgement, lexicons, QDateTime::currentDateTime());
        QStringList cells;
        // The columns from Circuit to SecondaryDeviation, without Level, give the five cells of
        // each case; -3.4 shows as -3.40.
        for (int column = recording::MeasurementLogModel::CircuitColumn;
             column <= recording::MeasurementLogModel::SecondaryDeviationColumn; ++column)
            if (column != recording::MeasurementLogModel::LevelColumn)
                cells << recording::LogCellText(row.cells[std::size_t(column)], {"+", "-", u'.', u':'});
        QStringList expected = c.cells;
        // The placeholder is swapped for freqText only after the frame is dispatched, so it
        // follows this case's frequency.
        expected.replaceInStrings(kShown, session.freqText());
        EXPECT_EQ(cells, expected) << c.serPer << " " << c.freqIndex << " " << c.primaryOn << c.secondaryOn;
        EXPECT_EQ(row.numbers->verdict.has_value(), c.primaryOn || c.secondaryOn) << "judged only with a tolerance on";
    }
}

// The user's choice shows at once and stays until the meter's next report overrides it.
TEST_F(MeterSessionTest, ChoiceShowsUntilTheNextReportOverridesIt)
{
    session.DispatchFrame(resistorFrame(1000));
    // choosePrimary(3) changes both the display and the settings at once.
    ASSERT_TRUE(session.choosePrimary(3)); // L
    EXPECT_EQ(session.display().primaryLetter, QStringLiteral("L"));
    EXPECT_EQ(session.settings().PrimKind, 3);
    EXPECT_FALSE(session.choosePrimary(9)) << "a row outside the menu changes nothing";
    // Another frame with the resistance reading sets the letter back to R.
    session.DispatchFrame(resistorFrame(1000));
    EXPECT_EQ(session.display().primaryLetter, QStringLiteral("R")) << "the meter is the authority";
}

TEST_F(MeterSessionTest, LinkDownEmptiesTheReadingsButKeepsTheSettingsShown)
{
    session.DispatchFrame(resistorFrame(1000));
    const meter::RlcdDisplay before = session.display();
    // clearReadings empties the values and the side impedance, but the letter and frequency of the
    // last frame remain.
    session.clearReadings();
    EXPECT_EQ(session.display().primaryValue, QString());
    EXPECT_EQ(session.display().sideImpedance, QString());
    EXPECT_EQ(session.display().primaryLetter, before.primaryLetter);
    EXPECT_EQ(session.display().frequency, before.frequency);
}

} // namespace
