#pragma once
#include "report/lot.h"
#include "report/lot_matching.h"

#include <QJsonObject>

#include <optional>

namespace report {

// The lot's figures as JSON (the keys of bins::LotFiguresJson) and what it was made of. A lot
// of one part, or of none, is that part's object; a lot of several parts is
// {"parts": [...]}, one object per part in the order they came, each with its "part" name and
// "part_number" (null without one) besides the figures. Each part's object adds
// "held_rows_folded" (the rows that logged a hold again, in no figure) and, where matched
// sets were asked for, "matched_sets": "set_size", "within_pct", "maximum_proven" (false
// where the search stopped before it could prove that no more sets can be made), "sets"
// (each its "mean" and its "parts") and "unmatched", each part as its "recording", its
// "position" in it (counting rows only) and its "value". The lot adds "recordings" (each its
// "recording", its "capture": "readings", "parts" or null where the file does not say, its
// "rows" and its "not_settled" parts), "mixed_capture" (rows of one row per part beside
// others) and "not_settled", the parts taken away before they settled.
QJsonObject LotJson(const Lot& lot, const std::optional<LotMatching>& matching = std::nullopt);

} // namespace report
