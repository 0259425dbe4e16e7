#pragma once
#include "report/lot.h"
#include "report/matched_sets.h"

#include <QString>

#include <optional>

namespace report {

// Where a lot's report goes; an empty path writes nothing of that kind.
struct ReportPaths {
    QString html, pdf, json;
};

// The HTML file named and the PDF beside it of the same name ("lot.html", "lot.pdf").
ReportPaths HtmlAndPdfBeside(const QString& htmlPath);

// Writes the lot's report into each file named, each one whole or not at all, with the
// matched sets of each part where a rule for them is given. A ReportError (file not
// written) names the file and the reason. The PDF needs a QGuiApplication.
void WriteReport(const Lot& lot, const ReportPaths& paths, const std::optional<MatchRule>& match = std::nullopt);

} // namespace report
