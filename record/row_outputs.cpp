/*
 * Turns each recorded row into a line of CSV or JSON and writes it through LineFile, which flushes
 * every line and, for a named file, fsyncs it before returning. CsvRows writes its title line from
 * its constructor, so the titles are on disk before any row; JsonRows writes nothing until a row
 * comes. RowOutputs hands each row to its outputs in the order they were added. The first
 * RecordError any of them throws is caught and kept for takeFailure, and it stops all later
 * writes, so a failure never escapes into the recording that calls the sink.
 */
#include "record/row_outputs.h"

#include "platform/durable_folder.h"
#include "recording/csv_format.h"
#include "recording/log_formats.h"
#include "recording/measurement_log_model.h"
#include "recording/row_columns.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace record {
namespace {

using Log = recording::MeasurementLogModel;

// An absent number becomes an explicit null rather than a missing key, so every line carries the
// same keys.
QJsonValue numberOrNull(const std::optional<double>& number)
{
    return number ? QJsonValue(*number) : QJsonValue(QJsonValue::Null);
}

// Visitor for one numeric cell: an empty cell (monostate) becomes null, a number stays a number
// and a text stays a string.
struct JsonValueOf {
    QJsonValue operator()(std::monostate) const { return QJsonValue::Null; }
    QJsonValue operator()(double number) const { return number; }
    QJsonValue operator()(const QString& text) const { return text; }
};

// An empty reject text means the row has no reject mark, written as null rather than as an empty
// string.
QJsonValue textOrNull(const QString& text)
{
    return text.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(text);
}

// A deviation in percent as the table rounds it; none while its tolerance is off.
QJsonValue shownDeviation(const recording::LogCell& cell)
{
    // A cell that holds no LogDeviation, such as an empty one, yields null, and so does a
    // deviation for which DeviationAsShown gives nullopt.
    const auto* deviation = std::get_if<recording::LogDeviation>(&cell);
    return numberOrNull(deviation ? recording::DeviationAsShown(deviation->percent) : std::nullopt);
}

} // namespace

std::unique_ptr<LineFile> LineFile::standardOutput()
{
    // Built with new because the constructor is private; m_name stays empty, which is what marks
    // standard output.
    std::unique_ptr<LineFile> file(new LineFile);
    if (!file->m_file.open(stdout, QIODevice::WriteOnly))
        file->fail(QStringLiteral("open"));
    return file;
}

std::unique_ptr<LineFile> LineFile::create(const QString& path, const QString& what)
{
    std::unique_ptr<LineFile> file(new LineFile);
    file->m_name = what + u' ' + path;
    file->m_file.setFileName(path);
    // Truncate empties a file already at the path instead of appending to it; fail throws, so
    // nothing below runs when the open fails.
    if (!file->m_file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file->fail(QStringLiteral("create"));
    // The new file's name reaches the disk with its folder once, before the first row.
    if (const std::optional<QString> problem = platform::SyncFolder(QFileInfo(path).absolutePath()))
        throw RecordError(FileNotWritten, QStringLiteral("cannot create %1: %2").arg(file->m_name, *problem));
    return file;
}

void LineFile::write(const QByteArray& bytes)
{
    // A short write or a failed flush both throw through fail; the flush hands the line to the
    // system at once, so a reader of standard output sees it immediately.
    if (m_file.write(bytes) != bytes.size() || !m_file.flush())
        fail(QStringLiteral("write"));
    // A file of its own is synced row by row, as the journal is: a power cut loses no row.
    if (!isStandardOutput() && ::fsync(m_file.handle()) != 0)
        throw RecordError(FileNotWritten,
                          QStringLiteral("cannot write %1 to the disk: %2")
                              .arg(m_name, QString::fromLocal8Bit(std::strerror(errno))));
}

void LineFile::fail(const QString& doing) const
{
    // Standard output has no name of its own, so the message names it; errorString gives the
    // reason Qt recorded.
    const QString name = isStandardOutput() ? QStringLiteral("standard output") : m_name;
    throw RecordError(FileNotWritten, QStringLiteral("cannot %1 %2: %3").arg(doing, name, m_file.errorString()));
}

CsvRows::CsvRows(std::unique_ptr<LineFile> file, const QStringList& tableTitles) : m_file(std::move(file))
{
    // Titles come from kRecorderCsvColumns, the same column set that write uses for every row's
    // fields, so the header and the rows line up.
    const QByteArray titles = recording::CsvLine(recording::kRecorderCsvColumns.titles(tableTitles));
    m_file->write(m_file->isStandardOutput() ? titles : recording::Utf8ByteOrderMark + titles);
}

void CsvRows::write(const recording::LogRow& row, const recording::LogHeadings& headings)
{
    m_file->write(recording::CsvLine(recording::kRecorderCsvColumns.fields(row, headings.texts)));
}

JsonRows::JsonRows(std::unique_ptr<LineFile> file) : m_file(std::move(file)) {}

void JsonRows::write(const recording::LogRow& row, const recording::LogHeadings& headings)
{
    // Each text column is rendered as the table renders it, with the headings' texts.
    const auto text = [&](Log::Column column) { return recording::LogCellText(row.cells[column], headings.texts); };
    QJsonObject object{
        {QStringLiteral("position"), recording::RowPosition(row)},
        {QStringLiteral("time"), recording::IsoTimestamp(row.when)},
        {QStringLiteral("primary"), text(Log::PrimaryColumn)},
        {QStringLiteral("secondary"), text(Log::SecondaryColumn)},
        {QStringLiteral("circuit"), text(Log::CircuitColumn)},
        {QStringLiteral("frequency"), text(Log::FrequencyColumn)},
        {QStringLiteral("level"), text(Log::LevelColumn)},
        {QStringLiteral("reject"), textOrNull(text(Log::RejectColumn))},
        {QStringLiteral("primary_deviation"), shownDeviation(row.cells[Log::PrimaryDeviationColumn])},
        {QStringLiteral("secondary_deviation"), shownDeviation(row.cells[Log::SecondaryDeviationColumn])},
    };
    // The numeric columns of the files, under the same names.
    const auto cells = recording::NumericCells(row.numbers.value_or(recording::RowNumbers{}));
    // Names and cells are paired by index, so NumericColumnNames must hold a name for every cell
    // that NumericCells returns; a row without numbers is given a default RowNumbers so its keys
    // are still written.
    const QStringList& names = recording::NumericColumnNames();
    for (std::size_t column = 0; column < cells.size(); ++column)
        object.insert(names[qsizetype(column)], std::visit(JsonValueOf{}, cells[column]));
    // And how the row came to be, under the names of the files' columns.
    const QStringList& origin = recording::OriginColumnNames();
    // Origin names are taken by position: the first holds how the row was logged, the second and
    // third the settled reading count and spread, both null when the row was not settled.
    object.insert(origin[0], recording::LoggedHowWord(row.how));
    object.insert(origin[1], row.settled ? QJsonValue(row.settled->readings) : QJsonValue(QJsonValue::Null));
    object.insert(origin[2], row.settled ? QJsonValue(row.settled->spreadPct) : QJsonValue(QJsonValue::Null));
    // Compact output keeps the object on one line, and the newline ends it, so each row is exactly
    // one line.
    m_file->write(QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n');
}

void RowOutputs::rowRecorded(const recording::LogRow& row)
{
    // After one failure every later row is dropped for all outputs, and m_failure is never set
    // again, so takeFailure reports the failure once.
    if (m_failed)
        return;
    try {
        // A throw from one output skips the remaining outputs for that row.
        for (const auto& output : m_outputs)
            output->write(row, m_headings);
    } catch (const RecordError& error) {
        m_failed = true;
        m_failure = error;
    }
}

} // namespace record
