#pragma once
#include "report/lot_matching.h"
#include "report/report_content.h"

namespace report {

// What the report says of a part's matched sets: the rule, how many sets and how many
// parts in none, whether more might be made, whether the rows are parts at all; each set
// with its mean, the parts' positions and values; the positions of the parts in no set, the
// first ones listed. A part is given by its position in its recording, counting rows only,
// and by the recording where the lot has several.
MatchedSetsReport MatchedSetsContent(const Lot& lot, const PartLot& part, const MatchRule& rule,
                                     const PartMatching& matching);

} // namespace report
