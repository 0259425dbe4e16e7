/*
 * Builds the JSON of a lot. LotJson chooses the shape by how many parts the lot holds; partFigures
 * gives one part its figures, its folded held rows and, when matching is given, its matched sets;
 * addRecordings then adds the recordings and the lot-wide counts to whichever shape was chosen.
 * Matched parts are written through their TrayPlace, so each place's recording index must fall
 * within lot.recordings().
 */
#include "report/lot_json.h"

#include "bins/lot_figures_json.h"

#include <QJsonArray>

namespace report {
namespace {

QJsonObject partJson(const Lot& lot, const MatchedPart& part)
{
    return {
        {QStringLiteral("recording"), lot.recordings()[part.place.recording].id},
        {QStringLiteral("position"), part.place.position},
        {QStringLiteral("value"), part.value},
    };
}

QJsonArray partsJson(const Lot& lot, const std::vector<MatchedPart>& parts)
{
    QJsonArray array;
    for (const MatchedPart& part : parts)
        array.append(partJson(lot, part));
    return array;
}

QJsonObject matchingJson(const Lot& lot, const MatchRule& rule, const PartMatching& matching)
{
    QJsonArray sets;
    for (const MatchedSet& set : matching.sets)
        sets.append(QJsonObject{{QStringLiteral("mean"), MeanOf(set)}, {QStringLiteral("parts"), partsJson(lot, set)}});
    return {
        {QStringLiteral("set_size"), rule.setSize},
        {QStringLiteral("within_pct"), rule.withinPct},
        {QStringLiteral("maximum_proven"), matching.maximumProven},
        {QStringLiteral("sets"), sets},
        {QStringLiteral("unmatched"), partsJson(lot, matching.unmatched)},
    };
}

QJsonObject partFigures(const Lot& lot, std::size_t part, const std::optional<LotMatching>& matching)
{
    const PartLot& partLot = lot.parts()[part];
    QJsonObject figures = bins::LotFiguresJson(partLot.figures());
    figures.insert(QStringLiteral("held_rows_folded"), partLot.heldRowsFolded());
    if (matching)
        figures.insert(QStringLiteral("matched_sets"), matchingJson(lot, matching->rule, matching->parts[part]));
    return figures;
}

void addRecordings(const Lot& lot, QJsonObject& json)
{
    QJsonArray recordings;
    for (const LotRecording& recording : lot.recordings()) {
        // Recordings with no admitted row and no unsettled part are left out. The "rows" key below
        // gives rowsInLot, not every row of the recording.
        if (!recording.inLot())
            continue;
        recordings.append(QJsonObject{
            {QStringLiteral("recording"), recording.id},
            {QStringLiteral("capture"),
             recording.capture ? QJsonValue(recording::CaptureModeWord(*recording.capture))
                               : QJsonValue(QJsonValue::Null)},
            {QStringLiteral("rows"), recording.rowsInLot},
            {QStringLiteral("not_settled"), recording.notSettled},
        });
    }
    json.insert(QStringLiteral("recordings"), recordings);
    json.insert(QStringLiteral("mixed_capture"), lot.mixesCaptures());
    json.insert(QStringLiteral("not_settled"), lot.notSettled());
}

} // namespace

QJsonObject LotJson(const Lot& lot, const std::optional<LotMatching>& matching)
{
    const auto& parts = lot.parts();
    QJsonObject json;
    if (parts.empty()) {
        // A lot with no part still gets every figure key, taken from statistics that saw nothing,
        // so readers find the same keys as for one part.
        json = bins::LotFiguresJson(bins::LotStatistics().figures());
    } else if (parts.size() == 1) {
        json = partFigures(lot, 0, matching);
    } else {
        QJsonArray each;
        for (std::size_t part = 0; part < parts.size(); ++part) {
            QJsonObject figures = partFigures(lot, part, matching);
            figures.insert(QStringLiteral("part"), parts[part].name());
            figures.insert(QStringLiteral("part_number"),
                           parts[part].number() ? QJsonValue(*parts[part].number()) : QJsonValue(QJsonValue::Null));
            each.append(figures);
        }
        json.insert(QStringLiteral("parts"), each);
    }
    // This runs after the shape is chosen, so the recording keys sit at the top level in every
    // shape, beside "parts" when there are several.
    addRecordings(lot, json);
    return json;
}

} // namespace report
