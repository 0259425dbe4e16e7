#pragma once
// What a bench keeps, made up for the tests of its files: a part, and a log of a few
// readings as the window keeps it, for the exports.
#include "recording/append_log_row.h"
#include "recording/measurement_log_model.h"
#include "recording/part_record.h"
#include "sample_reading.h"

// A 100 Ω resistor within 5 %, logged from the start position given.
inline recording::PartRecord SamplePart(const QString& name, int startPosition)
{
    recording::PartRecord part;
    part.name = name;
    part.startPosition = startPosition;
    part.primaryTolerance = QStringLiteral("5%");
    part.primaryNominal = QStringLiteral("100");
    return part;
}

inline void FillSampleLog(recording::MeasurementLogModel& log, int readings)
{
    log.ResetLog(readings + 1);
    log.setDisplayTexts(SampleDisplayTexts());
    recording::LogRow reading = SampleReading();
    int startPosition = 1;
    for (int row = 1; row <= readings; ++row) {
        reading.when = reading.when.addSecs(1);
        reading.cells[recording::MeasurementLogModel::TimeColumn] = reading.when;
        startPosition = AppendReading(log, reading, recording::LogMode::SinglePart, startPosition).startPosition;
    }
}
