/*
 * Builds one recorded row from the reading the session shows and its tolerance judgement.
 * RowOfReading fills the visible cells from the session's display, settings and texts, then
 * numbersOf adds the same reading as numbers. Both set a verdict only when at least one tolerance
 * is on, so a row judged against no tolerance has no verdict mark and no verdict code.
 */
#include "session/row_of_reading.h"

#include "localisation/main_lexicons.h"
#include "recording/measurement_log_model.h"
#include "recording/reading_values.h"
#include "session/meter_session.h"

namespace session {
namespace {

using Log = recording::MeasurementLogModel;

// An empty cell keeps the deviation column blank for a tolerance that is off, instead of showing
// 0.
recording::LogCell deviationCell(bool toleranceOn, double percent)
{
    return toleranceOn ? recording::LogCell(recording::LogDeviation{percent}) : recording::LogCell();
}

recording::RowNumbers numbersOf(const MeterSession& session, const recording::ReadingJudgement& judgement)
{
    recording::RowNumbers numbers;
    numbers.values = recording::ValuesOfReading(session.settings(), session.lastReading());
    // Verdict and each deviation are set only for tolerances that are on; the rest keep
    // RowNumbers' defaults.
    if (judgement.primaryOn || judgement.secondaryOn)
        numbers.verdict = recording::VerdictCode(judgement.verdict);
    if (judgement.primaryOn)
        numbers.primaryDeviationPercent = judgement.deviations.primary;
    if (judgement.secondaryOn)
        numbers.secondaryDeviationPercent = judgement.deviations.secondary;
    return numbers;
}

} // namespace

recording::LogRow RowOfReading(const MeterSession& session, const recording::ReadingJudgement& judgement,
                               const localisation::MainLexicons& lexicons, const QDateTime& when)
{
    const meter::RlcdDisplay& shown = session.display();
    const meter::TMeterSettings& settings = session.settings();
    recording::LogRow row;
    row.when = when;
    row.cells[Log::TimeColumn] = when;
    row.cells[Log::PrimaryColumn] = shown.primaryLetter + u' ' + shown.primaryValue;
    row.cells[Log::SecondaryColumn] = shown.secondaryLetter + u' ' + shown.secondaryValue;
    // SerPer 1 gives the series letter and any other value the parallel one, taken from the
    // current lexicon.
    row.cells[Log::CircuitColumn] = lexicons.Dlang2.GetItem(settings.SerPer == 1 ? localisation::SeriesCircuitLetter
                                                                                 : localisation::ParallelCircuitLetter);
    // FreqIndex 0 shows the literal "A" instead of the session's frequency text.
    row.cells[Log::FrequencyColumn] = settings.FreqIndex != 0 ? session.freqText() : QStringLiteral("A");
    row.cells[Log::LevelColumn] = session.levelText();
    if (judgement.primaryOn || judgement.secondaryOn) {
        row.verdict = recording::VerdictCode(judgement.verdict);
        // The reject mark holds the same verdict code as row.verdict.
        row.cells[Log::RejectColumn] = recording::LogVerdictMark{row.verdict};
    }
    row.cells[Log::PrimaryDeviationColumn] = deviationCell(judgement.primaryOn, judgement.deviations.primary);
    row.cells[Log::SecondaryDeviationColumn] = deviationCell(judgement.secondaryOn, judgement.deviations.secondary);
    row.numbers = numbersOf(session, judgement);
    return row;
}

} // namespace session
