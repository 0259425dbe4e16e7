#include "report/lot_json.h"

#include "bins/lot_figures_json.h"

#include <QJsonArray>

namespace report {
namespace {

QJsonObject partFigures(const PartLot& part)
{
    QJsonObject figures = bins::LotFiguresJson(part.figures());
    figures.insert(QStringLiteral("held_rows_folded"), part.heldRowsFolded());
    return figures;
}

void addRecordings(const Lot& lot, QJsonObject& json)
{
    QJsonArray recordings;
    for (const LotRecording& recording : lot.recordings()) {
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

QJsonObject LotJson(const Lot& lot)
{
    const auto& parts = lot.parts();
    QJsonObject json;
    if (parts.empty()) {
        json = bins::LotFiguresJson(bins::LotStatistics().figures());
    } else if (parts.size() == 1) {
        json = partFigures(parts.front());
    } else {
        QJsonArray each;
        for (std::size_t part = 0; part < parts.size(); ++part) {
            QJsonObject figures = partFigures(parts[part]);
            figures.insert(QStringLiteral("part"), parts[part].name());
            figures.insert(QStringLiteral("part_number"),
                           parts[part].number() ? QJsonValue(*parts[part].number()) : QJsonValue(QJsonValue::Null));
            each.append(figures);
        }
        json.insert(QStringLiteral("parts"), each);
    }
    addRecordings(lot, json);
    return json;
}

} // namespace report
