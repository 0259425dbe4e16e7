/*
 * Writes a whole file in one call by a FileReplacement that reads nothing of the old file.
 */
#include "platform/whole_file.h"

#include "platform/durable_folder.h"
#include "platform/file_replacement.h"

#include <QFileInfo>

namespace platform {

std::optional<QString> WriteWholeFile(const QString& path, const QByteArray& bytes)
{
    // A folder that cannot be made ends the write before any temporary file is tried.
    if (const std::optional<QString> problem = MakeFolders(QFileInfo(path).absolutePath()))
        return problem;
    FileReplacement file(path, OldFile::NotRead);
    file.write(bytes);
    return file.commit();
}

} // namespace platform
