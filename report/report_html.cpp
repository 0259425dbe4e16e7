/*
 * Renders a ReportContent as one self-contained HTML page, its style inlined and each Figure drawn
 * as inline SVG. ReportHtml writes the title, origin facts, warning and recordings, then each part
 * through partOf. partOf emits facts, tables, figures, rejects and matched sets in a fixed order,
 * leaving out a section whose optional is empty or whose table has no rows. Every text taken from
 * the content passes through escaped before it goes into markup, and SVG coordinates are written
 * with one decimal.
 */
#include "report/report_html.h"

namespace report {
namespace {

// Inlined in the page so the HTML needs no file beside it.
const QString kStyle = QStringLiteral("body{font-family:sans-serif;margin:24px;color:#222}"
                                      "table{border-collapse:collapse;margin:8px 0 16px}"
                                      "td,th{border:1px solid #bbb;padding:2px 8px;text-align:left}"
                                      "th{background:#eee}"
                                      "h2{margin-top:32px;border-bottom:1px solid #888}"
                                      ".warning{color:#a00;font-weight:bold}"
                                      "svg{display:block;margin:8px 0}");

QString escaped(const QString& text)
{
    // toHtmlEscaped replaces <, >, & and ", so a part named "R<1k" cannot break the markup.
    return text.toHtmlEscaped();
}

QString number(double value)
{
    // QString::number ignores the locale, so coordinates always use "." (12.34 becomes "12.3"), as
    // SVG needs.
    return QString::number(value, 'f', 1);
}

QString anchorWord(Figure::Label::Anchor anchor)
{
    switch (anchor) {
    case Figure::Label::Anchor::Start: return QStringLiteral("start");
    case Figure::Label::Anchor::Middle: return QStringLiteral("middle");
    case Figure::Label::Anchor::End: break;
    }
    // End, and any value outside the three listed, anchors at "end".
    return QStringLiteral("end");
}

// A visitor for Figure::Step that appends one SVG element per step to the string it refers to;
// that string must outlive it.
struct SvgStep {
    QString& svg;
    void operator()(const Figure::Box& box) const
    {
        svg += QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" fill=\"%5\"/>")
                   .arg(number(box.rect.x()), number(box.rect.y()), number(box.rect.width()), number(box.rect.height()),
                        box.fill.name());
    }
    void operator()(const Figure::Line& line) const
    {
        svg += QStringLiteral("<line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%4\" stroke=\"%5\"%6/>")
                   .arg(number(line.from.x()), number(line.from.y()), number(line.to.x()), number(line.to.y()),
                        line.colour.name(), line.dashed ? QStringLiteral(" stroke-dasharray=\"6 4\"") : QString());
    }
    void operator()(const Figure::Polyline& line) const
    {
        QStringList points;
        points.reserve(line.points.size());
        for (const QPointF& point : line.points)
            points << number(point.x()) + u',' + number(point.y());
        svg += QStringLiteral("<polyline fill=\"none\" stroke-width=\"1\" stroke=\"%1\" points=\"%2\"/>")
                   .arg(line.colour.name(), points.join(u' '));
    }
    void operator()(const Figure::Label& label) const
    {
        svg += QStringLiteral("<text x=\"%1\" y=\"%2\" text-anchor=\"%3\" fill=\"%4\">%5</text>")
                   .arg(number(label.at.x()), number(label.at.y()), anchorWord(label.anchor), label.colour.name(),
                        escaped(label.text));
    }
};

QString svgOf(const Figure& figure)
{
    // viewBox matches width and height, so figure coordinates map one to one onto the drawing; %2
    // and %3 are each used twice.
    QString svg = QStringLiteral("<h3>%1</h3><svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%2\" height=\"%3\" "
                                 "viewBox=\"0 0 %2 %3\" font-family=\"sans-serif\" font-size=\"%4\">")
                      .arg(escaped(figure.title), number(figure.width), number(figure.height), number(kLabelPoints));
    // Steps are drawn in order, so a later one paints over an earlier one.
    for (const Figure::Step& step : figure.steps)
        std::visit(SvgStep{svg}, step);
    return svg + QStringLiteral("</svg>");
}

QString factsOf(const Facts& facts)
{
    QString html = QStringLiteral("<table>");
    for (const auto& [name, value] : facts)
        html += QStringLiteral("<tr><th>%1</th><td>%2</td></tr>").arg(escaped(name), escaped(value));
    return html + QStringLiteral("</table>");
}

QString tableOf(const Table& table)
{
    QString html = QStringLiteral("<table><tr>");
    for (const QString& heading : table.header)
        html += QStringLiteral("<th>%1</th>").arg(escaped(heading));
    html += QStringLiteral("</tr>");
    for (const QStringList& row : table.rows) {
        html += QStringLiteral("<tr>");
        for (const QString& cell : row)
            html += QStringLiteral("<td>%1</td>").arg(escaped(cell));
        html += QStringLiteral("</tr>");
    }
    return html + QStringLiteral("</table>");
}

QString partOf(const PartReport& part)
{
    QString html = QStringLiteral("<h2>%1</h2>").arg(escaped(part.heading)) + factsOf(part.part);
    if (part.binTable)
        html += QStringLiteral("<h3>Bin table</h3>") + tableOf(*part.binTable);
    html += QStringLiteral("<h3>Statistics</h3>") + tableOf(part.statistics);
    html += svgOf(part.histogram) + svgOf(part.runChart);
    if (part.binCounts)
        html += svgOf(*part.binCounts);
    html += QStringLiteral("<h3>Rejected readings</h3><p>%1</p>").arg(escaped(part.rejectsNote));
    // The note is always written; the table only when some reject is listed.
    if (!part.rejects.rows.isEmpty())
        html += tableOf(part.rejects);
    if (part.matchedSets) {
        html += QStringLiteral("<h3>Matched sets</h3><p>%1</p>").arg(escaped(part.matchedSets->note));
        // The sets table is left out when no set could be made, while the note and the unmatched
        // text stay.
        if (!part.matchedSets->sets.rows.isEmpty())
            html += tableOf(part.matchedSets->sets);
        html += QStringLiteral("<p>%1</p>").arg(escaped(part.matchedSets->unmatched));
    }
    return html;
}

} // namespace

QByteArray ReportHtml(const ReportContent& content)
{
    QString html = QStringLiteral("<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
                                  "<title>%1</title><style>%2</style></head><body><h1>%1</h1>")
                       .arg(escaped(content.title), kStyle);
    html += factsOf(content.origin);
    if (!content.warning.isEmpty())
        html += QStringLiteral("<p class=\"warning\">%1</p>").arg(escaped(content.warning));
    if (!content.recordings.rows.isEmpty())
        html += QStringLiteral("<h3>Recordings</h3>") + tableOf(content.recordings);
    // The "no reading" line stands in for the part sections when the lot has none.
    if (content.parts.empty())
        html += QStringLiteral("<p>The lot holds no reading.</p>");
    for (const PartReport& part : content.parts)
        html += partOf(part);
    html += QStringLiteral("</body></html>\n");
    // UTF-8, as the meta charset declares.
    return html.toUtf8();
}

} // namespace report
