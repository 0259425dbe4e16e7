#pragma once
// One typical reading as the recording makes it into a row: a rejected 1 kΩ resistor in
// series at 1 kHz with both tolerances on, so that every cell of its row holds a value; and
// the ways tests change its judgement and write it into a log as the recording does.
#include "recording/append_log_row.h"
#include "recording/log_cell_text.h"
#include "recording/measurement_log_model.h"

#include <optional>

// The judgement of a row: the verdict mark, the verdict and the deviations, in its cells
// and its numbers alike. A deviation is none while its tolerance is off; with both off the
// row is not judged and carries no verdict.
inline void JudgeSampleRow(recording::LogRow& row, recording::VerdictCode verdict,
                           std::optional<double> primaryDeviation, std::optional<double> secondaryDeviation)
{
    using Log = recording::MeasurementLogModel;
    const bool judged = primaryDeviation || secondaryDeviation;
    row.verdict = judged ? verdict : recording::VerdictPass;
    row.cells[Log::RejectColumn] =
        judged ? recording::LogCell(recording::LogVerdictMark{verdict}) : recording::LogCell();
    const auto deviationCell = [](std::optional<double> percent) {
        return percent ? recording::LogCell(recording::LogDeviation{*percent}) : recording::LogCell();
    };
    row.cells[Log::PrimaryDeviationColumn] = deviationCell(primaryDeviation);
    row.cells[Log::SecondaryDeviationColumn] = deviationCell(secondaryDeviation);
    row.numbers->verdict = judged ? std::optional(verdict) : std::nullopt;
    row.numbers->primaryDeviationPercent = primaryDeviation;
    row.numbers->secondaryDeviationPercent = secondaryDeviation;
}

inline recording::LogRow SampleReading()
{
    using Log = recording::MeasurementLogModel;
    recording::LogRow row;
    row.when = QDateTime(QDate(2024, 3, 5), QTime(14, 2, 9));
    row.cells[Log::TimeColumn] = row.when;
    row.cells[Log::PrimaryColumn] = QStringLiteral("R 1.012 kΩ");
    row.cells[Log::SecondaryColumn] = QStringLiteral("Q 56.00");
    row.cells[Log::CircuitColumn] = QStringLiteral("S");
    row.cells[Log::FrequencyColumn] = QStringLiteral("1kHz");
    row.cells[Log::LevelColumn] = QStringLiteral("1.0Vrms");
    recording::RowNumbers numbers;
    numbers.values.primaryKind = meter::PrimaryParameter::Resistance;
    numbers.values.primary = recording::MeasuredValue{1012, false};
    numbers.values.secondaryKind = meter::SecondaryParameter::Quality;
    numbers.values.secondary = recording::MeasuredValue{56, false};
    numbers.values.series = true;
    numbers.values.frequencyHz = 1000;
    numbers.values.levelV = 1.0;
    row.numbers = numbers;
    JudgeSampleRow(row, recording::VerdictPrimaryOut, 1.2, 12.3456);
    return row;
}

// Writes the reading into the log as the recording does: into the row the mode gives it,
// which numbers it.
inline recording::LogRowResult AppendReading(recording::MeasurementLogModel& log, recording::LogRow reading,
                                             recording::LogMode mode, int startPosition, int selectedPart = 1)
{
    const recording::LogRowResult place = recording::PlaceLogRow(mode, startPosition, selectedPart);
    reading.cells[recording::MeasurementLogModel::PositionColumn] = place.writtenRow;
    recording::WriteLogRow(log, place.writtenRow, reading, mode);
    return place;
}

// The marks of the designed language with a decimal comma, as on a German system.
inline recording::LogDisplayTexts SampleDisplayTexts()
{
    return {"+", "-", u',', u':'};
}
