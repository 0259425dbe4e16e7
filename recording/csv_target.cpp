#include "recording/csv_target.h"

#include "recording/csv_format.h"
#include "recording/file_error.h"

namespace recording {

CsvTarget::CsvTarget(const QString& path) : m_file(path)
{
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        fail(QStringLiteral("cannot create"));
    write(Utf8ByteOrderMark);
}

void CsvTarget::writeRecord(const QStringList& fields)
{
    write(CsvLine(fields));
}

void CsvTarget::finish()
{
    if (!m_file.flush())
        fail(QStringLiteral("cannot write"));
    m_file.close();
}

void CsvTarget::write(const QByteArray& bytes)
{
    if (m_file.write(bytes) != bytes.size())
        fail(QStringLiteral("cannot write"));
}

void CsvTarget::fail(const QString& what) const
{
    throw FileError(QStringLiteral("%1: %2 (%3)").arg(m_file.fileName(), what, m_file.errorString()));
}

} // namespace recording
