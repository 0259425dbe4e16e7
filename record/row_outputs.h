#pragma once
#include "record/record_error.h"
#include "recording/log_cell.h"
#include "recording/log_headings.h"
#include "session/recording_sink.h"

#include <QFile>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace record {

// A file, or standard output, written line by line: every line is handed on at once, so a
// reader sees each row as it comes and an end by a signal loses none; a file is also synced
// to the disk line by line, and its folder once when it is made. A write that fails
// is a RecordError (file not written) naming the file and the reason.
class LineFile {
public:
    static std::unique_ptr<LineFile> standardOutput();
    // `what` says what the file is for ("the CSV file"), for the messages.
    static std::unique_ptr<LineFile> create(const QString& path, const QString& what);

    bool isStandardOutput() const { return m_name.isEmpty(); }
    void write(const QByteArray& bytes);

private:
    LineFile() = default;
    [[noreturn]] void fail(const QString& doing) const;

    QFile m_file;
    QString m_name; // "the CSV file /path"; empty for standard output
};

// Where recorded rows go as they come, each shown with the recording's headings.
class RowOutput {
public:
    virtual ~RowOutput() = default;
    virtual void write(const recording::LogRow& row, const recording::LogHeadings& headings) = 0;
};

// CSV: the table's column titles, then Timestamp and Verdict, then the numeric columns
// (recording::kRecorderCsvColumns); a row per reading. A file starts with a UTF-8 byte-order
// mark, as the logger's CSV files do; standard output, read by other programs, does not.
class CsvRows : public RowOutput {
public:
    CsvRows(std::unique_ptr<LineFile> file, const QStringList& tableTitles);
    void write(const recording::LogRow& row, const recording::LogHeadings& headings) override;

private:
    std::unique_ptr<LineFile> m_file;
};

// One JSON object per line and reading, its keys named for programs: position, time
// (ISO 8601), primary, secondary, circuit, frequency, level and reject as the table shows
// them, primary_deviation and secondary_deviation in percent as the table rounds them, and
// the numeric and origin columns of the files under their names (null where a cell is
// empty).
class JsonRows : public RowOutput {
public:
    explicit JsonRows(std::unique_ptr<LineFile> file);
    void write(const recording::LogRow& row, const recording::LogHeadings& headings) override;

private:
    std::unique_ptr<LineFile> m_file;
};

// The recording's rows into every output, as a sink of the recording. The first output that
// cannot be written stops them all: the failure is kept for whoever ends the recording,
// and the rows go on into the journal and the database.
class RowOutputs : public session::RecordingSink {
public:
    explicit RowOutputs(const recording::LogHeadings& headings) : m_headings(headings) {}

    void add(std::unique_ptr<RowOutput> output) { m_outputs.push_back(std::move(output)); }
    void rowRecorded(const recording::LogRow& row) override;
    // The failure of the last row, once.
    std::optional<RecordError> takeFailure() { return std::exchange(m_failure, std::nullopt); }

private:
    const recording::LogHeadings& m_headings;
    std::vector<std::unique_ptr<RowOutput>> m_outputs;
    std::optional<RecordError> m_failure;
    bool m_failed = false;
};

} // namespace record
