#pragma once
#include <QByteArray>
#include <QFile>
#include <QString>

namespace recording {

// A file opened for reading in one operation, with positioned reads that report failures as
// FileError. Writers change a file through EditedFile.
class BinaryFile {
public:
    explicit BinaryFile(const QString& path);

    qint64 size() const { return m_file.size(); }
    // Exactly `length` bytes at `offset`; fewer bytes in the file are an error.
    QByteArray readAt(qint64 offset, qint64 length);
    // Up to `length` bytes at `offset`; what lies behind the end of the file is missing.
    QByteArray readUpTo(qint64 offset, qint64 length);

private:
    [[noreturn]] void fail(const QString& what) const;

    QFile m_file;
};

QByteArray EncodeInt32(qint32 value);
qint32 DecodeInt32(const QByteArray& bytes, qsizetype offset);

} // namespace recording
