#pragma once
#include "platform/file_replacement.h"

#include <QStringList>

namespace recording {

// A CSV file written record by record: UTF-8 with byte-order mark, CR LF line ends. The file
// takes the place of one that is there only once finish() has it whole
// (platform::FileReplacement). Failures come as FileError naming the file and the reason.
class CsvTarget {
public:
    explicit CsvTarget(const QString& path);

    void writeRecord(const QStringList& fields);
    void finish();

private:
    void write(const QByteArray& bytes);

    QString m_path;
    platform::FileReplacement m_file;
};

} // namespace recording
