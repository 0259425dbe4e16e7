/*
 * Wraps a read-only QFile with positioned reads that throw FileError carrying the file name, the
 * failed step and Qt's error text. It also packs and unpacks 32-bit little-endian integers.
 */
#include "recording/binary_file.h"

#include "recording/file_error.h"

#include <QtEndian>

namespace recording {

BinaryFile::BinaryFile(const QString& path) : m_file(path)
{
    if (!m_file.open(QIODevice::ReadOnly))
        fail(QStringLiteral("cannot open"));
}

QByteArray BinaryFile::readAt(qint64 offset, qint64 length)
{
    QByteArray bytes = readUpTo(offset, length);
    // A short read throws: asking for 4 bytes at offset 10 of a 12-byte file gets 2, and the error
    // names byte 14.
    if (bytes.size() != length)
        fail(QStringLiteral("ends before byte %1").arg(offset + length));
    return bytes;
}

QByteArray BinaryFile::readUpTo(qint64 offset, qint64 length)
{
    // An offset at or past the end gives empty bytes, not a seek error.
    if (offset >= m_file.size())
        return {};
    if (!m_file.seek(offset))
        fail(QStringLiteral("cannot seek to byte %1").arg(offset));
    QByteArray bytes = m_file.read(length);
    // A null result with an error set is a failed read; an empty result without one is not.
    if (bytes.isNull() && m_file.error() != QFileDevice::NoError)
        fail(QStringLiteral("cannot read"));
    return bytes;
}

void BinaryFile::fail(const QString& what) const
{
    QString reason = m_file.errorString();
    throw FileError(QStringLiteral("%1: %2 (%3)").arg(m_file.fileName(), what, reason));
}

QByteArray EncodeInt32(qint32 value)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

qint32 DecodeInt32(const QByteArray& bytes, qsizetype offset)
{
    // The caller must make sure four bytes exist from offset; nothing here checks it.
    return qFromLittleEndian<qint32>(bytes.constData() + offset);
}

} // namespace recording
