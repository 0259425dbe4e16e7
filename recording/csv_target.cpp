/*
 * Writes the byte-order mark first, then one line per record, turning each failure into FileError
 * naming the path. finish() commits the replacement.
 */
#include "recording/csv_target.h"

#include "recording/csv_format.h"
#include "recording/file_error.h"

namespace recording {

CsvTarget::CsvTarget(const QString& path) : m_path(path), m_file(path, platform::OldFile::NotRead)
{
    ThrowOnProblem(m_path, m_file.failure());
    write(Utf8ByteOrderMark);
}

void CsvTarget::writeRecord(const QStringList& fields)
{
    write(CsvLine(fields));
}

void CsvTarget::finish()
{
    ThrowOnProblem(m_path, m_file.commit());
}

void CsvTarget::write(const QByteArray& bytes)
{
    m_file.write(bytes);
    ThrowOnProblem(m_path, m_file.failure());
}

} // namespace recording
