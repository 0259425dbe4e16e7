/*
 * Builds the count lines the recorder prints, choosing each noun by the capture mode and by the
 * count.
 */
#include "record/console.h"

namespace record {
namespace {

QString counted(int number, const char* one, const char* many)
{
    // The singular is used for exactly 1 only, so 0 takes the plural: "0 rejects".
    return QString::number(number) + u' ' + QLatin1String(number == 1 ? one : many);
}

} // namespace

QString CountsText(const RecordedCounts& counts)
{
    const bool parts = counts.mode == recording::CaptureMode::OnePerPart;
    QString text = (parts ? counted(counts.rows, "part", "parts") : counted(counts.rows, "reading", "readings"))
        + QStringLiteral(", ") + counted(counts.rejects, "reject", "rejects");
    // Only parts mode can have parts taken away unsettled, so only it names them.
    if (parts)
        text += QStringLiteral(", ") + QString::number(counts.notSettled) + QStringLiteral(" not settled");
    return text;
}

QString ProgressText(const RecordedCounts& counts, const QString& lastValue)
{
    return CountsText(counts) + QStringLiteral(", last ") + lastValue;
}

} // namespace record
