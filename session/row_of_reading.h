#pragma once
#include "recording/log_cell.h"
#include "recording/tolerance.h"

#include <QDateTime>

namespace localisation {
struct MainLexicons;
}

namespace session {

class MeterSession;

// The reading the session shows, judged, as a recorded row: the primary and secondary value
// as the RLCD view shows them, the circuit, frequency and level, the verdict mark and the
// deviations of the tolerances that are on, the same reading as numbers, and its time.
// Where it goes, the part and the reference it was taken for and its bin are the
// recording's to add.
recording::LogRow RowOfReading(const MeterSession& session, const recording::ReadingJudgement& judgement,
                               const localisation::MainLexicons& lexicons, const QDateTime& when);

} // namespace session
