#pragma once
#include <QFile>
#include <QStringList>

namespace recording {

// A CSV file written record by record: UTF-8 with byte-order mark, CR LF line ends.
// Failures come as FileError naming the file and the reason.
class CsvTarget {
public:
    explicit CsvTarget(const QString& path);

    void writeRecord(const QStringList& fields);
    void finish();

private:
    void write(const QByteArray& bytes);
    [[noreturn]] void fail(const QString& what) const;

    QFile m_file;
};

} // namespace recording
