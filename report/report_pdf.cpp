/*
 * Renders a ReportContent as an A4 PDF. WriteReportPdf sets up a QPdfWriter over an in-memory
 * buffer, then passes the title, the origin facts, the warning, the recordings and each part's
 * sections to PageWriter in a fixed order. PageWriter keeps a single vertical cursor, m_y, in
 * points from the top of the printable area. Every piece first asks room() for its height, which
 * starts a new page and resets the cursor when the piece would cross the bottom. The buffer is
 * written to the file only after the painter ends.
 */
#include "report/report_pdf.h"

#include "platform/whole_file.h"
#include "report/report_error.h"

#include <QBuffer>
#include <QDir>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>

namespace report {
namespace {

// The page is laid out in points (1/72 inch).
constexpr int kPointsPerInch = 72;
constexpr double kTitlePoints = 16;
constexpr double kHeadingPoints = 12;
constexpr double kTextPoints = 8.5;
// The least height of a table row or paragraph, so that an empty cell or text still advances the
// cursor.
constexpr double kRowHeight = 12;
constexpr double kCellPadding = 2;
constexpr double kGap = 8;

// Draws the content top to bottom, starting a new page where the next piece would not fit.
class PageWriter {
public:
    PageWriter(QPdfWriter& writer, QPainter& painter) :
        m_writer(writer), m_painter(painter), m_page(writer.pageLayout().paintRect(QPageLayout::Point))
    {
        // Only the printable area's size is kept; drawing coordinates start at its top left
        // corner, where m_y is 0.
        m_page.moveTo(0, 0);
    }

    void heading(const QString& text, double points)
    {
        // Reserves twice the font size, enough for the baseline drop and the gap below. A 16-point
        // title needs 32 points but moves the cursor by 16 + 8 = 24.
        room(points * 2);
        setFont(points, true);
        // drawText at a point places the baseline there, so the cursor first drops by the font
        // size to keep the letters below the previous piece.
        m_y += points;
        m_painter.drawText(QPointF(0, m_y), text);
        m_y += kGap;
    }

    // A paragraph, wrapped at the page's width.
    void text(const QString& paragraph)
    {
        constexpr int kParagraphFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
        setFont(kTextPoints, false);
        const QRectF area(0, 0, m_page.width(), m_page.height());
        // The paragraph is measured against a full page's area, in the font it will be drawn in,
        // and given at least one row's height.
        const double height = std::max(kRowHeight, m_painter.boundingRect(area, kParagraphFlags, paragraph).height());
        room(height);
        // The font is set again after room(), which may have begun a new page, so the drawing
        // matches the measurement.
        setFont(kTextPoints, false);
        m_painter.drawText(QRectF(0, m_y, m_page.width(), height), kParagraphFlags, paragraph);
        m_y += height + kGap / 2;
    }

    void table(const QStringList& header, const QList<QStringList>& rows)
    {
        // At least one column, so the width below never divides by zero. Rows longer than the
        // header widen the table.
        qsizetype columns = std::max<qsizetype>(header.size(), 1);
        for (const QStringList& cells : rows)
            columns = std::max(columns, cells.size());
        // With 36-point margins, A4's printable width is about 523 points, so two columns are
        // about 261.5 points each.
        const double width = m_page.width() / double(columns);
        // A text wider than its cell (a journal's path) goes on in the lines below, in a
        // row grown to hold it, rather than being cut off at the cell's edge.
        constexpr int kCellFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWrapAnywhere;
        const auto heightOf = [&](const QStringList& cells) {
            double height = kRowHeight;
            // Cells beyond the column count are neither measured nor drawn.
            for (qsizetype column = 0; column < cells.size() && column < columns; ++column) {
                const QRectF area(0, 0, width - 2 * kCellPadding, m_page.height());
                height = std::max(height, m_painter.boundingRect(area, kCellFlags, cells[column]).height());
            }
            return height;
        };
        const auto row = [&](const QStringList& cells, bool bold) {
            setFont(kTextPoints, bold);
            const double height = heightOf(cells);
            room(height);
            setFont(kTextPoints, bold);
            // The cursor moves to the row's bottom first, so each cell spans from m_y − height
            // down to m_y.
            m_y += height;
            for (qsizetype column = 0; column < cells.size() && column < columns; ++column) {
                const QRectF cell(double(column) * width, m_y - height, width, height);
                m_painter.drawText(cell.adjusted(kCellPadding, 0, -kCellPadding, 0), kCellFlags, cells[column]);
                // The light grey border is drawn after the text, and the pen goes back to black
                // for whatever comes next.
                m_painter.setPen(QColor(0xbb, 0xbb, 0xbb));
                m_painter.drawRect(cell);
                m_painter.setPen(Qt::black);
            }
        };
        // A table without a header, such as the facts, starts straight with its rows.
        if (!header.isEmpty())
            row(header, true);
        for (const QStringList& cells : rows)
            row(cells, false);
        m_y += kGap;
    }

    void facts(const Facts& facts)
    {
        QList<QStringList> rows;
        for (const auto& [name, value] : facts)
            rows.append({name, value});
        // Facts become a two-column, headerless table of name and value.
        table({}, rows);
    }

    void figure(const Figure& figure)
    {
        heading(figure.title, kHeadingPoints - 2);
        // Figures are only ever shrunk to fit the width, never enlarged. An 800-point-wide figure
        // on a 523-point page gets a scale of about 0.65, and room() reserves its height times
        // that.
        const double scale = std::min(1.0, m_page.width() / figure.width);
        room(figure.height * scale);
        // save() and restore() keep the translation and scale from leaking into the text drawn
        // after the figure.
        m_painter.save();
        m_painter.translate(0, m_y);
        m_painter.scale(scale, scale);
        setFont(kLabelPoints, false);
        for (const Figure::Step& step : figure.steps)
            std::visit(*this, step);
        m_painter.restore();
        m_y += figure.height * scale + kGap;
    }

    void operator()(const Figure::Box& box) { m_painter.fillRect(box.rect, box.fill); }
    void operator()(const Figure::Line& line)
    {
        QPen pen(line.colour);
        if (line.dashed)
            pen.setStyle(Qt::DashLine);
        m_painter.setPen(pen);
        m_painter.drawLine(line.from, line.to);
    }
    void operator()(const Figure::Polyline& line)
    {
        // A 0.5 pen width is in figure units, so it thins along with the scale.
        m_painter.setPen(QPen(line.colour, 0.5));
        m_painter.drawPolyline(line.points.constData(), int(line.points.size()));
    }
    void operator()(const Figure::Label& label)
    {
        m_painter.setPen(label.colour);
        // The label is measured in the font the figure set, so the anchor shift matches the drawn
        // width.
        const double width = m_painter.fontMetrics().horizontalAdvance(label.text);
        double x = label.at.x();
        if (label.anchor == Figure::Label::Anchor::Middle)
            x -= width / 2;
        else if (label.anchor == Figure::Label::Anchor::End)
            x -= width;
        m_painter.drawText(QPointF(x, label.at.y()), label.text);
    }

private:
    void room(double height)
    {
        // A piece that fits exactly at the bottom stays on the current page.
        if (m_y + height <= m_page.height())
            return;
        m_writer.newPage();
        m_y = 0;
    }

    void setFont(double points, bool bold)
    {
        QFont font(QStringLiteral("sans-serif"));
        font.setPointSizeF(points);
        font.setBold(bold);
        m_painter.setFont(font);
    }

    QPdfWriter& m_writer;
    QPainter& m_painter;
    QRectF m_page;
    double m_y = 0;
};

} // namespace

void WriteReportPdf(const ReportContent& content, const QString& path)
{
    const auto refuse = [&path](const QString& reason) {
        return ReportError(platform::FileNotWritten,
                           QStringLiteral("cannot write the PDF %1: %2").arg(QDir::toNativeSeparators(path), reason));
    };
    // Drawn into memory, then written whole in the file's place.
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    QPdfWriter writer(&pdf);
    // At 72 dots per inch, one device unit is one point, the unit the layout constants and the
    // page rectangle use.
    writer.setResolution(kPointsPerInch);
    writer.setPageSize(QPageSize(QPageSize::A4));
    // Half-inch margins on every side.
    writer.setPageMargins(QMarginsF(36, 36, 36, 36), QPageLayout::Point);
    writer.setTitle(content.title);
    writer.setCreator(QStringLiteral("rlc-report"));
    QPainter painter;
    // If painting cannot begin, nothing is written and a ReportError with FileNotWritten is
    // thrown.
    if (!painter.begin(&writer))
        throw refuse(QStringLiteral("the PDF writer could not begin"));
    PageWriter page(writer, painter);
    page.heading(content.title, kTitlePoints);
    page.facts(content.origin);
    if (!content.warning.isEmpty())
        page.text(content.warning);
    if (!content.recordings.rows.isEmpty()) {
        page.heading(QStringLiteral("Recordings"), kHeadingPoints - 2);
        page.table(content.recordings.header, content.recordings.rows);
    }
    // A lot with no parts still gets this note, so the PDF is never only a title and facts.
    if (content.parts.empty())
        page.text(QStringLiteral("The lot holds no reading."));
    for (const PartReport& part : content.parts) {
        page.heading(part.heading, kHeadingPoints);
        page.facts(part.part);
        if (part.binTable) {
            page.heading(QStringLiteral("Bin table"), kHeadingPoints - 2);
            page.table(part.binTable->header, part.binTable->rows);
        }
        page.heading(QStringLiteral("Statistics"), kHeadingPoints - 2);
        page.table(part.statistics.header, part.statistics.rows);
        page.figure(part.histogram);
        page.figure(part.runChart);
        if (part.binCounts)
            page.figure(*part.binCounts);
        page.heading(QStringLiteral("Rejected readings"), kHeadingPoints - 2);
        page.text(part.rejectsNote);
        // The rejects note is always written; the table follows only when there are rejected rows.
        if (!part.rejects.rows.isEmpty())
            page.table(part.rejects.header, part.rejects.rows);
        if (part.matchedSets) {
            page.heading(QStringLiteral("Matched sets"), kHeadingPoints - 2);
            page.text(part.matchedSets->note);
            if (!part.matchedSets->sets.rows.isEmpty())
                page.table(part.matchedSets->sets.header, part.matchedSets->sets.rows);
            page.text(part.matchedSets->unmatched);
        }
    }
    // The PDF is finished only when painting ends, so this must come before the buffer's bytes are
    // taken.
    painter.end();
    // WriteWholeFile gives the reason as text when it fails; it becomes the same FileNotWritten
    // error.
    if (const std::optional<QString> problem = platform::WriteWholeFile(path, pdf.data()))
        throw refuse(*problem);
}

} // namespace report
