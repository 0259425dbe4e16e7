/*
 * Builds the ReportContent that the HTML and the PDF are both rendered from, turning a Lot into
 * headed facts and tables of text. ContentOf gathers the lot's origin, its time span across all
 * parts and its recordings. It then calls partReportOf for each part in order, passing the part's
 * position so its matched sets can be taken from LotMatching::parts by the same index. Each part's
 * figures are computed once and feed both the statistics table and the bin-count figure, while the
 * histogram and run chart are drawn from the part's values with the nominal and limits marked. Any
 * absent value is shown as kUndefined rather than as zero.
 */
#include "report/report_content.h"

#include "report/lot_charts.h"
#include "report/matched_sets_content.h"
#include "rlc_version.h"
#include "trend/trend_value_format.h"

#include <QLocale>

namespace report {
namespace {

// Capability indices get three decimals: 1.33333 shows as "1.333".
constexpr int kIndexDecimals = 3;
// Yield is a fraction shown as a percentage with two decimals: 0.9876 becomes "98.76 %".
constexpr int kYieldDecimals = 2;

QString index(const std::optional<double>& value)
{
    return value ? QString::number(*value, 'f', kIndexDecimals) : kUndefined;
}

QString orUndefined(const QString& text)
{
    return text.isEmpty() ? kUndefined : text;
}

QString timeText(const QDateTime& time)
{
    // Every time is shown in UTC whatever zone it was read in, so times from different sources
    // compare by eye.
    return time.isValid() ? time.toUTC().toString(Qt::ISODateWithMs) : kUndefined;
}

QString modeWord(bins::RangeMode mode)
{
    switch (mode) {
    case bins::RangeMode::Percent: return QStringLiteral("%");
    case bins::RangeMode::Deviation: return QStringLiteral("dev");
    case bins::RangeMode::Absolute: break;
    }
    // Absolute, and any value outside the three listed, reads as "abs".
    return QStringLiteral("abs");
}

QString optionalNumber(const std::optional<double>& number)
{
    // An empty cell, not kUndefined, where a bin has no secondary limit.
    return number ? recording::NumberText(*number) : QString();
}

Table binTableOf(const bins::BinTable& table)
{
    Table shown{{QStringLiteral("bin"), QStringLiteral("mode"), QStringLiteral("low"), QStringLiteral("high"),
                 QStringLiteral("secondary low"), QStringLiteral("secondary high")},
                {}};
    for (const bins::BinRange& bin : table.bins)
        shown.rows.append({QString::number(bin.number), modeWord(bin.mode), recording::NumberText(bin.low),
                           recording::NumberText(bin.high), optionalNumber(bin.secondaryLow),
                           optionalNumber(bin.secondaryHigh)});
    // The AUX row holds two cells, fewer than the header's six.
    shown.rows.append({QStringLiteral("AUX"), table.aux ? QStringLiteral("on") : QStringLiteral("off")});
    return shown;
}

// What n counts: parts where each row is one, readings otherwise, and says so where both are.
QString countedLabel(const PartLot& part)
{
    // Both flags together mean n adds unlike things, and the label says so rather than picking
    // one.
    if (part.countsParts() && part.countsReadings())
        return QStringLiteral("n (rows counted: parts and readings mixed)");
    return part.countsParts() ? QStringLiteral("n (parts counted)") : QStringLiteral("n (readings counted)");
}

Table statisticsOf(const PartLot& part, const bins::LotFigures& figures)
{
    const QString& unit = part.unit();
    const QString yield =
        figures.yield ? QString::number(*figures.yield * 100, 'f', kYieldDecimals) + QStringLiteral(" %") : kUndefined;
    Table table{{QStringLiteral("figure"), QStringLiteral("value")},
                {
                    {countedLabel(part), QString::number(figures.n)},
                    {QStringLiteral("overloads (not counted)"), QString::number(figures.overloads)},
                    {QStringLiteral("held rows folded (a hold counts once)"), QString::number(part.heldRowsFolded())},
                    {QStringLiteral("mean"), MetricText(figures.mean, unit)},
                    {QStringLiteral("min"), MetricText(figures.min, unit)},
                    {QStringLiteral("max"), MetricText(figures.max, unit)},
                    {QStringLiteral("range"), MetricText(figures.range, unit)},
                    {QStringLiteral("\u03C3, sample (n \u2212 1)"), MetricText(figures.stdev, unit)},
                    {QStringLiteral("\u03C3, population (n)"), MetricText(figures.stdevPopulation, unit)},
                    {QStringLiteral("median"), MetricText(figures.median, unit)},
                    {QStringLiteral("5th percentile"), MetricText(figures.p05, unit)},
                    {QStringLiteral("95th percentile"), MetricText(figures.p95, unit)},
                    {QStringLiteral("LSL"), MetricText(figures.limits.lsl, unit)},
                    {QStringLiteral("USL"), MetricText(figures.limits.usl, unit)},
                    {QStringLiteral("Pp (overall \u03C3)"), index(figures.pp)},
                    {QStringLiteral("Ppk (overall \u03C3)"), index(figures.ppk)},
                    {QStringLiteral("Cp (within \u03C3, moving range / 1.128)"), index(figures.cp)},
                    {QStringLiteral("Cpk (within \u03C3, moving range / 1.128)"), index(figures.cpk)},
                    {QStringLiteral("yield"), yield},
                }};
    // One row per verdict and per bin present in the figures, after the fixed figures and in the
    // order the figures hold them.
    for (const auto& [verdict, count] : figures.verdicts)
        table.rows.append({QStringLiteral("verdict ") + recording::VerdictWord(verdict), QString::number(count)});
    for (const auto& [bin, count] : figures.bins)
        table.rows.append({QStringLiteral("bin ") + bins::BinWord(bin), QString::number(count)});
    return table;
}

Table rejectsOf(const PartLot& part)
{
    Table table{{QStringLiteral("reading"), QStringLiteral("taken at (UTC)"), QStringLiteral("primary value"),
                 QStringLiteral("verdict")},
                {}};
    for (const RejectedReading& reject : part.listedRejects())
        table.rows.append({QString::number(reject.number), timeText(reject.takenAt),
                           reject.value ? MetricText(reject.value, part.unit()) : QStringLiteral("overload"),
                           recording::VerdictWord(reject.verdict)});
    return table;
}

QString rejectsNote(const PartLot& part)
{
    // Signed, so a listing as long as the count gives 0 and no extra sentence: 120 rejects with
    // 100 listed give "120 readings not judged pass. The first 100 are listed; 20 more are not."
    const qint64 unlisted = part.rejects() - qint64(part.listedRejects().size());
    QString note = QStringLiteral("%1 readings not judged pass.").arg(part.rejects());
    if (unlisted > 0)
        note +=
            QStringLiteral(" The first %1 are listed; %2 more are not.").arg(part.listedRejects().size()).arg(unlisted);
    return note;
}

PartReport partReportOf(const Lot& lot, const PartLot& part, const std::optional<LotMatching>& matching,
                        std::size_t index)
{
    PartReport shown;
    const QString number = part.number() ? QString::number(*part.number()) : kUndefined;
    // Trimmed so a part with no name is "Part 7", not "Part 7 "; with no number it reads "Part –
    // R1".
    shown.heading = QStringLiteral("Part %1 %2").arg(number, part.name().isEmpty() ? QString() : part.name()).trimmed();
    shown.part = {
        {QStringLiteral("part"), orUndefined(part.name())},
        {QStringLiteral("number in the profile"), number},
        {QStringLiteral("nominal"), MetricText(part.nominal(), part.unit())},
        {QStringLiteral("lower limit (LSL)"), MetricText(part.limits().lsl, part.unit())},
        {QStringLiteral("upper limit (USL)"), MetricText(part.limits().usl, part.unit())},
        {QStringLiteral("first reading"), timeText(part.firstTaken())},
        {QStringLiteral("last reading"), timeText(part.lastTaken())},
        {QStringLiteral("rows"), QString::number(part.readings())},
        {QStringLiteral("held rows folded"), QString::number(part.heldRowsFolded())},
    };
    if (part.binTable())
        shown.binTable = binTableOf(*part.binTable());
    // Computed once here and shared by the statistics table and the bin-count figure.
    const bins::LotFigures figures = part.figures();
    shown.statistics = statisticsOf(part, figures);
    const ValueMarks marks{part.unit(), part.nominal(), part.limits()};
    shown.histogram = HistogramFigure(part.values(), marks);
    shown.runChart = RunChartFigure(part.values(), marks);
    // The bin-count figure is left out when no bin was counted.
    if (!figures.bins.empty())
        shown.binCounts = BinCountFigure(figures.bins);
    shown.rejects = rejectsOf(part);
    shown.rejectsNote = rejectsNote(part);
    if (matching)
        shown.matchedSets = MatchedSetsContent(lot, part, matching->rule, matching->parts[index]);
    return shown;
}

QString captureText(const std::optional<recording::CaptureMode>& capture)
{
    if (!capture)
        return QStringLiteral("unknown (an older file)");
    // Any mode other than OnePerPart is shown as every reading.
    return *capture == recording::CaptureMode::OnePerPart ? QStringLiteral("parts (one row per part)")
                                                          : QStringLiteral("readings (every reading)");
}

Table recordingsOf(const Lot& lot)
{
    Table table{{QStringLiteral("recording"), QStringLiteral("capture"), QStringLiteral("rows"),
                 QStringLiteral("parts not settled")},
                {}};
    for (const LotRecording& recording : lot.recordings()) {
        // Recordings with no row in the lot are left out of the table.
        if (recording.inLot())
            table.rows.append({recording.id, captureText(recording.capture), QString::number(recording.rowsInLot),
                               QString::number(recording.notSettled)});
    }
    return table;
}

// The capture of the lot's recordings, each kind once.
QString capturesOf(const Lot& lot)
{
    QStringList kinds;
    for (const LotRecording& recording : lot.recordings()) {
        const QString kind = captureText(recording.capture);
        // Each kind is kept once, in the order first met, so two recordings of each kind give
        // "parts (one row per part) and readings (every reading)".
        if (recording.inLot() && !kinds.contains(kind))
            kinds << kind;
    }
    return kinds.isEmpty() ? kUndefined : kinds.join(QStringLiteral(" and "));
}

} // namespace

ReportContent ContentOf(const Lot& lot, const std::optional<LotMatching>& matching)
{
    const LotOrigin& origin = lot.origin();
    ReportContent content;
    content.title =
        origin.lot.isEmpty() ? QStringLiteral("Lot report") : QStringLiteral("Lot report: %1").arg(origin.lot);
    QDateTime first, last;
    for (const PartLot& part : lot.parts()) {
        // first and last start invalid, so the first part seeds them and later parts widen the
        // span with min and max; with no part both stay invalid and show as kUndefined.
        first = first.isValid() ? std::min(first, part.firstTaken()) : part.firstTaken();
        last = last.isValid() ? std::max(last, part.lastTaken()) : part.lastTaken();
    }
    content.origin = {
        {QStringLiteral("lot"), orUndefined(origin.lot)},
        {QStringLiteral("source"), origin.source},
        {QStringLiteral("station"), orUndefined(origin.station)},
        {QStringLiteral("operator"), orUndefined(origin.operatorName)},
        {QStringLiteral("first reading"), timeText(first)},
        {QStringLiteral("last reading"), timeText(last)},
        {QStringLiteral("recorded with"), orUndefined(origin.softwareVersion)},
        {QStringLiteral("report made with"), QStringLiteral("rlc-report " RLC_VERSION)},
        {QStringLiteral("capture"), capturesOf(lot)},
        {QStringLiteral("parts not settled"), QString::number(lot.notSettled())},
    };
    // The "left out" fact appears only when the origin names something left out.
    if (!origin.leftOut.isEmpty())
        content.origin.push_back({QStringLiteral("left out"), origin.leftOut});
    // Counts add parts and readings together when captures mix, so the warning is given once for
    // the whole lot.
    if (lot.mixesCaptures())
        content.warning = QStringLiteral("This lot mixes recordings of one row per part with recordings of every "
                                         "reading: its counts add parts and readings together.");
    content.recordings = recordingsOf(lot);
    for (std::size_t index = 0; index < lot.parts().size(); ++index)
        content.parts.push_back(partReportOf(lot, lot.parts()[index], matching, index));
    return content;
}

QString MetricText(const std::optional<double>& value, const QString& unit)
{
    // The C locale keeps "." as the decimal point whatever the system's language.
    return value ? trend::formatMetric(*value, unit, QLocale::c()) : kUndefined;
}

} // namespace report
