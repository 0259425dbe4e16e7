/*
 * Writes a lot's report to whichever of the JSON, HTML and PDF paths are not empty. WriteReport
 * matches sets once, if a rule is given, and shares them with the JSON and with the ReportContent
 * that the HTML and PDF are rendered from. That content is built only when HTML or PDF is wanted.
 * A failed write throws ReportError, and no later output is written.
 */
#include "report/report_files.h"

#include "platform/whole_file.h"
#include "report/lot_json.h"
#include "report/report_content.h"
#include "report/report_error.h"
#include "report/report_html.h"
#include "report/report_pdf.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>

namespace report {
namespace {

void writeWhole(const QString& path, const QByteArray& bytes)
{
    if (const auto problem = platform::WriteWholeFile(path, bytes))
        throw ReportError(platform::FileNotWritten,
                          QStringLiteral("cannot write %1: %2").arg(QDir::toNativeSeparators(path), *problem));
}

} // namespace

ReportPaths HtmlAndPdfBeside(const QString& htmlPath)
{
    const QFileInfo html(htmlPath);
    // completeBaseName drops only the last suffix, so "out/lot.v2.html" gives "out/lot.v2.pdf";
    // the JSON path stays empty.
    return {htmlPath, html.dir().filePath(html.completeBaseName() + QStringLiteral(".pdf")), {}};
}

void WriteReport(const Lot& lot, const ReportPaths& paths, const std::optional<MatchRule>& match)
{
    std::optional<LotMatching> matching;
    if (match)
        matching = MatchLot(lot, *match);
    // The JSON comes first, so if it cannot be written neither HTML nor PDF is tried.
    if (!paths.json.isEmpty())
        writeWhole(paths.json, QJsonDocument(LotJson(lot, matching)).toJson(QJsonDocument::Indented));
    if (paths.html.isEmpty() && paths.pdf.isEmpty())
        return;
    const ReportContent content = ContentOf(lot, matching);
    if (!paths.html.isEmpty())
        writeWhole(paths.html, ReportHtml(content));
    if (!paths.pdf.isEmpty())
        WriteReportPdf(content, paths.pdf);
}

} // namespace report
