/*
 * Builds what the report says of one part's matched sets: a note giving the rule and the counts, a
 * table row for each set, and a sentence listing the unmatched positions. PlaceNames is built from
 * the lot on each call. It names a place by its position, and adds the recording's number only
 * when more than one recording is in the lot. Values and means are written by MetricText in the
 * part's unit.
 */
#include "report/matched_sets_content.h"

namespace report {
namespace {

// Beyond this many unmatched parts, the rest are only counted as "and N more".
constexpr std::size_t kListedUnmatched = 200;

// How the report names a part's place: its position, and its recording where there are
// several, by its row in the table of the lot's recordings.
class PlaceNames {
public:
    explicit PlaceNames(const Lot& lot)
    {
        int shown = 0;
        for (const LotRecording& recording : lot.recordings())
            m_shownAs.push_back(recording.inLot() ? ++shown : 0);
        m_several = shown > 1;
    }

    QString of(const TrayPlace& place) const
    {
        const QString position = QString::number(place.position);
        // m_shownAs is indexed by place.recording, the same index TrayPlace uses into
        // lot.recordings().
        return m_several ? QStringLiteral("%1 (recording %2)").arg(position).arg(m_shownAs[place.recording]) : position;
    }

private:
    std::vector<int> m_shownAs;
    bool m_several = false;
};

QString noteOf(const PartLot& part, const MatchRule& rule, const PartMatching& matching)
{
    // arg fills the lowest placeholder first: the set count goes to %1, the set size to %2, the
    // percentage to %3 and the unmatched count to %4.
    QString note = QStringLiteral("Sets of %2 parts whose primary values lie within %3 % of their set's mean: %1; "
                                  "parts in no set: %4. Parts are named by their position in the recording, "
                                  "counting rows only.")
                       .arg(matching.sets.size())
                       .arg(rule.setSize)
                       .arg(rule.withinPct)
                       .arg(matching.unmatched.size());
    if (!matching.maximumProven)
        note += QStringLiteral(" The search stopped before it could prove that no more sets can be made: "
                               "there may be more.");
    // This holds when some counted rows came from recordings that are not one row per part.
    if (part.countsReadings())
        note += QStringLiteral(" Some rows are readings, not one row per part: a part read many times may be "
                               "matched with itself.");
    return note;
}

} // namespace

MatchedSetsReport MatchedSetsContent(const Lot& lot, const PartLot& part, const MatchRule& rule,
                                     const PartMatching& matching)
{
    const PlaceNames places(lot);
    MatchedSetsReport shown;
    shown.note = noteOf(part, rule, matching);
    shown.sets = {
        {QStringLiteral("set"), QStringLiteral("mean"), QStringLiteral("positions"), QStringLiteral("values")}, {}};
    int number = 0;
    for (const MatchedSet& set : matching.sets) {
        QStringList positions, values;
        for (const MatchedPart& matched : set) {
            positions << places.of(matched.place);
            values << MetricText(matched.value, part.unit());
        }
        shown.sets.rows.append({QString::number(++number), MetricText(MeanOf(set), part.unit()),
                                positions.join(QStringLiteral(", ")), values.join(QStringLiteral(", "))});
    }
    QStringList unmatched;
    for (std::size_t index = 0; index < matching.unmatched.size() && index < kListedUnmatched; ++index)
        unmatched << places.of(matching.unmatched[index].place);
    shown.unmatched =
        QStringLiteral("In no set: %1").arg(unmatched.isEmpty() ? kUndefined : unmatched.join(QStringLiteral(", ")));
    // For example, 250 unmatched parts list 200 positions and then "and 50 more".
    if (matching.unmatched.size() > kListedUnmatched)
        shown.unmatched += QStringLiteral(" and %1 more").arg(matching.unmatched.size() - kListedUnmatched);
    shown.unmatched += u'.';
    return shown;
}

} // namespace report
