#pragma once
#include "report/figure.h"
#include "report/lot.h"
#include "report/lot_matching.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

namespace report {

// What the report says, once, for the HTML and the PDF alike.
using Facts = QList<std::pair<QString, QString>>; // a name and its value
struct Table {
    QStringList header;
    QList<QStringList> rows;
};
// The matched sets of a part: what was asked and found, the sets, and the parts in none.
struct MatchedSetsReport {
    QString note;
    Table sets; // set, mean, parts (position, and recording where the lot has several), values
    QString unmatched;
};
struct PartReport {
    QString heading;
    Facts part; // the part, its nominal, limits, times, rows and held rows folded
    std::optional<Table> binTable;
    Table statistics; // figure, value
    Figure histogram, runChart;
    std::optional<Figure> binCounts;
    Table rejects;       // the first ones listed
    QString rejectsNote; // how many there are, and how many are not listed
    std::optional<MatchedSetsReport> matchedSets;
};
struct ReportContent {
    QString title;
    Facts origin;     // lot, source, station, operator, times, program versions, capture, parts not settled
    QString warning;  // what makes the lot's figures hard to read, if anything
    Table recordings; // recording, capture, rows, not settled
    std::vector<PartReport> parts;
};

// An undefined figure, as every report shows it: never a zero, never infinity.
inline const QString kUndefined = QStringLiteral("\u2013");
// A value in its unit with a metric prefix, or kUndefined.
QString MetricText(const std::optional<double>& value, const QString& unit);

// The matched sets of a lot's part, where they were asked for (MatchLot).
ReportContent ContentOf(const Lot& lot, const std::optional<LotMatching>& matching = std::nullopt);

} // namespace report
