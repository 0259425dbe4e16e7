/*
 * Reads and writes the state file's fields at fixed offsets. Read takes at most KnownSize bytes
 * and decodes each field on its own, so a short file gives zero or empty for the fields it lacks.
 * Each Save function changes one field through writeField, which reads the old file when there is
 * one, overwrites the field's bytes and saves the whole. EnsureExists makes the folder and an
 * empty file.
 */
#include "recording/state_file.h"

#include "localisation/ansi_codepage.h"
#include "platform/durable_folder.h"
#include "recording/binary_file.h"
#include "recording/edited_file.h"
#include "recording/file_error.h"

#include <QFileInfo>
#include <QStandardPaths>

namespace recording::state_file {
namespace {

constexpr qint64 PathLengthOffset = 0;
constexpr qint64 PathOffset = 4;
constexpr qint64 LanguageOffset = 200;
constexpr qint64 AutoConnectOffset = 204;
// One past the auto-connect byte: bytes beyond it are not read.
constexpr qint64 KnownSize = 205;

qint32 int32At(const QByteArray& content, qint64 offset)
{
    // Four bytes must be there; a 202-byte file gives the language index 0.
    return content.size() >= offset + 4 ? DecodeInt32(content, offset) : 0;
}

void writeField(const QString& path, qint64 offset, const QByteArray& bytes)
{
    // Reading the old file first is what keeps the other fields' bytes when one field is written.
    EditedFile file(path, platform::OldFile::ReadIfThere);
    file.writeAt(offset, bytes);
    file.save();
}

} // namespace

QString DefaultFolder()
{
#ifdef Q_OS_WIN
    return QStringLiteral("C:/Users/Public/Documents/RLC_Data");
#else
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/RLC_Data");
#endif
}

QString DefaultPath()
{
    return DefaultFolder() + u'/' + FileName;
}

bool EnsureExists(const QString& path)
{
    // Returns at once for any file already there, whatever its size.
    if (QFileInfo::exists(path))
        return true;
    const QString folder = QFileInfo(path).absolutePath();
    if (const std::optional<QString> problem = platform::MakeFolders(folder))
        throw FileError(*problem);
    // The new file is empty, so Read gives no path, index 0 and no auto-connect.
    EditedFile(path, platform::OldFile::NotRead).save();
    return false;
}

Contents Read(const QString& path)
{
    BinaryFile file(path);
    const QByteArray content = file.readUpTo(0, KnownSize);
    Contents contents;
    // The length must be 1 to PathCapacity and the content must hold it: a length of 10 needs at
    // least 14 bytes.
    const qint32 pathLength = int32At(content, PathLengthOffset);
    // A file cut short before the path's end holds the start of a path: another file's name.
    if (pathLength > 0 && pathLength <= PathCapacity && content.size() >= PathOffset + pathLength)
        contents.profilePath = localisation::fromAnsi(content.mid(PathOffset, pathLength));
    contents.languageIndex = int32At(content, LanguageOffset);
    // Any non-zero byte turns auto-connect on.
    contents.autoConnect = content.size() > AutoConnectOffset && content[AutoConnectOffset] != 0;
    return contents;
}

void SaveProfilePath(const QString& path, const QString& profilePath)
{
    // The limit counts the code page's bytes, not the string's characters.
    const QByteArray bytes = localisation::toAnsi(profilePath);
    if (bytes.size() > PathCapacity)
        throw FileError(QStringLiteral("%1: the profile path is longer than %2 characters and cannot be remembered")
                            .arg(profilePath)
                            .arg(PathCapacity));
    // A character the code page lacks would be stored as "?" and name another file.
    if (localisation::fromAnsi(bytes) != profilePath)
        throw FileError(
            QStringLiteral("%1: the profile path holds characters that cannot be remembered").arg(profilePath));
    // The length and the path go in one write, so they change together; Read takes only the stored
    // length, so bytes after a shorter path are passed over.
    writeField(path, PathLengthOffset, EncodeInt32(qint32(bytes.size())) + bytes);
}

void SaveLanguageIndex(const QString& path, qint32 languageIndex)
{
    writeField(path, LanguageOffset, EncodeInt32(languageIndex));
}

void SaveAutoConnect(const QString& path, bool autoConnect)
{
    // One byte, 1 or 0.
    writeField(path, AutoConnectOffset, QByteArray(1, autoConnect ? '\1' : '\0'));
}

} // namespace recording::state_file
